/*
 * Turns the stored image of a gas mixture into one write command and into the page that edits it.
 * Device::ToSend is the common source: it sets absent components to 0 and sums the others, and the
 * refusal text, the sum label and both sending paths take their numbers from it. A download
 * through kModel and a press of the page's button end in the same WriteGasComposition, and both
 * hand SumRefusal to the engine as the check on the sum. An upload is answered with a refusal and
 * does not touch the link.
 */
#include "gas_page.h"

#include <chrono>
#include <cstdio>
#include <string_view>
#include <utility>

#include "h84c74x_texts.h"
#include "platform/byte_order.h"
#include "request/request.h"

namespace h84c74x {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = cfg::Control<GasPage>;

constexpr int kSum = 1043, kDownload = 1044;
constexpr int kLeftColumn = 11;  // components 0 to 10 on the left, the rest on the right
constexpr std::string_view kIdentities[] = {"H84C74", "H84N77"};

// Ids alternate from 1001: component 0 has 1001 and 1002, component 20 has 1041 and 1042. A
// component 21 would collide with kSum and kDownload.
constexpr int CheckId(int i) { return 1001 + 2 * i; }
constexpr int EditId(int i) { return 1002 + 2 * i; }

// One try of the 0x68 frame, a pause for the instrument to store it, then its
// status; the words go most significant byte first.
compact::CommandResult WriteGasComposition(CModbusR* link, const Composition& composition) {
    constexpr uint8_t kFunction = 0x68;
    constexpr int kDataBytes = 4 * kComponents;
    if (!request::LinkUsable(link)) return compact::CommandResult::kFailed;
    // The fourth byte counts the data bytes: 4 * 21 = 84. It has to stay within one byte.
    uint8_t frame[4 + kDataBytes] = {request::FrameAddress(*link), kFunction, 0x05, kDataBytes};
    for (int i = 0; i < kComponents; ++i) {
        // Each word goes out as two big-endian halves, high half first: 123456 = 0x0001E240 is
        // sent as 00 01 E2 40. Component i starts at frame + 4 + 4 * i.
        platform::StoreBe16(frame + 4 + 4 * i, composition.words[i] >> 16);
        platform::StoreBe16(frame + 6 + 4 * i, composition.words[i] & 0xFFFF);
    }
    request::RequestOptions options;
    options.tries = 1;  // the instrument takes the composition once; no repeats
    options.pauseBeforeReply = std::chrono::milliseconds(100);
    uint8_t reply[8];
    // The verdict is read from reply[2], so fewer than three bytes count as a failure and the
    // reply is not looked at.
    if (request::Request(link, frame, sizeof frame, reply, sizeof reply, {request::ReplyRule::kAtLeast, 3}, options) <
        3)
        return compact::CommandResult::kFailed;
    return reply[2] == 0 ? compact::CommandResult::kDone : compact::CommandResult::kRefused;
}

// The sum in a printf format with a percent sign: whole percent and four
// decimals.
std::string SumText(std::string_view format, uint32_t sum) {
    char text[160];
    // The format must take exactly two unsigned numbers and pad the second to four digits: 1000050
    // splits into 100 and 50, which has to read 100.0050. Text beyond the buffer is cut off.
    std::snprintf(text, sizeof text, std::string(format).c_str(), sum / 10000, sum % 10000);
    return text;
}

// The present shares must make a whole before anything is sent.
std::string SumRefusal(const Device& device) {
    // Shares are integers in steps of 0.0001 percent, so the sum is compared exactly, without a
    // tolerance. An empty result means there is nothing to refuse.
    const uint32_t sum = device.ToSend().sum;
    return sum == kWhole ? std::string() : SumText(device.Texts().Text(text::kSumNotWhole), sum);
}

// The instrument has no composition to read: refused, the image stays.
int Upload(meter::Device& device, CModbusR*, std::atomic<int>&) {
    // The cast relies on kModel being paired with h84c74x::Device, whose constructor passes it to
    // the base.
    device.Refuse(static_cast<Device&>(device).WhyNoUpload());
    return cfg::kTransferRefused;
}

// A refusal leaves a message with the device, a failure just its code. Progress jumps straight to
// 100 because the whole transfer is one frame.
int Download(meter::Device& device, CModbusR* link, std::atomic<int>& progress) {
    switch (WriteGasComposition(link, static_cast<Device&>(device).ToSend())) {
        case compact::CommandResult::kDone: progress = 100; return cfg::kTransferDone;
        case compact::CommandResult::kRefused:
            device.Refuse(std::string(device.Texts().Text(text::kInstrumentRefused)));
            return cfg::kTransferRefused;
        case compact::CommandResult::kFailed: break;
    }
    return cfg::kTransferFailed;
}

cfg::Outcome PressDownload(GasPage& page) {
    // Taken once, before the command, and captured by reference, so RunCommand must be done with
    // the lambda before this function returns.
    const Composition composition = page.device().ToSend();
    return meter::RunCommand(
        page.device(), text::kDownloadTexts, [&](CModbusR* link) { return WriteGasComposition(link, composition); },
        [&] { return SumRefusal(page.device()); });
}

// The component number is a template argument because the function receives just the page; each
// edit row gets its own instance.
template <int I>
bool Present(const GasPage& page) {
    return page.device().Present(I);
}

// The fold over the comma operator runs the lambda once per component in ascending order, adding
// the check box and then its edit field.
template <int... I>
std::vector<Row> ComponentRows(std::integer_sequence<int, I...>) {
    std::vector<Row> rows;
    (
        [&rows] {
            // Component 10 ends the left side in row 10; component 11 starts the right side in row
            // 0, column 2, and component 20 lands in row 9.
            const int row = I < kLeftColumn ? I : I - kLeftColumn;
            const int column = I < kLeftColumn ? 0 : 2;
            rows.push_back({.id = CheckId(I),
                            .kind = ControlKind::Check,
                            .text = CheckId(I),
                            .row = row,
                            .column = column,
                            .field = {.show = Show::Check, .type = Stored::U32, .offset = PresentAt(I)}});
            rows.push_back({.id = EditId(I),
                            .kind = ControlKind::NumEdit,
                            .row = row,
                            .column = column + 1,
                            .field = {.show = Show::Number,
                                      .type = Stored::U32,
                                      .offset = FractionAt(I),
                                      .decimals = 4,
                                      .minimum = 0,
                                      .maximum = 100},
                            .enabled = Present<I>});
        }(),
        ...);
    return rows;
}

}  // namespace

const meter::Model kModel{.code = "H84C74x",
                          .caption = text::kCaption,
                          .imageBytes = kImageBytes,
                          .identities = kIdentities,
                          .upload = Upload,
                          .download = Download,
                          .refusal = [](meter::Device& device) { return SumRefusal(static_cast<Device&>(device)); }};

std::string Device::WhyNoUpload() const { return std::string(Texts().Text(text::kNothingToRead)); }

// The image is little-endian while the frame is big-endian, so the share is loaded as a number
// here and split again on sending.
uint32_t Device::Fraction(int i) const { return platform::LoadLe<uint32_t>(Image().data() + FractionAt(i)); }

bool Device::Present(int i) const { return platform::LoadLe<uint32_t>(Image().data() + PresentAt(i)) != 0; }

Composition Device::ToSend() const {
    Composition composition;
    for (int i = 0; i < kComponents; ++i) {
        // An absent component keeps its share in the image, but its word stays 0 and adds nothing
        // to the sum. Its place in the frame remains, so later components do not shift.
        if (!Present(i)) continue;
        composition.words[i] = Fraction(i);
        composition.sum += Fraction(i);
    }
    return composition;
}

numedit::NumEditForm GasPage::FormOf(cfg::PluginLanguage) {
    numedit::NumEditForm form = numedit::kDefaultForm;
    form.displayBias = 1e-5;
    form.rangeMessage = numedit::kRangeMessageChinese;
    return form;
}

std::vector<Row> GasPage::RowsOf() {
    std::vector<Row> rows = ComponentRows(std::make_integer_sequence<int, kComponents>());
    // The sum and the button share row 12, below the longer left column, which ends in row 10.
    rows.push_back({.id = kSum, .kind = ControlKind::Label, .row = kLeftColumn + 1, .column = 0});
    rows.push_back({.id = kDownload,
                    .kind = ControlKind::Button,
                    .text = kDownload,
                    .row = kLeftColumn + 1,
                    .column = 3,
                    .press = PressDownload});
    return rows;
}

void GasPage::Show(cfg::PageView& view) const {
    view[kSum].text = SumText("Sum\xEF\xBC\x9A%u.%04u%%", device().ToSend().sum);
}

}  // namespace h84c74x

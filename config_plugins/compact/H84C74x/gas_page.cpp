#include "gas_page.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "h84c74x_texts.h"
#include "instrument_command.h"

namespace h84c74x {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = cfg::Control<GasPage>;

constexpr int kSum = 1043, kDownload = 1044;
constexpr int kLeftColumn = 11;  // components 0 to 10 on the left, the rest on the right
constexpr std::string_view kModels[] = {"H84C74", "H84N77"};

constexpr int CheckId(int i) { return 1001 + 2 * i; }
constexpr int EditId(int i) { return 1002 + 2 * i; }

template <int I>
bool Present(const GasPage& page) {
    return page.device().Present(I);
}

cfg::Outcome Download(GasPage& page) {
    const cfg::TextTable& t = page.Texts();
    const compact::CommandTexts said{t.Text(text::kLinkNotOpened), t.Text(text::kNoIdentity), t.Text(text::kQuestion),
                                     t.Text(text::kNotSupported),  t.Text(text::kDone),       t.Text(text::kFailed)};
    const Composition composition = page.device().ToSend();
    const auto ready = [&]() -> std::string {
        if (composition.sum == kWhole) return {};
        return SumText(std::string(t.Text(text::kSumNotWhole)).c_str(), composition.sum);
    };
    return {compact::RunInstrumentCommand(
        page.device().CommandLink(), said, kModels,
        [&](CModbusR* link) {
            switch (WriteGasComposition(link, composition)) {
                case WriteResult::kAccepted: return compact::CommandResult::kDone;
                case WriteResult::kRefused: return compact::CommandResult::kRefused;
                case WriteResult::kNoReply: break;
            }
            return compact::CommandResult::kFailed;
        },
        ready)};
}

template <int... I>
std::vector<Row> ComponentRows(std::integer_sequence<int, I...>) {
    std::vector<Row> rows;
    (
        [&rows] {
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

std::string SumText(const char* format, uint32_t sum) {
    char text[160];
    std::snprintf(text, sizeof text, format, sum / 10000, sum % 10000);
    return text;
}

GasPage::GasPage(Device& device) : TableLogic(RowsOf(), device.Texts(), FormOf()), device_(device) {}

numedit::NumEditForm GasPage::FormOf() {
    numedit::NumEditForm form = numedit::kDefaultForm;
    form.displayBias = 1e-5;
    form.rangeMessage = numedit::kRangeMessageChinese;
    return form;
}

std::vector<Row> GasPage::RowsOf() {
    std::vector<Row> rows = ComponentRows(std::make_integer_sequence<int, kComponents>());
    rows.push_back({.id = kSum, .kind = ControlKind::Label, .row = kLeftColumn + 1, .column = 0});
    rows.push_back({.id = kDownload,
                    .kind = ControlKind::Button,
                    .text = kDownload,
                    .row = kLeftColumn + 1,
                    .column = 3,
                    .press = Download});
    return rows;
}

void GasPage::Show(cfg::PageView& view) const {
    view[kSum].text = SumText("Sum\xEF\xBC\x9A%u.%04u%%", device_.ToSend().sum);
}

}  // namespace h84c74x

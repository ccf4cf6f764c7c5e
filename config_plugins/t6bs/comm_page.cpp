// Communication page (template 5011): serial address, byte order, baud rate
// and parity; the Ethernet address, mask, gateway, port and timeout.
#include <cstdio>

#include "layout.h"
#include "pages.h"

namespace t6bs {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = cfg::Control<CommPage>;

constexpr int P = kCommPage;
// These three boxes have no stored field; Show and Edit below carry their text to and from the
// image.
constexpr int kIpAddress = 5116, kSubnetMask = 5119, kGateway = 5121;

constexpr int kBaudRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

// The values repeat the rates, so the rate itself is stored and not its place in the list. 115200
// is beyond 16 bits, hence the U32 field.
cfg::Options BaudRates(const CommPage&) {
    cfg::Options options;
    for (int rate : kBaudRates) {
        options.items.push_back(std::to_string(rate));
        options.values.push_back(rate);
    }
    return options;
}

constexpr Row Address(int id, int row) {
    return {.id = id, .kind = ControlKind::Edit, .label = LabelId(P, id), .row = row, .column = 2};
}

// Offsets are within the communication block. The last field, two bytes at 34, ends at 36, the
// length Place gives.
const Row kRows[] = {
    {.id = 5115,
     .kind = ControlKind::NumEdit,
     .label = LabelId(P, 5115),
     .field = {.show = Show::Number, .type = Stored::U8, .offset = 0, .minimum = 1, .maximum = 247}},
    {.id = 5108,
     .kind = ControlKind::Combo,
     .label = LabelId(P, 5108),
     .row = 1,
     .field = {.show = Show::Option, .type = Stored::U8, .offset = 1, .optionsId = ListId(P, 5108)}},
    {.id = 5109,
     .kind = ControlKind::Combo,
     .label = LabelId(P, 5109),
     .row = 2,
     .field = {.show = Show::Option, .type = Stored::U32, .offset = 4},
     .options = BaudRates},
    {.id = 5111,
     .kind = ControlKind::Combo,
     .label = LabelId(P, 5111),
     .row = 3,
     .field = {.show = Show::Option, .type = Stored::U8, .offset = 2, .optionsId = ListId(P, 5111)}},
    Address(kIpAddress, 0),
    Address(kSubnetMask, 1),
    Address(kGateway, 2),
    {.id = 5117,
     .kind = ControlKind::NumEdit,
     .label = LabelId(P, 5117),
     .row = 3,
     .column = 2,
     .field = {.show = Show::Number, .type = Stored::U16, .offset = 32, .minimum = 1, .maximum = 65535}},
    {.id = 5110,
     .kind = ControlKind::NumEdit,
     .label = LabelId(P, 5110),
     .row = 4,
     .column = 2,
     .field = {.show = Show::Number, .type = Stored::U16, .offset = 34, .minimum = 0, .maximum = 65535}},
};

// An id other than the first two falls through to the gateway's offset, so callers must pass only
// the three address ids.
std::size_t AddressOffset(int id) { return id == kIpAddress ? 12 : id == kSubnetMask ? 16 : 20; }

// "a.b.c.d" with four numbers 0..255 and nothing else.
bool ParseAddress(std::string_view text, uint8_t (&address)[4]) {
    unsigned parts[4];
    char tail;
    // sscanf needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    // The tail catches whatever follows the fourth number: one extra character makes the count 5,
    // and a missing number leaves it below 4.
    if (std::sscanf(copy.c_str(), "%u.%u.%u.%u%c", &parts[0], &parts[1], &parts[2], &parts[3], &tail) != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (parts[i] > 255) return false;
        address[i] = static_cast<uint8_t>(parts[i]);
    }
    // %u also accepts leading blanks and a sign, which the count does not reveal; this check
    // refuses them.
    return copy.find_first_not_of("0123456789.") == std::string::npos;
}

}  // namespace

std::vector<Row> CommPage::RowsOf() { return {std::begin(kRows), std::end(kRows)}; }

CommPage::CommPage(tseries::Device& device) : BlockPage(RowsOf(), device) {}

std::pair<std::size_t, std::size_t> CommPage::Place(int) const { return {kCommAt, 36}; }

// The addresses lie in network order: the first byte is the first number.
void CommPage::Show(cfg::PageView& view) const {
    for (int id : {kIpAddress, kSubnetMask, kGateway}) {
        const auto bytes = image().Bytes(kCommAt + AddressOffset(id), 4);
        view[id].text = std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." + std::to_string(bytes[2]) +
                        "." + std::to_string(bytes[3]);
    }
}

// Other ids take the base page's way through their fields. An address that does not parse returns
// the page's message before the image is touched, so the old address stays.
cfg::Outcome CommPage::Edit(int id, std::string_view text) {
    if (id != kIpAddress && id != kSubnetMask && id != kGateway) return BlockPage::Edit(id, text);
    uint8_t address[4];
    if (!ParseAddress(text, address)) return {std::string(Texts().Text(MessageId(P, 0)))};
    const auto bytes = image().Bytes(kCommAt + AddressOffset(id), 4);
    std::copy(std::begin(address), std::end(address), bytes.begin());
    return {};
}

}  // namespace t6bs

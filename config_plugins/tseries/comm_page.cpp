// Communication page (template 5011): serial address, byte order, baud rate
// and parity; where the model has them, a second serial port and the Ethernet
// address, mask, gateway, port and time-out.
#include "ip_address.h"
#include "shared_pages.h"
#include "tseries_text_ids.h"

namespace tseries {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = CommPage::Row;
using text::LabelId;
using text::ListId;
using text::MessageId;

constexpr int P = kCommPage;
// The Ethernet address, subnet mask and gateway.
constexpr int kAddresses[] = {5116, 5119, 5121};
constexpr int kLongestTimeout = 60;

// The list stops at the layout's count or at the end of kBaudRates, whichever comes first, so a
// layout count that is too large cannot read past the table.
cfg::Options BaudRates(const CommPage& p) {
    const CommLayout& comm = p.Layout().comm;
    cfg::Options options;
    for (int i = 0; i < comm.baudRates && i < static_cast<int>(std::size(kBaudRates)); ++i) {
        options.items.push_back(std::to_string(kBaudRates[i]));
        // Models differ in what they store: with baudIndex the third rate is kept as 2, otherwise
        // as the rate itself.
        options.values.push_back(comm.baudIndex ? i : kBaudRates[i]);
    }
    return options;
}

// 1 s .. 60 s, stored as the seconds.
cfg::Options Timeouts(const CommPage& p) {
    const std::string seconds(p.Texts().Text(text::kSeconds));
    cfg::Options options;
    for (int timeout = 1; timeout <= kLongestTimeout; ++timeout) {
        options.items.push_back(std::to_string(timeout) + " " + seconds);
        options.values.push_back(timeout);
    }
    return options;
}

// The Ethernet address, mask and gateway: four bytes each, in network order
// (the first byte is the first number) from `at` on.
std::size_t AddressAt(const CommLayout& comm, int address) {
    // This is an offset into the whole image, hence the block's own start in the sum; the field
    // offsets of the rows count from the start of the record. The gateway, address 2, lies 8 bytes
    // behind ethernetAt.
    return comm.block.at + comm.ethernetAt + 4 * static_cast<std::size_t>(address);
}

// The address number is a template argument because the edit callback receives only the page and
// the typed text.
template <int address>
cfg::Outcome SetAddress(CommPage& p, std::string_view text) {
    uint8_t typed[4];
    // The text is parsed into a local array first, so a refused one returns the page's message and
    // leaves the image untouched.
    if (!ParseAddress(text, typed)) return {std::string(p.Texts().Text(MessageId(P, 0)))};
    const auto bytes = p.image().Bytes(AddressAt(p.Layout().comm, address), 4);
    std::copy(std::begin(typed), std::end(typed), bytes.begin());
    return {};
}
// Runs parallel to kAddresses: entry 0 sets the address, 1 the mask, 2 the gateway. Change the
// order of both together.
constexpr cfg::Outcome (*kSetAddress[])(CommPage&, std::string_view) = {SetAddress<0>, SetAddress<1>, SetAddress<2>};

}  // namespace

// Builds the rows from the layout alone and leaves out the controls of parts the model lacks. It
// must not need a page object, since the constructor calls it before the base class exists.
std::vector<Row> CommPage::RowsOf(const PageLayout& layout) {
    const CommLayout& comm = layout.comm;
    // The rate is a 32-bit field even where only its index is stored, so it takes four bytes of
    // the record.
    const auto baud = [](int id, std::size_t at, int row, int label) {
        return Row{.id = id,
                   .kind = ControlKind::Combo,
                   .label = LabelId(P, label),
                   .row = row,
                   .field = {.show = Show::Option, .type = Stored::U32, .offset = at},
                   .options = BaudRates};
    };
    // Both ports share the option list of 5111; only the label differs.
    const auto parity = [](int id, std::size_t at, int row, int label) {
        return Row{.id = id,
                   .kind = ControlKind::Combo,
                   .label = LabelId(P, label),
                   .row = row,
                   .field = {.show = Show::Option, .type = Stored::U8, .offset = at, .optionsId = ListId(P, 5111)}};
    };
    // These four rows are present on every model. The byte order is the byte right behind the
    // serial address, and the first port's baud rate lies at record offset 4.
    std::vector<Row> rows{
        {.id = comm.ids.address,
         .kind = ControlKind::NumEdit,
         .label = LabelId(P, 5115),
         .field = {.show = Show::Number, .type = Stored::U8, .offset = comm.addressAt, .minimum = 1, .maximum = 247}},
        {.id = comm.ids.byteOrder,
         .kind = ControlKind::Combo,
         .label = LabelId(P, 5108),
         .row = 1,
         .field =
             {.show = Show::Option, .type = Stored::U8, .offset = comm.addressAt + 1, .optionsId = ListId(P, 5108)}},
        baud(comm.ids.baudRate, 4, 2, 5109),
        parity(comm.ids.parity, comm.parityAt, 3, 5111),
    };
    // An offset of kAbsent means the model lacks the part, so it has to be tested before any
    // arithmetic on it. The second port's parity follows its four-byte rate.
    if (comm.secondPortAt != kAbsent) {
        rows.push_back(baud(5113, comm.secondPortAt, 4, 5113));
        rows.push_back(parity(5114, comm.secondPortAt + 4, 5, 5114));
    }
    // These rows have no field, because an address is four bytes shown as one text: Show fills it
    // in and kSetAddress stores what is typed.
    if (comm.ethernetAt != kAbsent) {
        for (int row = 0; row < 3; ++row)
            rows.push_back({.id = kAddresses[row],
                            .kind = ControlKind::Edit,
                            .label = LabelId(P, kAddresses[row]),
                            .row = row,
                            .column = 2,
                            .edit = kSetAddress[row]});
    }
    if (comm.tcpPortAt != kAbsent)
        rows.push_back(
            {.id = 5117,
             .kind = ControlKind::NumEdit,
             .label = LabelId(P, 5117),
             .row = 3,
             .column = 2,
             .field = {
                 .show = Show::Number, .type = Stored::U16, .offset = comm.tcpPortAt, .minimum = 1, .maximum = 65535}});
    // The time-out is one 16-bit value with two possible controls: a list of 1 to 60 seconds with
    // id 5123, or a free number with id 5110. Both use the label of 5110, and a page gets at most
    // one of them.
    if (comm.timeoutAt != kAbsent && comm.timeoutList) {
        rows.push_back({.id = 5123,
                        .kind = ControlKind::Combo,
                        .label = LabelId(P, 5110),
                        .row = 4,
                        .column = 2,
                        .field = {.show = Show::Option, .type = Stored::U16, .offset = comm.timeoutAt},
                        .options = Timeouts});
    } else if (comm.timeoutAt != kAbsent) {
        rows.push_back(
            {.id = 5110,
             .kind = ControlKind::NumEdit,
             .label = LabelId(P, 5110),
             .row = 4,
             .column = 2,
             .field = {
                 .show = Show::Number, .type = Stored::U16, .offset = comm.timeoutAt, .minimum = 0, .maximum = 65535}});
    }
    return rows;
}

CommPage::CommPage(Device& device, std::vector<Row> more)
    : BlockPage(RowsOf(*device.model().layout), std::move(more), device) {}

// The page edits a single record, the whole communication block, so the record number is ignored.
std::pair<std::size_t, std::size_t> CommPage::Place(int) const {
    return {Layout().comm.block.at, Layout().comm.block.bytes};
}

void CommPage::Show(cfg::PageView& view) const {
    const CommLayout& comm = Layout().comm;
    // Without Ethernet there are neither rows to fill nor a valid offset to read from.
    if (comm.ethernetAt == kAbsent) return;
    // The texts are made from the image bytes each time, so they show what is stored and not what
    // was typed.
    for (int address = 0; address < 3; ++address)
        view[kAddresses[address]].text = AddressText(image().Bytes(AddressAt(comm, address), 4));
}

}  // namespace tseries

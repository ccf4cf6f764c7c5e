#include "k55_models.h"

#include <stdexcept>

#include "defaults.h"
#include "k55_form.h"
#include "tseries_blocks.h"

namespace k55 {
namespace {

using tseries::BlockRow;
using tseries::ReadOnly;
using tseries::WithChecksums;

// Each block's register, bytes, image offset and progress; every written
// block, and each record of the input, alarm and virtual-channel blocks, ends
// in its checksum. K55B544 and K55T544 end in four filler bytes.
constexpr BlockRow kB544[] = {WithChecksums({0, 56, 0, 6}),           WithChecksums({400, 24, 56, 2}),
                              WithChecksums({800, 240, 80, 25}, 4),   WithChecksums({1200, 16, 320, 1}),
                              WithChecksums({1600, 176, 336, 18}, 4), WithChecksums({2000, 40, 512, 4}),
                              WithChecksums({2400, 136, 552, 14}),    WithChecksums({2800, 44, 688, 4}),
                              WithChecksums({3000, 64, 732, 6}, 2),   ReadOnly({3200, 128, 796, 13})};
constexpr BlockRow kT544[] = {
    WithChecksums({0, 56, 0, 6}),        WithChecksums({400, 24, 56, 2}),        WithChecksums({800, 240, 80, 27}, 4),
    WithChecksums({1200, 16, 320, 1}),   WithChecksums({1600, 176, 336, 20}, 4), WithChecksums({2000, 40, 512, 4}),
    WithChecksums({2400, 136, 552, 15}), WithChecksums({2800, 44, 688, 5}),      ReadOnly({3200, 128, 732, 14})};
constexpr BlockRow kT757[] = {  // K55T757, K55T754, K55T774
    WithChecksums({0, 56, 0, 6}),        WithChecksums({400, 24, 56, 2}),        WithChecksums({800, 240, 80, 28}, 4),
    WithChecksums({1200, 16, 320, 1}),   WithChecksums({1600, 176, 336, 20}, 4), WithChecksums({2000, 24, 512, 2}),
    WithChecksums({2400, 136, 536, 16}), WithChecksums({2800, 44, 672, 5}),      ReadOnly({3200, 128, 716, 15})};
constexpr BlockRow kT748[] = {  // K55T748, K55T742
    WithChecksums({0, 56, 0, 7}),        WithChecksums({400, 24, 56, 3}),        WithChecksums({800, 240, 80, 31}, 4),
    WithChecksums({1200, 16, 320, 2}),   WithChecksums({1600, 176, 336, 23}, 4), WithChecksums({2000, 24, 512, 3}),
    WithChecksums({2400, 136, 536, 18}), WithChecksums({2800, 16, 672, 2}),      ReadOnly({3200, 64, 688, 8})};

constexpr uint16_t kUploadOrder[] = {0, 400, 800, 1200, 1600, 2000, 2400, 2800, 3000, 3200};
constexpr uint16_t kDownloadOrder[] = {0, 400, 800, 1200, 1600, 2000, 2400, 2800, 3000};

constexpr int kPages[] = {tseries::kSystemPage, tseries::kDisplayPage, tseries::kInputPage, tseries::kOutputPage,
                          tseries::kAlarmPage,  tseries::kReportPage,  tseries::kPrintPage, tseries::kCommPage};
constexpr int kB544Pages[] = {tseries::kSystemPage, tseries::kDisplayPage, tseries::kInputPage,
                              tseries::kOutputPage, tseries::kAlarmPage,   tseries::kReportPage,
                              tseries::kPrintPage,  tseries::kCommPage,    kVirtualPage};

int AnalogInputsOf(const tseries::Model&, const tseries::Image& image) { return AnalogInputs(image); }
int AnalogAndVirtualChannels(const tseries::Model&, const tseries::Image& image) {
    return AnalogInputs(image) + VirtualChannels(image);
}

// The virtual channels have a page when the instrument has some and fewer
// than four analog inputs.
bool ShowsVirtualPage(int kind, const tseries::Image& image) {
    return kind != kVirtualPage || (VirtualChannels(image) > 0 && AnalogInputs(image) < 4);
}

// Where each model's pages find their blocks: the place of the print,
// report and communication blocks moves with the print block's form and the
// virtual channels.
constexpr tseries::PageLayout Layout(std::size_t printBytes, std::size_t reportAt, std::size_t commAt,
                                     std::size_t commBytes) {
    tseries::PageLayout layout;
    layout.bias = 1e-5;
    layout.system.block = {0, 56};
    layout.display.block = {56, 24};
    layout.input.records = {80, 60, 4};
    layout.output.records = {320, 16, 1};
    layout.alarm.records = {336, 44, 4};
    layout.report.block = {reportAt, 136};
    layout.print.block = {512, printBytes};
    layout.comm.block = {commAt, commBytes};
    return layout;
}

constexpr K55Form kB544Form{.layout = Layout(40, 552, 688, 44),
                            .virtualChannels = true,
                            .signalForm = Signals::kVirtual,
                            .scalePerChannel = false,
                            .longPrint = true,
                            .printBlankAndType = true,
                            .virtualRecords = {732, 32, 2}};
constexpr K55Form kT544Form{.layout = Layout(40, 552, 688, 44), .longPrint = true, .printBlankAndType = true};
constexpr K55Form kT757Form{.layout = Layout(24, 536, 672, 44), .printBlankAndType = true};
constexpr K55Form kT754Form{.layout = Layout(24, 536, 672, 44)};  // K55T754, K55T774
constexpr K55Form kT748Form{
    .layout = Layout(24, 536, 672, 16), .ownIds = true, .signalForm = Signals::kPlain, .singlePort = true};

constexpr tseries::Model K55(const char* code, std::span<const BlockRow> blocks, std::size_t imageSize,
                             std::size_t configSize, const K55Form& form) {
    return {.code = code,
            .settings = {"K55"},
            .imageSize = imageSize,
            .configSize = configSize,
            .buffer = {imageSize},
            .blocks = blocks,
            .uploadOrder = kUploadOrder,
            .downloadOrder = kDownloadOrder,
            .frames = tseries::kK55Frames,
            .commitRegister = 3600,
            .channels = {.rule = AnalogInputsOf, .cap = 4},
            .variant = tseries::Variant{.plusAfterExponent = true},
            .pages = kPages,
            .layout = &form.layout,
            .initDefault = InitDefault};
}

constexpr tseries::Model WithVirtualChannels(tseries::Model model) {
    model.channels.rule = AnalogAndVirtualChannels;
    model.pages = kB544Pages;
    model.pageShown = ShowsVirtualPage;
    return model;
}

}  // namespace

constexpr tseries::Model kK55B544 = WithVirtualChannels(K55("K55B544", kB544, 928, 1088, kB544Form));
constexpr tseries::Model kK55T544 = K55("K55T544", kT544, 864, 1120, kT544Form);
constexpr tseries::Model kK55T757 = K55("K55T757", kT757, 844, 1120, kT757Form);
constexpr tseries::Model kK55T754 = K55("K55T754", kT757, 844, 1120, kT754Form);
constexpr tseries::Model kK55T774 = K55("K55T774", kT757, 844, 1120, kT754Form);
constexpr tseries::Model kK55T748 = K55("K55T748", kT748, 752, 1120, kT748Form);
constexpr tseries::Model kK55T742 = K55("K55T742", kT748, 752, 1120, kT748Form);

const K55Form& FormOf(const tseries::Model& model) {
    for (const K55Form* form : {&kB544Form, &kT544Form, &kT757Form, &kT754Form, &kT748Form})
        if (model.layout == &form->layout) return *form;
    throw std::invalid_argument("no K55 model");
}

}  // namespace k55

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
constexpr BlockRow kB544Blocks[] = {
    WithChecksums({reg::kSystem, 56, 0, 6}),       WithChecksums({reg::kDisplay, 24, 56, 2}),
    WithChecksums({reg::kInput, 240, 80, 25}, 4),  WithChecksums({reg::kOutput, 16, 320, 1}),
    WithChecksums({reg::kAlarm, 176, 336, 18}, 4), WithChecksums({reg::kPrint, 40, 512, 4}),
    WithChecksums({reg::kReport, 136, 552, 14}),   WithChecksums({reg::kComm, 44, 688, 4}),
    WithChecksums({reg::kVirtual, 64, 732, 6}, 2), ReadOnly({reg::kCarried, 128, 796, 13})};
constexpr BlockRow kT544Blocks[] = {
    WithChecksums({reg::kSystem, 56, 0, 6}),       WithChecksums({reg::kDisplay, 24, 56, 2}),
    WithChecksums({reg::kInput, 240, 80, 27}, 4),  WithChecksums({reg::kOutput, 16, 320, 1}),
    WithChecksums({reg::kAlarm, 176, 336, 20}, 4), WithChecksums({reg::kPrint, 40, 512, 4}),
    WithChecksums({reg::kReport, 136, 552, 15}),   WithChecksums({reg::kComm, 44, 688, 5}),
    ReadOnly({reg::kCarried, 128, 732, 14})};
constexpr BlockRow kT757Blocks[] = {
    WithChecksums({reg::kSystem, 56, 0, 6}),       WithChecksums({reg::kDisplay, 24, 56, 2}),
    WithChecksums({reg::kInput, 240, 80, 28}, 4),  WithChecksums({reg::kOutput, 16, 320, 1}),
    WithChecksums({reg::kAlarm, 176, 336, 20}, 4), WithChecksums({reg::kPrint, 24, 512, 2}),
    WithChecksums({reg::kReport, 136, 536, 16}),   WithChecksums({reg::kComm, 44, 672, 5}),
    ReadOnly({reg::kCarried, 128, 716, 15})};
constexpr BlockRow kT748Blocks[] = {
    WithChecksums({reg::kSystem, 56, 0, 7}),       WithChecksums({reg::kDisplay, 24, 56, 3}),
    WithChecksums({reg::kInput, 240, 80, 31}, 4),  WithChecksums({reg::kOutput, 16, 320, 2}),
    WithChecksums({reg::kAlarm, 176, 336, 23}, 4), WithChecksums({reg::kPrint, 24, 512, 3}),
    WithChecksums({reg::kReport, 136, 536, 18}),   WithChecksums({reg::kComm, 16, 672, 2}),
    ReadOnly({reg::kCarried, 64, 688, 8})};

constexpr RegisterMap kB544{.blocks = kB544Blocks, .imageBytes = 928};
constexpr RegisterMap kT544{.blocks = kT544Blocks, .imageBytes = 864};
constexpr RegisterMap kT757{.blocks = kT757Blocks, .imageBytes = 844};  // K55T757, K55T754, K55T774
constexpr RegisterMap kT748{.blocks = kT748Blocks, .imageBytes = 752};  // K55T748, K55T742

constexpr uint16_t kUploadOrder[] = {0, 400, 800, 1200, 1600, 2000, 2400, 2800, 3000, 3200};
constexpr uint16_t kDownloadOrder[] = {0, 400, 800, 1200, 1600, 2000, 2400, 2800, 3000};

constexpr int kPages[] = {tseries::kSystemPage, tseries::kDisplayPage, tseries::kInputPage, tseries::kOutputPage,
                          tseries::kAlarmPage,  tseries::kReportPage,  tseries::kPrintPage, tseries::kCommPage};
constexpr int kB544Pages[] = {tseries::kSystemPage, tseries::kDisplayPage, tseries::kInputPage,
                              tseries::kOutputPage, tseries::kAlarmPage,   tseries::kReportPage,
                              tseries::kPrintPage,  tseries::kCommPage,    kVirtualPage};

int AnalogAndVirtualChannels(const tseries::Model& model, const tseries::Image& image) {
    return AnalogInputs(model, image) + VirtualChannels(model, image);
}

// K55B544's virtual channels have a page when the instrument has some and
// fewer than four analog inputs.
bool ShowsVirtualPage(int kind, const tseries::Image& image) {
    return kind != kVirtualPage || (VirtualChannels(kK55B544, image) > 0 && AnalogInputs(kK55B544, image) < 4);
}

constexpr K55Form kB544Form = MakeForm(kB544, {.virtualChannels = true,
                                               .signalForm = Signals::kVirtual,
                                               .scalePerChannel = false,
                                               .longPrint = true,
                                               .printBlankAndType = true});
constexpr K55Form kT544Form = MakeForm(kT544, {.longPrint = true, .printBlankAndType = true});
constexpr K55Form kT757Form = MakeForm(kT757, {.printBlankAndType = true});
constexpr K55Form kT754Form = MakeForm(kT757, {});  // K55T754, K55T774
constexpr K55Form kT748Form = MakeForm(kT748, {.ownIds = true, .signalForm = Signals::kPlain, .singlePort = true});

constexpr tseries::Model K55(const char* code, const K55Form& form, std::size_t configSize) {
    const RegisterMap& registers = *form.registers;
    return {.code = code,
            .settings = {"K55"},
            .imageSize = registers.imageBytes,
            .configSize = configSize,
            .buffer = {registers.imageBytes},
            .blocks = registers.blocks,
            .uploadOrder = kUploadOrder,
            .downloadOrder = kDownloadOrder,
            .frames = tseries::kK55Frames,
            .commitRegister = 3600,
            .channels = {.rule = AnalogInputs, .cap = form.layout.input.records.count},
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

constexpr tseries::Model kK55B544 = WithVirtualChannels(K55("K55B544", kB544Form, 1088));
constexpr tseries::Model kK55T544 = K55("K55T544", kT544Form, 1120);
constexpr tseries::Model kK55T757 = K55("K55T757", kT757Form, 1120);
constexpr tseries::Model kK55T754 = K55("K55T754", kT754Form, 1120);
constexpr tseries::Model kK55T774 = K55("K55T774", kT754Form, 1120);
constexpr tseries::Model kK55T748 = K55("K55T748", kT748Form, 1120);
constexpr tseries::Model kK55T742 = K55("K55T742", kT748Form, 1120);

const K55Form& FormOf(const tseries::Model& model) {
    for (const K55Form* form : {&kB544Form, &kT544Form, &kT757Form, &kT754Form, &kT748Form})
        if (model.layout == &form->layout) return *form;
    throw std::invalid_argument("no K55 model");
}

}  // namespace k55

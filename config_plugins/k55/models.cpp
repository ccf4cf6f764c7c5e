/*
 * Builds the model descriptors at compile time in steps: a block table from the block sizes, a
 * form from that table and its facts, and a descriptor from the form. The form keeps spans into
 * its table and the descriptor the address of its form, so tables and forms must be constants of
 * static storage. Facts that disagree with the table's print, communication or virtual-channel
 * block make MakeForm throw, which here stops the build. The descriptor with virtual channels is a
 * common one with its channel rule, names and pages replaced.
 */
#include "k55_models.h"

#include "k55_form.h"

namespace k55 {
namespace {

// K55B544 and K55T544 end in four filler bytes.
constexpr BlockTable kB544 = Blocks({.print = 40, .comm = 44, .virtuals = 64, .carried = 128, .filler = 4});
constexpr BlockTable kT544 = Blocks({.print = 40, .comm = 44, .carried = 128, .filler = 4});
constexpr BlockTable kT757 = Blocks({.print = 24, .comm = 44, .carried = 128});  // K55T757, K55T754, K55T774
constexpr BlockTable kT748 = Blocks({.print = 24, .comm = 16, .carried = 64});   // K55T748, K55T742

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
    // Kinds other than the virtual page pass at once. The signature brings no model, so the counts
    // are read through kK55B544, the one model that installs this rule.
    return kind != kVirtualPage || (VirtualChannels(kK55B544, image) > 0 && AnalogInputs(kK55B544, image) < 4);
}

constexpr K55Form kB544Form = MakeForm(kB544, {.virtualChannels = true,
                                               .signalForm = Signals::kVirtual,
                                               .scalePerChannel = false,
                                               .longPrint = true,
                                               .printBlankAndType = true});
constexpr K55Form kT544Form = MakeForm(kT544, {.longPrint = true, .printBlankAndType = true});
constexpr K55Form kT757Form = MakeForm(kT757, {.printBlankAndType = true});
// Shares the block table of kT757Form and differs from it only in leaving out the blank and type
// rows of the print page.
constexpr K55Form kT754Form = MakeForm(kT757, {});  // K55T754, K55T774
constexpr K55Form kT748Form = MakeForm(kT748, {.ownIds = true, .signalForm = Signals::kPlain, .singlePort = true});

// Takes the form by reference and stores its address, so a temporary form must not be passed. The
// channel cap is the number of input records, 240 / 60 = 4.
constexpr tseries::Model K55(const char* code, const K55Form& form, std::size_t configSize) {
    return {.code = code,
            .settings = {"K55"},
            .imageSize = form.imageBytes,
            .configSize = configSize,
            .buffer = {form.imageBytes},
            .blocks = form.blocks,
            .uploadOrder = form.upload,
            .downloadOrder = form.download,
            .frames = tseries::kK55Frames,
            .commitRegister = 3600,
            .channels = {.rule = AnalogInputs, .cap = form.input.records.count},
            .variant = tseries::Variant{.plusAfterExponent = true},
            .pages = kPages,
            .layout = &form,
            .initDefault = InitDefault};
}

// Works on a copy, and leaves the channel cap as K55 set it.
constexpr tseries::Model WithVirtualChannels(tseries::Model model) {
    model.channels.rule = AnalogAndVirtualChannels;
    model.channels.name = ChannelName;
    model.pages = kB544Pages;
    model.pageShown = ShowsVirtualPage;
    return model;
}

}  // namespace

// The extern declaration in k55_models.h gives these constants external linkage; constexpr alone
// would keep them local to this source.
constexpr tseries::Model kK55B544 = WithVirtualChannels(K55("K55B544", kB544Form, 1088));
constexpr tseries::Model kK55T544 = K55("K55T544", kT544Form, 1120);
constexpr tseries::Model kK55T757 = K55("K55T757", kT757Form, 1120);
constexpr tseries::Model kK55T754 = K55("K55T754", kT754Form, 1120);
constexpr tseries::Model kK55T774 = K55("K55T774", kT754Form, 1120);
constexpr tseries::Model kK55T748 = K55("K55T748", kT748Form, 1120);
constexpr tseries::Model kK55T742 = K55("K55T742", kT748Form, 1120);

}  // namespace k55

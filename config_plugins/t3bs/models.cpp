#include "t3bs_models.h"

#include <array>

#include "defaults.h"
#include "layout.h"
#include "tseries_blocks.h"

namespace t3bs {
namespace {

using tseries::FormBlock;

// The image forms: the blocks each shares with the T9BS recorders, then the
// description, device-information and calibration blocks (register, bytes,
// image offset).
constexpr auto kTableA = tseries::BlockTable(  // T3BS556, T3BS844
    tseries::kRecorderA, std::to_array<FormBlock>({{44400, 1600, 1852}, {46400, 128, 3452}, {48000, 736, 3580}}));
constexpr auto kTableB = tseries::BlockTable(  // T3BS550, T3BS559
    tseries::kRecorderB, std::to_array<FormBlock>({{44400, 1600, 1848}, {46400, 128, 3448}, {48000, 736, 3576}}));
constexpr auto kTableC = tseries::BlockTable(  // T3BS553
    tseries::kRecorderC, std::to_array<FormBlock>({{44400, 1600, 1852}, {46400, 128, 3452}, {48000, 736, 3580}}));
constexpr auto kTableD = tseries::BlockTable(  // T3BS557, T3BS554
    tseries::kRecorderD, std::to_array<FormBlock>({{44400, 1600, 1784}, {46400, 128, 3384}}));
constexpr auto kTableE = tseries::BlockTable(  // T3BS558, T3BS555
    tseries::kRecorderE, std::to_array<FormBlock>({{44400, 1600, 1816}, {46400, 128, 3416}}));
constexpr auto kTableF = tseries::BlockTable(  // T3BS552
    tseries::kRecorderB, std::to_array<FormBlock>({{44400, 1600, 1848}, {46400, 128, 3448}}));
// T3BS575, T3BS578: the short device-information block.
constexpr auto kTableG =
    tseries::BlockTable(tseries::kRecorderG, std::to_array<FormBlock>({{44400, 1600, 1752}, {46400, 64, 3352}}));

// The newer forms keep calibration records, commit at 48500, number finer and
// keep a terminator in each description text.
constexpr Form kA =
    tseries::Over(kTableA, Form{.commitRegister = 48500, .bias = 1e-8, .calibration = true, .terminatedTexts = true});
constexpr Form kB =
    tseries::Over(kTableB, Form{.commitRegister = 48500, .bias = 1e-8, .calibration = true, .terminatedTexts = true});
constexpr Form kC =
    tseries::Over(kTableC, Form{.commitRegister = 48500, .bias = 1e-8, .calibration = true, .terminatedTexts = true});
constexpr Form kD = tseries::Over(kTableD, Form{.commitRegister = 48000, .bias = 1e-5});
constexpr Form kE = tseries::Over(kTableE, Form{.commitRegister = 48000, .bias = 1e-5});
constexpr Form kF = tseries::Over(kTableF, Form{.commitRegister = 48000, .bias = 1e-5});
constexpr Form kG =
    tseries::Over(kTableG, Form{.commitRegister = 48000, .bias = 1e-5, .frames = tseries::kShortWriteFrames});

constexpr int kPages[] = {tseries::kSystemPage, tseries::kDisplayPage, tseries::kInputPage,  tseries::kOutputPage,
                          tseries::kRecordPage, tseries::kAlarmPage,   tseries::kReportPage, tseries::kPrintPage,
                          tseries::kCommPage,   kDescriptionPage};

// The input page's entry limits; every Chinese build, and T3BS556 in its
// English one, names the white background first.
constexpr tseries::Variant kLimited{.entryLimits = true}, kUnlimited{};
constexpr tseries::Variant WhiteFirst(tseries::Variant variant) {
    variant.whiteFirst = true;
    return variant;
}
constexpr tseries::PerBuild<tseries::Variant> ChineseWhiteFirst(tseries::Variant variant) {
    return {variant, WhiteFirst(variant)};
}

// A model of `fileLength`-byte files, which leave out what its form's files do.
constexpr tseries::Model T3BS(const char* code, const Pages& pages, std::size_t configSize, std::size_t fileLength,
                              tseries::PerBuild<tseries::Variant> variant,
                              const tseries::CardSlots& cards = tseries::kTwoCardSlots) {
    const Form& form = pages.form;
    return {.code = code,
            .settings = {"T3BS", tseries::kTSeriesSection},
            .imageSize = tseries::ImageEnd(form.blocks),
            .configSize = configSize,
            .buffer = tseries::FileForm(fileLength, form.fileGap, tseries::ImageEnd(form.blocks)),
            .blocks = form.blocks,
            .uploadOrder = tseries::kRecorderUpload,
            .downloadOrder = tseries::kRecorderDownload,
            .frames = form.frames,
            .commitRegister = form.commitRegister,
            .displayGroups = tseries::kSixDisplayGroups,
            .cards = cards,
            .channels = {.cap = kChannels},
            .variant = variant,
            .pages = kPages,
            .layout = &pages.layout,
            .initDefault = InitDefault};
}

// The models' pages over their forms.
constexpr Pages k556 = PagesOf(kA, {.input = InputVariant::kA, .fullPrint = true});
constexpr Pages k550 = PagesOf(kB, {.input = InputVariant::kA, .fullPrint = true});
constexpr Pages k559 = PagesOf(kB, {.input = InputVariant::kA});
constexpr Pages k553 = PagesOf(kC, {.input = InputVariant::kA});
constexpr Pages k552 = PagesOf(kF, {.input = InputVariant::kA});
constexpr Pages k558 = PagesOf(kE, {.input = InputVariant::kB});
constexpr Pages k555 = PagesOf(kE, {.input = InputVariant::kC, .scaleMode = false});
constexpr Pages k557 = PagesOf(kD, {.input = InputVariant::kC, .scaleMode = false});
// T3BS554, T3BS575 and T3BS578 keep no backup time and know no "Digital" channels.
constexpr Shows kOldC{.input = InputVariant::kC, .scaleMode = false, .backupTime = false, .digital = false};
constexpr Pages k554 = PagesOf(kD, kOldC);
constexpr Pages k57x = PagesOf(kG, kOldC);

}  // namespace

constexpr tseries::Model kT3BS556 = T3BS("T3BS556", k556, 4316, 4316, WhiteFirst(kLimited));
constexpr tseries::Model kT3BS844 = T3BS("T3BS844", k556, 4316, 4316, WhiteFirst(kLimited));
// Two bytes behind the image belong to the file.
constexpr tseries::Model kT3BS550 = T3BS("T3BS550", k550, 4314, 4312, ChineseWhiteFirst(kLimited));
constexpr tseries::Model kT3BS559 = T3BS("T3BS559", k559, 4314, 4312, ChineseWhiteFirst(kLimited));
constexpr tseries::Model kT3BS553 = T3BS("T3BS553", k553, 4314, 4314, ChineseWhiteFirst(kLimited));
constexpr tseries::Model kT3BS557 = T3BS("T3BS557", k557, 3840, 3512, ChineseWhiteFirst(kUnlimited));
constexpr tseries::Model kT3BS554 = T3BS("T3BS554", k554, 3512, 3512, ChineseWhiteFirst(kUnlimited));
constexpr tseries::Model kT3BS558 = T3BS("T3BS558", k558, 3840, 3544, ChineseWhiteFirst(kLimited));
constexpr tseries::Model kT3BS555 = T3BS("T3BS555", k555, 3840, 3544, ChineseWhiteFirst(kUnlimited));
constexpr tseries::Model kT3BS552 = T3BS("T3BS552", k552, 3840, 3576, ChineseWhiteFirst(kLimited));
constexpr tseries::Model kT3BS575 =
    T3BS("T3BS575", k57x, 3416, 3416, ChineseWhiteFirst(kUnlimited), tseries::kTwoAnalogSlots);
constexpr tseries::Model kT3BS578 = T3BS("T3BS578", k57x, 3416, 3416, ChineseWhiteFirst(kUnlimited));

}  // namespace t3bs

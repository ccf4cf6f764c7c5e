/*
 * Builds the constant descriptions of the T7BS and T9BS recorders at compile time. A block table
 * gives a form, PagesOf joins the form with a model's options into a page layout, and Recorder
 * turns that into a model, which T7BS or T9BS completes with the family's groups, cards, pages and
 * defaults. Models share forms and sometimes whole layouts, so a change to one table can reach
 * several instruments. The finished models point into the tables and layouts above them, which
 * therefore have to be constants of static lifetime.
 */
#include "t7bs_t9bs_models.h"

#include <array>

#include "defaults.h"
#include "layout.h"
#include "tseries_blocks.h"

namespace {

using t7bs_t9bs::FormRow;
using tseries::FormBlock;

// The T7BS image with the 56-byte input records (T7BS740, T7BS743) and with
// the 48-byte ones: each block's register, bytes and image offset.
// clang-format off
constexpr tseries::ImageForm<11> kT7BSWideImage{
    {{{40400, 24, 0}, {40000, 20, 24}, {40200, 20, 44}, {40600, 224, 64}, {43400, 8, 288},
      {42600, 112, 296}, {43800, 84, 408}, {43600, 108, 492}, {44000, 8, 600}, {44200, 8, 608}, {46400, 64, 616}}},
    {.kDecimalsAt = 53}};
// Four input records of 48 bytes take 192 bytes instead of the wide form's 4 x 56 = 224, so each
// block behind them lies 32 bytes lower: the last one starts at 584 instead of 616. The registers
// are the same in both forms.
constexpr tseries::ImageForm<11> kT7BSNarrowImage{
    {{{40400, 24, 0}, {40000, 20, 24}, {40200, 20, 44}, {40600, 192, 64}, {43400, 8, 256},
      {42600, 112, 264}, {43800, 84, 376}, {43600, 108, 460}, {44000, 8, 568}, {44200, 8, 576}, {46400, 64, 584}}},
    {}};
// clang-format on
constexpr auto kTableT7BSWide = tseries::BlockTable(kT7BSWideImage);
// Kept as a named constant because the form row holds a span over the table, not a copy of it.
constexpr auto kTableT7BSNarrow = tseries::BlockTable(kT7BSNarrowImage);
// The t7bs flag makes Layout choose four channels, four display groups of 20 bytes and a relay
// count read from the device-information block.
constexpr FormRow kT7BSWide = tseries::Over(kTableT7BSWide, FormRow{.t7bs = true});
constexpr FormRow kT7BSNarrow = tseries::Over(kTableT7BSNarrow, FormRow{.t7bs = true});

// The T9BS images are T3BS forms without the blocks behind the communication
// block.
constexpr auto kTable548 = tseries::BlockTable(tseries::kRecorderG);  // T9BS548, T9BS542
constexpr auto kTable574 = tseries::BlockTable(tseries::kRecorderD);  // T9BS574, T9BS577
constexpr auto kTable575 = tseries::BlockTable(tseries::kRecorderE);  // T9BS575, T9BS578
constexpr auto kTable572 = tseries::BlockTable(tseries::kRecorderB);  // T9BS572, T9BS573
// T9BS579: a reserved byte behind the print block, then three alignment bytes
// its files leave out.
constexpr auto kTable579 = tseries::BlockTable(tseries::kRecorderC);
// T9BS570: the T3BS system block of 24 bytes.
constexpr auto kTable570 = tseries::BlockTable(tseries::kRecorderA);
// With t7bs false, Layout takes 16 channels, six display groups of 28 bytes and a fixed count of
// 12 relays.
constexpr FormRow kT9BS548 = tseries::Over(kTable548, FormRow{.t7bs = false});
constexpr FormRow kT9BS574 = tseries::Over(kTable574, FormRow{.t7bs = false});
constexpr FormRow kT9BS575 = tseries::Over(kTable575, FormRow{.t7bs = false});
constexpr FormRow kT9BS572 = tseries::Over(kTable572, FormRow{.t7bs = false});
constexpr FormRow kT9BS579 = tseries::Over(kTable579, FormRow{.t7bs = false});
constexpr FormRow kT9BS570 = tseries::Over(kTable570, FormRow{.t7bs = false});

// The about page is listed for this family alone, as its place is worked out from the relay count
// in the device-information block.
constexpr int kT7BSPages[] = {tseries::kSystemPage, tseries::kDisplayPage, tseries::kInputPage,  tseries::kOutputPage,
                              tseries::kRecordPage, tseries::kAlarmPage,   tseries::kReportPage, tseries::kPrintPage,
                              tseries::kCommPage,   t7bs::kAboutPage};
constexpr int kT9BSPages[] = {tseries::kSystemPage, tseries::kDisplayPage, tseries::kInputPage,
                              tseries::kOutputPage, tseries::kRecordPage,  tseries::kAlarmPage,
                              tseries::kReportPage, tseries::kPrintPage,   tseries::kCommPage};

// One card slot: an extension card's channels are the inputs.
constexpr tseries::CardSlots kOneCardSlot{.at = 0, .count = 1, .bytes = 12, .leadType = tseries::kExtensionCard};
// A 4-byte head, then four groups of 20 bytes, each a flag, three bytes and
// four 4-byte channel entries.
constexpr tseries::DisplayGroups kFourDisplayGroups{4, 4, 20, 4, 4, 4};

// In the per-build pairs below, the English value comes first and the Chinese one second.
constexpr tseries::Variant kLimited{.entryLimits = true}, kUnlimited{};
// Typed values are limited in the Chinese builds only.
constexpr tseries::PerBuild<tseries::Variant> kLimitedInChinese{kUnlimited, kLimited};
// The 56-byte records' English builds hold entries to limits that do not
// depend on the channel type.
constexpr tseries::PerBuild<tseries::Variant> kLimitedByTypeInChinese{{.entryLimits = true, .plainLimits = true},
                                                                      kLimited};

// The models' pages over their forms.
using t7bs_t9bs::Pages;
using t7bs_t9bs::PagesOf;
constexpr const tseries::SignalTables* kWide = &t7bs_t9bs::kT7BSWideSignals;
constexpr const tseries::SignalTables* kNarrow = &t7bs_t9bs::kT7BSSignals;
constexpr const tseries::SignalTables* kAnalog = &t7bs_t9bs::kT9BSAnalogSignals;
// Options not named keep their defaults, so this model has the daily backup time although it is
// not mentioned. The signal table has to suit the form's record size: the wide one belongs to the
// 56-byte records.
constexpr Pages k740 = PagesOf(kT7BSWide, {.fullPrint = true, .groupScale = true, .signals = kWide});
constexpr Pages k743 = PagesOf(kT7BSWide, {.groupScale = true, .signals = kWide});
constexpr Pages k749 = PagesOf(kT7BSNarrow, {.groupScale = true, .squareRoot = true, .signals = kNarrow});
constexpr Pages k742 = PagesOf(kT7BSNarrow, {.squareRoot = true, .signals = kNarrow});
// Without the backup time the layout marks the backup hour as absent instead of giving it offset
// 5.
constexpr Pages k745 =
    PagesOf(kT7BSNarrow, {.backupTime = false, .squareRoot = true, .signals = &t7bs_t9bs::kT7BS745Signals});
constexpr Pages k548 = PagesOf(kT9BS548, {.backupTime = false, .squareRoot = true, .signals = kAnalog});
constexpr Pages k574 = PagesOf(kT9BS574, {.backupTime = false, .squareRoot = true, .signals = kAnalog});
// Same form as k574, but with the backup time and, by default, the signal table that includes
// "Digital".
constexpr Pages k577 = PagesOf(kT9BS574, {.squareRoot = true});
constexpr Pages k575 = PagesOf(kT9BS575, {.squareRoot = true});
// From here on the layouts carry the display head's scale mode and not the square-root flag.
constexpr Pages k578 = PagesOf(kT9BS575, {.headScale = true});
constexpr Pages k572 = PagesOf(kT9BS572, {.headScale = true});
constexpr Pages k573 = PagesOf(kT9BS572, {.fullPrint = true, .headScale = true});
constexpr Pages k579 = PagesOf(kT9BS579, {.headScale = true});
constexpr Pages k570 = PagesOf(kT9BS570, {.fullPrint = true, .headScale = true});

// Fills in what both families have in common. Display groups, card slots, channel cap, page list
// and default configuration are left for T7BS and T9BS to set. The pages must be a named constant,
// since the model keeps the address of their layout.
constexpr tseries::Model Recorder(const char* code, const Pages& pages, tseries::PerBuild<std::size_t> configSize,
                                  tseries::PerBuild<tseries::Variant> variant) {
    const std::size_t imageSize = tseries::ImageEnd(pages.form.blocks);
    // The gap is taken off the file's size and handed on, so that a form whose files omit
    // alignment bytes still gets a full image in memory.
    const tseries::FileGap& gap = pages.form.fileGap;
    return {.code = code,
            .settings = {"T7BS", tseries::kTSeriesSection},
            .imageSize = imageSize,
            .configSize = configSize,
            // The files hold the image without what the form's files leave out.
            .buffer = tseries::FileForm(imageSize - gap.bytes, gap, imageSize),
            .blocks = pages.form.blocks,
            .uploadOrder = tseries::kRecorderUpload,
            .downloadOrder = tseries::kRecorderDownload,
            .commitRegister = 48000,
            .variant = variant,
            .layout = &pages.layout};
}

// The four groups, the single card slot and the cap of four channels have to agree with what
// Layout chooses for a t7bs form, so such a form must be passed here.
constexpr tseries::Model T7BS(const char* code, const Pages& pages, std::size_t configSize,
                              tseries::PerBuild<tseries::Variant> variant) {
    tseries::Model model = Recorder(code, pages, configSize, variant);
    model.displayGroups = kFourDisplayGroups;
    model.cards = kOneCardSlot;
    model.channels.cap = 4;
    model.pages = kT7BSPages;
    model.initDefault = t7bs_t9bs::InitT7BSDefault;
    return model;
}

// Frames and card slots default to the family's usual ones, so a model names them just where it
// differs. The form passed must have t7bs false, to match the six groups and 16 channels set here.
constexpr tseries::Model T9BS(const char* code, const Pages& pages, tseries::PerBuild<std::size_t> configSize,
                              tseries::Variant variant, tseries::FrameForm frames = tseries::kLongFrames,
                              const tseries::CardSlots& cards = tseries::kTwoCardSlots) {
    tseries::Model model = Recorder(code, pages, configSize, variant);
    model.frames = frames;
    model.displayGroups = tseries::kSixDisplayGroups;
    model.cards = cards;
    model.channels.cap = 16;
    model.pages = kT9BSPages;
    model.initDefault = t7bs_t9bs::InitT9BSDefault;
    return model;
}

}  // namespace

namespace t7bs {

// Differs from T7BS743 in the full print options alone.
constexpr tseries::Model kT7BS740 = T7BS("T7BS740", k740, 2048, kLimitedByTypeInChinese);
constexpr tseries::Model kT7BS743 = T7BS("T7BS743", k743, 2048, kLimitedByTypeInChinese);
constexpr tseries::Model kT7BS749 = T7BS("T7BS749", k749, 2048, kLimitedInChinese);
constexpr tseries::Model kT7BS742 = T7BS("T7BS742", k742, 2048, kUnlimited);
// The configuration size equals the narrow image, 584 + 64 = 648 bytes; the other T7BS models use
// 2048.
constexpr tseries::Model kT7BS745 = T7BS("T7BS745", k745, 648, kUnlimited);

}  // namespace t7bs

namespace t9bs {

// Shares its layout, size and short write frames with T9BS542; the analog card slots are what sets
// it apart.
constexpr tseries::Model kT9BS548 =
    T9BS("T9BS548", k548, 1752, kUnlimited, tseries::kShortWriteFrames, tseries::kTwoAnalogSlots);
constexpr tseries::Model kT9BS542 = T9BS("T9BS542", k548, 1752, kUnlimited, tseries::kShortWriteFrames);
constexpr tseries::Model kT9BS574 = T9BS("T9BS574", k574, 1784, kUnlimited);
constexpr tseries::Model kT9BS577 = T9BS("T9BS577", k577, 2048, kUnlimited);
constexpr tseries::Model kT9BS575 = T9BS("T9BS575", k575, 2048, kUnlimited);
constexpr tseries::Model kT9BS578 = T9BS("T9BS578", k578, 2048, kLimited);
// Shares its form with T9BS573, whose layout adds the full print options.
constexpr tseries::Model kT9BS572 = T9BS("T9BS572", k572, 2048, kLimited);
constexpr tseries::Model kT9BS573 = T9BS("T9BS573", k573, 2048, kLimited);
constexpr tseries::Model kT9BS579 = T9BS("T9BS579", k579, 2048, kLimited);
// Each build takes the other's files.
constexpr tseries::Model kT9BS570 = T9BS("T9BS570", k570, {2048, 1852}, kLimited);

}  // namespace t9bs

#include "t7bs_t9bs_models.h"

#include "defaults.h"
#include "layout.h"
#include "tseries_blocks.h"

namespace {

using t7bs_t9bs::Layout;
using tseries::BlockRow;
using tseries::ReadOnly;
using tseries::WithGroupFlags;

// The T7BS image with the 56-byte input records (T7BS740, T7BS743) and with
// the 48-byte ones: each block's register, bytes, image offset and progress.
constexpr BlockRow kT7BSWide[] = {ReadOnly({40400, 24, 0, 3}),
                                  {40000, 20, 24, 2},
                                  {40200, 20, 44, 2},
                                  {40600, 224, 64, 32},
                                  {43400, 8, 288, 1},
                                  {42600, 112, 296, 16},
                                  WithGroupFlags({43800, 84, 408, 12}),
                                  {43600, 108, 492, 15},
                                  {44000, 8, 600, 1},
                                  {44200, 8, 608, 1},
                                  ReadOnly({46400, 64, 616, 9})};
constexpr BlockRow kT7BSNarrow[] = {ReadOnly({40400, 24, 0, 3}),
                                    {40000, 20, 24, 3},
                                    {40200, 20, 44, 3},
                                    {40600, 192, 64, 29},
                                    {43400, 8, 256, 1},
                                    {42600, 112, 264, 17},
                                    WithGroupFlags({43800, 84, 376, 12}),
                                    {43600, 108, 460, 16},
                                    {44000, 8, 568, 1},
                                    {44200, 8, 576, 1},
                                    ReadOnly({46400, 64, 584, 9})};

// The T9BS image layouts (no device-information block).
constexpr BlockRow kLayout548[] = {  // T9BS548, T9BS542
    ReadOnly({40400, 24, 0, 1}),
    {40000, 20, 24, 1},
    {40200, 20, 44, 1},
    {40600, 768, 64, 43},
    {43400, 32, 832, 1},
    {42600, 448, 864, 25},
    WithGroupFlags({43800, 172, 1312, 9}),
    {43600, 252, 1484, 14},
    {44000, 8, 1736, 0},
    {44200, 8, 1744, 0}};
constexpr BlockRow kLayout574[] = {  // T9BS574, T9BS577
    ReadOnly({40400, 24, 0, 1}),
    {40000, 20, 24, 1},
    {40200, 20, 44, 1},
    {40600, 768, 64, 43},
    {43400, 32, 832, 1},
    {42600, 448, 864, 25},
    WithGroupFlags({43800, 172, 1312, 9}),
    {43600, 252, 1484, 14},
    {44000, 8, 1736, 0},
    {44200, 40, 1744, 2}};
constexpr BlockRow kLayout575[] = {  // T9BS575, T9BS578
    ReadOnly({40400, 24, 0, 1}),
    {40000, 20, 24, 1},
    {40200, 20, 44, 1},
    {40600, 768, 64, 42},
    {43400, 64, 832, 3},
    {42600, 448, 896, 24},
    WithGroupFlags({43800, 172, 1344, 9}),
    {43600, 252, 1516, 13},
    {44000, 8, 1768, 0},
    {44200, 40, 1776, 2}};
constexpr BlockRow kLayout572[] = {  // T9BS572, T9BS573
    ReadOnly({40400, 24, 0, 1}),
    {40000, 20, 24, 1},
    {40200, 20, 44, 1},
    {40600, 800, 64, 43},
    {43400, 64, 864, 3},
    {42600, 448, 928, 24},
    WithGroupFlags({43800, 172, 1376, 9}),
    {43600, 252, 1548, 13},
    {44000, 8, 1800, 0},
    {44200, 40, 1808, 2}};
// T9BS579: a reserved byte behind the print block, then three alignment bytes.
constexpr BlockRow kLayout579[] = {ReadOnly({40400, 24, 0, 1}),
                                   {40000, 20, 24, 1},
                                   {40200, 20, 44, 1},
                                   {40600, 800, 64, 43},
                                   {43400, 64, 864, 3},
                                   {42600, 448, 928, 24},
                                   WithGroupFlags({43800, 172, 1376, 9}),
                                   {43600, 252, 1548, 13},
                                   {44000, 8, 1800, 0},
                                   {44200, 40, 1812, 2}};
// T9BS570: the T3BS system block of 24 bytes.
constexpr BlockRow kLayout570[] = {ReadOnly({40400, 24, 0, 1}),
                                   {40000, 24, 24, 1},
                                   {40200, 20, 48, 1},
                                   {40600, 800, 68, 43},
                                   {43400, 64, 868, 3},
                                   {42600, 448, 932, 24},
                                   WithGroupFlags({43800, 172, 1380, 9}),
                                   {43600, 252, 1552, 13},
                                   {44000, 8, 1804, 0},
                                   {44200, 40, 1812, 2}};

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

constexpr tseries::Variant kLimited{.entryLimits = true}, kUnlimited{};
// Typed values are limited in the Chinese builds only.
constexpr tseries::PerBuild<tseries::Variant> kLimitedInChinese{kUnlimited, kLimited};
// The 56-byte records' English builds hold entries to limits that do not
// depend on the channel type.
constexpr tseries::PerBuild<tseries::Variant> kLimitedByTypeInChinese{{.entryLimits = true, .plainLimits = true},
                                                                      kLimited};

// The pages' places and forms, model by model.
namespace at = t7bs_t9bs;
constexpr const tseries::SignalTables* kWide = &at::kT7BSWideSignals;
constexpr const tseries::SignalTables* kNarrow = &at::kT7BSSignals;
constexpr const tseries::SignalTables* kAnalog = &at::kT9BSAnalogSignals;
constexpr tseries::PageLayout kPages740 =
    Layout(at::kT7BSWide, true, {.fullPrint = true, .groupScale = true, .signals = kWide});
constexpr tseries::PageLayout kPages743 = Layout(at::kT7BSWide, true, {.groupScale = true, .signals = kWide});
constexpr tseries::PageLayout kPages749 =
    Layout(at::kT7BSNarrow, true, {.groupScale = true, .squareRoot = true, .signals = kNarrow});
constexpr tseries::PageLayout kPages742 = Layout(at::kT7BSNarrow, true, {.squareRoot = true, .signals = kNarrow});
constexpr tseries::PageLayout kPages745 =
    Layout(at::kT7BSNarrow, true, {.backupTime = false, .squareRoot = true, .signals = &at::kT7BS745Signals});
constexpr tseries::PageLayout kPages548 =
    Layout(at::kT9BS548, false, {.backupTime = false, .ethernet = false, .squareRoot = true, .signals = kAnalog});
constexpr tseries::PageLayout kPages574 =
    Layout(at::kT9BS548, false, {.backupTime = false, .squareRoot = true, .signals = kAnalog});
constexpr tseries::PageLayout kPages577 = Layout(at::kT9BS548, false, {.squareRoot = true});
constexpr tseries::PageLayout kPages575 = Layout(at::kT9BS575, false, {.squareRoot = true});
constexpr tseries::PageLayout kPages578 = Layout(at::kT9BS575, false, {.headScale = true});
constexpr tseries::PageLayout kPages572 = Layout(at::kT9BS572, false, {.headScale = true});
constexpr tseries::PageLayout kPages573 = Layout(at::kT9BS572, false, {.fullPrint = true, .headScale = true});
constexpr tseries::PageLayout kPages579 = Layout(at::kT9BS579, false, {.headScale = true});
constexpr tseries::PageLayout kPages570 = Layout(at::kT9BS570, false, {.fullPrint = true, .headScale = true});

constexpr tseries::Model Recorder(const char* code, std::span<const BlockRow> blocks, std::size_t imageSize,
                                  tseries::PerBuild<std::size_t> configSize,
                                  tseries::PerBuild<tseries::Variant> variant, const tseries::PageLayout& layout) {
    return {.code = code,
            .settings = {"T7BS", tseries::kTSeriesSection},
            .imageSize = imageSize,
            .configSize = configSize,
            .buffer = {imageSize},
            .blocks = blocks,
            .uploadOrder = tseries::kRecorderUpload,
            .downloadOrder = tseries::kRecorderDownload,
            .commitRegister = 48000,
            .variant = variant,
            .layout = &layout,
            .initDefault = t7bs_t9bs::InitDefault};
}

constexpr tseries::Model T7BS(const char* code, std::span<const BlockRow> blocks, std::size_t imageSize,
                              std::size_t configSize, tseries::PerBuild<tseries::Variant> variant,
                              const tseries::PageLayout& layout) {
    tseries::Model model = Recorder(code, blocks, imageSize, configSize, variant, layout);
    model.displayGroups = kFourDisplayGroups;
    model.cards = kOneCardSlot;
    model.channels.cap = 4;
    model.pages = kT7BSPages;
    return model;
}

constexpr tseries::Model T9BS(const char* code, std::span<const BlockRow> blocks, std::size_t imageSize,
                              tseries::PerBuild<std::size_t> configSize, tseries::Variant variant,
                              const tseries::PageLayout& layout, tseries::BufferForm buffer = {},
                              tseries::FrameForm frames = tseries::kLongFrames,
                              const tseries::CardSlots& cards = tseries::kTwoCardSlots) {
    tseries::Model model = Recorder(code, blocks, imageSize, configSize, variant, layout);
    if (buffer.length != 0) model.buffer = buffer;
    model.frames = frames;
    model.displayGroups = tseries::kSixDisplayGroups;
    model.cards = cards;
    model.channels.cap = 16;
    model.pages = kT9BSPages;
    return model;
}

}  // namespace

namespace t7bs {

constexpr tseries::Model kT7BS740 = T7BS("T7BS740", kT7BSWide, 680, 2048, kLimitedByTypeInChinese, kPages740);
constexpr tseries::Model kT7BS743 = T7BS("T7BS743", kT7BSWide, 680, 2048, kLimitedByTypeInChinese, kPages743);
constexpr tseries::Model kT7BS749 = T7BS("T7BS749", kT7BSNarrow, 648, 2048, kLimitedInChinese, kPages749);
constexpr tseries::Model kT7BS742 = T7BS("T7BS742", kT7BSNarrow, 648, 2048, kUnlimited, kPages742);
constexpr tseries::Model kT7BS745 = T7BS("T7BS745", kT7BSNarrow, 648, 648, kUnlimited, kPages745);

}  // namespace t7bs

namespace t9bs {

constexpr tseries::Model kT9BS548 = T9BS("T9BS548", kLayout548, 1752, 1752, kUnlimited, kPages548, {},
                                         tseries::kShortWriteFrames, tseries::kTwoAnalogSlots);
constexpr tseries::Model kT9BS542 =
    T9BS("T9BS542", kLayout548, 1752, 1752, kUnlimited, kPages548, {}, tseries::kShortWriteFrames);
constexpr tseries::Model kT9BS574 = T9BS("T9BS574", kLayout574, 1784, 1784, kUnlimited, kPages574);
constexpr tseries::Model kT9BS577 = T9BS("T9BS577", kLayout574, 1784, 2048, kUnlimited, kPages577);
constexpr tseries::Model kT9BS575 = T9BS("T9BS575", kLayout575, 1816, 2048, kUnlimited, kPages575);
constexpr tseries::Model kT9BS578 = T9BS("T9BS578", kLayout575, 1816, 2048, kLimited, kPages578);
constexpr tseries::Model kT9BS572 = T9BS("T9BS572", kLayout572, 1848, 2048, kLimited, kPages572);
constexpr tseries::Model kT9BS573 = T9BS("T9BS573", kLayout572, 1848, 2048, kLimited, kPages573);
// The file keeps the reserved byte behind the print block, not the alignment.
constexpr tseries::Model kT9BS579 = T9BS("T9BS579", kLayout579, 1852, 2048, kLimited, kPages579, {1849, 1809, 3});
// Each build takes the other's files.
constexpr tseries::Model kT9BS570 = T9BS("T9BS570", kLayout570, 1852, {2048, 1852}, kLimited, kPages570);

}  // namespace t9bs

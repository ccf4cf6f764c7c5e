#include "t3bs_models.h"

#include "defaults.h"
#include "layout.h"
#include "tseries_blocks.h"

namespace t3bs {
namespace {

using tseries::BlockRow;
using tseries::ReadOnly;
using tseries::WithGroupFlags;

// The image forms: each block's register, bytes, image offset and progress.
constexpr BlockRow kFormA[] = {  // T3BS556, T3BS844
    ReadOnly({40400, 24, 0, 0}),
    {40000, 24, 24, 0},
    {40200, 20, 48, 0},
    {40600, 800, 68, 18},
    {43400, 64, 868, 1},
    {42600, 448, 932, 10},
    WithGroupFlags({43800, 172, 1380, 3}),
    {43600, 252, 1552, 5},
    {44000, 8, 1804, 0},
    {44200, 40, 1812, 0},
    {44400, 1600, 1852, 37},
    ReadOnly({46400, 128, 3452, 2}),
    {48000, 736, 3580, 17}};
constexpr BlockRow kFormB[] = {  // T3BS550, T3BS559
    ReadOnly({40400, 24, 0, 0}),
    {40000, 20, 24, 0},
    {40200, 20, 44, 0},
    {40600, 800, 64, 18},
    {43400, 64, 864, 1},
    {42600, 448, 928, 10},
    WithGroupFlags({43800, 172, 1376, 3}),
    {43600, 252, 1548, 5},
    {44000, 8, 1800, 0},
    {44200, 40, 1808, 0},
    {44400, 1600, 1848, 37},
    ReadOnly({46400, 128, 3448, 2}),
    {48000, 736, 3576, 17}};
// T3BS553: the print block in a 12-byte slot.
constexpr BlockRow kFormC[] = {ReadOnly({40400, 24, 0, 0}),
                               {40000, 20, 24, 0},
                               {40200, 20, 44, 0},
                               {40600, 800, 64, 18},
                               {43400, 64, 864, 1},
                               {42600, 448, 928, 10},
                               WithGroupFlags({43800, 172, 1376, 3}),
                               {43600, 252, 1548, 5},
                               {44000, 8, 1800, 0},
                               {44200, 40, 1812, 0},
                               {44400, 1600, 1852, 37},
                               ReadOnly({46400, 128, 3452, 2}),
                               {48000, 736, 3580, 17}};
constexpr BlockRow kFormD[] = {  // T3BS557, T3BS554
    ReadOnly({40400, 24, 0, 0}),
    {40000, 20, 24, 0},
    {40200, 20, 44, 0},
    {40600, 768, 64, 21},
    {43400, 32, 832, 0},
    {42600, 448, 864, 12},
    WithGroupFlags({43800, 172, 1312, 4}),
    {43600, 252, 1484, 7},
    {44000, 8, 1736, 0},
    {44200, 40, 1744, 1},
    {44400, 1600, 1784, 45},
    ReadOnly({46400, 128, 3384, 3})};
constexpr BlockRow kFormE[] = {  // T3BS558, T3BS555
    ReadOnly({40400, 24, 0, 0}),
    {40000, 20, 24, 0},
    {40200, 20, 44, 0},
    {40600, 768, 64, 21},
    {43400, 64, 832, 1},
    {42600, 448, 896, 12},
    WithGroupFlags({43800, 172, 1344, 4}),
    {43600, 252, 1516, 7},
    {44000, 8, 1768, 0},
    {44200, 40, 1776, 1},
    {44400, 1600, 1816, 45},
    ReadOnly({46400, 128, 3416, 3})};
constexpr BlockRow kFormF[] = {  // T3BS552
    ReadOnly({40400, 24, 0, 0}),
    {40000, 20, 24, 0},
    {40200, 20, 44, 0},
    {40600, 800, 64, 22},
    {43400, 64, 864, 1},
    {42600, 448, 928, 12},
    WithGroupFlags({43800, 172, 1376, 4}),
    {43600, 252, 1548, 7},
    {44000, 8, 1800, 0},
    {44200, 40, 1808, 1},
    {44400, 1600, 1848, 44},
    ReadOnly({46400, 128, 3448, 3})};
// T3BS575, T3BS578: the short communication and device-information blocks.
constexpr BlockRow kFormG[] = {ReadOnly({40400, 24, 0, 0}),
                               {40000, 20, 24, 0},
                               {40200, 20, 44, 0},
                               {40600, 768, 64, 22},
                               {43400, 32, 832, 0},
                               {42600, 448, 864, 13},
                               WithGroupFlags({43800, 172, 1312, 5}),
                               {43600, 252, 1484, 7},
                               {44000, 8, 1736, 0},
                               {44200, 8, 1744, 0},
                               {44400, 1600, 1752, 46},
                               ReadOnly({46400, 64, 3352, 1})};

struct Form {
    std::span<const BlockRow> blocks;
    std::size_t imageSize;
    bool newGeneration;  // its calibration block, its commit register and finer numbers
    tseries::FrameForm frames = tseries::kLongFrames;
};
constexpr Form kA{kFormA, 4316, true}, kB{kFormB, 4312, true}, kC{kFormC, 4316, true}, kD{kFormD, 3512, false},
    kE{kFormE, 3544, false}, kF{kFormF, 3576, false}, kG{kFormG, 3416, false, tseries::kShortWriteFrames};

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

constexpr tseries::Model T3BS(const char* code, const Form& form, std::size_t configSize, tseries::BufferForm buffer,
                              tseries::PerBuild<tseries::Variant> variant, const tseries::PageLayout& layout,
                              const tseries::CardSlots& cards = tseries::kTwoCardSlots) {
    return {.code = code,
            .settings = {"T3BS", tseries::kTSeriesSection},
            .newGeneration = form.newGeneration,
            .imageSize = form.imageSize,
            .configSize = configSize,
            .buffer = buffer,
            .blocks = form.blocks,
            .uploadOrder = tseries::kRecorderUpload,
            .downloadOrder = tseries::kRecorderDownload,
            .frames = form.frames,
            .commitRegister = static_cast<uint16_t>(form.newGeneration ? 48500 : 48000),
            .displayGroups = tseries::kSixDisplayGroups,
            .cards = cards,
            .channels = {.cap = kChannels},
            .variant = variant,
            .pages = kPages,
            .layout = &layout,
            .initDefault = InitDefault};
}

}  // namespace

constexpr tseries::Model kT3BS556 = T3BS("T3BS556", kA, 4316, {4316}, WhiteFirst(kLimited), kLayout556);
constexpr tseries::Model kT3BS844 = T3BS("T3BS844", kA, 4316, {4316}, WhiteFirst(kLimited), kLayout556);
// Two bytes behind the image belong to the file.
constexpr tseries::Model kT3BS550 = T3BS("T3BS550", kB, 4314, {4312}, ChineseWhiteFirst(kLimited), kLayout550);
constexpr tseries::Model kT3BS559 = T3BS("T3BS559", kB, 4314, {4312}, ChineseWhiteFirst(kLimited), kLayout559);
// The file keeps the first byte behind the print block and leaves out the
// other three of its 12-byte slot.
constexpr tseries::Model kT3BS553 = T3BS("T3BS553", kC, 4314, {4314, 1809, 3}, ChineseWhiteFirst(kLimited), kLayout553);
constexpr tseries::Model kT3BS557 = T3BS("T3BS557", kD, 3840, {3512}, ChineseWhiteFirst(kUnlimited), kLayout557);
constexpr tseries::Model kT3BS554 = T3BS("T3BS554", kD, 3512, {3512}, ChineseWhiteFirst(kUnlimited), kLayout554);
constexpr tseries::Model kT3BS558 = T3BS("T3BS558", kE, 3840, {3544}, ChineseWhiteFirst(kLimited), kLayout558);
constexpr tseries::Model kT3BS555 = T3BS("T3BS555", kE, 3840, {3544}, ChineseWhiteFirst(kUnlimited), kLayout555);
constexpr tseries::Model kT3BS552 = T3BS("T3BS552", kF, 3840, {3576}, ChineseWhiteFirst(kLimited), kLayout552);
constexpr tseries::Model kT3BS575 =
    T3BS("T3BS575", kG, 3416, {3416}, ChineseWhiteFirst(kUnlimited), kLayout57x, tseries::kTwoAnalogSlots);
constexpr tseries::Model kT3BS578 = T3BS("T3BS578", kG, 3416, {3416}, ChineseWhiteFirst(kUnlimited), kLayout57x);

}  // namespace t3bs

#include "t3hs_models.h"

#include "defaults.h"
#include "tseries_blocks.h"

namespace t3hs {
namespace {

using tseries::BlockRow;
using tseries::ReadOnly;
using tseries::WithGroupFlags;

// The five register layouts: each block's register, bytes, image offset and
// progress. Two alignment bytes follow the display block (none in L5); in L3
// the print block has a 12-byte slot.
constexpr BlockRow kL1[] = {ReadOnly({40400, 24, 0, 0}),
                            {40000, 24, 24, 0},
                            {40200, 6, 48, 0},
                            {40600, 768, 54, 28},
                            {43400, 64, 822, 2},
                            {42600, 384, 886, 14},
                            WithGroupFlags({43800, 172, 1270, 6}),
                            {43600, 200, 1444, 7},
                            {44000, 8, 1644, 0},
                            {44200, 40, 1652, 1},
                            {44400, 1024, 1692, 37}};
constexpr BlockRow kL2[] = {ReadOnly({40400, 24, 0, 0}),
                            {40000, 20, 24, 0},
                            {40200, 6, 44, 0},
                            {40600, 768, 50, 28},
                            {43400, 64, 818, 2},
                            {42600, 384, 882, 14},
                            WithGroupFlags({43800, 172, 1266, 6}),
                            {43600, 200, 1440, 7},
                            {44000, 8, 1640, 0},
                            {44200, 40, 1648, 1},
                            {44400, 1024, 1688, 37}};
constexpr BlockRow kL3[] = {ReadOnly({40400, 24, 0, 0}),
                            {40000, 20, 24, 0},
                            {40200, 6, 44, 0},
                            {40600, 768, 50, 28},
                            {43400, 64, 818, 2},
                            {42600, 384, 882, 14},
                            WithGroupFlags({43800, 172, 1266, 6}),
                            {43600, 200, 1440, 7},
                            {44000, 8, 1640, 0},
                            {44200, 40, 1652, 1},
                            {44400, 1024, 1692, 37}};
constexpr BlockRow kL4[] = {ReadOnly({40400, 24, 0, 0}),
                            {40000, 20, 24, 0},
                            {40200, 6, 44, 0},
                            {40600, 768, 50, 29},
                            {43400, 32, 818, 1},
                            {42600, 384, 850, 14},
                            WithGroupFlags({43800, 172, 1234, 6}),
                            {43600, 200, 1408, 7},
                            {44000, 8, 1608, 0},
                            {44200, 8, 1616, 0},
                            {44400, 1024, 1624, 38}};
constexpr BlockRow kL5[] = {ReadOnly({40400, 24, 0, 0}),
                            {40000, 20, 24, 0},
                            {40200, 4, 44, 0},
                            {40600, 768, 48, 29},
                            {43400, 32, 816, 1},
                            {42600, 384, 848, 14},
                            WithGroupFlags({43800, 172, 1232, 6}),
                            {43600, 200, 1404, 7},
                            {44000, 8, 1604, 0},
                            {44200, 8, 1612, 0},
                            {44400, 1024, 1620, 38}};

// The flow loops travel before the communication block.
constexpr uint16_t kUploadOrder[] = {40000, 40200, 40400, 40600, 42600, 43400, 43800, 43600, 44000, 44400, 44200};
constexpr uint16_t kDownloadOrder[] = {40000, 40200, 40600, 42600, 43400, 43600, 43800, 44000, 44400, 44200};

constexpr int kPages[] = {tseries::kSystemPage, tseries::kInputPage,   tseries::kOutputPage, kFlowPage,
                          tseries::kAlarmPage,  tseries::kDisplayPage, kReportPage,          tseries::kPrintPage,
                          tseries::kCommPage};

using G = InputGroup;
// Per model: the input group, a scale mode per display group, the full print
// page, the cold junction from an input channel, the over scale as the percent.
constexpr PageTraits k779{G::kA, true, true, true, true}, k844{G::kA, true, true, true},
    k778{G::kB, true, false, false}, k772{G::kB, true, true, false}, k775{G::kB, true, false, false},
    k777{G::kC, true, false, false}, k774{G::kD, false, false, false}, k742{G::kE, false, false, false};

constexpr tseries::PageLayout kLayouts[] = {
    Layout(kAtL1, k779), Layout(kAtL1, k844), Layout(kAtL3, k778), Layout(kAtL2, k772), Layout(kAtL2, k775),
    Layout(kAtL2, k777), Layout(kAtL2, k774), Layout(kAtL4, k774), Layout(kAtL5, k742),
};
enum LayoutOf { k779At, k844At, k778At, k772At, k775At, k777At, k774At, k749At, k742At };

constexpr tseries::Model T3HS(const char* code, std::span<const BlockRow> layout, std::size_t imageSize,
                              const tseries::PageLayout& pages, bool limits,
                              const tseries::CardSlots& cards = tseries::kTwoCardSlots) {
    return {.code = code,
            .settings = {"T3HS", tseries::kTSeriesSection},
            .imageSize = imageSize,
            .configSize = imageSize,
            .buffer = {imageSize},
            .blocks = layout,
            .uploadOrder = kUploadOrder,
            .downloadOrder = kDownloadOrder,
            .frames = tseries::kShortWriteFrames,
            .commitRegister = 48000,
            .displayGroups = tseries::kSixDisplayGroups,
            .cards = cards,
            .channels = {.cap = 16},
            .variant = tseries::Variant{.entryLimits = limits},
            .pages = kPages,
            .layout = &pages,
            .initDefault = InitDefault};
}

// T3HS779 also takes the older register image without the alignment bytes.
constexpr tseries::Model WithUnpaddedFiles(tseries::Model model) {
    model.olderBuffer = {2714, 1442, 2};
    return model;
}

}  // namespace

constexpr tseries::Model kT3HS779 = WithUnpaddedFiles(T3HS("T3HS779", kL1, 2716, kLayouts[k779At], true));
constexpr tseries::Model kT3HS844 = T3HS("T3HS844", kL1, 2716, kLayouts[k844At], true);
constexpr tseries::Model kT3HS778 = T3HS("T3HS778", kL3, 2716, kLayouts[k778At], true);
constexpr tseries::Model kT3HS774 = T3HS("T3HS774", kL2, 2712, kLayouts[k774At], false);
constexpr tseries::Model kT3HS777 = T3HS("T3HS777", kL2, 2712, kLayouts[k777At], true);
constexpr tseries::Model kT3HS775 = T3HS("T3HS775", kL2, 2712, kLayouts[k775At], true);
constexpr tseries::Model kT3HS772 = T3HS("T3HS772", kL2, 2712, kLayouts[k772At], true);
constexpr tseries::Model kT3HS749 = T3HS("T3HS749", kL4, 2648, kLayouts[k749At], false);
constexpr tseries::Model kT3HS742 = T3HS("T3HS742", kL5, 2644, kLayouts[k742At], false);
constexpr tseries::Model kT3HS748 = T3HS("T3HS748", kL5, 2644, kLayouts[k742At], false, tseries::kTwoAnalogSlots);

}  // namespace t3hs

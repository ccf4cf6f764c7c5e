#pragma once
// The K55 models: descriptors over the T-series engine with the K55 frames,
// block checksums and commit register. K55T754 and K55T774 are K55T757 under
// their own codes, K55T742 (Chinese build only) is K55T748.
#include "tseries_model.h"

namespace k55 {

// Page kinds, in the order of the page table; only K55B544 has the virtual
// channels' page.
enum PageKind : int {
    kSystemPage,
    kDisplayPage,
    kInputPage,
    kOutputPage,
    kAlarmPage,
    kReportPage,
    kPrintPage,
    kCommPage,
    kVirtualPage
};

extern const tseries::Model kK55B544, kK55T544, kK55T757, kK55T754, kK55T774, kK55T748, kK55T742;

}  // namespace k55

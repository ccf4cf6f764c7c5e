/*
 * Checks that shift starts run forward through one day counted from the first start.
 * ShiftStartFits cuts the list down to shift 1's start, the changed one and its neighbours, and
 * ShiftStartsInOrder judges that short list.
 */
#include "shift_order.h"

#include <vector>

namespace tseries {

bool ShiftStartsInOrder(std::span<const int> starts) {
    int previous = 0;
    for (std::size_t i = 1; i < starts.size(); ++i) {
        // Starts of 22:00, 06:00 and 14:00 give 480 and 960, in order; the added day keeps the
        // difference from going negative past midnight.
        int since = (starts[i] - starts[0] + kMinutesPerDay) % kMinutesPerDay;
        if (since == 0) since = kMinutesPerDay;
        if (since < previous) return false;
        previous = since;
    }
    return true;
}

bool ShiftStartFits(std::span<const int> starts, std::size_t changed) {
    const std::size_t n = starts.size();
    if (n < 2 || changed >= n) return true;
    std::vector<int> around{starts[0]};
    if (changed == 0) {
        around.push_back(starts[1]);
        if (n > 2) around.push_back(starts[n - 1]);
    } else {
        if (changed > 1) around.push_back(starts[changed - 1]);
        around.push_back(starts[changed]);
        if (changed + 1 < n) around.push_back(starts[changed + 1]);
    }
    return ShiftStartsInOrder(around);
}

}  // namespace tseries

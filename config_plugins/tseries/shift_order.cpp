#include "shift_order.h"

namespace tseries {

bool ShiftStartsInOrder(std::span<const int> starts) {
    int previous = 0;
    for (std::size_t i = 1; i < starts.size(); ++i) {
        int since = (starts[i] - starts[0] + kMinutesPerDay) % kMinutesPerDay;
        if (since == 0) since = kMinutesPerDay;
        if (since < previous) return false;
        previous = since;
    }
    return true;
}

}  // namespace tseries

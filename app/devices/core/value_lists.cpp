/*
 * Converts between stored values and list rows. With no row chosen (-1), a stored baud rate of
 * 14400 is returned unchanged, while 0 gives nothing.
 */
#include "devices/core/value_lists.h"

#include <algorithm>

namespace devices {

int IndexOf(std::span<const int> list, int value) {
    const auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

std::optional<int> ChosenValue(std::span<const int> list, int index, int stored) {
    if (index >= 0 && static_cast<size_t>(index) < list.size()) return list[static_cast<size_t>(index)];
    if (stored > 0) return stored;
    return std::nullopt;
}

}  // namespace devices

#pragma once
// The value lists of the communication, port and device dialogs, and how a
// list's choice becomes a stored value. A stored value that is not in its
// list shows no choice; OK then keeps the stored value instead of reading the
// list before its first entry.
#include <array>
#include <optional>
#include <span>

namespace devices {

inline constexpr std::array<int, 7> kBaudRates{2400, 4800, 9600, 19200, 38400, 57600, 115200};
inline constexpr std::array<int, 10> kRecordIntervals{1, 2, 5, 10, 30, 60, 120, 300, 600, 1800};
inline constexpr int kBreakSettingCount = 7;
inline constexpr int kParityCount = 3;
inline constexpr int kStatusCount = 2;

// The value's position in the list; -1 (no choice) when it is not there.
int IndexOf(std::span<const int> list, int value);

// The list's value at the chosen index; without a choice the stored value
// when it is positive; nothing when neither gives a value.
std::optional<int> ChosenValue(std::span<const int> list, int index, int stored);

// A row index of a fixed list (break settings, parities, status) kept in
// range: anything outside shows no choice.
inline int RowOrNone(int value, int count) { return value >= 0 && value < count ? value : -1; }

}  // namespace devices

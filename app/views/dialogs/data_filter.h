#pragma once
// The row step of the data list as the data-filter dialog shows and takes it:
// a step below 1 would skip no rows or run backwards, so it becomes 1.
namespace views::dialogs {

inline int ShownFilterStep(int step) { return step > 0 ? step : 1; }
inline bool IsValidFilterStep(int step) { return step > 0; }

}  // namespace views::dialogs

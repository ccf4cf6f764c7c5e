#pragma once
// The messages of the history views (WM_USER is 0x0400). A view posts the
// refresh messages to its pages; they arrive on the user-interface thread
// after the poster has returned, as queued invocations.
namespace views {

inline constexpr int kWmUserBase = 0x0400;
inline constexpr int WM_CIRCLE_REFRESH = kWmUserBase + 1000;
inline constexpr int WM_LIST_REFRESH = kWmUserBase + 1001;
inline constexpr int WM_CURVE_REFRESH = kWmUserBase + 1002;
inline constexpr int WM_BAR_REFRESH = kWmUserBase + 1006;
inline constexpr int WM_VIEW_SEARCH = kWmUserBase + 1007;

}  // namespace views

#pragma once
// The texts every meter's table has under the same ids (its own start at 20).
namespace meter::text {

inline constexpr int kLinkNotOpened = 10;
inline constexpr int kNoIdentity = 11;
inline constexpr int kValueRefused = 12;  // %1: the setting's label

}  // namespace meter::text

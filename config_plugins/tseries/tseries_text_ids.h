#pragma once
// Texts every T-series plug-in's tables carry for the family code. In the
// texts, {family}, {file} and {setting} stand for the values of the moment.
namespace tseries::text {

inline constexpr int kCommitWordMissing = 9001;
inline constexpr int kCommitWordInvalid = 9002;

}  // namespace tseries::text

#pragma once
// The time range of a single-file upload: what the pickers start with, the
// check of what the user picked, and the alignment onto the file's record
// grid. File times are instrument-local seconds; pickers show UTC seconds.
#include <cstdint>
#include <optional>

namespace devices {

struct PickedRange {
    int64_t from = 0;
    int64_t to = 0;
    bool operator==(const PickedRange&) const = default;
};

// The file's limits in UTC seconds.
PickedRange FileLimits(uint32_t start, uint32_t end);

// What the pickers start with: the last hour of the file, or all of it when
// it is shorter (UTC seconds).
PickedRange InitialPick(uint32_t start, uint32_t end);

// The picked range (instrument-local seconds) when it lies inside the file
// [start, end] and does not run backwards.
std::optional<PickedRange> CheckedPick(uint32_t start, uint32_t end, int64_t from, int64_t to);

// The range moved onto the file's record grid of `interval` seconds: the end
// onto the grid counted back from the file's end (the point at or after it),
// the start onto the grid counted from the file's start (the point at or after
// it, never past the end). An interval of 0 or less changes nothing.
PickedRange AlignedPick(uint32_t start, uint32_t end, PickedRange picked, int64_t interval);

}  // namespace devices

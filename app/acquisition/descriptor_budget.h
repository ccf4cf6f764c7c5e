#pragma once
// What a start of acquisition asks of the process's open-files limit. An
// acquiring line holds its connection and its wake descriptor (measured:
// the budget's test counts them). It opens one file more only while it
// writes the record of the instrument it polled into that instrument's live
// store (a store holds no descriptor between its writes, which take
// microseconds): the lines share a few for the writes under way at once.
// The windows and the saves have the part of the limit kept for them
// (platform/open_files.h). A start, from the main menu or from a port's or
// an instrument's own menu, takes whole lines, in list order, as long as
// they fit, and starts none beyond: a line started past the limit would lose
// the records of every line to refused writes.
#include <string>
#include <vector>

#include "platform/open_files.h"

namespace acquisition {

inline constexpr int kDescriptorsPerLine = 2;
// The store writes under way at once that the acquiring lines have room for,
// whatever their number: a write holds its file for microseconds, and only
// while its thread runs or was just put aside.
inline constexpr int kStoreWritesAtOnce = 16;

// A line of the list: how many instruments would start on it, and whether
// it holds its descriptors already (it acquires). A start from a port's own
// menu asks for that line only; the others are counted for the limit that
// starts every line, which a restart under it does.
struct LineToStart {
    int instruments = 0;
    bool holdsLine = false;
    bool asked = true;  // this start asks for the line
};

struct StartBudget {
    std::vector<bool> starts;  // per line, in the order given
    int linesLeftOut = 0;      // of the lines asked for
    int instrumentsLeftOut = 0;
    // The soft limit at which every line of the list would start, the lines
    // not asked for too: the descriptors in use now, and a line's for each
    // that does not hold its own yet (after a restart under it, every line
    // starts); 0 when all asked for start.
    long limitForAll = 0;
};

// The descriptors a start counts as open now: every one but those of the
// temporary stores, which the lines' store writes (and reads) hold for
// microseconds. The writes' share counts those already, so counting them again
// would make what fits, and the limit advised, depend on the moment of the
// start: the main menu's start, with no line acquiring, never meets them.
platform::DescriptorUse DescriptorsForAStart();

// Which of the lines asked for start under `use` (the descriptors open, the
// limit and the part of it kept): whole lines in order while they fit.
StartBudget PlanStart(const std::vector<LineToStart>& lines, const platform::DescriptorUse& use);

// The start's one message when lines were left out: how many instruments
// and lines did not start, what a line and the writes take, the first names,
// the descriptors in use, the limit, and how to raise it.
std::string ShortOfDescriptorsText(const StartBudget& budget, const platform::DescriptorUse& use,
                                   const std::vector<std::string>& leftOutNames);

}  // namespace acquisition

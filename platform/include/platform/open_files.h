#pragma once
// The process's open-files limit. A plant of many lines and instruments needs
// more descriptors than the soft limit a desktop session commonly gives (1024),
// while the hard limit is usually far higher: the program raises its soft limit
// at start, and a file or socket it cannot open for want of descriptors is
// told with how many are open and the limit.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace platform {

// The soft limit a start raises to at most: enough for thousands of
// instruments, low enough that libraries walking the descriptor table stay
// quick.
inline constexpr long kWantedOpenFiles = 65536;

// Raises the soft open-files limit toward the hard one (at most to `wanted`);
// never lowers it. The soft limit afterwards; nothing when the system does
// not tell it.
std::optional<long> RaiseOpenFilesLimit(long wanted = kWantedOpenFiles);

// Descriptors open now, the soft limit (negative when unlimited or unknown)
// and the part of it kept for the program's windows, dialogs and saves.
struct DescriptorUse {
    int open = 0;
    long limit = -1;
    long reserved = 0;
};
// `leaveOut`, when given, names the files whose descriptors are not counted
// (by the path each descriptor leads to, read as it is counted); one closed
// while it was counted is not counted either.
DescriptorUse CurrentDescriptorUse(const std::function<bool(const std::string& file)>& leaveOut = {});

// The acquisition opens a descriptor for each line and for each record it
// stores; those opens leave the last few of the limit to the rest of the
// program (a window or a dialog that cannot open one ends the program in the
// toolkit): the descriptors kept back under a soft limit.
long ReservedDescriptors(long limit);
// The least limit whose part outside the reserve holds `descriptors` (the
// reserve grows with the limit).
long LimitLeaving(long descriptors);
// Whether a descriptor just opened lies below the reserve (descriptors are
// numbered from the lowest free one, so all below it are taken). An opener
// that gets one beyond closes it and fails with EMFILE.
bool LeavesReserve(int fd);
// Whether the next descriptor opened would.
bool NextLeavesReserve();

// The last descriptors of the limit are the toolkit's: a window it makes
// takes its drawing memory as a descriptor, and the X toolkit waits for ever
// for one it cannot receive. No file the program opens for its data (a
// history file, a save, the records read back) takes them, so that the
// message which tells that a file could not be opened still shows. (The
// acquisition's reserve above holds at least as many.)
inline constexpr long kToolkitDescriptors = 16;
// Whether a descriptor just opened leaves the toolkit's ones free. An opener
// that gets one among them closes it and fails with EMFILE.
bool LeavesToolkitShare(int fd);
// open(2) of a data file that does so (one it created stays: the caller
// removes it).
int OpenDataFile(const std::string& path, int flags, mode_t mode = 0);

// Whether an errno says the process (EMFILE) or the system (ENFILE) has no
// descriptor left.
bool OutOfDescriptors(int error);

}  // namespace platform

#pragma once
// Where acquired data is saved as a history file and under which name: on
// stop (kind 1, "DAT@"), every minute as a backup (kind 2, "BACKUP@"), at the
// automatic-save hour (kind 3, "AUTO@") and in a file the user chooses
// (kind 4). Pure rules over times and texts; the instrument does the saving.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace acquisition {

enum SaveKind : int {
    kSaveNone = 0,
    kSaveOnStop = 1,
    kSaveBackup = 2,
    kSaveAutomatic = 3,
    kSaveChosen = 4,
};

// The longest name of a folder the file systems take, in bytes.
inline constexpr size_t kMaxFolderNameBytes = 255;

// A port or instrument name as one folder level: a name that could leave the
// folder or name another ("..", "a/b", empty) is made into one that cannot.
// A name longer than kMaxFolderNameBytes (the dialogs refuse such names; older
// device lists may hold them) is cut at a whole character and ends in a mark
// made from the whole name, so that two long names keep folders of their own.
std::string FolderSafeName(const std::string& name);

// The bytes of the name's folder before any cut; the dialogs refuse a name
// over kMaxFolderNameBytes.
size_t FolderNameBytes(const std::string& name);

// `folder` (with a trailing '/' added when it has none), and in multi-device
// mode the port and instrument levels below it.
std::string InstrumentSaveFolder(const std::string& folder, bool multiDevice, const std::string& portName,
                                 const std::string& instrumentName);

// The file name of a save of kind 1, 2 or 3: "DAT@" and the file-safe date and
// time of now; "BACKUP@" and those of the first record time; "AUTO@", the
// file-safe date of now, a blank and the hour as two digits. Then "." and the
// extension. Empty for other kinds.
std::string HistoryFileName(int kind, int64_t now, int64_t firstTime, int autoTime, const std::string& extension);

// What an automatic save writes: from the later of the first record time and
// the last record time less one day, to the last record time. Nothing when
// today's save hour (now with the hour `autoTime`, minutes and seconds 0, in
// local time) is not later than the first record time.
struct TimeRange {
    uint32_t from;
    uint32_t to;
    bool operator==(const TimeRange&) const = default;
};
std::optional<TimeRange> AutomaticSaveRange(int64_t now, int autoTime, int64_t firstTime, int64_t lastTime);

}  // namespace acquisition

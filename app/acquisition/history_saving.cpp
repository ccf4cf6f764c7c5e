/*
 * Turns save kinds, times and names into folder paths, file names and a record range, and writes
 * nothing itself. Replacement comes before measuring and cutting, so the reported length and the
 * folder used agree. The save hour is taken in local time.
 */
#include "acquisition/history_saving.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "text/date_time_text.h"

namespace acquisition {
namespace {

constexpr int64_t kOneDay = 86400;

// An empty folder stays empty, since a slash alone would point at the root.
std::string WithSlash(const std::string& folder) {
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

std::string WholeFolderName(const std::string& name) {
    std::string safe = name;
    std::replace(safe.begin(), safe.end(), '/', '_');
    std::replace(safe.begin(), safe.end(), '\0', '_');
    // ".." becomes "_..", while "a..b" needs no change.
    if (safe.empty() || safe == "." || safe == "..") safe.insert(0, "_");
    return safe;
}

// "~" and eight hexadecimal digits of the FNV-1a hash of the name.
std::string NameMark(const std::string& name) {
    uint32_t hash = 2166136261u;
    for (const unsigned char c : name) hash = (hash ^ c) * 16777619u;
    char mark[16];
    std::snprintf(mark, sizeof mark, "~%08x", hash);
    return mark;
}

}  // namespace

std::string FolderSafeName(const std::string& name) {
    std::string safe = WholeFolderName(name);
    if (safe.size() <= kMaxFolderNameBytes) return safe;
    // Hashed before replacement, so long names differing only in '/' against '_' still get
    // different marks, barring a collision.
    const std::string mark = NameMark(name);
    // The mark takes 9 bytes, leaving 246; the loop tests the first dropped byte, so a character
    // straddling the cut goes whole.
    size_t keep = kMaxFolderNameBytes - mark.size();
    // Back to the first byte of a UTF-8 character.
    while (keep > 0 && (static_cast<unsigned char>(safe[keep]) & 0xC0) == 0x80) --keep;
    return safe.substr(0, keep) + mark;
}

size_t FolderNameBytes(const std::string& name) { return WholeFolderName(name).size(); }

std::string InstrumentSaveFolder(const std::string& folder, bool multiDevice, const std::string& portName,
                                 const std::string& instrumentName) {
    std::string path = WithSlash(folder);
    if (multiDevice) path += FolderSafeName(portName) + "/" + FolderSafeName(instrumentName) + "/";
    return path;
}

std::string HistoryFileName(int kind, int64_t now, int64_t firstTime, int autoTime, const std::string& extension) {
    std::string stem;
    switch (kind) {
        case kSaveOnStop: stem = "DAT@" + app_text::FormatDateTimeText(now, true); break;
        case kSaveBackup: stem = "BACKUP@" + app_text::FormatDateTimeText(firstTime, true); break;
        case kSaveAutomatic: {
            char hour[16];
            std::snprintf(hour, sizeof hour, " %02d", autoTime);
            stem = "AUTO@" + app_text::FormatDateText(now, true) + hour;
            break;
        }
        default: return {};
    }
    return stem + "." + extension;
}

std::optional<TimeRange> AutomaticSaveRange(int64_t now, int autoTime, int64_t firstTime, int64_t lastTime) {
    const time_t clock = static_cast<time_t>(now);
    std::tm local{};
    if (localtime_r(&clock, &local) == nullptr) return std::nullopt;
    local.tm_hour = autoTime;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Lets mktime work out summer time for the save hour, which may differ from now on a
    // changeover day.
    local.tm_isdst = -1;
    const int64_t saveHour = static_cast<int64_t>(std::mktime(&local));
    if (saveHour <= firstTime) return std::nullopt;
    // Records from 1000 to 200000 give 113600; a history under a day starts at its first record.
    const int64_t from = std::max(firstTime, lastTime - kOneDay);
    // Both ends must fit 32 unsigned bits, or the casts below would wrap.
    if (from < 0 || lastTime < from || lastTime > UINT32_MAX) return std::nullopt;
    return TimeRange{static_cast<uint32_t>(from), static_cast<uint32_t>(lastTime)};
}

}  // namespace acquisition

/*
 * Loads the device list at start and deals with a file that is missing, damaged or locked. A
 * missing file is created first. If loading fails, the user is asked whether to rename the file
 * and go on with an empty one; on yes, SetAside moves it away, a new database is made and loaded.
 * Both load paths end in Loaded, which warns about rows left out.
 */
#include "acquisition/device_db/load_device_records.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <initializer_list>

#include "acquisition/device_db/device_db_texts.h"
#include "text/common_texts.h"

namespace device_db {
namespace {

std::string Format(int id, std::initializer_list<std::string> arguments) {
    return app_text::FormatText(app_text::LoadString(id), arguments);
}

// lstat does not follow links, so a dangling symbolic link counts as existing and its name as in
// use.
bool Exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// The first attempt has no number: "x.bad-<stamp>", then "x.bad-<stamp>-2" and "x.bad-<stamp>-3".
std::string SetAsideName(const std::string& path, std::time_t when, int attempt) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string name = path + ".bad-" + stamp;
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return name;
}

// The first set-aside name not in use.
std::string FreeSetAsideName(const std::string& path, std::time_t when) {
    // Only names the file for the question; nothing is reserved, so SetAside searches again when
    // it renames.
    int attempt = 1;
    while (Exists(SetAsideName(path, when, attempt))) ++attempt;
    return SetAsideName(path, when, attempt);
}

// Renames the database (and the journal the engine may still need to repair
// it) to a name nobody uses; the new name, or empty with errno set.
std::string SetAside(const std::string& path, std::time_t now) {
    for (int attempt = 1; attempt < 100; ++attempt) {
        const std::string aside = SetAsideName(path, now, attempt);
        // RENAME_NOREPLACE makes the test and the rename one step, so a file that takes the name
        // meanwhile is not overwritten; EEXIST leads to the next number.
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            // SQLite finds these files by the database's name plus the suffix, so they must follow
            // it. Left behind, they would be taken as belonging to the new database.
            for (const char* companion : {"-journal", "-wal", "-shm"}) {
                if (Exists(path + companion)) rename((path + companion).c_str(), (aside + companion).c_str());
            }
            return aside;
        }
        if (errno != EEXIST) return {};
    }
    errno = EEXIST;
    return {};
}

std::string RefusedRowsText(const std::vector<RefusedRow>& rows) {
    std::string list;
    for (const RefusedRow& row : rows) {
        const int id = row.table == RefusedRow::Table::Port ? IDS_DB_PORT_ROW : IDS_DB_EQUIP_ROW;
        list += Format(id, {row.name, std::to_string(row.id), row.column}) + "\n";
    }
    return Format(IDS_DB_ROWS_LEFT_OUT, {list});
}

// A failed load passes through without a warning.
std::optional<DeviceList> Loaded(std::optional<DeviceList> list, const LoadPrompts& prompts) {
    if (list && !list->refused.empty()) prompts.warn(RefusedRowsText(list->refused));
    return list;
}

}  // namespace

// `declined` becomes true only when the user answers no, which lets the caller tell that from a
// failure; both return nothing.
std::optional<DeviceList> LoadDeviceRecords(CDeviceDatabase& database, const LoadPrompts& prompts, bool* declined) {
    if (declined != nullptr) *declined = false;
    const std::string& path = database.Path();
    // A file that appeared meanwhile is loaded like any other.
    if (!Exists(path) && !database.CreateDeviceDatabase() && !Exists(path)) {
        prompts.warn(Format(IDS_DB_CREATE_FAILED, {path, database.ErrorText()}));
        return std::nullopt;
    }
    std::optional<DeviceList> list = database.LoadAll();
    if (list) return Loaded(std::move(list), prompts);

    // Taken once, so the name shown in the question and the one used for the rename carry the same
    // stamp.
    const std::time_t now = std::time(nullptr);
    const int question = database.Failure() == DbFailure::Busy ? IDS_DB_LOCKED : IDS_DB_UNREADABLE;
    if (!prompts.ask(Format(question, {path, database.ErrorText(), FreeSetAsideName(path, now)}))) {
        if (declined != nullptr) *declined = true;
        return std::nullopt;
    }
    const std::string keptAs = SetAside(path, now);
    if (keptAs.empty()) {
        prompts.warn(Format(IDS_DB_SET_ASIDE_FAILED, {path, app_text::SystemErrorText(errno)}));
        return std::nullopt;
    }
    // The rename has freed the path. If another program has created a file there since, this fails
    // rather than replace it.
    if (!database.CreateDeviceDatabase()) {
        prompts.warn(Format(IDS_DB_CREATE_FAILED, {path, database.ErrorText()}));
        return std::nullopt;
    }
    return Loaded(database.LoadAll(), prompts);
}

}  // namespace device_db

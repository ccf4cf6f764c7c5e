#pragma once
// The history upload without its window: reads an instrument's list of history
// files and copies the chosen ones, whole or (a single file) within a picked
// time range, into history files on the PC. Listing and uploading run on a
// worker thread of the dialog, one at a time; the row statuses and the saved
// paths are reported to an observer from that thread. Progress and cancel are
// atomic cells the window reads and sets from its own thread.
//
// An earlier upload is never overwritten: a name already taken gets a counter.
// A run ended by a cancel, a bad range or a missing analyzer says so and never
// reports completion.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "devices/upload/history_listing.h"
#include "devices/upload/history_source.h"
#include "devices/upload/upload_range.h"

namespace devices {

enum class RowStatus { Clear, Starting, Uploading, Done, Failed };

class UploadObserver {
public:
    virtual ~UploadObserver() = default;
    virtual void RowChanged(int row, RowStatus status) = 0;
    // A history file was saved (an owned copy of its path).
    virtual void Saved(int row, std::string path) = 0;
};

struct ListOutcome {
    bool listed = false;  // at least one file
    int messageId = 0;    // the error to show, 0 for none
    std::string detail;   // a line under it: the port and the system's reason
};

struct UploadSettings {
    std::string folder;  // where the files go (created when missing)
    bool singleFile = false;
    int64_t fromUtc = 0;  // the picked range, for a single file
    int64_t toUtc = 0;
};

enum class RunEnd { Completed, PartlyFailed, Cancelled, Aborted };

// The records of a row that went into a file (UTC).
struct UploadedSpan {
    int row = 0;
    int64_t fromUtc = 0;
    int64_t toUtc = 0;
};

struct RunOutcome {
    RunEnd end = RunEnd::Completed;
    int messageId = 0;            // what to tell the user
    std::vector<int> failedRows;  // to stay ticked for another try
    // Lines under the message: why the link did not open, or which files
    // the system would not write and why.
    std::string detail;
    std::vector<UploadedSpan> uploaded;  // what was saved, in the order of the run
};

// What a run tells the user: the message, then its detail, and when it
// completed, for each file saved the row's file ("文件%d") and the times of
// its first and last record.
std::string RunOutcomeText(const RunOutcome& outcome);

class HistoryUpload {
public:
    explicit HistoryUpload(std::unique_ptr<HistorySource> source);

    // Reads the file list afresh; the rows are Files().
    ListOutcome List();
    const std::vector<HistoryFileEntry>& Files() const { return files_; }
    const std::string& Identity() const { return identity_; }

    // Uploads the rows in the order given. The cancel cell is cleared first.
    RunOutcome Upload(const std::vector<int>& rows, const UploadSettings& settings, UploadObserver& observer);

    // 0..100 of the file under way: its configuration read the first fifth,
    // its records the rest, so the bar never runs back within a file.
    int Progress() const;
    std::atomic<int> cancel{0};

private:
    enum class RowEnd { Done, Failed, Cancelled, BadRange, NoAnalyzer };
    RowEnd UploadRow(int row, const UploadSettings& settings, UploadObserver& observer, RunOutcome& outcome);
    // A new file: both of its steps start at 0.
    void StartFile();

    // The analyzer's cells, one per step of a file.
    std::atomic<int> configProgress_{0};
    std::atomic<int> recordsProgress_{0};
    std::atomic<bool> readingRecords_{false};

    std::unique_ptr<HistorySource> source_;
    std::vector<HistoryFileEntry> files_;
    std::string identity_;
};

// "UPLOAD@" and the file-safe date and time of `lastRecord`, "." and the
// extension, in `folder` (with its trailing '/'); when that name is taken,
// " (2)", " (3)" ... before the dot, the first that is free.
std::string UniqueUploadPath(const std::string& folder, int64_t lastRecord, const std::string& extension);

// The model key rule of the upload: the instruments whose files are keyed by
// their end time.
bool KeysFilesByEnd(const std::string& identity);

}  // namespace devices

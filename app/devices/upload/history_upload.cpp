/*
 * Lists an instrument's history files and copies chosen rows into files on the PC. List opens the
 * link, reads the identity, fills files_ and closes the link again; Upload then works on those
 * rows, so a listing has to come before it. Each row runs through UploadRow, which reads the
 * configuration, then the records, then saves under an unused name. The row's end decides whether
 * the run goes on to the next row or stops. Progress reads atomic cells that the source fills
 * during these steps.
 */
#include "devices/upload/history_upload.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "acquisition/acquisition_texts.h"
#include "acquisition/link_failure.h"
#include "acquisition/save_outcome.h"
#include "devices/upload/device_tool_texts.h"
#include "text/date_time_text.h"
#include "timezone/time_zone.h"

namespace devices {
namespace {

// The share of a file's bar that its configuration read takes.
constexpr int kConfigShare = 20;

// A check that fails counts as taken, so a name whose state is unknown is not handed out as free.
// A path that is merely absent leaves the error clear.
bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error) || error;
}

// "文件%d" as the list's column names a row.
std::string RowName(int row) { return app_text::DialogText(IDD_UPLOAD, IDC_FILE_COLUMN) + std::to_string(row + 1); }

}  // namespace

HistoryUpload::HistoryUpload(std::unique_ptr<HistorySource> source) : source_(std::move(source)) {}

ListOutcome HistoryUpload::List() {
    files_.clear();
    // Open keeps a link that is already open, so closing first is what gives the listing a fresh
    // link and drops the previous store.
    source_->Close();
    const int opened = source_->Open();
    if (opened != CModbusR::kOpened)
        return {false, acquisition::LinkOpenFailureTextId(opened), source_->OpenFailureDetail()};
    ListOutcome outcome;
    identity_ = source_->ReadIdentity();
    if (identity_.empty()) {
        outcome.messageId = IDS_IDENTITY_FAILED;
    } else {
        // Changes the third character of such an identity from 'K' to 'F' before it is used to
        // choose an analyzer. "ZJK6" becomes "ZJF6", which KeysFilesByEnd recognises, so the later
        // key choice depends on this step too.
        if (identity_.size() >= 4 && identity_.compare(2, 2, "K6") == 0) identity_[2] = 'F';
        if (!source_->CreateStore(identity_)) {
            outcome.messageId = IDS_NO_ANALYZER;
        } else if (const int count = source_->FileCount(); count <= 0) {
            outcome.messageId = IDS_NO_HISTORY;
        } else {
            files_ = ListHistoryFiles(count, [&](int index) -> std::optional<HistoryFileEntry> {
                uint32_t span[2] = {};
                if (!source_->FileInfo(index, span)) return std::nullopt;
                // The type belongs to the span read last, so FileType must follow FileInfo for the
                // same index.
                return HistoryFileEntry{span[0], span[1], source_->FileType()};
            });
            source_->Reset();
            outcome.listed = !files_.empty();
        }
    }
    source_->Close();
    return outcome;
}

RunOutcome HistoryUpload::Upload(const std::vector<int>& rows, const UploadSettings& settings,
                                 UploadObserver& observer) {
    // Clears a cancel left from an earlier run, which would otherwise end this one at its first
    // row.
    cancel = 0;
    StartFile();
    for (int row : rows) observer.RowChanged(row, RowStatus::Clear);
    RunOutcome outcome;
    if (const int opened = source_->Open(); opened != CModbusR::kOpened) {
        return {RunEnd::Aborted, acquisition::LinkOpenFailureTextId(opened), {}, source_->OpenFailureDetail(), {}};
    }
    for (int row : rows) {
        // Looks at the cancel between rows as well. A cancel that arrives while a row is being
        // saved lets that row finish and stops the run before the next; after the last row the run
        // still counts as completed.
        const RowEnd end = cancel ? RowEnd::Cancelled : UploadRow(row, settings, observer, outcome);
        source_->Reset();
        if (end == RowEnd::Failed) {
            observer.RowChanged(row, RowStatus::Failed);
            // A failed row does not stop the run; it is collected here and turns the final result
            // into PartlyFailed.
            outcome.failedRows.push_back(row);
        } else if (end == RowEnd::Cancelled) {
            outcome.end = RunEnd::Cancelled;
            outcome.messageId = IDS_UPLOAD_CANCELLED;
            // A stopped run offers no rows for another try, even if some had failed before the
            // stop. Rows already saved stay in outcome.uploaded.
            outcome.failedRows.clear();
            break;
        } else if (end != RowEnd::Done) {
            outcome.end = RunEnd::Aborted;
            outcome.messageId = end == RowEnd::BadRange ? IDS_BAD_RANGE : IDS_NO_ANALYZER;
            outcome.failedRows.clear();
            break;
        }
    }
    source_->Reset();
    source_->Close();
    StartFile();
    if (outcome.end == RunEnd::Completed) {
        outcome.end = outcome.failedRows.empty() ? RunEnd::Completed : RunEnd::PartlyFailed;
        outcome.messageId = outcome.failedRows.empty() ? IDS_UPLOAD_DONE : IDS_RETRY_FAILED;
    }
    return outcome;
}

// Maps both steps onto one bar, clamping each cell to 0..100 first. A configuration read at 50
// shows 50 * 20 / 100 = 10, and records at 50 show 20 + 50 * 80 / 100 = 60.
int HistoryUpload::Progress() const {
    if (readingRecords_) return kConfigShare + std::clamp(recordsProgress_.load(), 0, 100) * (100 - kConfigShare) / 100;
    return std::clamp(configProgress_.load(), 0, 100) * kConfigShare / 100;
}

void HistoryUpload::StartFile() {
    readingRecords_ = false;
    configProgress_ = 0;
    recordsProgress_ = 0;
}

HistoryUpload::RowEnd HistoryUpload::UploadRow(int row, const UploadSettings& settings, UploadObserver& observer,
                                               RunOutcome& outcome) {
    if (row < 0 || static_cast<size_t>(row) >= files_.size()) return RowEnd::Failed;
    const HistoryFileEntry file = files_[static_cast<size_t>(row)];
    PickedRange range{file.start, file.end};
    // The picked range counts only for a single file; otherwise the file's whole span is taken.
    // File times are instrument-local, so the UTC pick is converted before it is checked against
    // them.
    if (settings.singleFile) {
        const auto picked =
            CheckedPick(file.start, file.end, tz::UtcToLocalTime(settings.fromUtc), tz::UtcToLocalTime(settings.toUtc));
        if (!picked) return RowEnd::BadRange;
        range = *picked;
    }
    // Each row gets a store of its own, so records of one file do not mix with those of the row
    // before.
    if (!source_->CreateStore(identity_)) return RowEnd::NoAnalyzer;
    observer.RowChanged(row, RowStatus::Starting);
    StartFile();

    // A file the system would not write is named with its reason.
    const auto notWritten = [&](const acquisition::FileFault& fault) {
        // Only a fault the system reported adds a line to the detail; other failures just mark the
        // row as failed.
        if (fault.Faulted()) {
            if (!outcome.detail.empty()) outcome.detail += "\n";
            outcome.detail +=
                RowName(row) + "：" + acquisition::FileFaultText(acquisition::IDS_FILE_NOT_WRITTEN, fault);
        }
        return RowEnd::Failed;
    };
    const int read = source_->UploadFile(file.start, &configProgress_, &cancel);
    if (read == 2) return RowEnd::Cancelled;
    // The temporary store the file is read into may be what failed.
    if (read == 1) return notWritten(source_->StoreFault());
    const _tagDevConfig* config = source_->Config();
    if (!config) return RowEnd::Failed;
    // The record interval is known only once the configuration has been read, so the alignment
    // cannot be done with the range check above.
    if (settings.singleFile) range = AlignedPick(file.start, file.end, range, config->RecordInterval);

    observer.RowChanged(row, RowStatus::Uploading);
    // Switches Progress to the records' share, which starts at 20, where a finished configuration
    // read ends.
    readingRecords_ = true;
    const uint64_t key = KeysFilesByEnd(identity_) ? file.end : file.start;
    const int copied = source_->UploadRange(key, file.type, static_cast<uint64_t>(range.from),
                                            static_cast<uint64_t>(range.to), &recordsProgress_, &cancel);
    if (copied == 2) return RowEnd::Cancelled;
    if (copied == 1) return notWritten(source_->StoreFault());
    if (!source_->Config()) return RowEnd::Failed;
    // The range is in instrument-local time up to here; the file name and the reported span use
    // UTC.
    const auto lastTime = static_cast<uint32_t>(tz::LocalToUtcTime(range.to));
    const auto firstTime = static_cast<uint32_t>(tz::LocalToUtcTime(range.from));

    std::error_code made;
    std::filesystem::create_directories(settings.folder, made);
    if (made) return notWritten({settings.folder, made.value()});
    const std::string path = UniqueUploadPath(settings.folder, lastTime, source_->FileExtension());
    // Cleared so that an error left by an earlier call is not reported as the reason this save
    // failed.
    errno = 0;
    if (!source_->Save(path)) return notWritten({path, acquisition::SaveFailureReason(errno, settings.folder)});
    outcome.uploaded.push_back({row, firstTime, lastTime});
    observer.RowChanged(row, RowStatus::Done);
    observer.Saved(row, path);
    return RowEnd::Done;
}

std::string RunOutcomeText(const RunOutcome& outcome) {
    std::string text = ToolText(outcome.messageId);
    if (!outcome.detail.empty()) text += "\n" + outcome.detail;
    // For any other end the message and detail are the whole text, even when some files were
    // saved.
    if (outcome.end != RunEnd::Completed) return text;
    for (const UploadedSpan& span : outcome.uploaded) {
        text += "\n" + RowName(span.row) + "：" + app_text::FormatDateTimeText(span.fromUtc, false) + "--" +
                app_text::FormatDateTimeText(span.toUtc, false);
    }
    return text;
}

std::string UniqueUploadPath(const std::string& folder, int64_t lastRecord, const std::string& extension) {
    std::string base = folder;
    if (!base.empty() && base.back() != '/') base += '/';
    base += "UPLOAD@" + app_text::FormatDateTimeText(lastRecord, true);
    const std::string dotted = extension.empty() ? std::string() : "." + extension;
    std::string path = base + dotted;
    // Counting starts at 2 because the plain name is the first: if "X.abc" is taken, "X (2).abc"
    // is tried next, then "X (3).abc". An empty extension leaves out the dot as well.
    for (int n = 2; Exists(path); ++n) path = base + " (" + std::to_string(n) + ")" + dotted;
    return path;
}

bool KeysFilesByEnd(const std::string& identity) {
    for (const char* model : {"ZJF6", "H7DJ819", "H7DJ813"}) {
        // The model may stand anywhere in the identity, not just at its start.
        if (identity.find(model) != std::string::npos) return true;
    }
    return false;
}

}  // namespace devices

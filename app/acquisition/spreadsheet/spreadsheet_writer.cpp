/*
 * Writes tables into an xlsx workbook through libxlsxwriter, under a temporary name beside the
 * target, which Close renames over the target once all is written. The calls go Open, CreateTable
 * for each sheet, InsertRow for its rows, then Close; rows go to the sheet created last. A failure
 * in any of them passes through Fail, which drops the workbook and the temporary file, so the
 * caller has to begin again with Open.
 */
#include "acquisition/spreadsheet/spreadsheet_writer.h"

#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "acquisition/spreadsheet/spreadsheet_texts.h"
#include "platform/atomic_file.h"
#include "text/common_texts.h"
#include "text/name_cleanup.h"

namespace spreadsheet {
namespace {

// The whole text as a finite decimal number, whatever the locale.
std::optional<double> NumberIn(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the text: "1.5" passes, "1.5 mg" and "+2" do not. "inf" and "nan" parse
    // but are refused as not finite.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A column name as the caller quoted it for a statement, "[name]", is the name.
std::string_view ColumnTitle(std::string_view name) {
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') return name.substr(1, name.size() - 2);
    return name;
}

bool IsTextType(std::string_view type) {
    if (type.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        // The case is ignored, so "Text" matches; the cast is needed because toupper is undefined
        // for negative char values.
        if (std::toupper(static_cast<unsigned char>(type[i])) != "TEXT"[i]) return false;
    }
    return true;
}

void SyncPath(const std::string& path, int flags) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    // Syncing is a best effort: a path that cannot be opened or flushed does not fail the save.
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

CDhExcel::~CDhExcel() { Abort(); }

bool CDhExcel::Fail(std::string text) {
    // Abort leaves errorText_ alone. A further call on the dropped workbook fails as not open and
    // replaces the text, so the first failure's text must be read before that.
    Abort();
    errorText_ = std::move(text);
    return false;
}

bool CDhExcel::FailWith(int lxwError, int systemError) {
    // A file the library could not write (a full disk, say) fails for the
    // system's reason, which the library's own text does not carry.
    const bool fileFault = lxwError == LXW_ERROR_CREATING_XLSX_FILE || lxwError == LXW_ERROR_CREATING_TMPFILE ||
                           lxwError == LXW_ERROR_READING_TMPFILE || lxwError == LXW_ERROR_ZIP_FILE_OPERATION ||
                           lxwError == LXW_ERROR_ZIP_FILE_ADD || lxwError == LXW_ERROR_ZIP_CLOSE;
    if (fileFault && systemError != 0) {
        return Fail(app_text::LoadString(IDS_XLS_CANNOT_CREATE) + path_ + "：" +
                    app_text::SystemErrorText(systemError));
    }
    return Fail(app_text::LoadString(IDS_XLS_WRITE_FAILED) + lxw_strerror(static_cast<lxw_error>(lxwError)));
}

bool CDhExcel::Open(const std::string& path) {
    Abort();
    errorText_.clear();
    const size_t slash = path.rfind('/');
    // "/a/b.xlsx" gives "/a", "/b.xlsx" gives "/", and "b.xlsx" gives ".".
    folder_ = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    // The temporary name is taken at once, so no other writer can have it;
    // the workbook gets the permissions any new file gets.
    std::string temp;
    const int fd = platform::CreateTemporaryBeside(path, temp);
    if (fd < 0)
        return Fail(app_text::LoadString(IDS_XLS_CANNOT_CREATE) + path + "：" + app_text::SystemErrorText(errno));
    close(fd);
    tempPath_ = temp;
    path_ = path;
    lxw_workbook_options options{};
    // In this mode the library keeps only the current row in memory and moves finished rows to a
    // temporary file, here in the target's folder. Rows must therefore be written in ascending
    // order.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = folder_.data();
    writeErrno_ = 0;
    workbook_ = workbook_new_opt(tempPath_.c_str(), &options);
    if (workbook_ == nullptr) return Fail(app_text::LoadString(IDS_XLS_CANNOT_CREATE) + path);
    return true;
}

bool CDhExcel::CreateTable(const std::string& name, const std::vector<std::string>& columnNames,
                           const std::vector<std::string>& columnTypes) {
    if (workbook_ == nullptr) return Fail(app_text::LoadString(IDS_XLS_NOT_OPEN));
    // There may be more types than names, and the surplus is ignored; fewer is an error.
    if (columnNames.empty() || columnTypes.size() < columnNames.size() || columnNames.size() > LXW_COL_MAX) {
        return Fail(app_text::LoadString(IDS_XLS_BAD_COLUMNS));
    }
    const std::string sheetName = app_text::MakeExcelSafeName(name);
    if (const lxw_error error = workbook_validate_sheet_name(workbook_, sheetName.c_str()); error != LXW_NO_ERROR) {
        return FailWith(error);
    }
    sheet_ = workbook_add_worksheet(workbook_, sheetName.c_str());
    if (sheet_ == nullptr) return Fail(app_text::LoadString(IDS_XLS_WRITE_FAILED) + sheetName);
    sheets_.push_back(sheet_);
    // Describes the current sheet only; its size is also the most values InsertRow accepts.
    textColumns_.clear();
    for (size_t column = 0; column < columnNames.size(); ++column) {
        textColumns_.push_back(IsTextType(columnTypes[column]));
        const std::string title(ColumnTitle(columnNames[column]));
        const lxw_error error =
            worksheet_write_string(sheet_, 0, static_cast<lxw_col_t>(column), title.c_str(), nullptr);
        if (error != LXW_NO_ERROR) return FailWith(error);
    }
    // Row 0 holds the titles.
    nextRow_ = 1;
    return true;
}

bool CDhExcel::InsertRow(const std::vector<std::string>& values) {
    if (workbook_ == nullptr || sheet_ == nullptr) return Fail(app_text::LoadString(IDS_XLS_NOT_OPEN));
    if (values.size() > textColumns_.size()) return Fail(app_text::LoadString(IDS_XLS_TOO_MANY_VALUES));
    // Rows count from 0, so the last usable index is LXW_ROW_MAX - 1.
    if (nextRow_ >= LXW_ROW_MAX) return Fail(app_text::LoadString(IDS_XLS_SHEET_FULL));
    for (size_t column = 0; column < values.size(); ++column) {
        const std::string& value = values[column];
        // An empty value leaves its cell unwritten, and the values after it keep their columns.
        if (value.empty()) continue;
        const auto col = static_cast<lxw_col_t>(column);
        // A text column keeps "007" as it is; in another column it becomes the number 7, while
        // "n/a" is still written as text.
        const std::optional<double> number = textColumns_[column] ? std::nullopt : NumberIn(value);
        errno = 0;
        const lxw_error error = number ? worksheet_write_number(sheet_, nextRow_, col, *number, nullptr)
                                       : worksheet_write_string(sheet_, nextRow_, col, value.c_str(), nullptr);
        // Kept because a failed row write may show only in the stream's error flag, which
        // RowsWritten reads when errno may have changed.
        if (errno != 0) writeErrno_ = errno;
        if (error != LXW_NO_ERROR) return FailWith(error, errno);
    }
    ++nextRow_;
    return RowsWritten(false);
}

bool CDhExcel::RowsWritten(bool flush) {
    // Goes over every sheet, since the rows of earlier ones also wait in their temporary files
    // until Close.
    for (lxw_worksheet* sheet : sheets_) {
        FILE* rows = sheet->optimize_tmpfile;
        if (rows == nullptr) continue;
        errno = 0;
        const bool failed = (flush && std::fflush(rows) != 0) || std::ferror(rows) != 0;
        // The write that failed was one of the library's; its errno was kept.
        const int systemError = errno != 0 ? errno : writeErrno_ != 0 ? writeErrno_ : EIO;
        // With this code and a reason that is never 0 (EIO at the least), FailWith names the file
        // and the system's reason.
        if (failed) return FailWith(LXW_ERROR_CREATING_TMPFILE, systemError);
    }
    return true;
}

bool CDhExcel::Close() {
    if (workbook_ == nullptr) return Fail(app_text::LoadString(IDS_XLS_NOT_OPEN));
    // Flushed first, so that rows still in the stream's buffer can report a full disk before the
    // workbook is put together.
    if (!RowsWritten(true)) return false;
    errno = 0;
    const lxw_error error = workbook_close(workbook_);
    const int systemError = errno;
    // workbook_close frees the workbook even when it fails, so the pointer must go before
    // FailWith, whose Abort would free it again.
    workbook_ = nullptr;
    sheet_ = nullptr;
    sheets_.clear();
    if (error != LXW_NO_ERROR) return FailWith(error, systemError);
    // The contents are flushed before the rename, so that after a crash the final name does not
    // stand for data that never reached the disk.
    SyncPath(tempPath_, O_RDONLY);
    if (rename(tempPath_.c_str(), path_.c_str()) != 0) {
        return Fail(app_text::LoadString(IDS_XLS_CANNOT_CREATE) + path_ + "：" + app_text::SystemErrorText(errno));
    }
    // The temporary name no longer exists; cleared, it is not unlinked by a later Abort.
    tempPath_.clear();
    // The rename is an entry in the folder, so the folder is flushed as well.
    SyncPath(folder_, O_RDONLY | O_DIRECTORY);
    return true;
}

void CDhExcel::Abort() {
    // Frees the workbook without writing it out. Each pointer and path is cleared after use, so
    // Abort can be repeated, as Open, Fail and the destructor do.
    if (workbook_ != nullptr) lxw_workbook_free(workbook_);
    workbook_ = nullptr;
    sheet_ = nullptr;
    sheets_.clear();
    if (!tempPath_.empty()) unlink(tempPath_.c_str());
    tempPath_.clear();
}

}  // namespace spreadsheet

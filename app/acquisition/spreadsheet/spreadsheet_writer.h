#pragma once
// Writes tables into an .xlsx workbook, for the spreadsheet exports of the
// history views and the reports: each table is a worksheet whose first row
// holds the column names and whose further rows are inserted one by one.
//
// A value of a "TEXT" column is written as a string. A value of any other
// column (SHORT, FLOAT, ...) is written as a number when the whole value reads
// as a finite decimal number ("-32640", "12.5", "1e3"), and as a string
// otherwise ("-.--" stays what it was); an empty value leaves its cell empty.
// Names and values go into the cells as they are: no text is ever read as a
// statement.
//
// Rows go to disk as they come (constant-memory mode, temporary files in the
// target's folder), so a long export holds one row in memory, not the table.
// The workbook is built under a temporary name beside the target and renamed
// into place by Close: an export that fails, is cancelled or stops half way
// leaves no file under the real name, and an older file there stays until the
// new one is complete.
//
// The writer shows nothing: a failed call returns false and ErrorText() says
// why, for the caller to show (the writer may run on a worker thread); a file
// the system would not take (a full disk) names the path and the system's
// reason. One thread at a time.
#include <string>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;

namespace spreadsheet {

class CDhExcel {
public:
    CDhExcel() = default;
    // Discards a workbook that was not closed.
    ~CDhExcel();
    CDhExcel(const CDhExcel&) = delete;
    CDhExcel& operator=(const CDhExcel&) = delete;

    // Starts a workbook that Close will put at `path` (an .xlsx file).
    bool Open(const std::string& path);

    // Starts a new worksheet named `name` (made safe for a worksheet name) with
    // one column per name; a name enclosed in "[" and "]" is written without
    // them. `columnTypes` holds at least one type per column; "TEXT" in any
    // letter case makes a text column.
    bool CreateTable(const std::string& name, const std::vector<std::string>& columnNames,
                     const std::vector<std::string>& columnTypes);

    // Writes the next row of the last table: at most one value per column,
    // missing ones left empty.
    bool InsertRow(const std::vector<std::string>& values);

    // Finishes the workbook and puts it in place. False when it could not be
    // written; nothing is then left under the real name or beside it.
    bool Close();

    // Drops the workbook: nothing is written.
    void Abort();

    bool IsOpen() const { return workbook_ != nullptr; }
    const std::string& ErrorText() const { return errorText_; }

private:
    bool Fail(std::string text);
    // The library's error; `systemError` is errno after the call that failed
    // (0 when it set none).
    bool FailWith(int lxwError, int systemError = 0);
    // Whether every row handed to the library reached its worksheet's
    // temporary file: the library does not look, so a full disk would
    // otherwise give a workbook short of rows. `flush` writes what waits in
    // the files' buffers first.
    bool RowsWritten(bool flush);

    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    std::vector<lxw_worksheet*> sheets_;
    int writeErrno_ = 0;  // the last errno a cell's write left
    std::string path_;
    std::string tempPath_;
    std::string folder_;
    std::vector<bool> textColumns_;
    unsigned nextRow_ = 0;
    std::string errorText_;
};

}  // namespace spreadsheet

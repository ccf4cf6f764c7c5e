#pragma once
// One connection to the SQLite file of the device database, for one operation:
// connect, run statements with their values bound, read the rows of a select
// one by one, disconnect. The first failure is kept with the engine's
// description, and every later call of the operation then does nothing.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace device_db {

// A value bound to a statement's next "?".
using DbValue = std::variant<int64_t, std::string_view>;

class DbConnection {
public:
    DbConnection(std::string path, int busyTimeoutMs);
    ~DbConnection() { Disconnect(); }
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    // Opens the file for reading and writing; with `create` a missing file is
    // made (empty), without it a missing file fails.
    bool Connect(bool create = false);

    // Runs a statement that returns no rows.
    bool Execute(std::string_view sql, std::initializer_list<DbValue> values = {});

    // Runs a select; its first row, if any, is then the current row.
    bool OpenRecordset(std::string_view sql, std::initializer_list<DbValue> values = {});
    bool IsEOF() const { return !hasRow_; }
    // The next row becomes current; false at the end and on a failure.
    bool MoveNext();

    // The current row's columns, by position in the select.
    bool IsNull(int column) const;
    bool IsInteger(int column) const;
    int64_t GetInt(int column) const;
    std::string GetText(int column) const;  // empty for null

    // The id the engine gave the last row inserted on this connection, and
    // how many rows the last statement changed.
    int64_t LastInsertId() const;
    int64_t Changes() const;

    void Disconnect();

    bool Failed() const { return errorCode_ != 0; }
    // The engine's primary result code of the first failure (0 while none)
    // and its description.
    int ErrorCode() const { return errorCode_; }
    const std::string& ErrorText() const { return errorText_; }

private:
    friend class DbTransaction;
    bool Prepare(std::string_view sql, std::initializer_list<DbValue> values);
    bool Step();
    void CloseStatement();
    bool Fail(int code);

    std::string path_;
    int busyTimeoutMs_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    bool hasRow_ = false;
    int errorCode_ = 0;
    std::string errorText_;
};

// Statements that belong together, rolled back unless committed. A writing
// transaction takes the write lock at once (BEGIN IMMEDIATE), so a check and
// the change after it see the same rows; a reading one only sees one state of
// the file throughout.
class DbTransaction {
public:
    enum class Kind { Read, Write };
    explicit DbTransaction(DbConnection& db, Kind kind = Kind::Write);
    ~DbTransaction();
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;

    bool Begun() const { return begun_; }
    bool Commit();

private:
    DbConnection& db_;
    bool begun_ = false;
    bool done_ = false;
};

}  // namespace device_db

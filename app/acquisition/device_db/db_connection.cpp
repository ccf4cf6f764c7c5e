/*
 * Runs SQL through one SQLite handle and at most one open statement, keeping the first error.
 * Prepare closes the statement before it, connects when needed and binds the values; Step then
 * runs it. Execute closes the statement again, while OpenRecordset leaves it open for the column
 * getters and MoveNext. Once an error is kept, further statements are refused, so a transaction's
 * rollback goes to SQLite directly.
 */
#include "acquisition/device_db/db_connection.h"

#include <sqlite3.h>

#include "text/common_texts.h"

namespace device_db {

DbConnection::DbConnection(std::string path, int busyTimeoutMs)
    : path_(std::move(path)), busyTimeoutMs_(busyTimeoutMs) {}

bool DbConnection::Fail(int code) {
    // Later failures often only follow from the first, so they do not replace it.
    if (errorCode_ == 0) {
        // The low byte is the primary code: the extended read error 266 becomes 10, SQLITE_IOERR,
        // which the test below can match.
        errorCode_ = code & 0xFF;
        errorText_ = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        // Where the file itself failed, the system's words say why.
        const bool fileFailed =
            errorCode_ == SQLITE_IOERR || errorCode_ == SQLITE_CANTOPEN || errorCode_ == SQLITE_FULL;
        if (const int system = db_ != nullptr && fileFailed ? sqlite3_system_errno(db_) : 0; system != 0)
            errorText_ += " (" + app_text::SystemErrorText(system) + ")";
    }
    return false;
}

bool DbConnection::Connect(bool create) {
    if (Failed()) return false;
    if (db_ != nullptr) return true;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. Fail reads the message from
        // it, so it must run before Disconnect closes it.
        Fail(rc);
        Disconnect();
        return false;
    }
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    return true;
}

void DbConnection::CloseStatement() {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
    hasRow_ = false;
}

bool DbConnection::Prepare(std::string_view sql, std::initializer_list<DbValue> values) {
    CloseStatement();
    if (Failed() || !Connect()) return false;
    int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
    if (rc != SQLITE_OK) return Fail(rc);
    // SQLite numbers parameters from 1, but columns from 0.
    int index = 1;
    for (const DbValue& value : values) {
        if (const auto* number = std::get_if<int64_t>(&value)) {
            rc = sqlite3_bind_int64(statement_, index, *number);
        } else {
            const auto& text = std::get<std::string_view>(value);
            // SQLITE_TRANSIENT makes SQLite copy the text, as the caller's view may be gone by the
            // time a row is fetched.
            rc = sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        if (rc != SQLITE_OK) return Fail(rc);
        ++index;
    }
    return true;
}

bool DbConnection::Step() {
    const int rc = sqlite3_step(statement_);
    hasRow_ = rc == SQLITE_ROW;
    // Reaching the end is a success too; hasRow_ tells the two apart.
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) return true;
    return Fail(rc);
}

bool DbConnection::Execute(std::string_view sql, std::initializer_list<DbValue> values) {
    if (!Prepare(sql, values)) return false;
    const bool done = Step();
    CloseStatement();
    return done;
}

bool DbConnection::OpenRecordset(std::string_view sql, std::initializer_list<DbValue> values) {
    // True for an empty result as well.
    return Prepare(sql, values) && Step();
}

bool DbConnection::MoveNext() {
    // Stepping a finished statement again would restart it from the first row, hence the hasRow_
    // test.
    if (!hasRow_ || Failed()) return false;
    return Step() && hasRow_;
}

bool DbConnection::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

bool DbConnection::IsInteger(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_INTEGER; }

int64_t DbConnection::GetInt(int column) const { return sqlite3_column_int64(statement_, column); }

std::string DbConnection::GetText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (text == nullptr) return {};
    // The length is asked after the text, since fetching the text may convert the value. Using it
    // keeps embedded zero bytes.
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
}

int64_t DbConnection::LastInsertId() const { return db_ != nullptr ? sqlite3_last_insert_rowid(db_) : 0; }

int64_t DbConnection::Changes() const { return db_ != nullptr ? sqlite3_changes64(db_) : 0; }

void DbConnection::Disconnect() {
    // Must come first: a handle closed with a statement still open lives on until that statement
    // is finalised.
    CloseStatement();
    // An open transaction is rolled back by the close.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

DbTransaction::DbTransaction(DbConnection& db, Kind kind) : db_(db) {
    // BEGIN IMMEDIATE takes the write lock now, so a busy database shows here and not at a later
    // statement.
    begun_ = db_.Execute(kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}

DbTransaction::~DbTransaction() {
    // The rollback runs after a failure too: it is what undoes the statements
    // that succeeded before it.
    if (begun_ && !done_ && db_.db_ != nullptr) {
        // An unfinished statement could get in the way of the rollback.
        db_.CloseStatement();
        sqlite3_exec(db_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

bool DbTransaction::Commit() {
    if (!begun_ || done_) return false;
    // After a failed COMMIT done_ stays false, and the destructor rolls back.
    done_ = db_.Execute("COMMIT");
    return done_;
}

}  // namespace device_db

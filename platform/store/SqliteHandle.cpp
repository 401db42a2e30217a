// RAII around sqlite3 and sqlite3_stmt; text is bound and read with explicit lengths so strings
// with any bytes, NUL included, come back whole.
#include "platform/store/SqliteHandle.h"

#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

namespace Brisela::Platform {
namespace {

std::string ImmutableUri(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += {'%', kHex[c >> 4], kHex[c & 15]};
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(_statement);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : _statement(std::exchange(other._statement, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(_statement);
        _statement = std::exchange(other._statement, nullptr);
    }
    return *this;
}

void SqliteStatement::BindInt(int index, int64_t value) {
    sqlite3_bind_int64(_statement, index, value);
}

void SqliteStatement::BindDouble(int index, double value) {
    sqlite3_bind_double(_statement, index, value);
}

void SqliteStatement::BindText(int index, std::string_view text) {
    // A null pointer would bind SQL NULL; an empty string must stay an empty TEXT.
    static const char empty = '\0';
    const char* data = text.empty() ? &empty : text.data();
    sqlite3_bind_text(_statement, index, data, static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

StepResult SqliteStatement::Step() {
    switch (sqlite3_step(_statement)) {
        case SQLITE_ROW:
            return StepResult::Row;
        case SQLITE_DONE:
            return StepResult::Done;
        default:
            return StepResult::Error;
    }
}

void SqliteStatement::Reset() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
}

int SqliteStatement::ColumnType(int index) const {
    return sqlite3_column_type(_statement, index);
}

int64_t SqliteStatement::ColumnInt(int index) const {
    return sqlite3_column_int64(_statement, index);
}

double SqliteStatement::ColumnDouble(int index) const {
    return sqlite3_column_double(_statement, index);
}

std::string SqliteStatement::ColumnText(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, index));
    // Length is asked after the text so it counts the bytes of that same conversion.
    int size = sqlite3_column_bytes(_statement, index);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

bool SqliteDb::Open(const std::string& path, OpenMode mode) {
    Close();
    int flags = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (mode == OpenMode::Create) flags |= SQLITE_OPEN_CREATE;
    std::string name = path;
    std::error_code ec;
    if (mode == OpenMode::ReadOnly && !std::filesystem::exists(path + "-wal", ec)) {
        // Read-only SQLite still wants to make a -shm file, which an unwritable folder refuses;
        // with no -wal there is nothing newer than the file, so it can be read as immutable.
        name = ImmutableUri(path);
        flags |= SQLITE_OPEN_URI;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        _openError = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        return false;
    }
    _db = db;
    _openError.clear();
    sqlite3_extended_result_codes(_db, 1);
    return true;
}

void SqliteDb::Close() {
    // Statements are owned by the store and finalized before it closes the connection;
    // close_v2 still defers safely if one was missed.
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

bool SqliteDb::IsReadOnly() const {
    return _db && sqlite3_db_readonly(_db, "main") == 1;
}

bool SqliteDb::Exec(const char* sql) {
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

SqliteStatement SqliteDb::Prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v3(_db, sql.data(), static_cast<int>(sql.size()),
                                SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        return SqliteStatement();
    }
    return SqliteStatement(statement);
}

int SqliteDb::ErrorCode() const {
    return _db ? sqlite3_errcode(_db) & 0xff : SQLITE_CANTOPEN;
}

std::string SqliteDb::ErrorMessage() const {
    return _db ? sqlite3_errmsg(_db) : _openError;
}

}  // namespace Brisela::Platform

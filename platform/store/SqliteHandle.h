// Owning wrappers for an SQLite connection and its prepared statements, so every path out of
// the store finalizes and closes them; callers outside platform/store never see SQLite types.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Brisela::Platform {

enum class StepResult { Row, Done, Error };
enum class OpenMode { ReadWrite, Create, ReadOnly };  // Create: read-write, made if missing

class SqliteStatement {
  public:
    SqliteStatement() = default;
    explicit SqliteStatement(sqlite3_stmt* statement) : _statement(statement) {}
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    explicit operator bool() const { return _statement != nullptr; }

    // Indexes count from 1, as in SQL's ?1.
    void BindInt(int index, int64_t value);
    void BindDouble(int index, double value);
    void BindText(int index, std::string_view text);
    StepResult Step();
    // Ends the run and drops the bindings; a statement left mid-run would hold its read lock.
    void Reset();

    int ColumnType(int index) const;  // SQLITE_INTEGER, SQLITE_FLOAT, ... ; columns count from 0
    int64_t ColumnInt(int index) const;
    double ColumnDouble(int index) const;
    std::string ColumnText(int index) const;

  private:
    sqlite3_stmt* _statement = nullptr;
};

class SqliteDb {
  public:
    SqliteDb() = default;
    ~SqliteDb() { Close(); }
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // False on failure, with the reason in ErrorMessage().
    bool Open(const std::string& path, OpenMode mode);
    void Close();
    bool IsOpen() const { return _db != nullptr; }
    bool IsReadOnly() const;

    bool Exec(const char* sql);
    // An empty statement on failure, with the reason in ErrorMessage().
    SqliteStatement Prepare(std::string_view sql);

    int ErrorCode() const;
    std::string ErrorMessage() const;

  private:
    sqlite3* _db = nullptr;
    std::string _openError;
};

}  // namespace Brisela::Platform

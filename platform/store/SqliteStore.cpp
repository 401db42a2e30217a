// SQLite-backed store: opening (with recovery from a bad file), the write-through path, and
// retrying writes that failed while the game carried on from the cache.
#include "platform/store/SqliteStore.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/store/SqliteStoreSchema.h"
#include "platform/store/StoreFileAside.h"

namespace Brisela::Platform {
namespace {

namespace fs = std::filesystem;

// WAL rather than a rollback journal: with synchronous=FULL each commit is a single fsync of
// the -wal file and holds even across power loss (DELETE mode needs EXTRA for that); the -wal
// is folded back into the file when the store closes.
constexpr const char* kConfigure =
    "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA busy_timeout = 200;";

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// A stored row as a value, or false when its kind or value is not one this store writes.
bool DecodeRow(const SqliteStatement& row, StoreValue& value) {
    int64_t kind = row.ColumnInt(1);
    if (row.ColumnType(1) != SQLITE_INTEGER || kind < 0 || kind > 2) return false;
    switch (static_cast<StoreKind>(kind)) {
        case StoreKind::Int: {
            int64_t number = row.ColumnInt(2);
            if (row.ColumnType(2) != SQLITE_INTEGER || number < INT32_MIN || number > INT32_MAX) {
                return false;
            }
            value = static_cast<int32_t>(number);
            return true;
        }
        case StoreKind::Float:
            // SQLite stores a NaN as NULL.
            if (row.ColumnType(2) == SQLITE_NULL) {
                value = std::numeric_limits<float>::quiet_NaN();
                return true;
            }
            if (row.ColumnType(2) != SQLITE_FLOAT && row.ColumnType(2) != SQLITE_INTEGER) {
                return false;
            }
            value = static_cast<float>(row.ColumnDouble(2));
            return true;
        case StoreKind::String:
            if (row.ColumnType(2) != SQLITE_TEXT && row.ColumnType(2) != SQLITE_BLOB) return false;
            value = row.ColumnText(2);
            return true;
    }
    return false;
}

}  // namespace

SqliteStore::SqliteStore(std::string path) : _path(std::move(path)) {
    Open();
}

SqliteStore::~SqliteStore() {
    Save();
}

void SqliteStore::Open() {
    const std::string file = "Store file '" + _path + "' ";
    const std::string inMemory = "; keeping values in memory for this run";

    std::error_code ec;
    fs::path folder = fs::path(_path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        LogError(file + "cannot be created: its folder cannot be made (" + ec.message() + ")" +
                 inMemory);
        return;
    }

    if (!Exists(_path)) {
        std::string problem = CreateFresh();
        if (!problem.empty()) LogError(file + "cannot be created (" + problem + ")" + inMemory);
        return;
    }

    OpenResult opened = OpenExisting();
    if (opened.outcome == Outcome::Ready) return;
    CloseFile();
    if (opened.outcome == Outcome::Unwritable) {
        LogError(file + opened.problem + "; its values are loaded but changes stay in memory");
        return;
    }

    _cache.DeleteAll();
    AsideResult aside = MoveStoreFileAside(_path);
    if (!aside.moved) {
        LogError(file + opened.problem + "; cannot move it aside (" + aside.error + ")" + inMemory);
        return;
    }
    std::string problem = CreateFresh();
    if (!problem.empty()) {
        LogError(file + opened.problem + "; moved it to '" + aside.asidePath +
                 "' but cannot create a new one (" + problem + ")" + inMemory);
        return;
    }
    LogError(file + opened.problem + "; moved it to '" + aside.asidePath +
             "' and started an empty store");
}

SqliteStore::OpenResult SqliteStore::OpenExisting() {
    if (std::string problem = CheckStoreFileHeader(_path); !problem.empty()) {
        return {Outcome::Bad, problem};
    }
    OpenResult opened = TryOpen(OpenMode::ReadWrite);
    const int code = _db.ErrorCode();
    if (opened.outcome != Outcome::Bad || (code != SQLITE_CANTOPEN && code != SQLITE_READONLY)) {
        return opened;
    }
    const std::string reason = _db.ErrorMessage();

    // In a folder we may not write, SQLite cannot make its lock and journal files beside the
    // file; read-only it still can, and then the player's values at least last this run.
    CloseFile();
    _cache.DeleteAll();
    if (TryOpen(OpenMode::ReadOnly).outcome == Outcome::Bad) {
        _cache.DeleteAll();
        return opened;
    }
    return {Outcome::Unwritable, "cannot be written (" + reason + ")"};
}

SqliteStore::OpenResult SqliteStore::TryOpen(OpenMode mode) {
    if (!_db.Open(_path, mode)) {
        return {Outcome::Bad, "cannot be opened (" + _db.ErrorMessage() + ")"};
    }
    std::string problem = FindStoreFileProblem(_db);
    if (problem.empty()) problem = LoadEntries();
    if (!problem.empty()) return {Outcome::Bad, problem};

    if (mode == OpenMode::ReadOnly || _db.IsReadOnly()) {
        return {Outcome::Unwritable, "is read-only"};
    }
    problem = PrepareForWrites();
    if (!problem.empty()) return {Outcome::Unwritable, "cannot be written (" + problem + ")"};
    return {Outcome::Ready, {}};
}

std::string SqliteStore::CreateFresh() {
    if (!_db.Open(_path, OpenMode::Create)) return _db.ErrorMessage();
    std::string problem = PrepareForWrites();
    if (!problem.empty()) CloseFile();
    return problem;
}

std::string SqliteStore::PrepareForWrites() {
    if (!_db.Exec(kConfigure) || !CreateStoreTable(_db)) return _db.ErrorMessage();
    _upsert = _db.Prepare("INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)");
    _delete = _db.Prepare("DELETE FROM kv WHERE key = ?1");
    _deleteAll = _db.Prepare("DELETE FROM kv");
    _begin = _db.Prepare("BEGIN IMMEDIATE");
    _commit = _db.Prepare("COMMIT");
    _rollback = _db.Prepare("ROLLBACK");
    if (!_upsert || !_delete || !_deleteAll || !_begin || !_commit || !_rollback) {
        return _db.ErrorMessage();
    }
    _persistent = true;
    return {};
}

std::string SqliteStore::LoadEntries() {
    SqliteStatement rows = _db.Prepare("SELECT key, kind, value FROM kv");
    // The checks passed, so a failed prepare with a plain error is a database with no tables
    // yet: a new store, nothing to load.
    if (!rows) return _db.ErrorCode() == SQLITE_ERROR ? std::string() : DescribeSqliteFailure(_db);
    int skipped = 0;
    StepResult step;
    while ((step = rows.Step()) == StepResult::Row) {
        StoreValue value;
        if (DecodeRow(rows, value)) {
            _cache.Set(rows.ColumnText(0), std::move(value));
        } else {
            ++skipped;
        }
    }
    if (step == StepResult::Error) return DescribeSqliteFailure(_db);
    if (skipped > 0) {
        LogWarning("Store file '" + _path + "' has " + std::to_string(skipped) +
                   " entries of unknown kind or value; they read as missing");
    }
    return {};
}

void SqliteStore::CloseFile() {
    _upsert = {};
    _delete = {};
    _deleteAll = {};
    _begin = {};
    _commit = {};
    _rollback = {};
    _db.Close();
    _persistent = false;
}

bool SqliteStore::HasKey(const std::string& key) const {
    return _cache.HasKey(key);
}

int32_t SqliteStore::GetInt(const std::string& key, int32_t defaultValue) const {
    return _cache.GetInt(key, defaultValue);
}
void SqliteStore::SetInt(const std::string& key, int32_t value) {
    Write(key, value);
}

float SqliteStore::GetFloat(const std::string& key, float defaultValue) const {
    return _cache.GetFloat(key, defaultValue);
}
void SqliteStore::SetFloat(const std::string& key, float value) {
    Write(key, value);
}

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return _cache.GetString(key, defaultValue);
}
void SqliteStore::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

void SqliteStore::Write(const std::string& key, StoreValue value) {
    _cache.Set(key, value);
    if (!_persistent) return;
    std::string error = Persist(key, value);
    if (!error.empty()) {
        _unsaved.insert(key);
        WriteFailed("cannot save '" + key + "'", error);
        return;
    }
    _unsaved.erase(key);
    WriteSucceeded();
}

void SqliteStore::DeleteKey(const std::string& key) {
    _cache.DeleteKey(key);
    if (!_persistent) return;
    _delete.BindText(1, key);
    std::string error = Run(_delete);
    if (!error.empty()) {
        _unsaved.insert(key);
        WriteFailed("cannot delete '" + key + "'", error);
        return;
    }
    _unsaved.erase(key);
    WriteSucceeded();
}

void SqliteStore::DeleteAll() {
    _cache.DeleteAll();
    if (!_persistent) return;
    _unsaved.clear();
    std::string error = Run(_deleteAll);
    _clearUnsaved = !error.empty();
    if (_clearUnsaved) {
        WriteFailed("cannot delete all entries", error);
        return;
    }
    WriteSucceeded();
}

void SqliteStore::Save() {
    if (_persistent) FlushUnsaved();
}

std::string SqliteStore::Persist(const std::string& key, const StoreValue& value) {
    _upsert.BindText(1, key);
    _upsert.BindInt(2, static_cast<int>(KindOf(value)));
    if (const auto* number = std::get_if<int32_t>(&value)) {
        _upsert.BindInt(3, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        // float to double is exact, so the REAL reads back as the same 32 bits.
        _upsert.BindDouble(3, *real);
    } else {
        _upsert.BindText(3, std::get<std::string>(value));
    }
    return Run(_upsert);
}

std::string SqliteStore::Run(SqliteStatement& statement) {
    std::string error;
    if (statement.Step() == StepResult::Error) error = _db.ErrorMessage();
    statement.Reset();
    return error;
}

void SqliteStore::FlushUnsaved() {
    if (!HasUnsaved()) return;
    // One transaction, so a retry that fails half way leaves the file as it was.
    std::string error = Run(_begin);
    if (error.empty() && _clearUnsaved) {
        error = Run(_deleteAll);
        _cache.ForEach([&](const std::string& key, const StoreValue& value) {
            if (error.empty()) error = Persist(key, value);
        });
    } else if (error.empty()) {
        for (const std::string& key : _unsaved) {
            const StoreValue* value = _cache.Find(key);
            if (value) {
                error = Persist(key, *value);
            } else {
                _delete.BindText(1, key);
                error = Run(_delete);
            }
            if (!error.empty()) break;
        }
    }
    if (error.empty()) error = Run(_commit);
    if (!error.empty()) {
        Run(_rollback);
        WriteFailed("cannot save the values kept in memory", error);
        return;
    }
    _unsaved.clear();
    _clearUnsaved = false;
    WriteSucceeded();
}

void SqliteStore::WriteFailed(const std::string& what, const std::string& reason) {
    // Logged once per outage: a full disk would otherwise log on every settings change.
    if (_writesFailing) return;
    _writesFailing = true;
    LogError("Store file '" + _path + "' " + what + " (" + reason +
             "); the value stays in memory and is saved when writing works again");
}

void SqliteStore::WriteSucceeded() {
    // Writing works again: the outage ends once what it left unsaved is in the file too.
    if (HasUnsaved()) {
        FlushUnsaved();
        return;
    }
    if (_writesFailing) {
        _writesFailing = false;
        Log("Store file '" + _path + "' can be written again; values kept in memory are saved");
    }
}

}  // namespace Brisela::Platform

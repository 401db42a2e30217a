// The store the game persists through: an SQLite file, read from a cache loaded at open and
// written through on every change, so a write that has returned survives the process dying.
#pragma once

#include <set>
#include <string>

#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteHandle.h"

namespace Brisela::Platform {

class SqliteStore : public KeyValueStore {
  public:
    // Never fails: a file that is not a sound store is logged, moved aside and replaced by an
    // empty one; when no file can be written at all the store runs from memory (persistent()
    // is then false) and the game goes on.
    explicit SqliteStore(std::string path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Every write is durable when it returns; Save only retries writes that failed (disk full,
    // file locked), whose values the cache kept meanwhile.
    void Save() override;

    int32_t GetInt(const std::string& key, int32_t defaultValue) const override;
    void SetInt(const std::string& key, int32_t value) override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    void SetFloat(const std::string& key, float value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;

    const std::string& path() const { return _path; }
    bool persistent() const { return _persistent; }

  private:
    enum class Outcome { Ready, Unwritable, Bad };
    struct OpenResult {
        Outcome outcome;
        std::string problem;
    };

    void Open();
    OpenResult OpenExisting();
    OpenResult TryOpen(OpenMode mode);
    std::string CreateFresh();
    std::string PrepareForWrites();
    std::string LoadEntries();
    void CloseFile();

    void Write(const std::string& key, StoreValue value);
    std::string Persist(const std::string& key, const StoreValue& value);
    std::string Run(SqliteStatement& statement);
    bool HasUnsaved() const { return _clearUnsaved || !_unsaved.empty(); }
    void FlushUnsaved();
    void WriteFailed(const std::string& what, const std::string& reason);
    void WriteSucceeded();

    std::string _path;
    SqliteDb _db;  // declared before the statements so they are finalized first
    SqliteStatement _upsert;
    SqliteStatement _delete;
    SqliteStatement _deleteAll;
    SqliteStatement _begin;
    SqliteStatement _commit;
    SqliteStatement _rollback;
    MemoryStore _cache;
    std::set<std::string> _unsaved;  // keys whose last write or delete did not reach the file
    bool _clearUnsaved = false;      // a DeleteAll that did not reach the file
    bool _writesFailing = false;
    bool _persistent = false;
};

}  // namespace Brisela::Platform

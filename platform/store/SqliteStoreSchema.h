// The shape of a store database: checks that an opened file is a sound store and creates the
// table in a new one.
#pragma once

#include <string>

#include "platform/store/SqliteHandle.h"

namespace Brisela::Platform {

// Looks at the file's first bytes without SQLite, which would otherwise take -wal and -journal
// files beside a non-database for its own and delete them. Empty when the file is empty or
// starts like an SQLite database, else what is wrong with it.
std::string CheckStoreFileHeader(const std::string& path);

// Empty when the file is a sound store or an empty database, else what is wrong with it,
// worded to follow the file's name ("is not an SQLite database (...)").
std::string FindStoreFileProblem(SqliteDb& db);

// SQLite's last failure on db worded the same way, for reads that fail after the checks.
std::string DescribeSqliteFailure(const SqliteDb& db);

// Makes the kv table if it is missing; false with the reason in db.ErrorMessage().
bool CreateStoreTable(SqliteDb& db);

}  // namespace Brisela::Platform

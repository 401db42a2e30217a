// Store file checks: SQLite's quick_check first, then the kv table's columns, so a foreign or
// damaged file is refused before any of its rows are trusted.
#include "platform/store/SqliteStoreSchema.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace Brisela::Platform {
namespace {

// Judges whether a file can serve as the store and creates the table a new one needs. Each check
// returns a string: empty for no objection, otherwise a phrase describing the problem. The header
// check reads the file directly, so it can run before SQLite opens it, while the rest work through
// an open SqliteDb. An empty database passes, leaving CreateStoreTable to add kv.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string CheckIntegrity(SqliteDb& db) {
    // The argument 1 ends the check at the first problem, as one is enough to refuse the file. A
    // sound database yields a single row reading ok.
    SqliteStatement check = db.Prepare("PRAGMA quick_check(1)");
    if (!check) return DescribeSqliteFailure(db);
    StepResult step = check.Step();
    if (step == StepResult::Error) return DescribeSqliteFailure(db);
    if (step == StepResult::Row && check.ColumnText(0) != "ok") {
        // The report spans lines; the log wants one.
        std::string report = check.ColumnText(0);
        std::replace(report.begin(), report.end(), '\n', ' ');
        return "fails its integrity check (" + report + ")";
    }
    return {};
}

struct Column {
    std::string name;
    std::string type;
    bool primaryKey;
};

std::string DescribeColumns(const std::vector<Column>& columns) {
    std::string text;
    for (const Column& c : columns) {
        if (!text.empty()) text += ", ";
        text +=
            c.name + (c.type.empty() ? "" : " " + c.type) + (c.primaryKey ? " primary key" : "");
    }
    return text;
}

// Exactly three columns, with all three names found, leaves no room for extras; their order does
// not matter. The type of value is not compared, since CreateStoreTable declares none.
bool HasRightShape(const std::vector<Column>& columns) {
    if (columns.size() != 3) return false;
    auto find = [&](const char* name) -> const Column* {
        auto it = std::find_if(columns.begin(), columns.end(),
                               [&](const Column& c) { return Lower(c.name) == name; });
        return it == columns.end() ? nullptr : &*it;
    };
    const Column* key = find("key");
    const Column* kind = find("kind");
    return key && kind && find("value") && key->primaryKey && Lower(key->type) == "text" &&
           !kind->primaryKey && Lower(kind->type) == "integer";
}

std::string CheckTable(SqliteDb& db) {
    // An underscore in LIKE matches any character, so without the escape a table named sqliteXdata
    // would be skipped as one of SQLite's own.
    SqliteStatement tables = db.Prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
        "ESCAPE '\\' ORDER BY name");
    if (!tables) return DescribeSqliteFailure(db);
    std::vector<std::string> names;
    StepResult step;
    while ((step = tables.Step()) == StepResult::Row) names.push_back(tables.ColumnText(0));
    if (step == StepResult::Error) return DescribeSqliteFailure(db);
    if (names.empty()) return {};
    if (std::find(names.begin(), names.end(), "kv") == names.end()) {
        std::string list;
        for (const auto& name : names) list += (list.empty() ? "" : ", ") + name;
        return "is a database of something else (no 'kv' table; it has " + list + ")";
    }

    SqliteStatement info = db.Prepare("PRAGMA table_info(kv)");
    if (!info) return DescribeSqliteFailure(db);
    std::vector<Column> columns;
    while ((step = info.Step()) == StepResult::Row) {
        // Column 5 of table_info is the column's place in the primary key counted from 1, or 0
        // when it is not part of it.
        columns.push_back({info.ColumnText(1), info.ColumnText(2), info.ColumnInt(5) != 0});
    }
    if (step == StepResult::Error) return DescribeSqliteFailure(db);
    if (!HasRightShape(columns)) {
        return "has a 'kv' table of the wrong shape (" + DescribeColumns(columns) + ")";
    }
    return {};
}

}  // namespace

std::string DescribeSqliteFailure(const SqliteDb& db) {
    switch (db.ErrorCode()) {
        case SQLITE_NOTADB:
            return "is not an SQLite database (" + db.ErrorMessage() + ")";
        case SQLITE_CORRUPT:
            return "is damaged (" + db.ErrorMessage() + ")";
        default:
            return "cannot be read (" + db.ErrorMessage() + ")";
    }
}

std::string CheckStoreFileHeader(const std::string& path) {
    static constexpr char kMagic[] = "SQLite format 3";  // with its NUL: the first 16 bytes
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string("cannot be opened (") + std::strerror(errno) + ")";
    char header[sizeof kMagic] = {};
    in.read(header, sizeof header);
    // A short read still sets gcount: 0 bytes passes, as SQLite treats an empty file as a new
    // database, while 10 bytes fails the next test even if they match so far.
    if (in.gcount() == 0) return {};
    if (in.gcount() == sizeof header && std::memcmp(header, kMagic, sizeof header) == 0) return {};
    return "is not an SQLite database (its first bytes are not an SQLite header)";
}

std::string FindStoreFileProblem(SqliteDb& db) {
    std::string problem = CheckIntegrity(db);
    return problem.empty() ? CheckTable(db) : problem;
}

// HasRightShape must accept what this creates, so change both together. An existing kv keeps its
// columns whatever they are. With no declared type, value stores integers, reals and text without
// converting them.
bool CreateStoreTable(SqliteDb& db) {
    // WITHOUT ROWID keeps one b-tree keyed by name, so each write touches one tree, not two.
    return db.Exec(
        "CREATE TABLE IF NOT EXISTS kv("
        "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
}

}  // namespace Brisela::Platform

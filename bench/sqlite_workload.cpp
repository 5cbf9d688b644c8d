// The same workload through SQLite: a table of the same columns and a
// deletion flag, an index on the date, every statement its own transaction
// (autocommit), the file handed to the system without waiting for the disk
// (synchronous=OFF).

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "workload.h"

namespace bench {
namespace {

void Check(int result, sqlite3* db, const char* what) {
  if (result == SQLITE_OK || result == SQLITE_DONE || result == SQLITE_ROW) return;
  std::fprintf(stderr, "sqlite: %s: %s\n", what, sqlite3_errmsg(db));
  std::exit(1);
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  Check(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), db, sql);
  return statement;
}

sqlite3* Open(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  Check(sqlite3_open(file.c_str(), &db), db, "open");
  Check(sqlite3_exec(db, "PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr), db, "pragma");
  return db;
}

// Runs a statement once per row i = first, first + 2, ... with its rowid bound.
void EveryOtherRow(sqlite3* db, const char* sql, const std::vector<int64_t>& rowids, size_t first) {
  sqlite3_stmt* statement = Prepare(db, sql);
  for (size_t i = first; i < rowids.size(); i += 2) {
    sqlite3_bind_int64(statement, 1, rowids[i]);
    Check(sqlite3_step(statement), db, sql);
    sqlite3_reset(statement);
  }
  sqlite3_finalize(statement);
}

}  // namespace

WorkloadTimes RunSqlite(const std::vector<Transaction>& rows, const std::filesystem::path& dir) {
  WorkloadTimes times;
  const int64_t n = static_cast<int64_t>(rows.size());
  const std::filesystem::path file = dir / "bench.sqlite";
  sqlite3* db = Open(file);
  Check(sqlite3_exec(db,
                     "CREATE TABLE trans(date TEXT, trans REAL, nav REAL, shares REAL,"
                     " action TEXT, deleted INTEGER NOT NULL DEFAULT 0);"
                     "CREATE INDEX trans_date ON trans(date);",
                     nullptr, nullptr, nullptr),
        db, "schema");

  sqlite3_stmt* insert =
      Prepare(db, "INSERT INTO trans(date, trans, nav, shares, action) VALUES(?, ?, ?, ?, ?)");
  std::vector<int64_t> rowids(rows.size());
  {
    PhaseTimer timer(&times.append, n);
    for (size_t i = 0; i < rows.size(); ++i) {
      const Transaction& row = rows[i];
      sqlite3_bind_text(insert, 1, row.key.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_double(insert, 2, row.dollars);
      sqlite3_bind_double(insert, 3, row.nav);
      sqlite3_bind_double(insert, 4, row.shares);
      sqlite3_bind_text(insert, 5, row.action, -1, SQLITE_STATIC);
      Check(sqlite3_step(insert), db, "insert");
      rowids[i] = sqlite3_last_insert_rowid(db);
      sqlite3_reset(insert);
    }
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);

  db = Open(file);
  sqlite3_stmt* walk = Prepare(db,
                               "SELECT date, trans, nav, shares, action FROM trans"
                               " INDEXED BY trans_date ORDER BY date");
  {
    PhaseTimer timer(&times.walk, n);
    while (sqlite3_step(walk) == SQLITE_ROW) {
      const unsigned char* date = sqlite3_column_text(walk, 0);
      const double values = sqlite3_column_double(walk, 1) + sqlite3_column_double(walk, 2) +
                            sqlite3_column_double(walk, 3);
      const unsigned char* action = sqlite3_column_text(walk, 4);
      if (date != nullptr && action != nullptr && values >= 0) ++times.walked;
    }
  }
  sqlite3_finalize(walk);

  sqlite3_stmt* find = Prepare(
      db, "SELECT rowid FROM trans INDEXED BY trans_date WHERE date = ? ORDER BY date LIMIT 1");
  {
    PhaseTimer timer(&times.seek, n);
    for (const Transaction& row : rows) {
      sqlite3_bind_text(find, 1, row.key.c_str(), -1, SQLITE_STATIC);
      if (sqlite3_step(find) == SQLITE_ROW) ++times.found;
      sqlite3_reset(find);
    }
  }
  sqlite3_finalize(find);

  {
    PhaseTimer timer(&times.removeWithKey, (n + 1) / 2);
    EveryOtherRow(db, "DELETE FROM trans WHERE rowid = ?", rowids, 0);
  }
  {
    PhaseTimer timer(&times.removeFlagOnly, n / 2);
    EveryOtherRow(db, "UPDATE trans SET deleted = 1 WHERE rowid = ?", rowids, 1);
  }
  sqlite3_close(db);
  return times;
}

}  // namespace bench

// The same workload through SQLite: a table of the same columns with an
// index on the date, every statement its own transaction (autocommit), the
// file handed to the system without waiting for the disk (synchronous=OFF).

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

}  // namespace

PhaseTimes RunSqlite(const std::vector<Transaction>& rows, const std::filesystem::path& dir) {
  PhaseTimes times;
  sqlite3* db = nullptr;
  Check(sqlite3_open((dir / "bench.sqlite").c_str(), &db), db, "open");
  Check(sqlite3_exec(db,
                     "PRAGMA synchronous=OFF;"
                     "CREATE TABLE trans(date TEXT, trans REAL, nav REAL, shares REAL,"
                     " action TEXT);"
                     "CREATE INDEX trans_date ON trans(date);",
                     nullptr, nullptr, nullptr),
        db, "schema");

  sqlite3_stmt* insert =
      Prepare(db, "INSERT INTO trans(date, trans, nav, shares, action) VALUES(?, ?, ?, ?, ?)");
  std::vector<int64_t> rowids(rows.size());
  double start = Seconds();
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
  times.append = Seconds() - start;
  sqlite3_finalize(insert);

  sqlite3_stmt* walk =
      Prepare(db, "SELECT date, rowid FROM trans INDEXED BY trans_date ORDER BY date");
  start = Seconds();
  while (sqlite3_step(walk) == SQLITE_ROW) ++times.walked;
  times.walk = Seconds() - start;
  sqlite3_finalize(walk);

  sqlite3_stmt* find = Prepare(
      db, "SELECT rowid FROM trans INDEXED BY trans_date WHERE date = ? ORDER BY date LIMIT 1");
  start = Seconds();
  for (const Transaction& row : rows) {
    sqlite3_bind_text(find, 1, row.key.c_str(), -1, SQLITE_STATIC);
    if (sqlite3_step(find) == SQLITE_ROW) ++times.found;
    sqlite3_reset(find);
  }
  times.find = Seconds() - start;
  sqlite3_finalize(find);

  sqlite3_stmt* remove = Prepare(db, "DELETE FROM trans WHERE rowid = ?");
  start = Seconds();
  for (size_t i = 0; i < rows.size(); i += 2) {
    sqlite3_bind_int64(remove, 1, rowids[i]);
    Check(sqlite3_step(remove), db, "delete");
    sqlite3_reset(remove);
  }
  times.remove = Seconds() - start;
  sqlite3_finalize(remove);
  sqlite3_close(db);
  return times;
}

}  // namespace bench

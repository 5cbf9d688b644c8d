#include "sqlite_deposits.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sync_counting_vfs.h"

namespace bench {
namespace {

void Check(int result, sqlite3* db, const char* what) {
  if (result == SQLITE_OK || result == SQLITE_DONE || result == SQLITE_ROW) return;
  std::fprintf(stderr, "sqlite: %s: %s\n", what, sqlite3_errmsg(db));
  std::exit(1);
}

void Run(sqlite3* db, sqlite3_stmt* statement, const char* what) {
  Check(sqlite3_step(statement), db, what);
  sqlite3_reset(statement);
}

}  // namespace

Measure SqliteDeposits(const std::filesystem::path& folder, int deposits, int rounds,
                       int rowsBefore) {
  InstallSyncCountingVfs();
  std::vector<double> times;
  Measure m;
  for (int round = 0; round < rounds; ++round) {
    const std::filesystem::path dir = FreshFolder(folder, "sqlite");
    sqlite3* db = nullptr;
    Check(sqlite3_open((dir / "books.sqlite").c_str(), &db), db, "open");
    Check(sqlite3_exec(db,
                       "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                       "CREATE TABLE master(name TEXT PRIMARY KEY, nav REAL, shares REAL,"
                       " trend TEXT);"
                       "CREATE TABLE trans(date TEXT, dollars REAL, nav REAL, shares REAL,"
                       " action TEXT);"
                       "CREATE INDEX trans_date ON trans(date);"
                       "CREATE TABLE nav(date TEXT, nav REAL);"
                       "CREATE INDEX nav_date ON nav(date);"
                       "INSERT INTO master VALUES('!abc.dbf', 0, 0, '=');",
                       nullptr, nullptr, nullptr),
          db, "schema");
    if (rowsBefore > 0) {
      const std::string rows =
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
          " WHERE i < " +
          std::to_string(rowsBefore) + ")";
      Check(sqlite3_exec(db,
                         ("BEGIN;" + rows +
                          " INSERT INTO trans SELECT printf('%08d', 19930101 + i % 20000),"
                          " i % 1000, 8, i % 1000 / 8.0, 'Deposit' FROM n;" +
                          rows +
                          " INSERT INTO nav SELECT printf('%08d', 19930101 + i % 20000), 8"
                          " FROM n; COMMIT;")
                             .c_str(),
                         nullptr, nullptr, nullptr),
            db, "rows before");
    }
    sqlite3_stmt *begin, *trans, *nav, *master, *commit;
    Check(sqlite3_prepare_v2(db, "BEGIN", -1, &begin, nullptr), db, "begin");
    Check(sqlite3_prepare_v2(db, "INSERT INTO trans VALUES('20261222', 100, 8, 12.5, 'Deposit')",
                             -1, &trans, nullptr),
          db, "trans");
    Check(sqlite3_prepare_v2(db, "INSERT INTO nav VALUES('20261222', 8)", -1, &nav, nullptr), db,
          "nav");
    Check(sqlite3_prepare_v2(db,
                             "UPDATE master SET shares = shares + 12.5, nav = 8, trend = '+'"
                             " WHERE name = '!abc.dbf'",
                             -1, &master, nullptr),
          db, "master");
    Check(sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr), db, "commit");
    const long syncs = SqliteSyncs();
    const double start = Seconds();
    for (int i = 0; i < deposits; ++i) {
      Run(db, begin, "begin");
      Run(db, trans, "trans");
      Run(db, nav, "nav");
      Run(db, master, "master");
      Run(db, commit, "commit");
    }
    times.push_back((Seconds() - start) / deposits);
    m.syncs_per_change = static_cast<double>(SqliteSyncs() - syncs) / deposits;
    for (sqlite3_stmt* s : {begin, trans, nav, master, commit}) sqlite3_finalize(s);
    const long open = SqliteSyncs();
    sqlite3_close(db);
    m.syncs_at_close = SqliteSyncs() - open;
    std::filesystem::remove_all(dir);
  }
  std::sort(times.begin(), times.end());
  m.seconds_per_change = times[times.size() / 2];
  return m;
}

}  // namespace bench

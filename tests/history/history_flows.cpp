#include "history/history_flows.h"

#include <gtest/gtest.h>

#include <ostream>

#include "history/history_log.h"
#include "support/replay_harness.h"

namespace history_test {

void PrintTo(const Operation& op, std::ostream* out) {
  *out << op.name;
}

const std::vector<Operation>& Operations() {
  static const std::vector<Operation> operations = {
      {"NewFund",
       {{"abc", 3}},
       "menu 102\nexpect dialog NEWFUND\ntype 101 \"new\"\nclick 1\n",
       "&Undo New Fund !new.dbf"},
      {"Deposit", {{"abc", 3}}, kDeposit, "&Undo Deposit of 12/22/26 in !abc.dbf"},
      {"EditADate",
       {{"abc", 3}},
       kOpen + "select 601 0\nclick 608\nexpect dialog TRANSFORM\nset 701 \"12/01/26\"\nclick 1\n"
               "expect dialog TRANSLIST\nclick 2\n",
       "&Undo Change of Deposit of 12/01/26 in !abc.dbf"},
      {"DeleteATransaction",
       {{"abc", 3}},
       kOpen + "select 601 1\nclick 202\nanswer yes\nanswer ok\nexpect rows 601 2\nclick 2\n",
       "&Undo Deletion of Deposit of 01/02/90 in !abc.dbf"},
      {"NavEntry",
       {{"abc", 3}},
       "menu 103\nselect 201 0\nclick 204\nexpect dialog NEWNAV\ntype 501 \"9.5\"\nclick 1\n"
       "expect dialog FUNDLIST\nclick 2\n",
       "&Undo NAV 9.50 for !abc.dbf"},
      {"DeleteAFund",
       {{"abc", 3}, {"def", 2}},
       "menu 103\nselect 201 0\nclick 202\nanswer yes\nexpect rows 201 1\nclick 2\n",
       "&Undo Deletion of Fund !abc.dbf"},
      {"CsvImport",
       {{"abc", 3}},
       "menu 120\nfile \"!abc.dbf\"\nfile \"prices.csv\"\nexpect dialog IMPORT\nclick 1\n"
       "answer ok\n",
       "&Undo Import of NAVs into !abc.dbf",
       "Date,NAV\n2024-01-02,12.34\n2024-01-03,12.40\n"},
      {"CsvTransactionImport",
       {{"abc", 3}},
       "menu 120\nfile \"!abc.dbf\"\nfile \"prices.csv\"\nexpect dialog IMPORT\nclick 1\n"
       "answer ok\n",
       "&Undo Import of transactions into !abc.dbf",
       "Date,Type,Dollars,NAV\n2024-01-02,Deposit,100,10\n2024-01-03,Withdraw,50,10\n"},
      {"Repair",
       {{"abc", 3}},
       "menu 122\nexpect dialog CHECKBOOKS\nexpect rows 952 1\nclick 953\nanswer yes\nclick 2\n",
       "&Undo Repair of the books",
       {},
       [](const std::filesystem::path& dir) {
         // The master record's share balance made wrong, as another tool might.
         std::string master = testing_support::ReadFile(dir / "ACCOUNTS.DBF");
         master.replace(161 + 1 + 12 + 7, 13, "      123.000");
         testing_support::WriteFile(dir / "ACCOUNTS.DBF", master);
       }},
      {"OfxImport",
       {{"abc", 3}},
       "menu 120\nfile \"!abc.dbf\"\nfile \"fund_year.ofx\"\nexpect dialog OFXIMPORT\nclick 1\n"
       "answer ok\n",
       "&Undo Import of transactions into !abc.dbf",
       {},
       nullptr,
       "fund_year.ofx"},
      {"QfxImportOfAChosenAccount",
       {{"grow", 2}},
       "menu 120\nfile \"!grow.dbf\"\nfile \"two_accounts.qfx\"\nexpect dialog OFXIMPORT\n"
       "select 831 2\nexpect rows 832 2\nclick 1\nanswer ok\n",
       "&Undo Import of transactions into !grow.dbf",
       {},
       nullptr,
       "two_accounts.qfx"},
      {"FirstFundDetails",
       {{"abc", 3}, {"def", 2}},
       "menu 103\nselect 201 1\nclick 206\nexpect dialog FUNDDETAILS\ntype 222 \"Def Fund\"\n"
       "type 223 \"DEFX\"\nclick 1\nexpect dialog FUNDLIST\nclick 2\n",
       "&Undo Details of Fund !def.dbf"},
      {"ChangedFundDetails",
       {{"abc", 3}, {"def", 2}},
       "menu 103\nselect 201 0\nclick 206\nexpect dialog FUNDDETAILS\nset 222 \"Abc Income\"\n"
       "set 223 \"ABCIX\"\nclick 1\nexpect dialog FUNDLIST\nclick 2\n",
       "&Undo Details of Fund !abc.dbf",
       {},
       nullptr,
       {},
       "menu 103\nselect 201 0\nclick 206\nexpect dialog FUNDDETAILS\ntype 222 \"Abc Growth\"\n"
       "type 223 \"ABCGX\"\nclick 1\nexpect dialog FUNDLIST\nselect 201 1\nclick 206\n"
       "expect dialog FUNDDETAILS\ntype 222 \"Def Fund\"\nclick 1\nexpect dialog FUNDLIST\n"
       "click 2\n"},
  };
  return operations;
}

void StartBooks(const std::filesystem::path& dir, const Operation& op) {
  testing_support::BuildBooks(dir, op.funds);
  if (!op.csv.empty()) testing_support::WriteFile(dir / "prices.csv", op.csv);
  if (!op.statement.empty())
    std::filesystem::copy_file(
        std::filesystem::path(TLVX_TEST_SOURCE_DIR) / "exchange/ofx" / op.statement,
        dir / op.statement);
  if (op.prepare != nullptr) op.prepare(dir);
  const testing_support::ReplayResult run = testing_support::RunReplay(dir, op.earlier);
  ASSERT_EQ(run.exitStatus, 0) << run.transcript;
}

testing_support::FolderImage BookFiles(const std::filesystem::path& dir) {
  testing_support::FolderImage files = testing_support::ReadFolderFiles(dir);
  files.erase("TLVXHIST.LOG");
  files.erase("TALLIVEX.JNL");
  return files;
}

std::vector<std::string> MenuItemsAfter(const std::filesystem::path& dir,
                                        const std::string& script) {
  const testing_support::ReplayResult run = testing_support::RunReplay(dir, script + "dump\n");
  return run.LinesStartingWith("  item ");
}

void WriteOldHistory(const std::filesystem::path& dir, uint32_t operations,
                     const std::string& date) {
  const history::HistoryHeader header;
  std::string bytes = history::EncodeHistoryHeader(header);
  history::HistoryEntry entry;
  entry.date = date;
  entry.file = "OLD.DBF";
  for (uint32_t n = 1; n <= operations; ++n) {
    entry.number = n;
    entry.what = "Old change " + std::to_string(n);
    entry.below = n == 1 ? history::kNoPlace : entry.place;
    entry.place = history::PlaceOf(header, bytes.size());
    entry.after = {n, entry.place, history::kNoPlace};
    bytes += history::EncodeHistoryEntry(entry);
  }
  testing_support::WriteFile(dir / history::kHistoryLog, bytes);
}

}  // namespace history_test

// File/Export and tlvx --export: the books as CSV files, never written over
// anything, and imported back into the same books.

#include "exchange_flows.h"

namespace exchange_test {
namespace {

// A run of the script on that day, which must end well.
void RunOn(const fs::path& dir, platform::CivilDate today, const std::string& script) {
  const auto result = testing_support::RunReplay(dir, script, today);
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_EQ(result.transcript.find("expect failed"), std::string::npos) << result.transcript;
}

std::string EnterNav(const std::string& nav) {
  return "click 606\nexpect dialog NEWNAV\ntype 501 " + Quoted(nav) +
         "\nclick 1\nexpect dialog TRANSLIST\n";
}

std::string AddTrans(const std::string& date, const std::string& type, const std::string& dollars,
                     const std::string& nav) {
  return registry_test::AddTrans(date, type, dollars, nav);
}

// Two funds kept through the forms over three days: NAVs entered, a
// deposit and a reinvestment dated the day they were made, a withdrawal
// entered late; xyz known by its full name and ticker.
void BuildBooks(const fs::path& dir) {
  RunOn(dir, {2026, 12, 20},
        NewFund("abc") + NewFund("xyz") + OpenRegistry("!abc.dbf") + EnterNav("10") +
            AddTrans("12/20/26", "Deposit", "100", "10") + "click 2\n" + OpenRegistry("!xyz.dbf") +
            EnterNav("5.25") + "click 2\n" +
            "menu 103\nselect 201 1\nclick 206\ntype 222 \"XYZ Index Fund, \\\"Admiral\\\"\"\n"
            "type 223 \"XYZX\"\nclick 1\nclick 2\n");
  RunOn(dir, {2026, 12, 21},
        OpenRegistry("!abc.dbf") + EnterNav("11") + AddTrans("12/15/26", "Withdraw", "22", "11") +
            "click 2\n");
  RunOn(dir, {2026, 12, 22},
        OpenRegistry("!abc.dbf") + AddTrans("12/22/26", "Reinvest", "5.50", "11") + "click 2\n");
}

const std::map<std::string, std::string> kExported = {
    {"funds.csv",
     "Fund,File,NAV,Trend,Shares,Value,Name,Ticker\r\nabc,!abc.dbf,11.00,=,8.500,93.50,abc,\r\n"
     "xyz,!xyz.dbf,5.25,+,0.000,0.00,\"XYZ Index Fund, \"\"Admiral\"\"\",XYZX\r\n"},
    {"abc-registry.csv",
     "Date,Type,Dollars,NAV,Shares\r\n2026-12-15,Withdraw,22.00,11.00,2.000\r\n"
     "2026-12-20,Deposit,100.00,10.00,10.000\r\n2026-12-22,Reinvest,5.50,11.00,0.500\r\n"},
    {"abc-navs.csv",
     "Date,NAV\r\n2026-12-15,11.00\r\n2026-12-20,10.00\r\n2026-12-20,10.00\r\n"
     "2026-12-21,11.00\r\n2026-12-22,11.00\r\n"},
    {"xyz-registry.csv", "Date,Type,Dollars,NAV,Shares\r\n"},
    {"xyz-navs.csv", "Date,NAV\r\n2026-12-20,5.25\r\n"},
    // The withdrawal of 12/15/26 sells shares before any were bought.
    {"gains-2026.csv",
     "Fund,Acquired,Sold,Shares,Proceeds,Basis,Gain,Term\r\n!abc.dbf,n/a,n/a,n/a,n/a,n/a,n/a,n/"
     "a\r\n"},
};

// The last line of the export's message: the form of its files.
std::string FormLine(const std::string& form) {
  return form == "semicolon"
             ? "\nThe fields are separated by semicolons, and numbers have a decimal comma."
             : "\nThe fields are separated by commas, and numbers have a decimal point.";
}

// File/Export into the folder; form "semicolon" chooses semicolons and
// decimal commas in the dialog.
std::string ExportTo(const fs::path& dir, const std::string& folder,
                     const std::string& form = "comma") {
  return "menu 121\nexpect dialog EXPORT\n" + ExpectText(901, "export-20261222") +
         ExpectText(903, "Comma, decimal point") + "type 901 " + Quoted(folder) + "\n" +
         (form == "semicolon" ? "select 903 1\n" + ExpectText(903, "Semicolon, decimal comma")
                              : std::string()) +
         "click 1\n" +
         ExpectMessage("The books were exported to " + (dir / folder).string() +
                           ":\nfunds.csv, and the registry and NAV history of 2 funds.\n"
                           "The realized gains by average cost: gains-2026.csv." +
                           FormLine(form),
                       "Export Done") +
         "answer ok\n";
}

TEST(ExportFlow, TheBooksAsCsvFilesOneForTheSummaryAndTwoPerFund) {
  TempDir dir;
  BuildBooks(dir.path());
  RunFlow(dir.path(), ExportTo(dir.path(), "out"));
  EXPECT_EQ(FilesIn(dir / "out"), kExported);
}

// Browse chooses the folder in the folder chooser, which starts in the
// books folder (the folder proposed is not there yet); cancelled, it leaves
// the folder typed as it was.
TEST(ExportFlow, BrowseChoosesTheFolder) {
  TempDir dir;
  BuildBooks(dir.path());
  const auto result = RunFlow(
      dir.path(), "menu 121\nexpect dialog EXPORT\nclick 902\nfile cancel\n" +
                      ExpectText(901, "export-20261222") + "click 902\nfile \"chosen\"\n" +
                      ExpectText(901, (dir / "chosen").string()) + "click 1\n" +
                      ExpectMessage("The books were exported to " + (dir / "chosen").string() +
                                        ":\nfunds.csv, and the registry and NAV history of 2 "
                                        "funds.\nThe realized gains by average cost: "
                                        "gains-2026.csv." +
                                        FormLine("comma"),
                                    "Export Done") +
                      "answer ok\n");
  EXPECT_TRUE(result.HasLine("folderdialog " + Quoted(dir.path().string()) + " -> " +
                             Quoted((dir / "chosen").string())))
      << result.transcript;
  EXPECT_EQ(FilesIn(dir / "chosen"), kExported);
}

TEST(ExportFlow, TheCommandLineWritesTheSameFilesWithoutAWindow) {
  TempDir dir, elsewhere;
  BuildBooks(dir.path());
  const fs::path target = elsewhere / "books";
  const auto run = testing_support::RunProgram(
      TLVX_BINARY, {"--data-dir", dir.path().string(), "--export", target.string()},
      elsewhere.path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.lines,
            (std::vector<std::string>{"The books were exported to " + target.string() + ":",
                                      "funds.csv, and the registry and NAV history of "
                                      "2 funds.",
                                      "The realized gains by average cost: gains-2026.csv.",
                                      FormLine("comma").substr(1)}));
  EXPECT_EQ(FilesIn(target), kExported);

  // Into the same folder again: refused, and what is there stays.
  const auto again = testing_support::RunProgram(
      TLVX_BINARY, {"--data-dir", dir.path().string(), "--export", target.string()},
      elsewhere.path());
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.errors.find("The folder " + target.string() + " is not empty."),
            std::string::npos)
      << again.errors;
  EXPECT_EQ(FilesIn(target), kExported);
}

// The export reads the books once for its files and the gains; a fund whose
// files that reading could not take whole is read again as it stands, which
// refuses the export when they cannot be opened (xyz's NAV history is gone),
// as it does when a fund's registry cannot.
TEST(ExportFlow, AFundWhoseFilesCannotBeOpenedRefusesTheExport) {
  for (const char* gone : {"!xyz.nav", "!xyz.ntx"}) {
    SCOPED_TRACE(gone);
    TempDir dir, elsewhere;
    BuildBooks(dir.path());
    fs::remove(dir / gone);
    const fs::path target = elsewhere / "books";
    const auto run = testing_support::RunProgram(
        TLVX_BINARY, {"--data-dir", dir.path().string(), "--export", target.string()},
        elsewhere.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("Unable to open the files of fund !xyz.dbf.\nNothing was exported."),
              std::string::npos)
        << run.errors;
    EXPECT_FALSE(fs::exists(target));
  }
}

// In a folder without books, the command makes none and exports nothing.
TEST(ExportFlow, TheCommandLineMakesNoBooksWhereThereAreNone) {
  TempDir dir;
  const auto run = testing_support::RunProgram(
      TLVX_BINARY, {"--data-dir", dir.path().string(), "--export", (dir / "out").string()},
      dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "There are no books in this folder: ACCOUNTS.DBF is missing.\n");
  EXPECT_FALSE(fs::exists(dir / "ACCOUNTS.DBF"));
  EXPECT_FALSE(fs::exists(dir / "TALLIVEX.JNL"));
  EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST(ExportFlow, NeverWritesIntoAFolderThatHoldsSomething) {
  TempDir dir;
  BuildBooks(dir.path());
  WriteFile(dir / "notes.txt", "mine");
  fs::create_directory(dir / "out");
  WriteFile(dir / "out" / "funds.csv", "mine");
  RunFlow(dir.path(),
          "menu 121\ntype 901 \"out\"\nclick 1\n" +
              ExpectMessage("The folder " + (dir / "out").string() +
                                " is not empty.\nThe books are exported only into a new or empty "
                                "folder, so that nothing in it is written over.\nNothing was "
                                "exported.",
                            "ERROR:  EXPORT REFUSED") +
              "answer ok\n" + "type 901 \"notes.txt\"\nclick 1\n" +
              ExpectMessage((dir / "notes.txt").string() + " is not a folder.\nNothing was "
                                                           "exported.",
                            "ERROR:  EXPORT REFUSED") +
              "answer ok\ntype 901 \"\"\nclick 1\n" +
              ExpectMessage("Please enter the folder the books are exported to.",
                            "ERROR:  EXPORT REFUSED") +
              "answer ok\nexpect dialog EXPORT\nclick 2\n");
  EXPECT_EQ(FilesIn(dir / "out"), (std::map<std::string, std::string>{{"funds.csv", "mine"}}));
  EXPECT_EQ(ReadFile(dir / "notes.txt"), "mine");
}

// The same books for a spreadsheet that reads CSV with semicolons and
// decimal commas: every number's point a comma, nothing else changed.
const std::map<std::string, std::string> kExportedSemicolons = {
    {"funds.csv",
     "Fund;File;NAV;Trend;Shares;Value;Name;Ticker\r\nabc;!abc.dbf;11,00;=;8,500;93,50;abc;\r\n"
     "xyz;!xyz.dbf;5,25;+;0,000;0,00;\"XYZ Index Fund, \"\"Admiral\"\"\";XYZX\r\n"},
    {"abc-registry.csv",
     "Date;Type;Dollars;NAV;Shares\r\n2026-12-15;Withdraw;22,00;11,00;2,000\r\n"
     "2026-12-20;Deposit;100,00;10,00;10,000\r\n2026-12-22;Reinvest;5,50;11,00;0,500\r\n"},
    {"abc-navs.csv",
     "Date;NAV\r\n2026-12-15;11,00\r\n2026-12-20;10,00\r\n2026-12-20;10,00\r\n"
     "2026-12-21;11,00\r\n2026-12-22;11,00\r\n"},
    {"xyz-registry.csv", "Date;Type;Dollars;NAV;Shares\r\n"},
    {"xyz-navs.csv", "Date;NAV\r\n2026-12-20;5,25\r\n"},
    {"gains-2026.csv",
     "Fund;Acquired;Sold;Shares;Proceeds;Basis;Gain;Term\r\n!abc.dbf;n/a;n/a;n/a;n/a;n/a;n/a;n/"
     "a\r\n"},
};

TEST(ExportFlow, SemicolonsAndDecimalCommasChosenInTheDialogOrOnTheCommandLine) {
  TempDir dir, elsewhere;
  BuildBooks(dir.path());
  RunFlow(dir.path(), ExportTo(dir.path(), "out", "semicolon"));
  EXPECT_EQ(FilesIn(dir / "out"), kExportedSemicolons);

  const fs::path target = elsewhere / "books";
  const auto run = testing_support::RunProgram(
      TLVX_BINARY,
      {"--data-dir", dir.path().string(), "--export", target.string(), "--separator", "semicolon"},
      elsewhere.path());
  EXPECT_EQ(run.status, 0) << run.errors;
  ASSERT_FALSE(run.lines.empty());
  EXPECT_EQ(run.lines.back(), FormLine("semicolon").substr(1));
  EXPECT_EQ(FilesIn(target), kExportedSemicolons);

  // A form typed that is none of the list's: refused, nothing written.
  RunFlow(dir.path(), "menu 121\ntype 901 \"other\"\nset 903 \"Tab\"\nclick 1\n" +
                          ExpectMessage("Please choose the separator and decimal mark from the "
                                        "list.",
                                        "ERROR:  EXPORT REFUSED") +
                          "answer ok\nexpect dialog EXPORT\nclick 2\n");
  EXPECT_FALSE(fs::exists(dir / "other"));
}

std::vector<std::string> KeysOf(const std::vector<std::string>& entries) {
  std::vector<std::string> keys;
  for (const std::string& entry : entries) keys.push_back(entry.substr(0, entry.find(' ')));
  return keys;
}

// What is exported imports back into funds of the same names as the same
// books, the funds' full names and tickers with them (from the summary
// beside the files imported): exported again, every file is the same to
// the byte.
TEST(RoundTrip, ExportedBooksImportBackIntoTheSameBooks) {
  TempDir first, second;
  BuildBooks(first.path());
  RunFlow(first.path(), ExportTo(first.path(), "out"));
  for (const auto& [name, text] : FilesIn(first / "out")) WriteFile(second / name, text);

  RunFlow(second.path(), NewFund("abc") + NewFund("xyz") + StartImport("!abc.dbf", "abc-navs.csv") +
                             ExpectText(802, "NAV history") + "click 1\n" +
                             ImportDone("abc-navs.csv", "the NAV history of !abc.dbf", 5, 0) +
                             StartImport("!abc.dbf", "abc-registry.csv") +
                             ExpectText(802, "Transactions") + ExpectText(815, "5: Shares") +
                             "click 1\n" +
                             ImportDone("abc-registry.csv", "the registry of !abc.dbf", 3, 0) +
                             StartImport("!xyz.dbf", "xyz-navs.csv") + "click 1\n" +
                             ImportDone("xyz-navs.csv", "the NAV history of !xyz.dbf", 1, 0) +
                             ExportTo(second.path(), "out"));
  EXPECT_EQ(FilesIn(second / "out"), FilesIn(first / "out"));

  // The independent readers see the same master records and index orders.
  EXPECT_EQ(ActiveRecords(second / "ACCOUNTS.DBF"), ActiveRecords(first / "ACCOUNTS.DBF"));
  EXPECT_EQ(ActiveRecords(second / "FUNDINFO.DBF"), ActiveRecords(first / "FUNDINFO.DBF"));
  for (const char* index : {"!abc.ntx", "!abc.nax", "!xyz.nax"})
    EXPECT_EQ(KeysOf(IndexEntries(second / index)), KeysOf(IndexEntries(first / index))) << index;
}

// The semicolon form imports back as it comes too: the import reads its
// separator and decimal commas, and the summary beside the files.
TEST(RoundTrip, SemicolonsAndDecimalCommasImportBackIntoTheSameBooks) {
  TempDir first, second;
  BuildBooks(first.path());
  RunFlow(first.path(), ExportTo(first.path(), "out", "semicolon"));
  for (const auto& [name, text] : FilesIn(first / "out")) WriteFile(second / name, text);

  RunFlow(second.path(), NewFund("abc") + NewFund("xyz") + StartImport("!abc.dbf", "abc-navs.csv") +
                             ExpectText(803, "Semicolon") + ExpectText(805, "Comma") + "click 1\n" +
                             ImportDone("abc-navs.csv", "the NAV history of !abc.dbf", 5, 0) +
                             StartImport("!abc.dbf", "abc-registry.csv") + "click 1\n" +
                             ImportDone("abc-registry.csv", "the registry of !abc.dbf", 3, 0) +
                             StartImport("!xyz.dbf", "xyz-navs.csv") + "click 1\n" +
                             ImportDone("xyz-navs.csv", "the NAV history of !xyz.dbf", 1, 0) +
                             ExportTo(second.path(), "out", "semicolon"));
  EXPECT_EQ(FilesIn(second / "out"), FilesIn(first / "out"));
  EXPECT_EQ(ActiveRecords(second / "ACCOUNTS.DBF"), ActiveRecords(first / "ACCOUNTS.DBF"));
  EXPECT_EQ(ActiveRecords(second / "FUNDINFO.DBF"), ActiveRecords(first / "FUNDINFO.DBF"));
}

}  // namespace
}  // namespace exchange_test

// Imports that are refused: one bad row refuses the whole file with its
// row, column and reason, and hostile files are refused clearly; either way
// not a byte of the books changes.

#include <sys/stat.h>

#include <functional>

#include "exchange/import_types.h"
#include "exchange_flows.h"

namespace exchange_test {
namespace {

struct RefusalCase {
  const char* name;
  std::function<void(const fs::path&)> write;  // writes prices.csv
  std::string message;
  bool beforePreview = false;  // refused before the import dialog opens
};
void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.name;
}

std::function<void(const fs::path&)> Text(std::string text) {
  return [text](const fs::path& file) { WriteFile(file, text); };
}

const std::string kNothing = "\nNothing was imported.";

std::vector<RefusalCase> Cases() {
  return {
      {"NavRoundingToZero", Text("Date,NAV\n2024-01-02,12.34\n2024-01-03,0.001\n"),
       "prices.csv, row 3, column 2 \"NAV\" (NAV):\nThe NAV entry 0.001 must be above 0 (0.01 "
       "or more once rounded to cents)." +
           kNothing},
      {"NavTooLarge", Text("Date,NAV\n2024-01-02,12345.67\n"),
       "prices.csv, row 2, column 2 \"NAV\" (NAV):\nThe NAV value 12345.67 is too large for the "
       "fund's records (at most 9999.99)." +
           kNothing},
      {"DateBeforeTheBooks", Text("Date,NAV\n2024-01-02,10\n1949-12-31,10\n"),
       "prices.csv, row 3, column 1 \"Date\" (Date):\n\"1949-12-31\" lies outside the years 1950 "
       "to 2049 that the books can hold." +
           kNothing},
      {"NoSuchDay", Text("Date,NAV\n2023-02-29,10\n"),
       "prices.csv, row 2, column 1 \"Date\" (Date):\n\"2023-02-29\" is not a date: that month "
       "has 28 days." +
           kNothing},
      {"TypeOfNoKind",
       Text("Date,Type,Dollars,NAV\n2024-01-02,Deposit,100,10\n"
            "2024-01-03,Journal,50,10\n"),
       "prices.csv, row 3, column 2 \"Type\" (Type):\n\"Journal\" is no type the import knows: "
       "choose what it becomes in the list of types (Deposit, Reinvest, Withdraw or Skip)." +
           kNothing},
      {"DollarsTooLarge", Text("Date,Type,Dollars,NAV\n2024-01-02,Deposit,12345678.00,10\n"),
       "prices.csv, row 2, column 3 \"Dollars\" (Dollars):\nThe Dollars value 12345678.00 is too "
       "large for the fund's records (at most 9999999.99)." +
           kNothing},
      {"ShareBalanceTooLarge",
       Text("Date,Type,Dollars,NAV,Shares\n2024-01-02,Deposit,9999999.99,0.01,999999999\n"
            "2024-01-03,Deposit,9999999.99,0.01,999999999\n"),
       "The fund's share balance would become 1999999998.000, which the fund's records cannot "
       "hold (-99999999.999 to 999999999.999)." +
           kNothing},
      {"RowTooShort", Text("Date,NAV\n2024-01-02,10\n2024-01-03\n"),
       "prices.csv, row 3, column 2 \"NAV\" (NAV):\nThe row has no column 2." + kNothing},
      {"HeaderOnly", Text("Date,NAV\r\n\r\n"), "prices.csv holds no rows to import." + kNothing},
      {"NulByte",
       Text(std::string("Date,NAV\n2024-01-02,10\n2024-01-03,1\0"
                        "0\n",
                        38)),
       "prices.csv, line 3: a NUL byte; the file is not text." + kNothing},
      {"NeitherUtf8NorWindows1252",
       Text("Date,Type,Dollars,NAV\n2024-01-02,Deposit,100,10\n2024-01-03,D\x81p\xF4t,100,10\n"),
       "prices.csv, line 3: a byte that is no character of UTF-8 or Windows-1252 text. Save the "
       "file as UTF-8 text and import it again." +
           kNothing},
      {"LineOfOneMegabyte", Text("Date,NAV\n2024-01-02," + std::string(1u << 20, '1') + "\n"),
       "prices.csv, line 2: the line is longer than 65536 bytes." + kNothing},
      {"QuoteNeverClosed", Text("Date,NAV\n2024-01-02,10\n\"2024-01-03,12.34\n"),
       "prices.csv, line 3: a quote that is never closed, or a quote inside a field that is not "
       "quoted." +
           kNothing},
      {"MillionRows",
       [](const fs::path& file) {
         std::string text = "Date,NAV\n";
         text.reserve(17u * 1000000u);
         for (int i = 0; i < 1000000; ++i) text += "2024-01-02,10.00\n";
         WriteFile(file, text);
       },
       "prices.csv has more than 200000 rows of data, more than one import takes (line "
       "200002)." +
           kNothing},
      // The most rows of data and the header are read whole: the last row is
      // checked, and refused for its own fault.
      {"TheMostRowsOfDataAndAHeader",
       [](const fs::path& file) {
         std::string text = "Date,NAV\n";
         for (int i = 1; i < 200000; ++i) text += "2024-01-02,10.00\n";
         WriteFile(file, text + "2024-01-03,0.001\n");
       },
       "prices.csv, row 200001, column 2 \"NAV\" (NAV):\nThe NAV entry 0.001 must be above 0 "
       "(0.01 or more once rounded to cents)." +
           kNothing},
      {"OneDayTwoNavs", Text("Date,NAV\n2024-01-02,10\n2024-01-03,11\n2024-01-02,10.5\n"),
       "prices.csv, row 4, column 2 \"NAV\" (NAV):\nRows 2 and 4 give the day 01/02/24 two NAVs, "
       "10.00 and 10.50; a day has one NAV." +
           kNothing},
      {"HundredMegabytes",
       [](const fs::path& file) {
         WriteFile(file, "Date,NAV\n");
         fs::resize_file(file, 100u << 20);
       },
       "prices.csv is larger than 32 MB, more than one import takes." + kNothing, true},
      {"Folder", [](const fs::path& file) { fs::create_directory(file); },
       "prices.csv is no file that can be read (a folder, a device or a pipe)." + kNothing, true},
  };
}

class ImportRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(ImportRefusal, NamesWhatIsWrongAndStoresNothing) {
  const RefusalCase& c = GetParam();
  TempDir dir;
  RunFlow(dir.path(), NewFund("abc"));
  const auto books = FilesIn(dir.path());
  c.write(dir / "prices.csv");
  const std::string script =
      c.beforePreview
          ? "menu 120\nfile \"!abc.dbf\"\nfile \"prices.csv\"\n" +
                ExpectMessage(c.message, "ERROR:  IMPORT REFUSED") + "answer ok\n"
          : StartImport("!abc.dbf", "prices.csv") + "click 1\n" + ImportRefused(c.message);
  const auto result = RunFlow(dir.path(), script);
  EXPECT_EQ(result.HasLine("open IMPORT \"Import into !abc.dbf\""), !c.beforePreview);
  fs::remove_all(dir / "prices.csv");
  EXPECT_EQ(FilesIn(dir.path()), books);
}

INSTANTIATE_TEST_SUITE_P(Files, ImportRefusal, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<RefusalCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace exchange_test

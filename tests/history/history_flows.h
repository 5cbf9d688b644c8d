#pragma once
// What the history's tests share: the operations as the user makes them,
// and the books compared without the history's own file and the journal.

#include <filesystem>
#include <string>
#include <vector>

#include "support/books_builder.h"
#include "support/crash_harness.h"

namespace history_test {

inline const std::string kOpen = "menu 101\nfile \"!abc.dbf\"\nexpect dialog TRANSLIST\n";
inline const std::string kDeposit =
    kOpen +
    "click 203\nexpect dialog TRANSFORM\ntype 702 \"100\"\ntype 703 \"8\"\nclick 1\n"
    "expect dialog TRANSLIST\nclick 2\n";
inline const std::string kUndo = "menu 140\n";
inline const std::string kRedo = "menu 141\n";

struct Operation {
  const char* name;
  std::vector<testing_support::FundFixture> funds;
  std::string script;
  std::string undoText;  // the Undo item's text after the operation
  std::string csv = {};  // prices.csv beside the books, for an import
  // What is done to the books before the operation (a damage to repair).
  void (*prepare)(const std::filesystem::path& dir) = nullptr;
  // A statement of tests/exchange/ofx copied beside the books.
  std::string statement = {};
  // What the user did with the books before (instead of a bare start).
  std::string earlier = {};
};
// The books as a test of its operation starts them: built, their CSV file
// or statement beside them, prepared, and started once (or used earlier).
void StartBooks(const std::filesystem::path& dir, const Operation& op);
void PrintTo(const Operation& op, std::ostream* out);
const std::vector<Operation>& Operations();

// Every book file by name with its bytes, leaving out the history and the
// journal: what an undo must give back exactly.
testing_support::FolderImage BookFiles(const std::filesystem::path& dir);

// The menu items of the main window as the script presenter's dump lists
// them ("  item 140 \"&Undo\" gray"), after the script.
std::vector<std::string> MenuItemsAfter(const std::filesystem::path& dir,
                                        const std::string& script);

// A history of `operations` old operations that changed nothing of these
// books (dated `date`, YYYY-MM-DD), never trimmed: the next operation of
// the program cuts it to the last 1,000 once they are 90 days old.
void WriteOldHistory(const std::filesystem::path& dir, uint32_t operations,
                     const std::string& date);

}  // namespace history_test

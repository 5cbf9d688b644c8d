#pragma once
// Books made with the program itself through scripts, then changed as
// another xBase tool or a damaged disk would change them: the fixtures of
// the tests of foreign and damaged books and of Check Books.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/independent_readers.h"
#include "support/replay_harness.h"
#include "support/script_lines.h"

namespace books_test {

namespace fs = std::filesystem;

// Script lines.
std::string NewFund(const std::string& name);
// The file dialog's answer: the file of the books by its absolute path.
std::string FileAnswer(const fs::path& dir, const std::string& file);
std::string OpenRegistry(const fs::path& dir, const std::string& file);
std::string AddDeposit(const std::string& date, int dollars);
using testing_support::ExpectMessage;
// The message for a damaged file, the question at the start when the master
// pair is damaged, and the message for a table of another layout.
std::string DamagedMessage(const std::string& file);
std::string DamagedAtStartQuestion(const std::string& file);
std::string OtherLayoutMessage(const std::string& file, const std::string& detail);

// The date of the n-th transaction of MakeBooks (from 0), MM/DD/YY, in
// ascending order.
std::string DateOf(int n);

// Real books: fund "abc" with `deposits` deposits (of 100 + n dollars at a
// NAV of 10.00, dated DateOf(n)), fund "xyz" with one deposit. Its run must
// end well.
void MakeBooks(const fs::path& dir, int deposits);

// tlvx run as a process on the books of dir (--data-dir dir, then the
// arguments), and its output lines joined for a failure message.
testing_support::ReaderRun Tlvx(const fs::path& dir, const std::vector<std::string>& arguments,
                                const fs::path& scratch);
std::string Joined(const std::vector<std::string>& lines);

// Runs a script over the books; the run must end with `status`.
testing_support::ReplayResult RunBooks(const fs::path& dir, const std::string& script,
                                       int status = 0);

// Whole files as bytes, and little-endian fields in them.
std::string Bytes(const fs::path& file);
void SetBytes(const fs::path& file, const std::string& bytes);
uint32_t U16(const std::string& b, size_t at);
uint32_t U32(const std::string& b, size_t at);
void PutU16(std::string& b, size_t at, uint32_t value);
void PutU32(std::string& b, size_t at, uint32_t value);
// Every file and folder of the books (test_files.h), for "nothing changed"
// checks, and the names of those that differ between two of them.
using FolderBytes = testing_support::FolderImage;
inline FolderBytes Snapshot(const fs::path& dir) {
  return testing_support::ReadFolder(dir);
}
std::vector<std::string> Changed(const FolderBytes& before, const FolderBytes& after);

// A change of one file of the books by hand, as a damaged disk or another
// tool leaves it.
struct Damage {
  const char* what;
  const char* file;
  std::function<void(std::string&)> change;
};
void Apply(const fs::path& dir, const Damage& damage);
// How a failing case is shown: the damage in words and its file.
void PrintTo(const Damage& damage, std::ostream* out);
// A test name made of the letters and digits of a damage's words.
std::string DamageName(const testing::TestParamInfo<Damage>& param);
// The pages of an index file's bytes: the root, the child of a page's slot,
// and the offset of a page's item.
uint32_t RootPage(const std::string& b);
uint32_t ChildPage(const std::string& b, uint32_t page, uint32_t slot);
size_t ItemAt(const std::string& b, uint32_t page, uint32_t slot);

// The damages of fund abc of MakeBooks(dir, 60) (a root and two leaves in
// its index): its table's count, and its index's pages.
const std::vector<Damage>& FundDamages();

// Another tool's reindex of a table: its index made anew with a key for
// every record, those flagged deleted too (the key is the stored text of
// field `keyField`).
void ReindexEveryRecord(const fs::path& table, const fs::path& index, int16_t keyField,
                        const char* expression, int16_t keyLength);
// The deletion flag of record n set by hand ("another tool deleted it").
void FlagDeleted(const fs::path& table, int32_t record);

}  // namespace books_test

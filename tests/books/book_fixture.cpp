#include "book_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/softc/softc.h"
#include "platform/win/quoted_text.h"

namespace books_test {

using platform::Quoted;

std::string NewFund(const std::string& name) {
  return "menu 102\nexpect dialog NEWFUND\ntype 101 " + Quoted(name) + "\nclick 1\n";
}

std::string FileAnswer(const fs::path& dir, const std::string& file) {
  return "file " + Quoted((fs::canonical(dir) / file).string()) + "\n";
}

std::string OpenRegistry(const fs::path& dir, const std::string& file) {
  return "menu 101\n" + FileAnswer(dir, file);
}

std::string AddDeposit(const std::string& date, int dollars) {
  return "click 203\nexpect dialog TRANSFORM\ntype 701 " + Quoted(date) + "\ntype 702 " +
         Quoted(std::to_string(dollars)) + "\ntype 703 \"10\"\nclick 1\nexpect dialog TRANSLIST\n";
}

std::string DamagedMessage(const std::string& file) {
  return ExpectMessage("The file " + file +
                           " is damaged, and TALLIVEX changes nothing in it.\nCheck Books (in "
                           "the File menu, or tlvx --check) finds and repairs the damage.",
                       "ERROR:  DAMAGED FILE");
}

std::string DamagedAtStartQuestion(const std::string& file) {
  return ExpectMessage("The file " + file +
                           " is damaged, and TALLIVEX changes nothing in it.\nCheck Books finds "
                           "and repairs the damage. Check the books now?",
                       "ERROR:  DAMAGED FILE");
}

std::string OtherLayoutMessage(const std::string& file, const std::string& detail) {
  return ExpectMessage("The file " + file + " is not laid out as TALLIVEX keeps it: " + detail +
                           ".\nTALLIVEX neither reads nor changes it.",
                       "ERROR:  INVALID FILE");
}

std::string DateOf(int n) {
  char text[40];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", 1 + (n / 28) % 12, 1 + n % 28,
                92 + n / (28 * 12));
  return text;
}

void MakeBooks(const fs::path& dir, int deposits) {
  std::string script = NewFund("abc") + NewFund("xyz") + OpenRegistry(dir, "!abc.dbf");
  for (int n = 0; n < deposits; ++n) script += AddDeposit(DateOf(n), 100 + n);
  script += "click 2\n" + OpenRegistry(dir, "!xyz.dbf") + AddDeposit("03/04/95", 50) + "click 2\n";
  RunBooks(dir, script);
}

testing_support::ReaderRun Tlvx(const fs::path& dir, const std::vector<std::string>& arguments,
                                const fs::path& scratch) {
  std::vector<std::string> all{"--data-dir", dir.string()};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return testing_support::RunProgram(TLVX_BINARY, all, scratch);
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

testing_support::ReplayResult RunBooks(const fs::path& dir, const std::string& script, int status) {
  testing_support::ReplayResult result = testing_support::RunReplay(dir, script);
  EXPECT_EQ(result.exitStatus, status) << result.transcript;
  EXPECT_EQ(result.transcript.find("expect failed"), std::string::npos) << result.transcript;
  return result;
}

std::string Bytes(const fs::path& file) {
  return testing_support::ReadFile(file);
}

void SetBytes(const fs::path& file, const std::string& bytes) {
  testing_support::WriteFile(file, bytes);
}

uint32_t U16(const std::string& b, size_t at) {
  return static_cast<unsigned char>(b.at(at)) | (static_cast<unsigned char>(b.at(at + 1)) << 8);
}

uint32_t U32(const std::string& b, size_t at) {
  return U16(b, at) | (U16(b, at + 2) << 16);
}

void PutU16(std::string& b, size_t at, uint32_t value) {
  b.at(at) = static_cast<char>(value & 0xFF);
  b.at(at + 1) = static_cast<char>((value >> 8) & 0xFF);
}

void PutU32(std::string& b, size_t at, uint32_t value) {
  PutU16(b, at, value & 0xFFFF);
  PutU16(b, at + 2, value >> 16);
}

std::vector<std::string> Changed(const FolderBytes& before, const FolderBytes& after) {
  std::vector<std::string> changed;
  for (const auto& [name, bytes] : before) {
    const auto now = after.find(name);
    if (now == after.end() || now->second != bytes) changed.push_back(name);
  }
  for (const auto& [name, bytes] : after) {
    if (before.count(name) == 0) changed.push_back(name + " (new)");
  }
  return changed;
}

void Apply(const fs::path& dir, const Damage& damage) {
  std::string b = Bytes(dir / damage.file);
  damage.change(b);
  SetBytes(dir / damage.file, b);
}

void PrintTo(const Damage& damage, std::ostream* out) {
  *out << damage.what << " in " << damage.file;
}

std::string DamageName(const testing::TestParamInfo<Damage>& param) {
  std::string name;
  for (const char* c = param.param.what; *c != '\0'; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  return name;
}

uint32_t RootPage(const std::string& b) {
  return U32(b, 4);
}
uint32_t ChildPage(const std::string& b, uint32_t page, uint32_t slot) {
  return U32(b, ItemAt(b, page, slot));
}
size_t ItemAt(const std::string& b, uint32_t page, uint32_t slot) {
  return page + U16(b, page + 2 + 2 * slot);
}

const std::vector<Damage>& FundDamages() {
  static const std::vector<Damage> damages = {
      {"a count below the records present", "!abc.dbf", [](std::string& b) { PutU32(b, 4, 1); }},
      {"a count above the records present", "!abc.dbf", [](std::string& b) { PutU32(b, 4, 61); }},
      {"a page cycle", "!abc.ntx",
       [](std::string& b) { PutU32(b, ItemAt(b, ChildPage(b, RootPage(b), 0), 0), RootPage(b)); }},
      {"a key count of 0xFFFF", "!abc.ntx",
       [](std::string& b) { PutU16(b, ChildPage(b, RootPage(b), 1), 0xFFFF); }},
      {"offsets outside the page", "!abc.ntx",
       [](std::string& b) { PutU16(b, ChildPage(b, RootPage(b), 1) + 2, 1020); }},
      {"keys out of order", "!abc.ntx",
       [](std::string& b) { b.at(ItemAt(b, ChildPage(b, RootPage(b), 1), 3) + 8) = '0'; }},
      {"a key for a record beyond the table", "!abc.ntx",
       [](std::string& b) { PutU32(b, ItemAt(b, ChildPage(b, RootPage(b), 1), 5) + 4, 999); }},
  };
  return damages;
}

void ReindexEveryRecord(const fs::path& table, const fs::path& index, int16_t keyField,
                        const char* expression, int16_t keyLength) {
  SCDINIT(20, 0);
  fs::remove(index);
  ASSERT_EQ(SCDCCREATE(index.c_str(), 67, expression, keyLength, 0), SC_SUCCESS);
  int16_t t = -1, x = -1;
  ASSERT_EQ(SCDDOPENX(&t, table.c_str(), 0), SC_SUCCESS);
  ASSERT_EQ(SCDCOPENX(&x, index.c_str(), 0), SC_SUCCESS);
  for (int32_t record = 1; SCDDRGET(t, record) >= 0; ++record) {
    char key[128] = {};
    SCDDFGETS(t, keyField, key);
    ASSERT_EQ(SCDCKADD(x, key, record), SC_SUCCESS);
  }
  SCDCCLOSE(x);
  SCDDCLOSE(t);
  SCDTERM();
}

void FlagDeleted(const fs::path& table, int32_t record) {
  std::string b = Bytes(table);
  b.at(U16(b, 8) + static_cast<size_t>(record - 1) * U16(b, 10)) = '*';
  SetBytes(table, b);
}

}  // namespace books_test

// Fuzzes the index reader. The first input byte picks the form of the rest:
// even, the rest is the whole index file; odd, the next three bytes give the
// key length, the root page and the free-list head of a sound header, and
// the rest are the entry pages (so mutations go to the pages, not the
// header). The index is walked, searched, changed and walked again.
//
// Besides crashes and endless loops it checks: a walk is in key order and no
// longer than the file can hold; and when the first walk went through
// cleanly with no entry twice and every change reported success, the second
// walk holds exactly the entries the changes leave.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_files.h"
#include "platform/softc/softc.h"

namespace {

constexpr size_t kPage = 1024;
using Entry = std::pair<std::string, int32_t>;

void Put16(std::vector<uint8_t>* b, size_t at, uint32_t v) {
  (*b)[at] = static_cast<uint8_t>(v);
  (*b)[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(std::vector<uint8_t>* b, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) (*b)[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::vector<uint8_t> FileFromInput(const uint8_t* data, size_t size) {
  if (size == 0) return {};
  if ((data[0] & 1) == 0 || size < 4) return {data + 1, data + size};
  const int keyLength = 1 + data[1] % 100;
  const size_t pages = std::max<size_t>(1, (size - 4 + kPage - 1) / kPage);
  std::vector<uint8_t> file((pages + 1) * kPage, 0);
  std::copy(data + 4, data + size, file.begin() + kPage);
  int maxItems = static_cast<int>(1022 / (keyLength + 10)) - 1;
  if (maxItems > 2 && maxItems % 2 != 0) --maxItems;
  Put16(&file, 0, 6);
  Put32(&file, 4, static_cast<uint32_t>(kPage * (1 + data[2] % pages)));
  Put32(&file, 8, data[3] == 0 ? 0 : static_cast<uint32_t>(kPage * (1 + data[3] % pages)));
  Put16(&file, 12, static_cast<uint32_t>(keyLength + 8));
  Put16(&file, 14, static_cast<uint32_t>(keyLength));
  Put16(&file, 18, static_cast<uint32_t>(maxItems));
  Put16(&file, 20, static_cast<uint32_t>(maxItems / 2));
  std::memcpy(&file[22], "NAME", 4);
  return file;
}

struct WalkResult {
  std::vector<Entry> entries;
  bool clean = false;  // ended at the last entry or on an empty index
};

WalkResult WalkAll(int16_t index, size_t file_size) {
  WalkResult walk;
  // No page holds more than 101 entries.
  const size_t most = (file_size / kPage + 1) * 102;
  char key[512] = {};
  int32_t record = 0;
  int16_t result = SCDCKTOP(index, key, &record);
  if (result == SC_EMPTY) walk.clean = true;
  while (result == SC_SUCCESS) {
    fuzz::Require(walk.entries.empty() || walk.entries.back().first <= key, "walk out of order");
    walk.entries.emplace_back(key, record);
    fuzz::Require(walk.entries.size() <= most, "a walk longer than the file holds");
    result = SCDCKNEXT(index, key, &record);
    if (result == SC_END) {
      fuzz::Require(walk.entries.back() == Entry(key, record), "the end reports the last entry");
      walk.clean = true;
    }
  }
  fuzz::Require(result == SC_END || result == SC_EMPTY || result < 0, "a walk ends sanely");
  return walk;
}

// Traces the operations when TLVX_FUZZ_VERBOSE is set (for reducing a finding).
void Note(const char* what, const std::string& key, int32_t record, int16_t result) {
  if (std::getenv("TLVX_FUZZ_VERBOSE") == nullptr) return;
  std::fprintf(stderr, "%s [%s] %d -> %d\n", what, key.c_str(), record, result);
}

bool AllDistinct(std::vector<Entry> entries) {
  std::sort(entries.begin(), entries.end());
  return std::adjacent_find(entries.begin(), entries.end()) == entries.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int free_before = fuzz::LowestFreeDescriptor();
  const std::string path = fuzz::ScratchPath("input.ntx");
  const std::vector<uint8_t> file = FileFromInput(data, size);
  fuzz::WriteWholeFile(path, file.data(), file.size());
  fuzz::Require(SCDINIT(20, 0) == SC_SUCCESS, "SCDINIT");

  int16_t index = 7;
  const int16_t opened = SCDCOPENX(&index, path.c_str(), 0);
  if (opened < 0) {
    fuzz::Require(index == -1, "a failed open leaves -1 in the handle");
    fuzz::Require(opened == SC_BADFILE || opened == SC_BADOPEN, "a failed open gives -41 or -46");
  } else {
    const WalkResult first = WalkAll(index, file.size());
    const size_t keyLength = file[14] | (file[15] << 8);
    bool all_succeeded = true;
    std::vector<Entry> expected = first.entries;

    // Finds: an entry's full key, a prefix of one, below and above all.
    std::vector<std::string> texts = {"", "0", "\x7f\xff"};
    if (!first.entries.empty()) {
      const std::string& middle = first.entries[first.entries.size() / 2].first;
      texts.push_back(middle);
      texts.push_back(middle.substr(0, middle.size() / 2));
    }
    for (const std::string& text : texts) {
      char key[512] = {};
      text.copy(key, 256);
      int32_t record = 0;
      const int16_t found = SCDCKFIND(index, key, &record, 1);
      Note("find", text, record, found);
      if (found < 0) all_succeeded = false;
      if (found == SC_SUCCESS) {
        fuzz::Require(std::strncmp(key, text.c_str(), text.size()) == 0, "found key matches");
      }
    }

    // Adds: a key from the input, a duplicate key, the same entry again.
    std::vector<Entry> adds = {
        {std::string(reinterpret_cast<const char*>(data), std::min<size_t>(size, 12)), 900001}};
    adds.front().first.erase(adds.front().first.find('\0') == std::string::npos
                                 ? adds.front().first.size()
                                 : adds.front().first.find('\0'));
    if (!first.entries.empty()) {
      adds.emplace_back(first.entries.front().first, 900002);
      adds.push_back(first.entries.back());
    }
    for (const Entry& add : adds) {
      const int16_t added = SCDCKADD(index, add.first.c_str(), add.second);
      Note("add", add.first, add.second, added);
      if (added < 0) all_succeeded = false;
      if (added == SC_SUCCESS) {
        // Stored padded (or cut) to the key length.
        std::string stored = add.first;
        stored.resize(keyLength, ' ');
        expected.emplace_back(stored, add.second);
      }
    }

    // Deletes: an entry present, one absent.
    std::vector<Entry> dels = {{"\x01", 5}};
    if (!first.entries.empty()) dels.push_back(first.entries[first.entries.size() / 3]);
    for (const Entry& del : dels) {
      const int16_t removed = SCDCKDEL(index, del.first.c_str(), del.second);
      Note("del", del.first, del.second, removed);
      if (removed < 0) all_succeeded = false;
      if (removed == SC_SUCCESS) {
        std::string stored = del.first;
        stored.resize(keyLength, ' ');
        auto at = std::find(expected.begin(), expected.end(), Entry(stored, del.second));
        if (at != expected.end()) {
          expected.erase(at);
        } else {
          all_succeeded = false;  // an entry whose key the walk reported cut short
        }
      }
    }

    const WalkResult second = WalkAll(index, file.size() + 64 * kPage);
    // (A key with a zero byte in it is reported cut short, so the entries
    // cannot be told apart exactly.)
    const bool whole_keys =
        std::all_of(first.entries.begin(), first.entries.end(),
                    [&](const Entry& e) { return e.first.size() == keyLength; });
    if (first.clean && all_succeeded && whole_keys && AllDistinct(first.entries)) {
      fuzz::Require(second.clean, "a sound index stays sound after changes");
      std::vector<Entry> got = second.entries;
      std::sort(got.begin(), got.end());
      std::sort(expected.begin(), expected.end());
      if (got != expected && std::getenv("TLVX_FUZZ_VERBOSE") != nullptr) {
        for (const Entry& e : first.entries)
          std::fprintf(stderr, "before [%s] %d\n", e.first.c_str(), e.second);
        for (const Entry& e : second.entries)
          std::fprintf(stderr, "after  [%s] %d\n", e.first.c_str(), e.second);
      }
      fuzz::Require(got == expected, "the changes leave exactly the expected entries");
    }
    fuzz::Require(SCDCCLOSE(index) == SC_SUCCESS, "the close");
  }
  fuzz::Require(SCDTERM() == SC_SUCCESS, "SCDTERM");
  fuzz::Require(fuzz::LowestFreeDescriptor() == free_before, "a file stayed open");
  return 0;
}

// Writes the seed corpora of the fuzz harnesses: sound tables and indexes
// made by the library itself, small and multi-level.
//   fuzz_make_seeds TABLE_DIR INDEX_DIR

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_files.h"
#include "platform/softc/softc.h"

namespace {

const SCDDFIELD kMaster[] = {
    {"name", 'c', 12, 0}, {"nav", 'n', 7, 2}, {"shares", 'n', 13, 3}, {"up_or_down", 'c', 1, 0}};
const SCDDFIELD kTransactions[] = {{"date", 'd', 8, 0},
                                   {"trans", 'n', 10, 2},
                                   {"nav", 'n', 7, 2},
                                   {"shares", 'n', 13, 3},
                                   {"action", 'c', 12, 0}};
const SCDDFIELD kNav[] = {{"date", 'd', 8, 0}, {"nav", 'n', 7, 2}};

std::vector<char> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Save(const std::string& path, const std::vector<char>& prefix, const std::vector<char>& b) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(prefix.data(), static_cast<std::streamsize>(prefix.size()));
  out.write(b.data(), static_cast<std::streamsize>(b.size()));
}

void MakeTable(const std::string& out_dir, const char* name, const SCDDFIELD* fields, int16_t count,
               int records) {
  const std::string path = fuzz::ScratchPath("seed.dbf");
  std::remove(path.c_str());  // the library makes a file only where there is none
  fuzz::Require(SCDDCREATE(path.c_str(), count, fields, 6) == SC_SUCCESS, "create table");
  int16_t t = -1;
  fuzz::Require(SCDDOPENX(&t, path.c_str(), 0) == SC_SUCCESS, "open table");
  for (int r = 0; r < records; ++r) {
    for (int16_t f = 0; f < count; ++f) {
      const double number = r * 3.25 - 7;
      const std::string text = "FUND " + std::to_string(r);
      char date[16];
      std::snprintf(date, sizeof date, "%02d/%02d/%02d", 1 + r % 12, 10 + r % 18, (r * 7) % 100);
      if (fields[f].type == 'n') SCDDFPUT(t, f, &number);
      if (fields[f].type == 'c') SCDDFPUT(t, f, text.c_str());
      if (fields[f].type == 'd') SCDDFPUT(t, f, r % 5 == 4 ? "" : date);
    }
    int32_t number = 0;
    fuzz::Require(SCDDRPUT(t, &number, SC_ADD) == SC_SUCCESS, "append");
    if (r % 4 == 3) SCDDRDEL(t, number);
  }
  fuzz::Require(SCDDCLOSE(t) == SC_SUCCESS, "close table");
  Save(out_dir + "/" + name, {}, ReadAll(path));
}

// Both input forms of the index harness: the whole file, and the header
// fields plus the pages.
void MakeIndex(const std::string& out_dir, int keyLength, int entries, int deletes) {
  const std::string path = fuzz::ScratchPath("seed.ntx");
  std::remove(path.c_str());
  fuzz::Require(
      SCDCCREATE(path.c_str(), 67, "name", static_cast<int16_t>(keyLength), 0) == SC_SUCCESS,
      "create index");
  int16_t x = -1;
  fuzz::Require(SCDCOPENX(&x, path.c_str(), 0) == SC_SUCCESS, "open index");
  auto key_of = [](int i) { return std::to_string(100000 + (i * 7919) % 100000); };
  for (int i = 0; i < entries; ++i) {
    // Every fifth key twice: equal keys in insertion order.
    fuzz::Require(SCDCKADD(x, key_of(i % 5 == 4 ? i - 1 : i).c_str(), i + 1) == SC_SUCCESS, "add");
  }
  for (int i = 0; i < deletes; ++i) {
    SCDCKDEL(x, key_of(i % 5 == 4 ? i - 1 : i).c_str(), i + 1);
  }
  fuzz::Require(SCDCCLOSE(x) == SC_SUCCESS, "close index");
  const std::vector<char> bytes = ReadAll(path);
  const std::string name = "k" + std::to_string(keyLength) + "_n" + std::to_string(entries) + "_d" +
                           std::to_string(deletes);
  Save(out_dir + "/" + name + "_file", {0}, bytes);
  const size_t pages = bytes.size() / 1024 - 1;
  if (pages > 255) return;
  auto field = [&](size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8 |
           static_cast<unsigned char>(bytes[at + 2]) << 16;
  };
  const size_t root = field(4) / 1024, freeHead = field(8) / 1024;
  const std::vector<char> head = {1, static_cast<char>(keyLength - 1), static_cast<char>(root - 1),
                                  static_cast<char>(freeHead == 0   ? 0
                                                    : freeHead == 1 ? pages
                                                                    : freeHead - 1)};
  Save(out_dir + "/" + name + "_pages", head, std::vector<char>(bytes.begin() + 1024, bytes.end()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s TABLE_DIR INDEX_DIR\n", argv[0]);
    return 2;
  }
  fuzz::Require(SCDINIT(20, 0) == SC_SUCCESS, "SCDINIT");
  MakeTable(argv[1], "nav_0", kNav, 2, 0);
  MakeTable(argv[1], "nav_3", kNav, 2, 3);
  MakeTable(argv[1], "master_5", kMaster, 4, 5);
  MakeTable(argv[1], "trans_20", kTransactions, 5, 20);
  for (int keyLength : {8, 12}) {
    MakeIndex(argv[2], keyLength, 0, 0);
    MakeIndex(argv[2], keyLength, 20, 5);
    MakeIndex(argv[2], keyLength, 300, 0);
    MakeIndex(argv[2], keyLength, 300, 200);
  }
  MakeIndex(argv[2], 100, 120, 0);
  MakeIndex(argv[2], 100, 120, 60);
  MakeIndex(argv[2], 1, 200, 30);
  SCDTERM();
  return 0;
}

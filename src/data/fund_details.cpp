// FUNDINFO.DBF and FUNDINFO.NTX: the funds' full names and tickers.

#include "data/fund_details.h"

#include <string>

#include "data/formatting.h"
#include "data/fund_files.h"
#include "data/globals.h"
#include "data/record_layouts.h"
#include "platform/win/windows.h"

namespace {

namespace layouts = record_layouts;

constexpr std::size_t kKeyRoom = 104;
constexpr std::size_t kFieldRoom = 64;

bool Exists(const char* file) {
  OFSTRUCT info{};
  return OpenFile(file, &info, OF_EXIST) >= 0;
}

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

struct Pair {
  int16_t table = kNoHandle;
  int16_t index = kNoHandle;

  Pair() = default;
  Pair(const Pair&) = delete;
  Pair& operator=(const Pair&) = delete;
  ~Pair() { Close(); }

  // Both open, or neither; a pair opened for a change has its index checked
  // whole first, so that no change is keyed into a damaged tree.
  FileTrouble Open(bool toChange) {
    FileTrouble found = OpenCheckedTable(table, kDetailsFile, layouts::kFundDetails.data(),
                                         layouts::kFundDetails.size());
    if (!found) found = OpenCheckedIndex(index, kDetailsIndex);
    if (!found && toChange && SCDCCHECK(index) != SC_SUCCESS) found = DamagedFile(kDetailsIndex);
    if (found) Close();
    return found;
  }
  void Close() {
    if (table >= 0) SCDDCLOSE(table);
    if (index >= 0) SCDCCLOSE(index);
    table = kNoHandle;
    index = kNoHandle;
  }
};

FundDetails CurrentDetails(int16_t table) {
  char title[kFieldRoom + 8] = {};
  char ticker[kFieldRoom] = {};
  SCDDFGET(table, kDetailsTitle, title);
  SCDDFGET(table, kDetailsTicker, ticker);
  return FundDetails{Trimmed(title), Trimmed(ticker)};
}

// The active record keyed exactly on the name; 0 when there is none. The
// search works on a copy: a search that misses reports a neighbour.
int32_t FindDetails(int16_t table, int16_t index, const std::string& name) {
  char key[kKeyRoom] = {};
  name.copy(key, name.size());
  int32_t found = 0;
  if (SCDCKFIND(index, key, &found, 1) != SC_SUCCESS) return 0;
  do {
    if (Trimmed(key) != name) return 0;
    if (found > 0 && SCDDRGET(table, found) == SC_SUCCESS) return found;
  } while (SCDCKNEXT(index, key, &found) == SC_SUCCESS);
  return 0;
}

// The index keyed anew from the table's active records.
bool KeyEveryRecord(int16_t table, int16_t index) {
  for (int32_t record = 1;; ++record) {
    const int16_t read = SCDDRGET(table, record);
    if (read == SC_BADSEEK) return true;  // past the last record
    if (read < 0) return false;
    if (read != SC_SUCCESS) continue;  // flagged deleted
    char name[kFieldRoom] = {};
    SCDDFGET(table, kDetailsName, name);
    if (SCDCKADD(index, name, record) < 0) return false;
  }
}

int16_t CreateIndex() {
  return SCDCCREATE(kDetailsIndex, layouts::kMasterKeyType, layouts::kDetailsKeyExpression,
                    layouts::kDetailsKeyLength, 0);
}

// The pair there for a change: made when there is no table yet (an index
// left without its table indexes nothing and is replaced), and an index
// lost beside its table built again from it.
bool MakePairIfMissing(FileTrouble* trouble) {
  if (!Exists(kDetailsFile)) {
    if (SCDDCREATE(kDetailsFile, static_cast<int16_t>(layouts::kFundDetails.size()),
                   layouts::kFundDetails.data(), layouts::kPlainTable) < 0) {
      *trouble = FileTrouble{FileTrouble::kUnavailable, kDetailsFile, {}, SC_WRITEFAIL, 0};
      return false;
    }
    if ((Exists(kDetailsIndex) && !DeleteDataFile(kDetailsIndex)) || CreateIndex() < 0) {
      *trouble = FileTrouble{FileTrouble::kUnavailable, kDetailsIndex, {}, SC_WRITEFAIL, 0};
      return false;
    }
    return true;
  }
  if (Exists(kDetailsIndex)) return true;
  Pair pair;
  bool ok = CreateIndex() >= 0;
  if (ok) {
    ok = OpenCheckedTable(pair.table, kDetailsFile, layouts::kFundDetails.data(),
                          layouts::kFundDetails.size())
                 .kind == FileTrouble::kNone &&
         SCDCOPENX(&pair.index, kDetailsIndex, 0) >= 0 && KeyEveryRecord(pair.table, pair.index);
  }
  if (!ok) *trouble = FileTrouble{FileTrouble::kUnavailable, kDetailsIndex, {}, SC_WRITEFAIL, 0};
  return ok;
}

FileTrouble WriteTrouble(const char* file) {
  return FileTrouble{FileTrouble::kUnavailable, file, {}, SC_WRITEFAIL, 0};
}

}  // namespace

std::string DetailsNameOf(std::string_view fundFile) {
  std::string name = StemOf(FileNameOf(fundFile));
  if (!name.empty() && name.front() == '!') name.erase(0, 1);
  return name;
}

std::string FieldText(std::string_view text, std::size_t width) {
  std::size_t end = std::min(text.size(), width);
  // Back to the start of a character: never a lead byte without its tail.
  if (end < text.size()) {
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  return Trimmed(text.substr(0, end));
}

std::optional<FundDetails> ReadFundDetails(std::string_view fundFile) {
  if (!Exists(kDetailsFile)) return std::nullopt;
  Pair pair;
  if (pair.Open(false)) return std::nullopt;
  const int32_t record = FindDetails(pair.table, pair.index, DetailsNameOf(fundFile));
  if (record == 0) return std::nullopt;
  return CurrentDetails(pair.table);
}

std::map<std::string, FundDetails> ReadAllFundDetails() {
  std::map<std::string, FundDetails> all;
  if (!Exists(kDetailsFile)) return all;
  Pair pair;
  if (pair.Open(false)) return all;
  int32_t record = 0;
  WalkIndexKeys(pair.table, pair.index, record, [&](const char* key) {
    // The first record of a name counts, as a lookup finds it.
    all.emplace(Trimmed(key), CurrentDetails(pair.table));
  });
  return all;
}

bool StoreFundDetails(std::string_view fundFile, const FundDetails& details, FileTrouble* trouble) {
  FileTrouble found;
  if (!MakePairIfMissing(&found)) {
    if (trouble != nullptr) *trouble = found;
    return false;
  }
  Pair pair;
  if (FileTrouble opened = pair.Open(true)) {
    if (trouble != nullptr) *trouble = opened;
    return false;
  }
  const std::string name = DetailsNameOf(fundFile);
  const std::string title = FieldText(details.title, kDetailsTitleWidth);
  const std::string ticker = FieldText(details.ticker, kDetailsTickerWidth);
  int32_t record = FindDetails(pair.table, pair.index, name);
  const bool known = record != 0;
  SCDDFPUT(pair.table, kDetailsName, name.c_str());
  SCDDFPUT(pair.table, kDetailsTitle, title.c_str());
  SCDDFPUT(pair.table, kDetailsTicker, ticker.c_str());
  if (SCDDRPUT(pair.table, &record, known ? SC_UPDATE : SC_ADD) != SC_SUCCESS) {
    if (trouble != nullptr) *trouble = WriteTrouble(kDetailsFile);
    return false;
  }
  if (!known && SCDCKADD(pair.index, name.c_str(), record) < 0) {
    if (trouble != nullptr) *trouble = WriteTrouble(kDetailsIndex);
    return false;
  }
  return true;
}

bool RemoveFundDetails(std::string_view fundFile, FileTrouble* trouble) {
  if (!Exists(kDetailsFile)) return true;
  Pair pair;
  if (FileTrouble opened = pair.Open(true)) {
    if (trouble != nullptr) *trouble = opened;
    return false;
  }
  const std::string name = DetailsNameOf(fundFile);
  // Every record of the name goes: another tool may have added a second.
  for (int32_t record = FindDetails(pair.table, pair.index, name); record != 0;
       record = FindDetails(pair.table, pair.index, name)) {
    if (SCDDRDEL(pair.table, record) < 0) {
      if (trouble != nullptr) *trouble = WriteTrouble(kDetailsFile);
      return false;
    }
    if (SCDCKDEL(pair.index, name.c_str(), record) < 0) {
      if (trouble != nullptr) *trouble = WriteTrouble(kDetailsIndex);
      return false;
    }
  }
  return true;
}

std::string DetailsText(std::string_view fundFile, const std::optional<FundDetails>& details) {
  if (!details) return {};
  std::string text = details->title == DetailsNameOf(fundFile) ? "" : details->title;
  if (!details->ticker.empty()) text += (text.empty() ? "(" : " (") + details->ticker + ")";
  return text;
}

std::string FundWithDetails(std::string_view fundFile, const std::optional<FundDetails>& details) {
  const std::string more = DetailsText(fundFile, details);
  return more.empty() ? std::string(fundFile) : std::string(fundFile) + " " + more;
}

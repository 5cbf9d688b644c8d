#include "support/books_builder.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "data/record_layouts.h"
#include "platform/softc/softc.h"

namespace testing_support {
namespace {

namespace layouts = record_layouts;

void Must(int16_t result, const std::string& what) {
  if (result < 0) throw std::runtime_error(what + ": " + SCDErrorText(result));
}

template <size_t N>
void NewPair(const std::string& table, const std::array<SCDDFIELD, N>& fields,
             const std::string& index, int16_t keyType, const char* expression, int16_t keyLength) {
  Must(SCDDCREATE(table.c_str(), static_cast<int16_t>(N), fields.data(), layouts::kPlainTable),
       table);
  Must(SCDCCREATE(index.c_str(), keyType, expression, keyLength, 0), index);
}

// Appends the record in the table's buffer and keys it.
void Append(int16_t table, int16_t index, const char* key) {
  int32_t record = 0;
  Must(SCDDRPUT(table, &record, SC_ADD), "append");
  Must(SCDCKADD(index, key, record), "key");
}

}  // namespace

std::string FixtureDate(int i) {
  using namespace std::chrono;
  const year_month_day day{sys_days{year{1990} / January / 1} + days{i}};
  char text[16];
  std::snprintf(text, sizeof text, "%02u/%02u/%02d", static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()), static_cast<int>(day.year()) % 100);
  return text;
}

void BuildBooks(const std::filesystem::path& dir, const std::vector<FundFixture>& funds) {
  SCDINIT(20, 0);
  const std::string master = (dir / "ACCOUNTS.DBF").string();
  const std::string masterIndex = (dir / "ACCOUNTS.NTX").string();
  NewPair(master, layouts::kMaster, masterIndex, layouts::kMasterKeyType,
          layouts::kMasterKeyExpression, layouts::kMasterKeyLength);
  int16_t m = -1, mx = -1;
  Must(SCDDOPENX(&m, master.c_str(), 0), master);
  Must(SCDCOPENX(&mx, masterIndex.c_str(), 0), masterIndex);
  for (const FundFixture& fund : funds) {
    const std::string stem = (dir / ("!" + fund.name)).string();
    NewPair(stem + ".dbf", layouts::kTransaction, stem + ".ntx", layouts::kDateKeyType,
            layouts::kDateKeyExpression, layouts::kDateKeyLength);
    NewPair(stem + ".nav", layouts::kNavHistory, stem + ".nax", layouts::kDateKeyType,
            layouts::kDateKeyExpression, layouts::kDateKeyLength);
    int16_t t = -1, tx = -1, n = -1, nx = -1;
    Must(SCDDOPENX(&t, (stem + ".dbf").c_str(), 0), stem);
    Must(SCDCOPENX(&tx, (stem + ".ntx").c_str(), 0), stem);
    Must(SCDDOPENX(&n, (stem + ".nav").c_str(), 0), stem);
    Must(SCDCOPENX(&nx, (stem + ".nax").c_str(), 0), stem);
    double shares = 0, nav = 0;
    for (int i = 0; i < fund.deposits; ++i) {
      const std::string date = FixtureDate(i);
      char key[16];
      Must(SCDCKDATE(key, date.c_str(), 1), date);
      const double dollars = 100;
      nav = 10 + i % 7;
      const double bought = static_cast<double>(static_cast<long>(dollars / nav * 1000)) / 1000;
      shares += bought;
      SCDDFPUT(t, 0, date.c_str());
      SCDDFPUT(t, 1, &dollars);
      SCDDFPUT(t, 2, &nav);
      SCDDFPUT(t, 3, &bought);
      SCDDFPUT(t, 4, "Deposit");
      Append(t, tx, key);
      SCDDFPUT(n, 0, date.c_str());
      SCDDFPUT(n, 1, &nav);
      Append(n, nx, key);
    }
    const std::string file = "!" + fund.name + ".dbf";
    SCDDFPUT(m, 0, file.c_str());
    SCDDFPUT(m, 1, &nav);
    SCDDFPUT(m, 2, &shares);
    SCDDFPUT(m, 3, "=");
    Append(m, mx, file.c_str());
    for (int16_t h : {t, n}) SCDDCLOSE(h);
    for (int16_t h : {tx, nx}) SCDCCLOSE(h);
  }
  SCDDCLOSE(m);
  SCDCCLOSE(mx);
  SCDTERM();
}

}  // namespace testing_support

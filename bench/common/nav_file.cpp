#include "common/nav_file.h"

#include <cstdio>
#include <fstream>

namespace bench {

void WriteNavFile(const std::filesystem::path& file, int64_t rows) {
  std::ofstream out(file, std::ios::binary);
  out << "Date,NAV\r\n";
  int year = 1950, month = 1, day = 1;
  int64_t nth = 0;  // of the day in the round
  for (int64_t i = 0; i < rows; ++i) {
    char row[48];
    std::snprintf(row, sizeof row, "%04d-%02d-%02d,%lld.%02lld\r\n", year, month, day,
                  static_cast<long long>(1 + nth / 100), static_cast<long long>(nth % 100));
    out << row;
    ++nth;
    if (++day > 28) {
      day = 1;
      if (++month > 12) {
        month = 1;
        if (++year > 2049) {
          year = 1950;
          nth = 0;
        }
      }
    }
  }
}

}  // namespace bench

#pragma once
// Rows of a CSV file as the reader gives them, for the import's tests.

#include <string>
#include <utility>
#include <vector>

#include "platform/csv/csv_file.h"

// The row of the file's line `line` holding `fields`.
inline platform::CsvRow Row(std::size_t line, std::vector<std::string> fields) {
  return {line, std::move(fields)};
}

// The rows of lines 1, 2, ... holding each line's fields.
inline std::vector<platform::CsvRow> Rows(const std::vector<std::vector<std::string>>& lines) {
  std::vector<platform::CsvRow> rows;
  for (const auto& fields : lines) rows.push_back(Row(rows.size() + 1, fields));
  return rows;
}

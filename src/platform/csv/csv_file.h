#pragma once
// CSV files read for the program: a text file taken apart into rows of
// UTF-8 fields by libcsv, within limits that keep a hostile file from
// costing more than a moment. The program maps the fields; this layer knows
// only bytes, lines, quotes and separators.
//
// What is read: UTF-8 text (a byte order mark at the start is dropped), or
// failing that Windows-1252 text (Latin-1 is its subset), taken into UTF-8;
// CRLF, LF or CR line ends; fields quoted as RFC 4180 quotes them; blanks
// around unquoted fields are dropped; lines with no field are skipped.
// Refused, with the line at fault: a NUL byte, a byte that is neither
// UTF-8 nor Windows-1252 (in a file that is not UTF-8), a
// line or a field longer than its limit, too many fields or rows, a quote
// that is not closed or stands inside an unquoted field.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct CsvLimits {
  std::uint64_t maxFileBytes = 32u << 20;
  std::size_t maxLineBytes = 64u << 10;
  std::size_t maxFieldBytes = 4u << 10;
  std::size_t maxFields = 256;
  std::size_t maxRows = 200000;
};

enum class CsvProblem {
  None,
  CannotOpen,     // systemError says why
  NotAFile,       // a folder, a device, a pipe
  TooLarge,       // more than maxFileBytes
  ReadFailed,     // systemError says why
  NulByte,        // at line
  NotUtf8,        // at line: a byte neither UTF-8 nor Windows-1252
  LineTooLong,    // at line
  FieldTooLong,   // at line
  TooManyFields,  // at line
  TooManyRows,    // at line: the first row beyond the limit
  BadQuote,       // at line: a stray quote, or a quoted field never closed
};

struct CsvRow {
  std::size_t line = 0;  // the line of the file where the row begins, from 1
  std::vector<std::string> fields;
};

enum class CsvEncoding { Utf8, Windows1252 };

// Every row of a file held compactly, for a file of many rows read whole:
// the fields' text one after the other in one buffer, and where each field
// and row ends. A row is taken out as a CsvRow when it is looked at.
class CsvTable {
 public:
  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  CsvRow Row(std::size_t i) const;
  // Into *row, reusing its room.
  void RowInto(std::size_t i, CsvRow* row) const;

  void AddField(std::string_view text);
  void EndRow(std::size_t line);
  std::size_t FieldsOfRowInProgress() const;

 private:
  struct RowEnd {
    std::uint32_t line;
    std::uint32_t fieldsEnd;  // in fieldEnds_
  };
  std::string text_;
  std::vector<std::uint32_t> fieldEnds_;  // in text_
  std::vector<RowEnd> rows_;
};

struct CsvReadResult {
  CsvProblem problem = CsvProblem::None;
  std::size_t line = 0;  // where the problem lies; 0 when it is the file's as a whole
  std::string systemError;
  CsvEncoding encoding = CsvEncoding::Utf8;
  std::vector<CsvRow> rows;  // empty when read into a table
  CsvTable table;            // the rows, when read as a table
  bool wholeFile = true;  // false when the read stopped after the rows asked for
};

// Reads the file with the separator (',', ';' or '\t'). firstRows > 0 stops
// after that many rows, for a preview; 0 reads every row.
CsvReadResult ReadCsvFile(const std::string& path, char separator, std::size_t firstRows = 0,
                          const CsvLimits& limits = {});
// Every row into the result's table, not its rows; the same refusals.
CsvReadResult ReadCsvTable(const std::string& path, char separator, const CsvLimits& limits = {});

}  // namespace platform

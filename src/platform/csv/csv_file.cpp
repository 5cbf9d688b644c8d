#include "platform/csv/csv_file.h"

#include <csv.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/csv/utf8_text.h"

namespace platform {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kReadBlock = 1u << 20;

// The rows libcsv reports, gathered within the limits.
struct Collector {
  const CsvLimits& limits;
  std::size_t firstRows;
  CsvReadResult& result;
  bool asTable;
  std::vector<std::string> fields;
  std::size_t line = 0;     // the line being parsed
  std::size_t rowLine = 0;  // the line where the row being parsed began
  bool inRow = false;
  bool done = false;  // enough rows, or a problem

  void Fail(CsvProblem problem, std::size_t at) {
    if (result.problem == CsvProblem::None) {
      result.problem = problem;
      result.line = at;
    }
    done = true;
  }
};

void OnField(void* data, std::size_t size, void* context) {
  auto& c = *static_cast<Collector*>(context);
  if (c.done) return;
  if (size > c.limits.maxFieldBytes) return c.Fail(CsvProblem::FieldTooLong, c.rowLine);
  const std::size_t fields =
      c.asTable ? c.result.table.FieldsOfRowInProgress() : c.fields.size();
  if (fields >= c.limits.maxFields) return c.Fail(CsvProblem::TooManyFields, c.rowLine);
  const std::string_view text(data != nullptr ? static_cast<const char*>(data) : "", size);
  if (c.asTable) {
    c.result.table.AddField(text);
  } else {
    c.fields.emplace_back(text);
  }
}

void OnRowEnd(int, void* context) {
  auto& c = *static_cast<Collector*>(context);
  if (c.done) return;
  const std::size_t rows = c.asTable ? c.result.table.size() : c.result.rows.size();
  if (rows >= c.limits.maxRows) return c.Fail(CsvProblem::TooManyRows, c.rowLine);
  if (c.asTable) {
    c.result.table.EndRow(c.rowLine);
  } else {
    c.result.rows.push_back(CsvRow{c.rowLine, std::move(c.fields)});
  }
  c.fields.clear();
  c.inRow = false;
  if (c.firstRows > 0 && rows + 1 >= c.firstRows) {
    c.result.wholeFile = false;
    c.done = true;
  }
}

// A line libcsv skips: nothing but the blanks it trims (a tab is a field's
// end, not a blank, when it separates the fields).
bool IsBlankLine(std::string_view content, char separator) {
  for (char ch : content) {
    if (ch != ' ' && !(ch == '\t' && separator != '\t')) return false;
  }
  return true;
}

// One line with its line end; content is the line without it.
void FeedLine(csv_parser& parser, Collector& c, std::string_view withEnd, std::string_view content,
              char separator) {
  ++c.line;
  if (content.size() > c.limits.maxLineBytes) return c.Fail(CsvProblem::LineTooLong, c.line);
  if (content.find('\0') != std::string_view::npos) return c.Fail(CsvProblem::NulByte, c.line);
  if (!IsUtf8(content)) return c.Fail(CsvProblem::NotUtf8, c.line);
  if (!c.inRow && !IsBlankLine(content, separator)) {
    c.inRow = true;
    c.rowLine = c.line;
  }
  if (csv_parse(&parser, withEnd.data(), withEnd.size(), OnField, OnRowEnd, &c) != withEnd.size())
    c.Fail(CsvProblem::BadQuote, c.line);
}

// The whole file, refused when it is no regular file or larger than the limit.
bool ReadWhole(const std::string& path, const CsvLimits& limits, std::string& text,
               CsvReadResult& result) {
  auto failWith = [&result](CsvProblem problem) {
    result.problem = problem;
    if (problem == CsvProblem::CannotOpen || problem == CsvProblem::ReadFailed)
      result.systemError = std::strerror(errno);
    return false;
  };
  // Not blocking: a named pipe would otherwise wait for a writer forever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return failWith(CsvProblem::CannotOpen);
  struct stat about {};
  bool ok = true;
  if (::fstat(fd, &about) != 0) {
    ok = failWith(CsvProblem::ReadFailed);
  } else if (!S_ISREG(about.st_mode)) {
    ok = failWith(CsvProblem::NotAFile);
  } else if (static_cast<std::uint64_t>(about.st_size) > limits.maxFileBytes) {
    ok = failWith(CsvProblem::TooLarge);
  }
  // Read on to one byte past the limit, in case the file grows meanwhile.
  std::string block(kReadBlock, '\0');
  while (ok) {
    const ssize_t n = ::read(fd, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = failWith(CsvProblem::ReadFailed);
    } else if (n == 0) {
      break;
    } else {
      text.append(block.data(), static_cast<std::size_t>(n));
      if (text.size() > limits.maxFileBytes) ok = failWith(CsvProblem::TooLarge);
    }
  }
  ::close(fd);
  return ok;
}

// Windows-1252's characters for the bytes 0x80..0x9F (0: no character);
// the bytes 0xA0..0xFF are Latin-1's, the code points of their value.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The Windows-1252 text in UTF-8; false (and the line of the byte) for a
// byte that is no character of it.
bool FromWindows1252(std::string_view text, std::string& utf8, std::size_t& badLine) {
  utf8.clear();
  utf8.reserve(text.size() + text.size() / 8);
  std::size_t line = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n' || (byte == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
    char32_t code = byte;
    if (byte >= 0x80 && byte < 0xA0) code = kWindows1252High[byte - 0x80];
    if (code == 0) {
      badLine = line;
      return false;
    }
    if (code < 0x80) {
      utf8 += static_cast<char>(code);
    } else if (code < 0x800) {
      utf8 += static_cast<char>(0xC0 | (code >> 6));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | (code >> 12));
      utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return true;
}

}  // namespace

CsvRow CsvTable::Row(std::size_t i) const {
  CsvRow row;
  RowInto(i, &row);
  return row;
}

void CsvTable::RowInto(std::size_t i, CsvRow* row) const {
  const std::uint32_t first = i == 0 ? 0 : rows_[i - 1].fieldsEnd;
  const std::uint32_t end = rows_[i].fieldsEnd;
  row->line = rows_[i].line;
  row->fields.resize(end - first);
  std::uint32_t at = first == 0 ? 0 : fieldEnds_[first - 1];
  for (std::uint32_t f = first; f < end; ++f) {
    row->fields[f - first].assign(text_, at, fieldEnds_[f] - at);
    at = fieldEnds_[f];
  }
}

void CsvTable::AddField(std::string_view text) {
  text_.append(text);
  fieldEnds_.push_back(static_cast<std::uint32_t>(text_.size()));
}

void CsvTable::EndRow(std::size_t line) {
  rows_.push_back({static_cast<std::uint32_t>(line), static_cast<std::uint32_t>(fieldEnds_.size())});
}

std::size_t CsvTable::FieldsOfRowInProgress() const {
  return fieldEnds_.size() - (rows_.empty() ? 0 : rows_.back().fieldsEnd);
}

namespace {

CsvReadResult Read(const std::string& path, char separator, std::size_t firstRows,
                   const CsvLimits& limits, bool asTable) {
  CsvReadResult result;
  std::string text;
  if (!ReadWhole(path, limits, text, result)) return result;

  // Text that is not UTF-8 throughout, with no byte order mark saying it
  // is, is taken as Windows-1252 (what most European bank exports write).
  if (std::string_view(text).substr(0, kByteOrderMark.size()) != kByteOrderMark && !IsUtf8(text)) {
    std::string utf8;
    std::size_t badLine = 0;
    if (text.find('\0') == std::string::npos && !FromWindows1252(text, utf8, badLine)) {
      result.problem = CsvProblem::NotUtf8;
      result.line = badLine;
      return result;
    }
    if (text.find('\0') == std::string::npos) {
      text = std::move(utf8);
      result.encoding = CsvEncoding::Windows1252;
    }
  }

  // A table keeps its offsets in 32 bits.
  if (asTable && text.size() > UINT32_MAX) {
    result.problem = CsvProblem::TooLarge;
    return result;
  }
  csv_parser parser{};
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
    result.problem = CsvProblem::ReadFailed;
    result.systemError = std::strerror(ENOMEM);
    return result;
  }
  csv_set_delim(&parser, static_cast<unsigned char>(separator));
  Collector c{limits, firstRows, result, asTable, {}};

  const std::string_view all(text);
  std::size_t pos =
      all.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
  while (pos < all.size() && !c.done) {
    std::size_t end = all.find_first_of("\r\n", pos);
    std::size_t next = end;
    if (end == std::string_view::npos) {
      end = next = all.size();
    } else {
      next = end + ((all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n') ? 2 : 1);
    }
    FeedLine(parser, c, all.substr(pos, next - pos), all.substr(pos, end - pos), separator);
    pos = next;
  }
  // The last row may have no line end; a quoted field still open is refused.
  if (!c.done && (csv_fini(&parser, OnField, OnRowEnd, &c) != 0 || csv_error(&parser) != 0))
    c.Fail(CsvProblem::BadQuote, c.rowLine);
  csv_free(&parser);
  return result;
}

}  // namespace

CsvReadResult ReadCsvFile(const std::string& path, char separator, std::size_t firstRows,
                          const CsvLimits& limits) {
  return Read(path, separator, firstRows, limits, false);
}

CsvReadResult ReadCsvTable(const std::string& path, char separator, const CsvLimits& limits) {
  return Read(path, separator, 0, limits, true);
}

}  // namespace platform

#pragma once
// A folder that receives new CSV files, written as RFC 4180 text: fields
// quoted where they hold the separator, a quote, a line end or blanks at
// either end (quotes doubled inside), CRLF after every row, the texts'
// UTF-8 as given.
//
// Nothing is ever overwritten, and no file is ever seen half written:
//  - the folder is made when it is missing; an existing one must be empty;
//  - each file is written under a temporary name made new in the folder
//    (never following a link), synced, and only then given its own name,
//    which must not exist yet (no rename ever replaces a file); several
//    may be written before the first of them is synced (WriteTexts);
//  - Sync() makes the folder's entries durable; Discard() takes back what
//    this object made (its files, and the folder when it made it).
// A crash therefore leaves every named file whole; at worst a temporary
// ".NAME.part" file is left over.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class CsvFolderProblem {
  None,
  NotEmpty,      // the folder holds files already
  NotAFolder,    // the path names something else
  CannotCreate,  // systemError says why
  BadName,       // a file name that is empty, "." or "..", or holds a '/'
  Exists,        // a file of that name is there already
  WriteFailed,   // systemError says why
};

struct CsvFolderResult {
  CsvFolderProblem problem = CsvFolderProblem::None;
  std::string systemError;
  bool ok() const { return problem == CsvFolderProblem::None; }
};

using CsvRows = std::vector<std::vector<std::string>>;

// A file to write and its text, rows already made text (AppendCsvLine).
struct CsvFileText {
  std::string name;
  std::string text;
};

class CsvFolder {
 public:
  CsvFolder() = default;
  ~CsvFolder();
  CsvFolder(const CsvFolder&) = delete;
  CsvFolder& operator=(const CsvFolder&) = delete;

  CsvFolderResult Open(const std::string& path);
  CsvFolderResult Write(const std::string& fileName, const CsvRows& rows);
  // The same, of rows already made text (AppendCsvLine): a large file is
  // then held once, as its bytes, not as a string a field.
  CsvFolderResult WriteText(const std::string& fileName, const std::string& text);
  // Each of the files as WriteText writes it, but a few dozen at a time:
  // all of them written under their temporary names first, then each one
  // synced and named, so that the disk takes their bytes together. The first
  // that fails ends it: what was named stays (Discard takes it back), the
  // temporary files are removed.
  CsvFolderResult WriteTexts(const std::vector<CsvFileText>& files);
  CsvFolderResult Sync();
  void Discard();

  const std::vector<std::string>& written() const { return written_; }

 private:
  std::string PathOf(const std::string& fileName) const;

  bool open_ = false;
  std::string path_;
  bool madeFolder_ = false;
  std::vector<std::string> written_;
};

// One row as RFC 4180 text, with its CRLF; the fields separated by commas,
// or by another separator (a field holding it is quoted).
std::string CsvLine(const std::vector<std::string>& fields, char separator = ',');
// Appends one row as CsvLine makes it.
void AppendCsvLine(std::string& text, std::initializer_list<std::string_view> fields,
                   char separator = ',');

}  // namespace platform

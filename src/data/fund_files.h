#pragma once
// The fund file set: names, record layouts and the recipes by which the
// program reads and writes its files, over the database library.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/file_trouble.h"
#include "platform/softc/softc.h"

inline constexpr const char* kMasterFile = "ACCOUNTS.DBF";
inline constexpr const char* kMasterIndex = "ACCOUNTS.NTX";

// Field numbers of the three layouts.
enum MasterField : int16_t { kMasterName = 0, kMasterNav = 1, kMasterShares = 2, kMasterTrend = 3 };
enum TransField : int16_t {
  kTransDate = 0,
  kTransDollars = 1,
  kTransNav = 2,
  kTransShares = 3,
  kTransAction = 4
};
enum NavField : int16_t { kNavDate = 0, kNavValue = 1 };

// Widths and decimals of the numeric fields, for checking a value first.
struct NumericField {
  int width;
  int decimals;
};
inline constexpr NumericField kNavField{7, 2};
inline constexpr NumericField kDollarsField{10, 2};
inline constexpr NumericField kSharesField{13, 3};

// Does the value, rounded to the field's decimals, fit the field's width?
bool FitsNumericField(double value, NumericField field);
// A number text read whole: blanks around it trimmed, an empty text is 0.
// False when the text is not a number: an optional sign, digits with an
// optional point and an optional exponent ("1e5"), and nothing else
// (no hexadecimal, "inf" or "nan"; "12abc" is no number). value is left
// as it was then.
bool ReadWholeNumber(std::string_view text, double& value);
// Is the NAV above 0 once rounded to the two decimals its field keeps
// (0.005 keeps 0.01 and is; 0.0049 would keep 0.00 and is not)?
bool IsPositiveNav(double nav);
// Is the text a date the library accepts (the empty date included)?
bool IsValidDateText(std::string_view text);

// Names derived from a fund's transaction file name or path.
std::string StemOf(std::string_view fileOrPath);   // without its last four characters
std::string FileNameOf(std::string_view path);     // after the last '/' or '\'
bool IsInCurrentDirectory(std::string_view path);  // the file lies in the current directory

// Removes a file of the current directory through the library (inside an
// operation, when it commits); a file that does not exist is simply not
// deleted. False when the file could not be removed.
bool DeleteDataFile(const std::string& name);

// Opens a table and checks its fields against the layout; on any trouble
// the handle is -1 and nothing stays open. The trouble names the file as
// the user knows it (without its folder).
FileTrouble OpenCheckedTable(int16_t& handle, const std::string& name, const SCDDFIELD* layout,
                             std::size_t fieldCount);
FileTrouble OpenCheckedIndex(int16_t& handle, const std::string& name);

// 1. The master pair.
bool MasterFileExists();
// Creates ACCOUNTS.DBF and ACCOUNTS.NTX empty (an ACCOUNTS.NTX left without
// its master file is replaced); does nothing when ACCOUNTS.DBF exists. The
// library's result of the first step that failed (errno then holds the
// system's reason), else SC_SUCCESS.
int16_t CreateMasterPair();
// Opens MasterDbf and MasterNtx; false when either fails or the table is
// not laid out as the master file (the other is closed again then, both
// handles are -1, and trouble, when given, says why).
bool OpenMasterPair(FileTrouble* trouble = nullptr);
// The same for the whole run: the index is also walked once (a fund's entry
// is small), so that damage anywhere in it is found before any change is
// keyed into it (trouble then names the index as damaged).
bool OpenMasterPairForRun(FileTrouble* trouble);
// Closes what is open of the pair; both handles are -1 afterwards.
void CloseMasterPair();
// Rebuilds ACCOUNTS.NTX from the active master records; false on failure.
// With MasterDbf open, MasterNtx is open on the new index afterwards;
// otherwise the master file is opened for the rebuild and closed again.
bool RebuildMasterIndex();

// 2. A fund's four files and its master record. The stem is "!" + the
// fund's name (StemOf its file name). False when a file could not be
// created; then none of the files it made is left behind.
bool CreateFundFiles(const std::string& stem);
// Appends the master record of a new fund and adds its key; 0 on success,
// else the first error (of the append or of its key).
int16_t AppendMasterRecord(const std::string& fileName);

// 3. Walk an index from the top; visit is called with each active record
// made current in table, in index order (records flagged deleted are passed
// over, whatever keys the index holds for them). False when the walk met
// damage: an index that is no sound tree, or an entry of a record the table
// does not have; the walk stops there.
bool WalkIndex(int16_t table, int16_t index, int32_t& recordNumber,
               const std::function<void(int32_t)>& visit);
// The same walk, giving each entry's key text (key length, zero-terminated).
bool WalkIndexKeys(int16_t table, int16_t index, int32_t& recordNumber,
                   const std::function<void(const char*)>& visit);
// The same again with the visit made part of the walk: a pass over a
// hundred thousand rows that does little with each (the registry report)
// pays for no call through a function object a row.
template <class Visit>
bool WalkIndexInline(int16_t table, int16_t index, int32_t& recordNumber, Visit&& visit);

// 4. Reach the entry of registry row n: the n-th entry of an active record
// in the transaction index (key into keyBuffer, at least 9 bytes; record
// number into FundRecNo); past the last row, the last row's.
void ReachTransactionEntry(int n, char* keyBuffer);

// 5. The master record of a fund by its file name, without regard to case.
// True when found: MasterRecNo is its number and the record is current.
// False: nothing is changed. The text is not changed either way.
bool FindMasterRecord(std::string_view fileName);

// 8. The NAV history pair of a stem; false when either open failed or the
// table is not laid out as a NAV history (both are closed again then, NavDbf
// and NavNtx are -1, and trouble, when given, says why).
bool OpenNavPair(const std::string& stem, FileTrouble* trouble = nullptr);
// The same, for a change: the history's index is also checked whole first,
// so that a damaged one is found before anything of the change is written.
bool OpenNavPairToChange(const std::string& stem, FileTrouble* trouble = nullptr);
// Closes what is open of the pair; both handles are -1 afterwards, so that
// a second close cannot reach a slot that another file took meanwhile.
void CloseNavPair();

// 9. Append (date, NAV) to the open NAV history pair; 0 on success, else the
// first error (of the append, the date key or the key's entry).
int16_t AppendNavHistory(const std::string& dateText, double nav);

// 10. The transaction pair of a path; as OpenNavPair.
bool OpenFundPair(const std::string& path, FileTrouble* trouble = nullptr);
// As CloseNavPair, for FundDbf and FundNtx.
void CloseFundPair();

// 11. Delete a fund by its file name; the master record is marked only when
// the index really holds the fund's key, exactly as given. Only files of the
// current directory are deleted: a name with a '/' or '\' deletes no file.
// False at the first step that failed (inside an operation the caller then
// rolls the whole deletion back).
bool DeleteFund(const std::string& fileName);

// Room for any key the library gives (an index's key length is at most 100).
inline constexpr std::size_t kIndexKeyRoom = 104;

template <class Visit>
bool WalkIndexInline(int16_t table, int16_t index, int32_t& recordNumber, Visit&& visit) {
  char key[kIndexKeyRoom] = {};
  recordNumber = 0;
  const int16_t top = SCDCKTOP(index, key, &recordNumber);
  if (top < 0) return false;
  if (recordNumber == 0) return true;
  int16_t step = SC_SUCCESS;
  do {
    // An entry of a record flagged deleted (another tool's reindex keys
    // every record) is passed over; one of a record the table does not
    // have is damage.
    const int16_t read = SCDDRGET(table, recordNumber);
    if (read < 0) return false;
    if (read == SC_SUCCESS) visit(static_cast<const char*>(key));
    step = SCDCKNEXT(index, key, &recordNumber);
  } while (step == SC_SUCCESS);
  return step >= 0;
}

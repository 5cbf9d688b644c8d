#pragma once
// The fund file set: names, record layouts and the recipes by which the
// program reads and writes its files, over the database library.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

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

// Removes a file of the current directory (OpenFile with OF_DELETE); a file
// that does not exist is simply not deleted.
void DeleteDataFile(const std::string& name);

// 1. The master pair.
bool MasterFileExists();
// Creates ACCOUNTS.DBF and ACCOUNTS.NTX empty; does nothing when
// ACCOUNTS.DBF exists. The library's result of the first creation that
// failed (errno then holds the system's reason), else SC_SUCCESS.
int16_t CreateMasterPair();
// Opens MasterDbf and MasterNtx; false when either fails (the other is
// closed again then, and both handles are -1).
bool OpenMasterPair();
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
// Appends the master record of a new fund and adds its key; the SCDDRPUT
// result (0 on success).
int16_t AppendMasterRecord(const std::string& fileName);

// 3. Walk an index from the top; visit is called with each record number
// made current in table.
void WalkIndex(int16_t table, int16_t index, int32_t& recordNumber,
               const std::function<void(int32_t)>& visit);

// 4. Reach index entry n of the transaction index (key into keyBuffer, at
// least 9 bytes; record number into FundRecNo).
void ReachTransactionEntry(int n, char* keyBuffer);

// 5. The master record of a fund by its file name, without regard to case.
// True when found: MasterRecNo is its number and the record is current.
// False: nothing is changed. The text is not changed either way.
bool FindMasterRecord(std::string_view fileName);

// 8. The NAV history pair of a stem; false when either open failed (both
// are closed again then, and NavDbf and NavNtx are -1).
bool OpenNavPair(const std::string& stem);
// Closes what is open of the pair; both handles are -1 afterwards, so that
// a second close cannot reach a slot that another file took meanwhile.
void CloseNavPair();

// 9. Append (date, NAV) to the open NAV history pair; the SCDDRPUT result.
int16_t AppendNavHistory(const std::string& dateText, double nav);

// 10. The transaction pair of a path; false when either open failed (both
// are closed again then, and FundDbf and FundNtx are -1).
bool OpenFundPair(const std::string& path);
// As CloseNavPair, for FundDbf and FundNtx.
void CloseFundPair();

// 11. Delete a fund by its file name; the master record is marked only when
// the index really holds the fund's key, exactly as given. Only files of the
// current directory are deleted: a name with a '/' or '\' deletes no file.
void DeleteFund(const std::string& fileName);

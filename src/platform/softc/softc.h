#pragma once
// The database library: dBASE III tables and Clipper NTX indexes on real
// files, through the operations the program uses. Every operation returns a
// 16-bit result: 0 for success, a positive warning, or a negative error when
// nothing was done.

#include <cstdint>

// Results, with the library's own wording (SCDErrorText gives it).
enum : int16_t {
  SC_SUCCESS = 0,
  SC_DELETED = 1,       // record read is marked deleted
  SC_EMPTY = 2,         // file is empty
  SC_END = 3,           // no more keys
  SC_NOFIND = 4,        // could not find key in index file
  SC_TRUNC = 5,         // data field truncated
  SC_RNDOFF = 6,        // numeric field rounded
  SC_EXISTS = 11,       // object already exists
  SC_NOFILE = 12,       // no such file: nothing removed
  SC_UNAPPLIED = 13,    // committed in the journal; a file takes it at the next start
  SC_BADSEEK = -4,      // file pointer reposition failed
  SC_NOHNDL = -8,       // no handles available
  SC_BADHNDL = -13,     // invalid handle number
  SC_BADDATE = -15,     // invalid date
  SC_BADFLDNAME = -28,  // field name invalid
  SC_BADDATA = -33,     // bad data
  SC_BADFILE = -41,     // file is not a valid table or index
  SC_BADREC = -42,      // record buffer holds a refused field; not written
  SC_BADOPEN = -46,     // could not open the file (errno holds the system's reason)
  SC_WRITEFAIL = -47,   // the operating system refused a write
  SC_JOURNAL = -48,     // no journal open, or it cannot be written or carried out
  SC_BADSTATE = -49,    // no operation in progress, or one is already
  SC_BADJOURNAL = -50,  // the journal is damaged: an acknowledged operation is unreadable
};

// SCDDRPUT modes.
enum : int16_t { SC_ADD = 0, SC_UPDATE = 256 };

// SCDDOPENX modes: 0 for use; SC_INSPECT opens a table whose record count
// disagrees with its file, counting the whole records present, and takes no
// change (Check Books reads damaged books so).
enum : int16_t { SC_USE = 0, SC_INSPECT = 1 };

// One entry of the field table given to SCDDCREATE.
struct SCDDFIELD {
  char name[11];  // at most ten characters, zero-terminated
  int16_t type;   // 'C', 'N' or 'D' (either case)
  int16_t length;
  int16_t decimals;
};

int16_t SCDINIT(int16_t handleCount, int16_t options);
int16_t SCDTERM();

int16_t SCDDCREATE(const char* fileName, int16_t fieldCount, const SCDDFIELD* fields,
                   int16_t tableType);
int16_t SCDDOPENX(int16_t* handle, const char* fileName, int16_t mode);
int16_t SCDDCLOSE(int16_t handle);
int16_t SCDDRGET(int16_t handle, int32_t recordNumber);
int16_t SCDDRPUT(int16_t handle, int32_t* recordNumber, int16_t mode);
int16_t SCDDRDEL(int16_t handle, int32_t recordNumber);
// Character and date fields: dest is a char buffer (length + 1, or 9 for a
// date). Numeric fields: dest is a double.
int16_t SCDDFGET(int16_t handle, int16_t field, void* dest);
int16_t SCDDFGETS(int16_t handle, int16_t field, char* dest);
int16_t SCDDFNGETS(int16_t handle, const char* fieldName, char* dest);
// Character and date fields: source is a zero-terminated text. Numeric
// fields: source is a double.
int16_t SCDDFPUT(int16_t handle, int16_t field, const void* source);

int16_t SCDCCREATE(const char* fileName, int16_t keyType, const char* keyExpression,
                   int16_t keyLength, int16_t decimals);
int16_t SCDCOPENX(int16_t* handle, const char* fileName, int16_t mode);
int16_t SCDCCLOSE(int16_t handle);
int16_t SCDCKDATE(char* dest, const char* dateText, int16_t style);
int16_t SCDCKADD(int16_t handle, const char* key, int32_t recordNumber);
int16_t SCDCKDEL(int16_t handle, const char* key, int32_t recordNumber);
int16_t SCDCKFIND(int16_t handle, char* key, int32_t* recordNumber, int16_t mode);
int16_t SCDCKTOP(int16_t handle, char* key, int32_t* recordNumber);
int16_t SCDCKNEXT(int16_t handle, char* key, int32_t* recordNumber);

// The descriptor of field number `field` (from 0) of an open table: its name
// in upper case, its type letter, length and decimals. SC_BADFLDNAME past
// the last field. (Beyond the operations above: lets a program check a
// table's layout before it reads a field into a buffer.)
int16_t SCDDFINFO(int16_t handle, int16_t field, SCDDFIELD* info);

// The value of a numeric field's characters as stored (the `width`
// characters SCDDFGETS gives), read as SCDDFGET reads the field: SC_SUCCESS,
// or SC_BADDATA with the value 0 when they are no number. (Beyond the
// operations above: lets a program keep a field's text and read its value
// only when it needs it.)
int16_t SCDDFNUMBER(const char* stored, int16_t width, double* value);

// Checks every page of an open index: SC_SUCCESS for a sound tree,
// SC_BADFILE for a damaged one, which then takes no change while it is open.
// An index checks itself so before its first change in an open; a program
// calls this to know before it changes other files in the same step. A tree
// found sound already (by a check or a walk from the top to the end) while
// the library held the file without a break is not read again.
int16_t SCDCCHECK(int16_t handle);

// Inspection and repair of the files (Check Books). Each works on a file
// that no open of the library holds.

// What the header of a table says against what its file holds.
struct SCDDINSPECTION {
  int32_t counted;  // the record count of the header
  int32_t present;  // the whole records in the file
  int16_t endMark;  // 1 when the end-of-file byte follows the last record
};
// SC_SUCCESS with the inspection; SC_BADFILE when the file is no table the
// library can read (its header or field descriptors), SC_BADOPEN when it
// cannot be opened.
int16_t SCDDINSPECT(const char* fileName, SCDDINSPECTION* inspection);
// Sets the record count to the whole records present and puts the
// end-of-file byte after the last of them.
int16_t SCDDRECOUNT(const char* fileName);

struct SCDCINSPECTION {
  int16_t tree;          // SC_SUCCESS: a sound tree; SC_BADFILE: not
  char expression[257];  // as recorded
  int16_t keyLength;
  int32_t treePages;    // pages of the tree (a sound one)
  int16_t freeList;     // SC_SUCCESS, or SC_BADFILE: it leads to a page it may not
  int32_t freePages;    // on the free list, as far as it is sound
  int32_t unusedPages;  // pages neither in the tree nor on the list
};
// SC_SUCCESS with the inspection (its tree field says whether the tree is
// sound); SC_BADFILE when the file has no index header the library can read.
int16_t SCDCINSPECT(const char* fileName, SCDCINSPECTION* inspection);
// Loads entries into a new, empty open index in one go, as compact pages
// (equal keys keep the order given): keys holds `count` keys of the key
// length each, one after the other, records their record numbers.
int16_t SCDCKLOAD(int16_t handle, int32_t count, const char* keys, const int32_t* records);

// Operations (journal.h): every change between SCDJBEGIN and SCDJCOMMIT
// reaches the files all together or not at all, and is on stable storage
// when SCDJCOMMIT returns. Inside an operation only files of the journal's
// folder can be written, made or removed. Outside an operation every call works as above.
// SCDJOPEN opens (or makes) the journal and first completes in the files
// every operation it holds; SCDTERM closes it.
int16_t SCDJOPEN(const char* journalFile);
int16_t SCDJCLOSE();
// What a journal file holds, whether it is open or not.
struct SCDJINSPECTION {
  int32_t records;   // whole records from its start, in sequence: they can be carried out
  int32_t later;     // whole records after the damage, which cannot be trusted
  int64_t size;      // the bytes of the file
  int64_t damageAt;  // where the damage begins; -1 when there is none
  int16_t damaged;   // 1 when SCDJOPEN refuses it (SC_BADJOURNAL)
  int16_t open;      // 1 when it is the library's open journal
};
// SC_SUCCESS with the inspection; SC_BADOPEN when the file cannot be read.
int16_t SCDJINSPECT(const char* journalFile, SCDJINSPECTION* inspection);
// Opens a damaged journal as SCDJOPEN does, but first carries out into the
// files the records it can still trust, those before the damage, and then
// empties it: the rest is dropped (keep a copy of the file first). The
// number carried out into *carriedOut.
int16_t SCDJSALVAGE(const char* journalFile, int32_t* carriedOut);
int16_t SCDJBEGIN();
// SC_SUCCESS, SC_UNAPPLIED, or an error: then nothing of it was stored.
// An operation in which a write failed is never committed.
int16_t SCDJCOMMIT();
// Drops every change of the operation; each open table and index reads its
// state from its file again.
int16_t SCDJABORT();
// The file named in the last failure (as its caller named it) into dest,
// cut to room - 1 characters; SC_EMPTY when none is known.
int16_t SCDJFAULT(char* dest, int16_t room);
// Removes a file (inside an operation, when it commits); SC_NOFILE when
// there is none. A file open in the library is not removed (SC_BADOPEN).
int16_t SCDFDELETE(const char* fileName);

// The library's wording of a result, for messages and logs of tools.
const char* SCDErrorText(int16_t result);

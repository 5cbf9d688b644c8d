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
};

// SCDDRPUT modes.
enum : int16_t { SC_ADD = 0, SC_UPDATE = 256 };

// One entry of the field table given to SCDDCREATE.
struct SCDDFIELD {
  char name[11];     // at most ten characters, zero-terminated
  int16_t type;      // 'C', 'N' or 'D' (either case)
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

// The library's wording of a result, for messages and logs of tools.
const char* SCDErrorText(int16_t result);

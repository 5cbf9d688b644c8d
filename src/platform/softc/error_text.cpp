/*
 * Turns a result code into fixed English text by a single switch, with no state and no lookup
 * elsewhere. The texts fall into two groups by prefix: WARNING for outcomes a caller may carry on
 * from, ERROR for calls that failed.
 */
#include "platform/softc/softc.h"

// Returns string literals, which live as long as the program: the caller neither frees nor changes
// them.
const char* SCDErrorText(int16_t result) {
  switch (result) {
    case SC_SUCCESS:
      return "No error or warnings";
    case SC_DELETED:
      return "WARNING - record read is marked deleted";
    case SC_EMPTY:
      return "WARNING - file is empty";
    case SC_END:
      return "WARNING - no more keys";
    case SC_NOFIND:
      return "WARNING - could not find key in index file";
    case SC_TRUNC:
      return "WARNING - data field truncated";
    case SC_RNDOFF:
      return "WARNING - numeric field rounded";
    case SC_EXISTS:
      return "WARNING - object already exists";
    case SC_NOFILE:
      return "WARNING - no such file";
    // Commit returns this once the journal record is written but a file could not be changed: the
    // operation has happened and must not be repeated.
    case SC_UNAPPLIED:
      return "WARNING - committed; a file is brought up to date at the next start";
    case SC_BADSEEK:
      return "ERROR - file pointer reposition failed";
    case SC_NOHNDL:
      return "ERROR - no handles available";
    case SC_BADHNDL:
      return "ERROR - invalid handle number";
    case SC_BADDATE:
      return "ERROR - invalid date";
    case SC_BADFLDNAME:
      return "ERROR - field name invalid";
    case SC_BADDATA:
      return "ERROR - bad data";
    case SC_BADFILE:
      return "ERROR - file is not a valid table or index";
    case SC_BADREC:
      return "ERROR - record buffer holds a refused field; not written";
    case SC_BADOPEN:
      return "ERROR - could not open the file";
    case SC_WRITEFAIL:
      return "ERROR - the operating system refused a write";
    case SC_JOURNAL:
      return "ERROR - the journal cannot be opened, written or carried out";
    case SC_BADSTATE:
      return "ERROR - no operation in progress, or one is already";
    case SC_BADJOURNAL:
      return "ERROR - the journal is damaged";
    // A code without a case still gets a text, so the result is never null.
    default:
      return "ERROR - unknown result";
  }
}

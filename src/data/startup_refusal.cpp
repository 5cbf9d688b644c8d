#include "data/startup_refusal.h"

#include <cerrno>
#include <cstring>

#include "platform/softc/softc.h"

std::string RefusalCause(int16_t result, int systemError) {
  if (result == SC_BADFILE) return "It is damaged: it is not a valid table or index.";
  switch (systemError) {
    case EWOULDBLOCK:
      return "It is in use by another copy of TALLIVEX.";
    case EACCES:
    case EPERM:
      return "Permission denied: you may not write to it or to the folder it is in.";
    case 0:
      return std::string("The database library says: ") + SCDErrorText(result) + ".";
    default:
      return std::string("The system says: ") + std::strerror(systemError) + ".";
  }
}

std::string MasterRefusalText(const std::string& file, bool creating, int16_t result,
                              int systemError) {
  return std::string(creating ? "Unable to create" : "Unable to open") +
         " the TALLIVEX master file " + file + ".\n" + RefusalCause(result, systemError);
}

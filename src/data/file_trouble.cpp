#include "data/file_trouble.h"

#include <utility>

#include "platform/bwcc/bwcc.h"
#include "platform/softc/softc.h"

FileTrouble DamagedFile(std::string file) {
  return FileTrouble{FileTrouble::kDamaged, std::move(file), {}, SC_BADFILE, 0};
}

std::string FileTroubleText(const FileTrouble& trouble) {
  if (trouble.kind == FileTrouble::kOtherLayout) {
    return "The file " + trouble.file + " is not laid out as TALLIVEX keeps it: " + trouble.detail +
           ".\nTALLIVEX neither reads nor changes it.";
  }
  return "The file " + trouble.file +
         " is damaged, and TALLIVEX changes nothing in it.\nCheck Books (in the File menu, or "
         "tlvx --check) finds and repairs the damage.";
}

std::string StartupDamageQuestion(const FileTrouble& trouble) {
  return "The file " + trouble.file +
         " is damaged, and TALLIVEX changes nothing in it.\nCheck Books finds and repairs the "
         "damage. Check the books now?";
}

const char* FileTroubleCaption(const FileTrouble& trouble) {
  return trouble.kind == FileTrouble::kOtherLayout ? "ERROR:  INVALID FILE"
                                                   : "ERROR:  DAMAGED FILE";
}

void ShowFileTrouble(HWND owner, const FileTrouble& trouble) {
  const std::string text = FileTroubleText(trouble);
  MessageBeep(0);
  BWCCMessageBox(owner, text.c_str(), FileTroubleCaption(trouble), MB_ICONHAND);
}

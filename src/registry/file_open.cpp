#include "registry/file_open.h"

#include "data/fund_choice.h"
#include "registry/trans_list_dialog.h"

void OpenFundRegistry(TWindowsObject* mainWindow) {
  if (!ChooseFundFile(mainWindow)) return;
  GetApplicationObject()->ExecDialog(new TTransListDialog(mainWindow, "TRANSLIST"));
}

#pragma once
// The Check Books dialog (template CHECKBOOKS): checks the books when it
// opens and lists what it finds; Repair, after a confirmation, makes the
// backup copies and repairs what can be repaired, then checks again. The
// master pair must be closed while it runs (check_books_command.h).

#include "books/book_findings.h"
#include "platform/owl/owl.h"

class TCheckBooksDialog : public TDialog {
 public:
  TCheckBooksDialog(TWindowsObject* parent, LPCSTR resourceName);
  void SetupWindow() override;
  void Cancel(RTMessage msg) override;

 private:
  void Repair(RTMessage msg);
  // Checks the books under the hourglass and shows the findings after the
  // lines given first.
  void CheckAndShow(const std::vector<std::string>& firstLines);

  BookCheck check_;
};

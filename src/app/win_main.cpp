// The entry routine: prepares the custom controls, the database library and
// the master pair, runs the application, and takes everything down again.

#include <cerrno>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/portfolio_app.h"
#include "app/program_globals_reset.h"
#include "app/run_resources.h"
#include "books/books_journal.h"
#include "books/check_books_command.h"
#include "books/user_operation.h"
#include "data/fund_files.h"
#include "data/globals.h"
#include "data/startup_refusal.h"
#include "exchange/exchange_commands.h"
#include "gains/gains_command.h"
#include "history/auto_backup.h"
#include "history/backup_restore.h"
#include "platform/softc/softc.h"
#include "platform/win/winmain.h"

namespace {

constexpr int kMasterUnavailableStatus = 1;

bool FileExists(LPCSTR name) {
  OFSTRUCT info{};
  return OpenFile(name, &info, OF_EXIST) != -1;
}

// What kept the master pair from being made or opened: the file, and the
// library's result with the system's reason right after it.
struct MasterFailure {
  std::string file;
  bool creating = false;
  int16_t result = SC_SUCCESS;
  int systemError = 0;
};

// Runs a library call; a failure is noted with the errno it left.
template <typename Call>
bool Noted(MasterFailure& failure, const char* file, bool creating, Call call) {
  errno = 0;
  const int16_t result = call();
  if (result >= 0) return true;
  failure = MasterFailure{file, creating, result, errno};
  return false;
}

// Opens the master pair for the whole run. On failure, notes the file and
// why (a damaged file or one of another layout in `trouble`), and leaves
// nothing open.
bool OpenMasterFiles(MasterFailure& failure, FileTrouble& trouble) {
  if (OpenMasterPairForRun(&trouble)) return true;
  failure = MasterFailure{trouble.file, false, trouble.result, trouble.systemError};
  return false;
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR commandLine, int cmdShow) {
  ResetProgramGlobals();
  // The application object is made once the books are ready and destroyed
  // just before WinMain returns, after the run's resources are given back.
  std::optional<TPortfolioApp> app;
  RunResources run;

  // A command of the command line works on books that are there: it makes
  // none (not even a journal) where there are none.
  const ProgramCommand command = ReadCommandLine(commandLine);
  if (command.kind != ProgramCommand::MainWindow && !FileExists(kMasterFile)) {
    run.TellUser(std::string("There are no books in this folder: ") + kMasterFile + " is missing.",
                 "System Error", MB_ICONHAND);
    return kMasterUnavailableStatus;
  }

  // Before anything reads the books, every operation the journal holds is
  // completed in them; books that cannot be brought up to date are not run.
  // A damaged journal is for Check Books: the command line's check names
  // it, and the start offers the check (whose Repair sets it aside) before
  // the main window runs.
  bool journalDamaged = false;
  if (const std::string refusal = OpenBooksJournal(); !refusal.empty()) {
    journalDamaged = BooksJournalDamage().has_value();
    bool checkNow = journalDamaged && command.kind == ProgramCommand::Check;
    if (journalDamaged && command.kind == ProgramCommand::MainWindow) {
      checkNow = run.TellUser(DamagedJournalQuestion(refusal), "System Error",
                              MB_YESNO | MB_ICONHAND) == IDYES;
    } else if (!checkNow) {
      run.TellUser(refusal, "System Error", MB_ICONHAND);
    }
    if (!checkNow) return kMasterUnavailableStatus;
  }

  // Check Books from the command line works on the books as they are: it
  // neither makes nor opens the master pair first.
  if (command.kind == ProgramCommand::Check) return CheckBooksFromCommandLine(command.repair);
  // A backup takes the books as they are, before anything makes or rebuilds.
  if (command.kind == ProgramCommand::Backup) return history::BackUpFromCommandLine();
  // A restore gives the books a backup's files whole, whatever they hold now.
  if (command.kind == ProgramCommand::Restore)
    return history::RestoreFromCommandLine(command.folder);

  // A missing master file means a first start: both files are made. A
  // missing index beside an existing master file is rebuilt from it, so
  // that no fund of the books is lost from the lists. Each is one operation:
  // a failed one leaves nothing behind, and the next start tries again.
  // Without the master pair every command would work on dead handles: the
  // program says so and stops before its window is shown, naming the file
  // at fault and the cause the system gave; an index whose rebuild failed
  // is not trusted.
  MasterFailure failure;
  FileTrouble trouble;
  bool indexRebuilt = false;
  bool rebuildFailed = false;
  bool masterUsable = true;
  // Over a damaged journal nothing is made or opened: Check Books comes
  // first, and opens the master pair once the books are repaired.
  bool checkFirst = journalDamaged;
  if (!journalDamaged && !FileExists(kMasterFile)) {
    UserOperation op;
    op.KeepOutOfHistory();
    masterUsable = Noted(failure, kMasterFile, true, [] { return CreateMasterPair(); });
    // The step that failed names its file (the index when the table was made).
    if (!op.Check(masterUsable, kMasterFile)) {
      failure.file = op.FailedFile();
    } else if (!op.Commit()) {
      masterUsable = false;
      failure = MasterFailure{kMasterFile, true, SC_WRITEFAIL, errno};
    }
  } else if (!journalDamaged && !FileExists(kMasterIndex)) {
    UserOperation op;
    op.KeepOutOfHistory();
    errno = 0;
    indexRebuilt = RebuildMasterIndex();
    const int systemError = errno;
    indexRebuilt = op.Check(indexRebuilt, kMasterIndex) && op.Commit();
    rebuildFailed = !indexRebuilt;
    if (rebuildFailed) failure = MasterFailure{kMasterIndex, true, SC_WRITEFAIL, systemError};
  }
  if (masterUsable && !journalDamaged) masterUsable = OpenMasterFiles(failure, trouble);
  if (masterUsable && rebuildFailed) {
    CloseMasterPair();
    masterUsable = false;
  }
  // Damaged books: Check Books is offered before the main window runs (it
  // opens the master pair again when it is done).
  if (!masterUsable && trouble.kind == FileTrouble::kDamaged) {
    checkFirst = run.TellUser(StartupDamageQuestion(trouble), FileTroubleCaption(trouble),
                              MB_YESNO | MB_ICONHAND) == IDYES;
    if (!checkFirst) return kMasterUnavailableStatus;
    masterUsable = true;
  }
  if (!masterUsable) {
    if (trouble.kind == FileTrouble::kOtherLayout) {
      run.TellUser(FileTroubleText(trouble), FileTroubleCaption(trouble), MB_ICONHAND);
    } else {
      run.TellUser(
          MasterRefusalText(failure.file, failure.creating, failure.result, failure.systemError),
          "System Error", MB_ICONHAND);
    }
    return kMasterUnavailableStatus;
  }
  run.CloseMasterPairAtEnd();
  if (indexRebuilt) {
    run.TellUser(std::string("The index ") + kMasterIndex +
                     " was missing and has been rebuilt from " + kMasterFile + ".",
                 "Please Note", MB_ICONASTERISK);
  }

  // A command of the command line runs without the main window.
  if (command.kind == ProgramCommand::Export)
    return ExportFromCommandLine(
        command.folder, command.semicolons ? ExportForm::SemicolonComma : ExportForm::CommaPoint);
  if (command.kind == ProgramCommand::Gains)
    return GainsFromCommandLine(command.year, command.method);

  app.emplace("TALLIVEX for Windows", instance, prevInstance, commandLine, cmdShow);
  if (checkFirst) app->CheckBooksFirst();
  app->Run();
  return app->Status;
}

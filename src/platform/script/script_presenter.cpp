#include "platform/script/script_presenter.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/script/transcript_text.h"
#include "platform/win/message_box_style.h"
#include "platform/win/model.h"
#include "platform/win/quoted_text.h"

namespace platform::script {
namespace {

std::string WaitName(const Window* dialog) {
  if (dialog == nullptr) return "the main window";
  return "dialog " + dialog->templateName;
}

const char* KindName(const Window& w) {
  switch (w.control) {
    case ControlKind::Edit:
      return "EDIT";
    case ControlKind::Static:
      return "STATIC";
    case ControlKind::Button:
      return "BUTTON";
    case ControlKind::ListBox:
      return "LISTBOX";
    case ControlKind::ComboBox:
      return "COMBOBOX";
    case ControlKind::Shade:
      return "SHADE";
    case ControlKind::Chart:
      return "CHART";
    default:
      return "CONTROL";
  }
}

bool HasRows(const Window& w) {
  return w.control == ControlKind::ListBox || w.control == ControlKind::ComboBox;
}

// A chart's date YYYYMMDD as YYYY-MM-DD.
std::string DateText(LONG date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04ld-%02ld-%02ld", static_cast<long>(date / 10000),
                static_cast<long>(date / 100 % 100), static_cast<long>(date % 100));
  return text;
}

const char* AxisName(int axis) {
  switch (axis) {
    case CHA_RIGHT:
      return "right";
    case CHA_PANEL:
      return "panel";
    default:
      return "left";
  }
}

// As many digits as a value of a chart needs, and no more: 12.5, 1200, 37.34.
std::string ValueText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

}  // namespace

ScriptPresenter::ScriptPresenter(std::istream& script, std::ostream& transcript)
    : script_(script), out_(transcript) {}

int ScriptPresenter::RunStatus(int programStatus) const {
  if (misfit_) return 2;
  if (expectFailed_ && programStatus == 0) return 1;
  return programStatus;
}

void ScriptPresenter::Write(const std::string& line) {
  out_ << line << '\n' << std::flush;
}

void ScriptPresenter::Fail(const std::string& why) {
  Write("error: " + why);
  std::cerr << "tlvx --replay: " << why << '\n';
  misfit_ = true;
  unwinding_ = true;
}

void ScriptPresenter::Misfit(const ScriptLine&, const std::string& why) {
  Fail("line " + std::to_string(lineNumber_) + " (" + lineText_ + "): " + why);
}

void ScriptPresenter::ExpectFailed(const std::string& what) {
  Write("expect failed: line " + std::to_string(lineNumber_) + ": " + what);
  expectFailed_ = true;
}

std::optional<ScriptLine> ScriptPresenter::NextAction(const MessageBoxRequest* box) {
  while (!unwinding_) {
    std::string text;
    if (!std::getline(script_, text)) {
      unwinding_ = true;
      break;
    }
    ++lineNumber_;
    ParsedLine parsed = ParseScriptLine(text);
    if (parsed.blank) continue;
    lineText_ = text;
    if (!lineText_.empty() && lineText_.back() == '\r') lineText_.pop_back();
    if (!parsed.line) {
      Fail("line " + std::to_string(lineNumber_) + " (" + lineText_ + "): " + parsed.error);
      break;
    }
    if (parsed.line->IsExpect()) {
      Check(*parsed.line, box);
      continue;
    }
    if (parsed.line->kind == LineKind::Dump) {
      Dump(box);
      continue;
    }
    return parsed.line;
  }
  return std::nullopt;
}

void ScriptPresenter::RefuseLinesAfterTheEnd() {
  if (unwinding_) return;
  for (std::string text; std::getline(script_, text);) {
    ++lineNumber_;
    if (ParseScriptLine(text).blank) continue;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    Fail("line " + std::to_string(lineNumber_) + " (" + text +
         "): the program has ended; nothing waits for this line");
    return;
  }
  unwinding_ = true;
}

void ScriptPresenter::RunMainLoop(Window& mainWindow) {
  while (IsLive(&mainWindow) && !QuitPosted()) {
    std::optional<ScriptLine> line = NextAction(nullptr);
    if (!line) {
      user::Close(mainWindow);
      if (!QuitPosted()) PostQuitMessage(0);
      return;
    }
    ActionResult r;
    switch (line->kind) {
      case LineKind::Menu:
        r = user::ChooseMenu(mainWindow, line->id);
        break;
      case LineKind::Paint:
        r = user::Paint(mainWindow, line->number, line->number2);
        break;
      case LineKind::Close:
        r = user::Close(mainWindow);
        break;
      case LineKind::Answer:
        r = ActionResult::Fail("no message box is up; the main window is waiting");
        break;
      case LineKind::File:
      case LineKind::FileCancel:
        r = ActionResult::Fail("no file dialog is up; the main window is waiting");
        break;
      default:
        r = ActionResult::Fail("no dialog is open; the main window is waiting");
    }
    if (!r.ok) Misfit(*line, r.error);
  }
}

bool ScriptPresenter::DoDialogAction(Window& dialog, const ScriptLine& line) {
  ActionResult r;
  switch (line.kind) {
    case LineKind::Click:
      r = user::Click(dialog, line.id);
      break;
    case LineKind::DoubleClick:
      r = user::DoubleClick(dialog, line.id);
      break;
    case LineKind::Select:
      r = user::SelectRow(dialog, line.id, line.number);
      break;
    case LineKind::Type:
      r = user::Type(dialog, line.id, line.text);
      break;
    case LineKind::Set:
      r = user::Replace(dialog, line.id, line.text);
      break;
    case LineKind::KeyEscape:
      r = user::PressEscape(dialog);
      break;
    case LineKind::KeyEnter:
      r = user::PressEnter(dialog);
      break;
    case LineKind::Close:
      r = user::Close(dialog);
      break;
    case LineKind::Paint:
      if (Window* main = MainWindow()) {
        r = user::Paint(*main, line.number, line.number2);
      } else {
        r = ActionResult::Fail("the main window is not open");
      }
      break;
    case LineKind::Menu:
      r = ActionResult::Fail("the menu cannot be used while " + WaitName(&dialog) + " is open");
      break;
    case LineKind::Answer:
      r = ActionResult::Fail("no message box is up; " + WaitName(&dialog) + " is waiting");
      break;
    default:
      r = ActionResult::Fail("no file dialog is up; " + WaitName(&dialog) + " is waiting");
  }
  if (!r.ok) Misfit(line, r.error);
  return r.ok;
}

void ScriptPresenter::RunModal(Window& dialog) {
  while (IsLive(&dialog) && !dialog.ended) {
    std::optional<ScriptLine> line = NextAction(nullptr);
    if (!line) {
      // Closed as with the system menu; a dialog that will not close is
      // ended all the same, so the run always comes to its end.
      user::Close(dialog);
      if (IsLive(&dialog) && !dialog.ended) EndDialog(&dialog, IDCANCEL);
      return;
    }
    DoDialogAction(dialog, *line);
  }
}

int ScriptPresenter::ShowMessageBox(const MessageBoxRequest& request) {
  int answer = WithdrawnAnswer(request.style);
  if (std::optional<ScriptLine> line = NextAction(&request)) {
    if (line->kind == LineKind::Answer) {
      if (int offered = OfferedAnswer(request.style, line->text); offered != 0) {
        answer = offered;
      } else {
        Misfit(*line, "the message box has no \"" + line->text + "\" button (" +
                          StyleText(request.style) + ")");
      }
    } else if (line->kind == LineKind::KeyEnter) {
      answer = DefaultAnswer(request.style);
    } else {
      Misfit(*line,
             "a message box is up: " + Quoted(request.text) + "; only answer and key enter fit");
    }
  }
  Write("message " + Quoted(request.text) + " " + Quoted(request.caption) + " " +
        StyleText(request.style) + " -> " + AnswerText(answer));
  return answer;
}

std::optional<std::string> ScriptPresenter::ChooseFile(HWND owner, const std::string& pattern) {
  FileDialogRequest request;
  request.owner = owner;
  request.pattern = pattern;
  return AskForFile(request);
}

// Answered by `file "PATH"` (relative to the current directory) or `file
// cancel`, a file to write as a file to read, as the folder chooser is. The transcript names the
// pattern, the title when it is not the plain "File Open", and for a file
// to write the path proposed:
//   filedialog "!*.dbf" -> "/books/!abc.dbf"
//   filedialog "*.csv" "Import from CSV File" -> cancel
//   savedialog "*.pdf" "Save the Report as PDF" "/books/Fund Overviews 2026-12-22.pdf" -> ...
std::optional<std::string> ScriptPresenter::AskForFile(const FileDialogRequest& request) {
  const std::optional<std::string> chosen = ChosenPath("the file dialog");
  std::string shown = (request.save ? "savedialog " : "filedialog ") + Quoted(request.pattern);
  if (request.save || request.title != FileDialogRequest{}.title)
    shown += " " + Quoted(request.title);
  if (request.save) shown += " " + Quoted(request.proposed);
  Write(shown + " -> " + (chosen ? Quoted(*chosen) : "cancel"));
  return chosen;
}

std::optional<std::string> ScriptPresenter::ChosenPath(const char* what) {
  std::optional<std::string> chosen;
  if (std::optional<ScriptLine> line = NextAction(nullptr)) {
    if (line->kind == LineKind::File) {
      std::error_code ec;
      std::filesystem::path path = std::filesystem::absolute(line->text, ec);
      if (ec) {
        Misfit(*line, "the path cannot be made absolute: " + ec.message());
      } else {
        chosen = path.lexically_normal().string();
      }
    } else if (line->kind != LineKind::FileCancel) {
      Misfit(*line, std::string(what) + " is up; only file fits");
    }
  }
  return chosen;
}

std::optional<std::string> ScriptPresenter::ChooseFolder(HWND, const std::string& start) {
  std::optional<std::string> chosen = ChosenPath("the folder chooser");
  Write("folderdialog " + Quoted(start) + " -> " + (chosen ? Quoted(*chosen) : "cancel"));
  return chosen;
}

void ScriptPresenter::Beep(UINT) {
  Write("beep");
}

void ScriptPresenter::CursorChanged(bool hourglass) {
  Write(hourglass ? "cursor wait" : "cursor restore");
}

void ScriptPresenter::ShowHelp(const HelpRequest& request) {
  Write("help " + Quoted(request.file) + " " + HelpCommandText(request.command, request.data));
  if (!request.problem.empty()) Write("help-error " + Quoted(request.problem));
}

void ScriptPresenter::Drawn(Window&, const Drawing& d) {
  Write("paint bitmap " + d.bitmapName + " " + std::to_string(d.x) + " " + std::to_string(d.y) +
        " " + std::to_string(d.width) + " " + std::to_string(d.height));
}

void ScriptPresenter::Problem(const std::string& text) {
  Write("problem " + Quoted(text));
  std::cerr << "tlvx: " << text << '\n';
}

void ScriptPresenter::Note(const std::string& text) {
  Write("note " + Quoted(text));
}

void ScriptPresenter::WindowShown(Window& window) {
  if (window.kind == WindowKind::Dialog) {
    Write("open " + window.templateName + " " + Quoted(window.text));
  }
}

void ScriptPresenter::DialogClosed(Window& dialog, int result) {
  Write("close " + dialog.templateName + " " + ResultText(result));
}

void ScriptPresenter::Check(const ScriptLine& line, const MessageBoxRequest* box) {
  Window* dialog = ActiveDialog();
  Window* active = ActiveWindow();
  auto control = [&](const char* what) -> Window* {
    if (dialog == nullptr) {
      ExpectFailed(std::string(what) + " " + std::to_string(line.id) + ": no dialog is open");
      return nullptr;
    }
    Window* c = dialog->Child(line.id);
    if (c == nullptr) {
      ExpectFailed(std::string(what) + " " + std::to_string(line.id) + ": dialog " +
                   dialog->templateName + " has no control " + std::to_string(line.id));
    }
    return c;
  };
  auto list = [&](const char* what) -> Window* {
    Window* c = control(what);
    if (c != nullptr && !HasRows(*c)) {
      ExpectFailed(std::string(what) + " " + std::to_string(line.id) + ": control " +
                   std::to_string(line.id) + " has no rows");
      return nullptr;
    }
    return c;
  };
  switch (line.kind) {
    case LineKind::ExpectDialog:
      if (dialog == nullptr) {
        ExpectFailed("dialog " + line.text + ": no dialog is open");
      } else if (dialog->templateName != line.text) {
        ExpectFailed("dialog " + line.text + ": the active dialog is " + dialog->templateName);
      }
      break;
    case LineKind::ExpectTitle:
      if (active == nullptr) {
        ExpectFailed("title " + Quoted(line.text) + ": no window is open");
      } else if (active->text != line.text) {
        ExpectFailed("title " + Quoted(line.text) + ": the title is " + Quoted(active->text));
      }
      break;
    case LineKind::ExpectText:
      if (Window* c = control("text"); c != nullptr && c->text != line.text) {
        ExpectFailed("text " + std::to_string(line.id) + " " + Quoted(line.text) + ": it is " +
                     Quoted(c->text));
      }
      break;
    case LineKind::ExpectRows:
      if (Window* c = list("rows");
          c != nullptr && static_cast<int>(c->rows.size()) != line.number) {
        ExpectFailed("rows " + std::to_string(line.id) + " " + std::to_string(line.number) +
                     ": it has " + std::to_string(c->rows.size()));
      }
      break;
    case LineKind::ExpectRow:
      if (Window* c = list("row"); c != nullptr) {
        const std::string head = "row " + std::to_string(line.id) + " " +
                                 std::to_string(line.number) + " " + Quoted(line.text) + ": ";
        if (line.number < 0 || line.number >= static_cast<int>(c->rows.size())) {
          ExpectFailed(head + "the list has " + std::to_string(c->rows.size()) + " rows");
        } else if (c->rows[static_cast<std::size_t>(line.number)] != line.text) {
          ExpectFailed(head + "it is " + Quoted(c->rows[static_cast<std::size_t>(line.number)]));
        }
      }
      break;
    case LineKind::ExpectSelected:
      if (Window* c = list("selected"); c != nullptr && c->selection != line.number) {
        ExpectFailed("selected " + std::to_string(line.id) + " " + std::to_string(line.number) +
                     ": the selected row is " + std::to_string(c->selection));
      }
      break;
    case LineKind::ExpectMessage:
      if (box == nullptr) {
        ExpectFailed("message " + Quoted(line.text) + " " + Quoted(line.text2) +
                     ": no message box is up");
      } else if (box->text != line.text || box->caption != line.text2) {
        ExpectFailed("message " + Quoted(line.text) + " " + Quoted(line.text2) + ": it is " +
                     Quoted(box->text) + " " + Quoted(box->caption));
      }
      break;
    default:
      break;
  }
}

void ScriptPresenter::Dump(const MessageBoxRequest* box) {
  Window* dialog = ActiveDialog();
  if (dialog == nullptr) {
    Window* main = MainWindow();
    if (main == nullptr) {
      Write("dump: no window is open");
    } else {
      Write("dump window " + main->className + " " + Quoted(main->text) + " client " +
            std::to_string(main->clientWidth) + " " + std::to_string(main->clientHeight) +
            " menu " + main->menuName);
      for (const MenuItem* item : MenuCommands(*main)) {
        Write("  item " + std::to_string(item->id) + " " + Quoted(MenuItemText(*main, *item)) +
              (MenuItemGrayed(*main, item->id) ? " gray" : ""));
      }
    }
  } else {
    Write("dump dialog " + dialog->templateName + " " + Quoted(dialog->text) + " " +
          dialog->className + " " + std::to_string(dialog->cx) + " " + std::to_string(dialog->cy));
    for (const Window* c : dialog->children) {
      std::string line =
          "  control " + std::to_string(c->id) + " " + KindName(*c) + " " + Quoted(c->text);
      if (HasRows(*c)) {
        line += " rows " + std::to_string(c->rows.size()) + " selected " +
                std::to_string(c->selection) + " caret " + std::to_string(c->caret);
      }
      if (c->control == ControlKind::Chart) line += " series " + std::to_string(c->series.size());
      if (c->fixedFont) line += " fixed";
      Write(line);
      if (HasRows(*c)) {
        for (std::size_t i = 0; i < c->rows.size(); ++i) {
          Write("    row " + std::to_string(i) + " " + Quoted(c->rows[i]));
        }
      }
      if (c->control == ControlKind::Chart && c->rangeLast != 0) {
        Write("    range " + DateText(c->rangeFirst) + " " + DateText(c->rangeLast));
      }
      for (std::size_t i = 0; i < c->series.size(); ++i) {
        const ChartSeries& s = c->series[i];
        Write("    series " + std::to_string(i) + " " + Quoted(s.name) + " " + Quoted(s.unit) +
              " axis " + AxisName(s.axis) + " points " + std::to_string(s.points.size()));
        for (const CHARTPOINT& p : s.points) {
          Write("      point " + DateText(p.date) + " " + ValueText(p.value));
        }
      }
    }
  }
  if (box != nullptr) {
    Write("  message " + Quoted(box->text) + " " + Quoted(box->caption) + " " +
          StyleText(box->style));
  }
}

}  // namespace platform::script

#pragma once
// One line of a replay script, parsed.

#include <optional>
#include <string>
#include <string_view>

namespace platform::script {

enum class LineKind {
  Menu,
  Click,
  DoubleClick,
  Select,
  Type,
  Set,
  File,
  FileCancel,
  Answer,
  KeyEscape,
  KeyEnter,
  Close,
  Paint,
  ExpectDialog,
  ExpectTitle,
  ExpectText,
  ExpectRows,
  ExpectRow,
  ExpectSelected,
  ExpectMessage,
  Dump,
};

struct ScriptLine {
  LineKind kind = LineKind::Dump;
  int id = 0;         // control or command id
  int number = 0;     // a row, a count, a width
  int number2 = 0;    // a height
  std::string text;   // a quoted text, a dialog name, an answer word
  std::string text2;  // the caption of expect message
  bool IsExpect() const {
    return kind >= LineKind::ExpectDialog && kind <= LineKind::ExpectMessage;
  }
};

struct ParsedLine {
  bool blank = false;  // empty or a comment
  std::optional<ScriptLine> line;
  std::string error;  // why the line is not a script line
};

ParsedLine ParseScriptLine(std::string_view text);

}  // namespace platform::script

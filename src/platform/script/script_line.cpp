#include "platform/script/script_line.h"

#include <cctype>
#include <charconv>

#include "platform/win/quoted_text.h"

namespace platform::script {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : rest_(text) {}

  void SkipBlanks() {
    while (!rest_.empty() && std::isspace(static_cast<unsigned char>(rest_.front()))) {
      rest_.remove_prefix(1);
    }
  }
  bool AtEnd() {
    SkipBlanks();
    return rest_.empty();
  }
  std::optional<std::string> Word() {
    SkipBlanks();
    std::size_t n = 0;
    while (n < rest_.size() && !std::isspace(static_cast<unsigned char>(rest_[n]))) ++n;
    if (n == 0) return std::nullopt;
    std::string word(rest_.substr(0, n));
    rest_.remove_prefix(n);
    return word;
  }
  std::optional<int> Number() {
    auto word = Word();
    if (!word) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(word->data(), word->data() + word->size(), value);
    if (ec != std::errc() || end != word->data() + word->size()) return std::nullopt;
    return value;
  }
  std::optional<std::string> Text() {
    SkipBlanks();
    return Unquote(rest_);
  }
  bool PeekQuote() {
    SkipBlanks();
    return !rest_.empty() && rest_.front() == '"';
  }

 private:
  std::string_view rest_;
};

ParsedLine Error(std::string why) {
  ParsedLine p;
  p.error = std::move(why);
  return p;
}

ParsedLine Done(Reader& r, ScriptLine line) {
  if (!r.AtEnd()) return Error("unexpected text at the end of the line");
  ParsedLine p;
  p.line = std::move(line);
  return p;
}

ParsedLine ParseExpect(Reader& r) {
  auto what = r.Word();
  if (!what) return Error("expect what? (dialog, title, text, rows, row, selected, message)");
  ScriptLine line;
  if (*what == "dialog") {
    auto name = r.Word();
    if (!name) return Error("expect dialog needs a template name");
    line.kind = LineKind::ExpectDialog;
    line.text = *name;
    return Done(r, line);
  }
  if (*what == "title") {
    auto text = r.Text();
    if (!text) return Error("expect title needs a quoted text");
    line.kind = LineKind::ExpectTitle;
    line.text = *text;
    return Done(r, line);
  }
  if (*what == "message") {
    auto text = r.Text();
    auto caption = text ? r.Text() : std::nullopt;
    if (!caption) return Error("expect message needs a quoted text and a quoted caption");
    line.kind = LineKind::ExpectMessage;
    line.text = *text;
    line.text2 = *caption;
    return Done(r, line);
  }
  auto id = r.Number();
  if (!id) return Error("expect " + *what + " needs a control id");
  line.id = *id;
  if (*what == "text") {
    auto text = r.Text();
    if (!text) return Error("expect text needs a quoted text");
    line.kind = LineKind::ExpectText;
    line.text = *text;
    return Done(r, line);
  }
  auto n = r.Number();
  if (!n) return Error("expect " + *what + " needs a number");
  line.number = *n;
  if (*what == "rows") {
    line.kind = LineKind::ExpectRows;
    return Done(r, line);
  }
  if (*what == "selected") {
    line.kind = LineKind::ExpectSelected;
    return Done(r, line);
  }
  if (*what == "row") {
    auto text = r.Text();
    if (!text) return Error("expect row needs a quoted text");
    line.kind = LineKind::ExpectRow;
    line.text = *text;
    return Done(r, line);
  }
  return Error("unknown expectation \"" + *what + "\"");
}

}  // namespace

ParsedLine ParseScriptLine(std::string_view text) {
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  Reader r(text);
  if (r.AtEnd()) {
    ParsedLine p;
    p.blank = true;
    return p;
  }
  auto word = r.Word();
  if (word->front() == '#') {
    ParsedLine p;
    p.blank = true;
    return p;
  }
  ScriptLine line;
  const std::string& w = *word;
  if (w == "menu" || w == "click" || w == "dblclick") {
    auto id = r.Number();
    if (!id) return Error(w + " needs a number");
    line.kind = w == "menu"    ? LineKind::Menu
                : w == "click" ? LineKind::Click
                               : LineKind::DoubleClick;
    line.id = *id;
    return Done(r, line);
  }
  if (w == "select") {
    auto id = r.Number();
    auto row = id ? r.Number() : std::nullopt;
    if (!row) return Error("select needs a list id and a row number");
    line.kind = LineKind::Select;
    line.id = *id;
    line.number = *row;
    return Done(r, line);
  }
  if (w == "type" || w == "set") {
    auto id = r.Number();
    auto value = id ? r.Text() : std::nullopt;
    if (!value) return Error(w + " needs a control id and a quoted text");
    line.kind = w == "type" ? LineKind::Type : LineKind::Set;
    line.id = *id;
    line.text = *value;
    return Done(r, line);
  }
  if (w == "file") {
    if (r.PeekQuote()) {
      auto path = r.Text();
      if (!path) return Error("file needs a quoted path or the word cancel");
      line.kind = LineKind::File;
      line.text = *path;
      return Done(r, line);
    }
    auto cancel = r.Word();
    if (!cancel || *cancel != "cancel") return Error("file needs a quoted path or the word cancel");
    line.kind = LineKind::FileCancel;
    return Done(r, line);
  }
  if (w == "answer") {
    auto answer = r.Word();
    if (!answer ||
        (*answer != "yes" && *answer != "no" && *answer != "ok" && *answer != "cancel")) {
      return Error("answer needs yes, no, ok or cancel");
    }
    line.kind = LineKind::Answer;
    line.text = *answer;
    return Done(r, line);
  }
  if (w == "key") {
    auto key = r.Word();
    if (!key || (*key != "escape" && *key != "enter")) return Error("key needs escape or enter");
    line.kind = *key == "escape" ? LineKind::KeyEscape : LineKind::KeyEnter;
    return Done(r, line);
  }
  if (w == "close") {
    line.kind = LineKind::Close;
    return Done(r, line);
  }
  if (w == "dump") {
    line.kind = LineKind::Dump;
    return Done(r, line);
  }
  if (w == "paint") {
    auto width = r.Number();
    auto height = width ? r.Number() : std::nullopt;
    if (!height || *width < 0 || *height < 0) return Error("paint needs a width and a height");
    line.kind = LineKind::Paint;
    line.number = *width;
    line.number2 = *height;
    return Done(r, line);
  }
  if (w == "expect") return ParseExpect(r);
  return Error("unknown line \"" + w + "\"");
}

}  // namespace platform::script

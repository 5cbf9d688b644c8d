#pragma once
// Lines of a replay script that quote texts, quoted as the program's own
// transcript quotes them (platform/win/quoted_text.h), so that a text with a
// line end, a tab or any control character is expected as it is shown.

#include <string>

#include "platform/win/quoted_text.h"

namespace testing_support {

// A message box is up with this text and caption.
inline std::string ExpectMessage(const std::string& text, const std::string& caption) {
  return "expect message " + platform::Quoted(text) + " " + platform::Quoted(caption) + "\n";
}

}  // namespace testing_support

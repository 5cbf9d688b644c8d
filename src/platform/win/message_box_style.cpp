/*
 * Turns the button bits of a message box style into its answers and picks the default among them,
 * with both default functions going through MessageBoxAnswers so that they agree on count and
 * order.
 */
#include "platform/win/message_box_style.h"

namespace platform {
namespace {

constexpr UINT kButtonsMask = 0x000F;
constexpr UINT kDefaultButtonMask = 0x0F00;
constexpr UINT kAbortRetryIgnore = 0x0002;
constexpr UINT kRetryCancel = 0x0005;

}  // namespace

std::vector<int> MessageBoxAnswers(UINT style) {
  switch (style & kButtonsMask) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case kAbortRetryIgnore:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case kRetryCancel:
      return {IDRETRY, IDCANCEL};
    default:
      return {IDOK};
  }
}

int DefaultButtonIndex(UINT style) {
  const int index = static_cast<int>((style & kDefaultButtonMask) >> 8);
  // An index past the last button falls back to the first: MB_YESNO with 0x0200 gives index 2, but
  // there are two answers, so 0.
  return index < static_cast<int>(MessageBoxAnswers(style).size()) ? index : 0;
}

int DefaultAnswer(UINT style) {
  return MessageBoxAnswers(style)[static_cast<std::size_t>(DefaultButtonIndex(style))];
}

}  // namespace platform

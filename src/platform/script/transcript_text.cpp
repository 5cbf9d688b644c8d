#include "platform/script/transcript_text.h"

#include <cstdio>

namespace platform::script {
namespace {

constexpr UINT kButtonsMask = 0x000F;
constexpr UINT kIconMask = 0x00F0;
constexpr UINT kDefaultButtonMask = 0x0F00;
constexpr UINT kAbortRetryIgnore = 0x0002;
constexpr UINT kRetryCancel = 0x0005;

}  // namespace

std::string StyleText(UINT style) {
  std::string text;
  switch (style & kButtonsMask) {
    case MB_OK:
      text = "MB_OK";
      break;
    case MB_OKCANCEL:
      text = "MB_OKCANCEL";
      break;
    case kAbortRetryIgnore:
      text = "MB_ABORTRETRYIGNORE";
      break;
    case MB_YESNOCANCEL:
      text = "MB_YESNOCANCEL";
      break;
    case MB_YESNO:
      text = "MB_YESNO";
      break;
    case kRetryCancel:
      text = "MB_RETRYCANCEL";
      break;
    default:
      text = std::to_string(style & kButtonsMask);
  }
  switch (style & kIconMask) {
    case 0:
      break;
    case MB_ICONHAND:
      text += "|MB_ICONHAND";
      break;
    case MB_ICONQUESTION:
      text += "|MB_ICONQUESTION";
      break;
    case MB_ICONEXCLAMATION:
      text += "|MB_ICONEXCLAMATION";
      break;
    case MB_ICONASTERISK:
      text += "|MB_ICONASTERISK";
      break;
    default: {
      char hex[16];
      std::snprintf(hex, sizeof hex, "|0x%X", style & kIconMask);
      text += hex;
    }
  }
  switch (style & kDefaultButtonMask) {
    case MB_DEFBUTTON1:
      break;
    case MB_DEFBUTTON2:
      text += "|MB_DEFBUTTON2";
      break;
    case MB_DEFBUTTON3:
      text += "|MB_DEFBUTTON3";
      break;
    default: {
      char hex[16];
      std::snprintf(hex, sizeof hex, "|0x%X", style & kDefaultButtonMask);
      text += hex;
    }
  }
  if (UINT rest = style & ~(kButtonsMask | kIconMask | kDefaultButtonMask); rest != 0) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "|0x%X", rest);
    text += hex;
  }
  return text;
}

std::string AnswerText(int answer) {
  switch (answer) {
    case IDOK:
      return "ok";
    case IDCANCEL:
      return "cancel";
    case IDYES:
      return "yes";
    case IDNO:
      return "no";
    case IDABORT:
      return "abort";
    case IDRETRY:
      return "retry";
    case IDIGNORE:
      return "ignore";
    default:
      return std::to_string(answer);
  }
}

std::string ResultText(int result) {
  if (result == IDOK) return "IDOK";
  if (result == IDCANCEL) return "IDCANCEL";
  return std::to_string(result);
}

std::string HelpCommandText(UINT command, DWORD data) {
  switch (command) {
    case HELP_INDEX:
      return "HELP_INDEX";
    case HELP_QUIT:
      return "HELP_QUIT";
    case HELP_CONTEXT:
      return "HELP_CONTEXT " + std::to_string(data);
    default:
      return std::to_string(command) + " " + std::to_string(data);
  }
}

int OfferedAnswer(UINT style, const std::string& word) {
  const UINT buttons = style & kButtonsMask;
  const bool ok = buttons == MB_OK || buttons == MB_OKCANCEL;
  const bool yesNo = buttons == MB_YESNO || buttons == MB_YESNOCANCEL;
  const bool cancel =
      buttons == MB_OKCANCEL || buttons == MB_YESNOCANCEL || buttons == kRetryCancel;
  if (word == "ok" && ok) return IDOK;
  if (word == "yes" && yesNo) return IDYES;
  if (word == "no" && yesNo) return IDNO;
  if (word == "cancel" && cancel) return IDCANCEL;
  return 0;
}

int WithdrawnAnswer(UINT style) {
  switch (style & kButtonsMask) {
    case MB_OK:
      return IDOK;
    case MB_YESNO:
      return IDNO;
    case kAbortRetryIgnore:
      return IDABORT;
    default:
      return IDCANCEL;
  }
}

}  // namespace platform::script

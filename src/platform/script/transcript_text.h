#pragma once
// The symbolic texts of the transcript.

#include <string>

#include "platform/win/windows.h"

namespace platform::script {

std::string StyleText(UINT style);   // "MB_YESNO|MB_ICONQUESTION"
std::string AnswerText(int answer);  // "yes", "no", "ok", "cancel", ...
std::string ResultText(int result);  // "IDOK", "IDCANCEL" or the number
std::string HelpCommandText(UINT command, DWORD data);
// The answer a script line names, if the box's buttons offer it; 0 if not.
int OfferedAnswer(UINT style, const std::string& word);
// What closing the box without an answer gives: cancel, else no, else ok.
int WithdrawnAnswer(UINT style);

}  // namespace platform::script

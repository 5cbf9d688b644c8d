#pragma once
// The built-in modules: "bwcc.dll" loads by name unless a presenter
// simulates its absence.

namespace platform {

void SetCustomControlsMissing(bool missing);
// FreeLibrary calls since the last ResetModel().
int FreedModules();

}  // namespace platform

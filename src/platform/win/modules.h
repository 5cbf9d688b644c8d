#pragma once
// The built-in modules: "bwcc.dll" loads by name unless a presenter
// simulates its absence.

#include <functional>

namespace platform {

void SetCustomControlsMissing(bool missing);
// FreeLibrary calls since the last ResetModel().
int FreedModules();
// Called at each FreeLibrary, so that a test can look at what is still open
// at that moment; cleared by ResetModel().
void SetFreeLibraryObserver(std::function<void()> observer);

}  // namespace platform

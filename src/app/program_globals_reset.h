#pragma once

// Puts every shared program global back to its state at load, so that each
// run of WinMain in one process starts as a fresh program does.
void ResetProgramGlobals();

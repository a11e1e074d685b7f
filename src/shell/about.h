// The About box and the program's system commands that reach Windows itself.
#pragma once
#include <windows.h>

// The About box, owned by `owner`, with this machine's figures.
void ShowAboutBox(HWND owner);

// Exit Windows (restart false) or Restart Windows: closes every window with
// the closing code that keeps the main window, then asks Windows to end or
// restart.
void ExitWindowsCommand(bool restart);

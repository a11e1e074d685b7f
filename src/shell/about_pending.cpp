// The About box and Exit Windows come with the system commands; until then
// neither shows nor ends anything.
#include "shell/about.h"

void ShowAboutBox(HWND) {}
void ExitWindowsCommand(bool) {}

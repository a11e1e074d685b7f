// Launching comes with the launch code; until then nothing is started and
// every launch reports that it started nothing.
#include "launch/launch.h"

int LaunchFile(HWND, const char*) { return 0; }
void RunRunDialog(HWND) {}
void RunAssociateDialog(HWND) {}

// The Run and Associate dialogs come later; until then they show nothing.
#include "launch/launch.h"

void RunRunDialog(HWND) {}
void RunAssociateDialog(HWND) {}

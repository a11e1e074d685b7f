// The help window: how the program is used, the same text as the README's
// "Using it" section (docs/help.txt, compiled into the resources).
#pragma once
#include <windows.h>
#include <string>

// The help text from the resources, its lines ended by CR LF as an edit
// control shows them; empty when the resource is missing.
std::string HelpText();

// Shows the help window, owned by `owner`, until it is closed.
void ShowHelp(HWND owner);

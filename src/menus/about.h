// The About box and the program's system commands that reach Windows itself.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>

// The About box, owned by `owner`, with this machine's figures.
void ShowAboutBox(HWND owner);

// Exit Windows (restart false) or Restart Windows: closes every window with
// the closing code that keeps the main window, then asks Windows to end or
// restart. When Windows refuses at once, the main window is told the session
// goes on, as when Windows ends it with a refusal later.
void ExitWindowsCommand(bool restart);

// ---- the parts, for the tests ----

// Asks Windows to end the session (restart false) or to restart; false when
// it refused. Tests put a stand-in here: the real one ends every program.
using EndSessionRequest = bool (*)(bool restart);
extern EndSessionRequest endSessionRequest;

// What the About box reports.
struct AboutFigures {
    std::string modulePath;
    std::string version;   // "1.0.0.0", or the text saying why there is none
    uint32_t winFlags;     // GetWinFlags bits
    uint64_t freeMemory;   // bytes
    unsigned systemResources, userResources, gdiResources;  // percentages free
    int32_t cachedIcons, colourBits, colourPlanes;
};
AboutFigures ReadAboutFigures();
// The box's text, lines separated by "\n\r".
std::string ComposeAboutText(const AboutFigures& figures);
// The file version of a program file's version resource, "a.b.c.d", or
// "No Version info for <path>" / "Unable To Get Version info for <path>".
std::string VersionText(const char* modulePath);

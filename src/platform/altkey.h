// When letting go of Alt may open a window's menu from the keyboard.
//
// The system opens the focused window's menu when Alt goes up, unless it
// saw another key between Alt's press and its release. An accelerator takes
// its key before the window sees it (Alt+M marks all), and a drag polls the
// mouse while Alt is held without handing any message on: the system then
// saw Alt alone, and the window was left in menu mode, deaf to the next key.
// The filter sees every message before it is translated and tells which Alt
// release must not reach the window: one that did not follow Alt alone.
#pragma once
#include <windows.h>

class AltKeyFilter {
public:
    // True when `msg` is to be passed over (neither translated nor
    // dispatched).
    bool Swallow(const MSG& msg);

private:
    bool altAlone_ = false;  // Alt is down and nothing else happened since
};

inline bool IsAltKey(WPARAM key) { return key == VK_MENU || key == VK_LMENU || key == VK_RMENU; }

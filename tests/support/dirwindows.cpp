#include "dirwindows.h"
#include <windows.h>
#include "pictures/faces.h"
#include "shell/shell.h"

bool SetUpDirectoryWindowObjects() {
    static int state = 0;  // 0 not yet, 1 made, -1 failed
    if (state != 0) return state > 0;
    cyCaptionBar = GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
    if (!SetUpSharedObjects()) {
        state = -1;
        return false;
    }
    hSmallPictures = LoadBitmapA(hInst, "SMLICO");
    EnumerateFaces(GetDesktopWindow());
    state = 1;
    return true;
}

void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

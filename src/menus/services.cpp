// The program's own services behind the menus: what the popups list and what
// the commands call. The popups and the commands both take them from here,
// so neither calls into the other.
#include "menus/menus.h"
#include "menus/about.h"
#include "menus/options.h"
#include "drives/drives.h"
#include "launch/flashback.h"
#include "launch/launch.h"
#include "pictures/faces.h"
#include "pictures/gdiguard.h"
#include "platform/scopeddc.h"
#include "shell/help.h"
#include "shell/messages.h"
#include "shell/shell.h"

// The rows of system-font text that fit on the screen, less an eighth.
int MeasureItemsPerColumn(HWND window) {
    SIZE size{};
    {
        WindowDC dc(window);
        if (dc) {
            Selection system(dc.get(), GetStockObject(SYSTEM_FONT));
            GetTextExtentPoint32A(dc.get(), "A", 1, &size);
        }
    }
    return ItemsPerColumn(cyScreen ? cyScreen : GetSystemMetrics(SM_CYSCREEN), size.cy);
}

const MenuServices& RealMenuServices() {
    static const MenuServices real{FaceCount,        FaceAt,           RunFileCount,      RunFileAt,
                                   MeasureItemsPerColumn, ShowMessage,  LaunchFile,        OpenDirectoryWindow,
                                   RecordRun,        RunRunDialog,     ShowAboutBox,      ShowHelp,
                                   ExitWindowsCommand};
    return real;
}

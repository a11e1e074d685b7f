// The commands of the system menus: a view or font choice changes the
// window's record at once, is saved at once in the window's settings file
// (the defaults' file and sections on the main window) and makes the window
// redraw; FlashBack entries are launched or opened again; the program's own
// items go to their dialogs.
#include "menus/menus.h"
#include "menus/options.h"
#include "pictures/faces.h"
#include "resources/dialogs.h"
#include "settings/settings.h"
#include "shell/messages.h"
#include "shell/record.h"
#include "shell/shell.h"
#include <cstdio>
#include <initializer_list>

namespace {

bool Between(UINT command, UINT first, UINT last) { return command >= first && command <= last; }

HMENU RecordMenu(HWND window, RecordField field) { return GetRecordHandle<HMENU>(window, field); }

void Uncheck(HWND window, RecordField popup, UINT first, UINT last) {
    HMENU menu = RecordMenu(window, popup);
    if (!first || !menu) return;
    for (UINT command = first; command <= last; ++command)
        CheckMenuItem(menu, command, MF_BYCOMMAND | MF_UNCHECKED);
}

// The new font tells the window through TARN_FONTCHANGED.
void ReplaceFont(HWND window) {
    SetRecordHandle(window, hFont, CreateWindowFont(GetRecordHandle<HFONT>(window, hFont), window));
}

// Writes one option key: the defaults into TaRn.ini of the Windows directory,
// a directory window's options into its directory's TaRn.ini. A window whose
// file name does not fit has no file: its change lasts until it closes.
void WriteOption(HWND window, bool defaults, OptionSection section, const char* key, const char* value) {
    char file[MAX_PATH];
    if (defaults) {
        if (!szIniFile[0]) BuildSettingsPaths();
        lstrcpynA(file, szIniFile, sizeof file);
    } else if (!WindowIniFile(window, file)) {
        return;
    }
    const char* name = section == OptionSection::Display ? (defaults ? "DefDisplay" : "Display")
                                                         : (defaults ? "DefFonts" : "Fonts");
    WritePrivateProfileStringA(name, key, value, file);
}

int ApplyOptionChange(HWND window, const OptionChange& change, bool defaults, const MenuServices& services) {
    switch (change.kind) {
    case ChangeKind::Nothing: return 0;
    case ChangeKind::FontOnly: ReplaceFont(window); return 0;
    case ChangeKind::Wysiwyg:
        bWysiwyg = change.value != 0;
        Uncheck(window, change.popup, change.uncheckFirst, change.uncheckLast);
        WriteOption(window, defaults, OptionSection::Fonts, change.key, bWysiwyg ? "Y" : "N");
        // The face pictures are made at start-up only.
        MessageBeep(MB_ICONEXCLAMATION);
        services.messageBox(window, kTextFontMenuNextStart, kCaptionHello, MB_ICONEXCLAMATION | MB_OK);
        ReplaceFont(window);
        return 0;
    case ChangeKind::Field: break;
    }
    Uncheck(window, change.popup, change.uncheckFirst, change.uncheckLast);
    SetRecordWord(window, change.field, change.value);
    if (change.redraw == Redraw::ReplaceFont) ReplaceFont(window);
    char value[24];
    std::snprintf(value, sizeof value, "%ld", static_cast<long>(change.value));
    WriteOption(window, defaults, change.section, change.key, value);
    if (change.redraw == Redraw::UpdateWindow) PostMessageA(window, WM_COMMAND, IDM_UPDATE, 0);
    return 0;
}

int ChooseFace(HWND window, UINT command, bool defaults, const MenuServices& services) {
    const FaceRecord* face = services.faceAt(static_cast<int>(command - IDM_FACE_FIRST));
    if (!face) return 1;  // no face at that position: nothing to choose
    char name[LF_FACESIZE + 1];
    lstrcpynA(name, face->enumLogFont.elfLogFont.lfFaceName, sizeof name);

    const RecordWord previous = GetRecordWord(window, FaceIndex);
    SetRecordWord(window, FaceIndex, command);
    ReplaceFont(window);
    if (previous > 0 && previous <= IDM_FACE_LAST)
        CheckMenuItem(RecordMenu(window, hfmenu), static_cast<UINT>(previous), MF_BYCOMMAND | MF_UNCHECKED);
    // New directory windows and later FlashBack pictures take the default face.
    if (defaults) lstrcpynA(szDefaultFace, name, sizeof szDefaultFace);
    WriteOption(window, defaults, OptionSection::Fonts, "FaceName", name);
    return 0;
}

int ChooseFlashBack(HWND window, UINT command, const MenuServices& services) {
    const int position = static_cast<int>(command - IDM_FLASHBACK_FIRST);
    if (position >= services.runFileCount()) return 1;
    const RunFileRecord* entry = services.runFileAt(position);
    if (!entry) return 1;
    // Launching records the entry again, which may move the list: work on a copy.
    char name[sizeof entry->name];
    lstrcpynA(name, entry->name, sizeof name);
    if (entry->kind != 0) {
        services.launchFile(window, name);
    } else {
        services.openDirectory(nullptr, name);
        services.recordRun(name, 0);
    }
    return 0;
}

int RunProgramCommand(HWND window, UINT command, const MenuServices& services) {
    switch (command) {
    case IDM_SYS_ABOUT: services.aboutBox(window); return 1;
    case IDM_SYS_HELP: services.helpBox(window); return 0;
    case IDM_SYS_EXITWIN: services.exitWindows(false); return 1;
    case IDM_SYS_RESTART: services.exitWindows(true); return 1;
    case IDM_SYS_RUN: services.runDialog(window); return 1;
    }
    if (Between(command, IDM_SYS_SPARE_FIRST, IDM_SYS_SPARE_LAST)) return 0;
    return 1;  // Move, Size, Close and the other standard commands
}

}  // namespace

int OnSysCommand(HWND window, UINT command, bool defaults) {
    return OnSysCommand(window, command, defaults, RealMenuServices());
}

int OnSysCommand(HWND window, UINT command, bool defaults, const MenuServices& services) {
    // A range applies only while its popup is still a menu; a command whose
    // popup is gone is none of this program's.
    if (IsOptionCommand(command)) {
        OptionValues values = ReadOptionValues(window);
        values.mainWindow = defaults;
        const OptionChange change = ChangeFor(command, values);
        if (!IsMenu(RecordMenu(window, change.popup))) return 1;
        return ApplyOptionChange(window, change, defaults, services);
    }
    if (Between(command, IDM_FACE_FIRST, IDM_FACE_LAST)) {
        if (!IsMenu(RecordMenu(window, hfmenu))) return 1;
        return ChooseFace(window, command, defaults, services);
    }
    if (Between(command, IDM_FLASHBACK_FIRST, IDM_FLASHBACK_LAST)) return ChooseFlashBack(window, command, services);
    return RunProgramCommand(window, command, services);
}

int OnMenuCommand(HWND window, HMENU popup, UINT position, bool defaults) {
    return OnMenuCommand(window, popup, position, defaults, RealMenuServices());
}

int OnMenuCommand(HWND window, HMENU popup, UINT position, bool defaults, const MenuServices& services) {
    if (!popup) return 1;
    if (popup == RecordMenu(window, hfmenu)) {
        if (position > IDM_FACE_LAST - IDM_FACE_FIRST) return 1;
        return OnSysCommand(window, IDM_FACE_FIRST + position, defaults, services);
    }
    if (popup == RecordMenu(window, hbkmenu)) {
        if (position > IDM_FLASHBACK_LAST - IDM_FLASHBACK_FIRST) return 1;
        return OnSysCommand(window, IDM_FLASHBACK_FIRST + position, defaults, services);
    }
    for (RecordField field : {hvmenu, hfsmenu, hfstmenu, homenu}) {
        if (popup != RecordMenu(window, field)) continue;
        const UINT command = GetMenuItemID(popup, static_cast<int>(position));
        if (command == static_cast<UINT>(-1) || command == 0) return 1;  // a separator or a popup
        return OnSysCommand(window, command, defaults, services);
    }
    return 1;
}

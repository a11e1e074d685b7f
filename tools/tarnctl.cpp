// tarnctl: a small helper that runs inside a Tarn Wine prefix, for ./run and the
// end-to-end tests. It speaks to the running program only the way another
// Windows program could: by finding its windows and posting messages.
//
//   tarnctl list                 one line per top-level window:
//                                class<TAB>title<TAB>left top right bottom<TAB>iconic<TAB>visible
//                                (iconic: minimized, or shown as Tarn's own icon)
//   tarnctl close [class]        posts WM_CLOSE to the first window of the class
//                                (default: the program's main window, "wdxtarn")
//   tarnctl wait CLASS [SECONDS] waits until a window of the class exists
//   tarnctl profile SECTION KEY  prints a WIN.INI value
//   tarnctl active               prints the class and title of the active window
//   tarnctl status TITLE         prints the status line of the directory window
//                                with that exact title (its status bar's text)
//   tarnctl watch TITLE [SECONDS]
//                                follows that window's status line while its
//                                directory is read: "ms<TAB>visible<TAB>line" per
//                                change, until a read ("Reading...") has ended
//   tarnctl client TITLE         prints "left top right bottom" of that directory
//                                window's client area, in desktop coordinates
//   tarnctl entry TITLE NAME [picture]
//                                prints "left top right bottom" of the entry NAME
//                                (its text, or its picture) as that directory
//                                window last painted it, in desktop coordinates
//   tarnctl menuitem TEXT        prints "left top right bottom" of the item TEXT
//                                (without '&') in the newest open popup menu of
//                                the program that has one
//   tarnctl box CAPTION          describes the dialog box (a message box) with that
//                                caption: its caption, its text on one line, then
//                                one line per button, "*" before the default one
//   tarnctl dlgtext CAPTION ID TEXT
//                                sets the text of control ID of that dialog box
//   tarnctl message              prints the text of the message box on screen
//                                (its longest static text)
//   tarnctl associate EXT CMD    adds EXT to WIN.INI [Extensions] with CMD where
//                                WIN.INI has no entry, and a registry association
//                                where the registry has none
#include <windows.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include "resources/dialogs.h"

namespace {

BOOL CALLBACK ListWindow(HWND hwnd, LPARAM) {
    char cls[128] = "", title[256] = "";
    GetClassNameA(hwnd, cls, sizeof cls);
    GetWindowTextA(hwnd, title, sizeof title);
    RECT r{};
    GetWindowRect(hwnd, &r);
    printf("%s\t%s\t%ld %ld %ld %ld\t%d\t%d\n", cls, title, r.left, r.top, r.right, r.bottom,
           IsIconic(hwnd) || GetPropA(hwnd, "TarnIcon") ? 1 : 0, IsWindowVisible(hwnd) ? 1 : 0);
    return TRUE;
}

int List() {
    EnumWindows(ListWindow, 0);
    return 0;
}

int Close(const char* cls) {
    HWND w = FindWindowA(cls, nullptr);
    if (!w) {
        fprintf(stderr, "no window of class %s\n", cls);
        return 1;
    }
    PostMessageA(w, WM_CLOSE, 0, 0);
    return 0;
}

int Profile(const char* section, const char* key) {
    char value[256];
    GetProfileStringA(section, key, "", value, sizeof value);
    printf("%s\n", value);
    return 0;
}

int Active() {
    HWND w = GetForegroundWindow();
    if (!w) return 1;
    char cls[128] = "", title[256] = "";
    GetClassNameA(w, cls, sizeof cls);
    GetWindowTextA(w, title, sizeof title);
    printf("%s\t%s\n", cls, title);
    return 0;
}

int Status(const char* title) {
    HWND w = FindWindowA("wdxtarnw", title);
    HWND bar = w ? FindWindowExA(w, nullptr, "StsbarClass", nullptr) : nullptr;
    if (!bar) {
        fprintf(stderr, "no directory window titled '%s'\n", title);
        return 1;
    }
    char text[512] = "";
    GetWindowTextA(bar, text, sizeof text);
    printf("%s\n", text);
    return 0;
}

// Follows the status line of the directory window titled `title` for up to
// `seconds`, every 10 ms: prints each new line with the milliseconds since the
// start and whether the window is visible, and ends once a read has been
// seen to end: a line that says "Reading...", then one that does not. A
// person's view of a read, which one tarnctl start per look (a tenth of a
// second each) would miss.
int Watch(const char* title, int seconds) {
    const DWORD start = GetTickCount();
    std::string last;
    bool shown = false;
    bool sawReading = false;
    printf("0\t-\twatching\n");  // the caller may act from here on
    fflush(stdout);
    while (GetTickCount() - start < static_cast<DWORD>(seconds) * 1000) {
        HWND w = FindWindowA("wdxtarnw", title);
        HWND bar = w ? FindWindowExA(w, nullptr, "StsbarClass", nullptr) : nullptr;
        if (bar) {
            char text[512] = "";
            GetWindowTextA(bar, text, sizeof text);
            const bool visible = IsWindowVisible(w) != 0;
            if (text != last || visible != shown) {
                printf("%lu\t%d\t%s\n", static_cast<unsigned long>(GetTickCount() - start), visible ? 1 : 0, text);
                fflush(stdout);
                last = text;
                shown = visible;
            }
            const bool reading = std::strncmp(text, "Reading...", 10) == 0;
            if (reading) sawReading = true;
            if (sawReading && visible && text[0] && !reading) return 0;
        }
        Sleep(10);
    }
    return 1;
}

int Client(const char* title) {
    HWND w = FindWindowA("wdxtarnw", title);
    if (!w) {
        fprintf(stderr, "no directory window titled '%s'\n", title);
        return 1;
    }
    RECT r{};
    GetClientRect(w, &r);
    MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&r), 2);
    printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
    return 0;
}

// Asks a window of the program where something named `name` is (the
// private messages of the id header: the name goes as a global atom, the
// rectangle comes back packed in the result).
int AskWhere(HWND window, UINT message, const char* name, LPARAM which) {
    ATOM atom = GlobalAddAtomA(name);
    DWORD_PTR answer = 0;
    const bool answered = atom && SendMessageTimeoutA(window, message, atom, which, SMTO_ABORTIFHUNG, 5000, &answer);
    if (atom) GlobalDeleteAtom(atom);
    if (!answered || !answer) {
        fprintf(stderr, "'%s' is not shown\n", name);
        return 1;
    }
    const auto word = [answer](int at) { return static_cast<int>(static_cast<int16_t>(answer >> at)); };
    printf("%d %d %d %d\n", word(0), word(16), word(32), word(48));
    return 0;
}

int Entry(const char* title, const char* name, bool picture) {
    HWND w = FindWindowA("wdxtarnw", title);
    if (!w) {
        fprintf(stderr, "no directory window titled '%s'\n", title);
        return 1;
    }
    return AskWhere(w, DM_ENTRYRECT, name, picture ? 1 : 0);
}

int MenuItem(const char* text) {
    HWND w = FindWindowA("wdxtarn", nullptr);
    if (!w) {
        fprintf(stderr, "no main window\n");
        return 1;
    }
    return AskWhere(w, MM_MENUITEMRECT, text, 0);
}

// A window's text, read through the window itself (another program's
// controls keep theirs in its memory).
std::string TextOf(HWND w) {
    char text[2048] = "";
    DWORD_PTR got = 0;
    SendMessageTimeoutA(w, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &got);
    return text;
}

HWND DialogCaptioned(const char* caption) {
    HWND w = FindWindowA("#32770", caption);
    if (!w || !IsWindowVisible(w)) {
        fprintf(stderr, "no dialog box captioned '%s'\n", caption);
        return nullptr;
    }
    return w;
}

// The box's text: its static controls, line breaks made blanks.
BOOL CALLBACK GatherText(HWND child, LPARAM all) {
    char cls[32] = "";
    GetClassNameA(child, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") || !IsWindowVisible(child)) return TRUE;
    std::string text = TextOf(child);
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    if (!text.empty()) *reinterpret_cast<std::string*>(all) += text + " ";
    return TRUE;
}

// One line per button, "*" before the default one (what Enter presses).
BOOL CALLBACK PrintButton(HWND child, LPARAM) {
    char cls[32] = "";
    GetClassNameA(child, cls, sizeof cls);
    if (lstrcmpiA(cls, "Button") || !IsWindowVisible(child)) return TRUE;
    const LONG type = GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK;
    printf("%s%s\n", type == BS_DEFPUSHBUTTON ? "*" : "", TextOf(child).c_str());
    return TRUE;
}

int Box(const char* caption) {
    HWND w = DialogCaptioned(caption);
    if (!w) return 1;
    std::string text;
    EnumChildWindows(w, GatherText, reinterpret_cast<LPARAM>(&text));
    printf("%s\n%s\n", TextOf(w).c_str(), text.c_str());
    EnumChildWindows(w, PrintButton, 0);
    return 0;
}

int DialogText(const char* caption, int id, const char* text) {
    HWND w = DialogCaptioned(caption);
    HWND control = w ? GetDlgItem(w, id) : nullptr;
    if (!control) return 1;
    DWORD_PTR done = 0;
    SendMessageTimeoutA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &done);
    return 0;
}

BOOL CALLBACK LongestStatic(HWND child, LPARAM lParam) {
    char cls[32] = "";
    GetClassNameA(child, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static")) return TRUE;
    const std::string text = TextOf(child);
    std::string* longest = reinterpret_cast<std::string*>(lParam);
    if (text.size() > longest->size()) *longest = text;
    return TRUE;
}

int Message() {
    for (HWND w = FindWindowA("#32770", nullptr); w; w = FindWindowExA(nullptr, w, "#32770", nullptr)) {
        if (!IsWindowVisible(w)) continue;
        std::string text;
        EnumChildWindows(w, LongestStatic, reinterpret_cast<LPARAM>(&text));
        printf("%s\n", text.c_str());
        return 0;
    }
    fprintf(stderr, "no message box\n");
    return 1;
}

int Wait(const char* cls, int seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
        if (FindWindowA(cls, nullptr)) return 0;
        Sleep(100);
    }
    return 1;
}

// Windows 3.1 programs looked in WIN.INI; Wine's own shell only follows the
// registry. Fill in whichever of the two has nothing for the extension yet,
// and leave an existing association alone.
int Associate(const char* ext, const char* command) {
    char value[256];
    GetProfileStringA("Extensions", ext, "", value, sizeof value);
    if (!value[0]) WriteProfileStringA("Extensions", ext, command);

    std::string dotted = std::string(".") + ext;
    HKEY key;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, dotted.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
        RegCloseKey(key);
        return 0;
    }
    std::string program(command);
    size_t blank = program.find(' ');
    if (blank != std::string::npos) program.resize(blank);
    std::string cls = std::string("TarnDemo.") + ext;
    std::string open = program + " \"%1\"";
    RegSetValueA(HKEY_CLASSES_ROOT, dotted.c_str(), REG_SZ, cls.c_str(), static_cast<DWORD>(cls.size()));
    std::string commandKey = cls + "\\shell\\open\\command";
    RegSetValueA(HKEY_CLASSES_ROOT, commandKey.c_str(), REG_SZ, open.c_str(), static_cast<DWORD>(open.size()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && !strcmp(argv[1], "list")) return List();
    if (argc >= 2 && !strcmp(argv[1], "close")) return Close(argc >= 3 ? argv[2] : "wdxtarn");
    if (argc >= 2 && !strcmp(argv[1], "active")) return Active();
    if (argc >= 3 && !strcmp(argv[1], "status")) return Status(argv[2]);
    if (argc >= 3 && !strcmp(argv[1], "client")) return Client(argv[2]);
    if (argc >= 3 && !strcmp(argv[1], "watch")) return Watch(argv[2], argc >= 4 ? atoi(argv[3]) : 60);
    if (argc >= 4 && !strcmp(argv[1], "entry"))
        return Entry(argv[2], argv[3], argc >= 5 && !strcmp(argv[4], "picture"));
    if (argc >= 3 && !strcmp(argv[1], "menuitem")) return MenuItem(argv[2]);
    if (argc >= 3 && !strcmp(argv[1], "box")) return Box(argv[2]);
    if (argc >= 5 && !strcmp(argv[1], "dlgtext")) return DialogText(argv[2], atoi(argv[3]), argv[4]);
    if (argc >= 2 && !strcmp(argv[1], "message")) return Message();
    if (argc >= 3 && !strcmp(argv[1], "wait")) return Wait(argv[2], argc >= 4 ? atoi(argv[3]) : 20);
    if (argc >= 4 && !strcmp(argv[1], "profile")) return Profile(argv[2], argv[3]);
    if (argc >= 4 && !strcmp(argv[1], "associate")) return Associate(argv[2], argv[3]);
    fprintf(stderr, "usage: tarnctl list | active | close [class] | client TITLE | watch TITLE [SECONDS] | entry TITLE NAME [picture] | menuitem TEXT | box CAPTION | dlgtext CAPTION ID TEXT | message | wait CLASS [SECONDS] | profile SECTION KEY | associate EXT COMMAND\n");
    return 2;
}

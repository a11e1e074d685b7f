// tarnctl: a small helper that runs inside a Tarn Wine prefix, for ./run and the
// end-to-end tests. It speaks to the running program only the way another
// Windows program could: by finding its windows and posting messages.
//
//   tarnctl list                 one line per top-level window:
//                                class<TAB>title<TAB>left top right bottom<TAB>iconic<TAB>visible
//   tarnctl close [class]        posts WM_CLOSE to the first window of the class
//                                (default: the program's main window, "wdxtarn")
//   tarnctl wait CLASS [SECONDS] waits until a window of the class exists
//   tarnctl profile SECTION KEY  prints a WIN.INI value
//   tarnctl active               prints the class and title of the active window
//   tarnctl status TITLE         prints the status line of the directory window
//                                with that exact title (its status bar's text)
//   tarnctl client TITLE         prints "left top right bottom" of that directory
//                                window's client area, in desktop coordinates
//   tarnctl message              prints the text of the message box on screen
//                                (its longest static text)
//   tarnctl associate EXT CMD    adds EXT to WIN.INI [Extensions] with CMD where
//                                WIN.INI has no entry, and a registry association
//                                where the registry has none
#include <windows.h>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

BOOL CALLBACK ListWindow(HWND hwnd, LPARAM) {
    char cls[128] = "", title[256] = "";
    GetClassNameA(hwnd, cls, sizeof cls);
    GetWindowTextA(hwnd, title, sizeof title);
    RECT r{};
    GetWindowRect(hwnd, &r);
    printf("%s\t%s\t%ld %ld %ld %ld\t%d\t%d\n", cls, title, r.left, r.top, r.right, r.bottom,
           IsIconic(hwnd) ? 1 : 0, IsWindowVisible(hwnd) ? 1 : 0);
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

BOOL CALLBACK LongestStatic(HWND child, LPARAM lParam) {
    char cls[32] = "";
    GetClassNameA(child, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static")) return TRUE;
    char text[2048] = "";
    GetWindowTextA(child, text, sizeof text);
    std::string* longest = reinterpret_cast<std::string*>(lParam);
    if (strlen(text) > longest->size()) *longest = text;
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
    if (argc >= 2 && !strcmp(argv[1], "message")) return Message();
    if (argc >= 3 && !strcmp(argv[1], "wait")) return Wait(argv[2], argc >= 4 ? atoi(argv[3]) : 20);
    if (argc >= 4 && !strcmp(argv[1], "profile")) return Profile(argv[2], argv[3]);
    if (argc >= 4 && !strcmp(argv[1], "associate")) return Associate(argv[2], argv[3]);
    fprintf(stderr, "usage: tarnctl list | active | close [class] | client TITLE | wait CLASS [SECONDS] | message | profile SECTION KEY | associate EXT COMMAND\n");
    return 2;
}

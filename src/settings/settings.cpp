// The settings files: which TaRn.ini a window uses, the options reader with
// its built-in and [Def...] defaults, and the undelete program.
#include "settings/settings.h"
#include "shell/shell.h"
#include "shell/record.h"
#include "shell/title.h"
#include "pictures/faces.h"
#include <algorithm>
#include <climits>
#include <unordered_map>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kFaceLength = 40;
constexpr int kValueLength = 64;

// The Windows-directory TaRn.ini; built here when start-up has not done it.
const char* MainIniFile() {
    if (!szIniFile[0]) BuildSettingsPaths();
    return szIniFile;
}

struct OptionKey {
    RecordField field;
    const char* key;
    const char* builtIn;
};

// Read in this order: the display keys, then the font keys.
constexpr OptionKey kDisplayKeys[] = {
    {Type, "Type", "1"},
    {Icon, "Icon", "1"},
    {SHOWdll, "SHOWdll", "0"},
    // Files without an association are listed unless a settings file says
    // otherwise: a home directory of READMEs and photos must not look empty.
    {SHOWassoc, "SHOWassoc", "1"},
    {SHOWlong, "SHOWlong", "0"},
    {SHOWlongexe, "SHOWlongexe", "0"},
    {SHOWby, "SHOWby", "1"},
};

constexpr OptionKey kFontKeys[] = {
    {FontSize, "Size", "12"},
    {FontItalic, "Italic", "0"},
    {FontUnderline, "Underline", "0"},
    {FontStrikeout, "Strikeout", "0"},
    {FontWeight, "Weight", "400"},
};

// Reads key from the default level (the Windows-directory file) with the
// built-in default, then from the window's file with that result as default.
// A window without a settings file (empty name) keeps the default level.
void ReadTwoLevels(const char* defaultSection, const char* windowSection, const char* key,
                   const char* builtIn, const char* windowFile, char* out, int outSize) {
    char fallback[kTitleLength];
    GetPrivateProfileStringA(defaultSection, key, builtIn, fallback, sizeof fallback, MainIniFile());
    if (windowFile[0])
        GetPrivateProfileStringA(windowSection, key, fallback, out, outSize, windowFile);
    else
        lstrcpynA(out, fallback, outSize);
}

bool IsMainWindow(HWND window) { return window && window == hMainWnd; }

// A face that is not installed takes the default face, and when that is
// missing too, 0: no FaceList position, so the font code uses its own default.
RecordWord FaceIndexFor(const char* name) {
    int position = FindFace(name);
    if (position < 0) position = FindFace(szDefaultFace);
    return position < 0 ? 0 : 100 + position;
}

}  // namespace

int ParseSettingNumber(const char* text) {
    if (!text) return 0;
    while (*text == ' ' || *text == '\t') ++text;
    long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

bool IniFileForTitle(const char* title, char* out, size_t outSize) {
    if (!out || outSize == 0) return false;
    char first[kTitleLength];
    TitlePath(title, first, sizeof first);

    int length = strchr(first, ':') ? snprintf(out, outSize, "%s\\%s.ini", first, "TaRn")
                                    : snprintf(out, outSize, "%s", MainIniFile());
    if (length < 0 || static_cast<size_t>(length) >= outSize) {
        out[0] = '\0';
        return false;
    }
    return true;
}

namespace {

// The answers of the SettingsFileLookups alive, by file name; null when none is.
std::unordered_map<std::string, bool>* knownFiles = nullptr;

}  // namespace

SettingsFileLookups::SettingsFileLookups() : outermost_(knownFiles == nullptr) {
    if (outermost_) knownFiles = new std::unordered_map<std::string, bool>;
}

SettingsFileLookups::~SettingsFileLookups() {
    if (!outermost_) return;
    delete knownFiles;
    knownFiles = nullptr;
}

bool SettingsFileExists(const char* file) {
    if (!file || !file[0]) return false;
    if (knownFiles) {
        auto known = knownFiles->find(file);
        if (known != knownFiles->end()) return known->second;
    }
    const bool exists = GetFileAttributesA(file) != INVALID_FILE_ATTRIBUTES;
    if (knownFiles) knownFiles->emplace(file, exists);
    return exists;
}

bool WindowIniFile(HWND window, char* out) {
    char title[kTitleLength] = "";
    GetWindowTextA(window, title, sizeof title);
    return IniFileForTitle(title, out, MAX_PATH);
}

void ReadWindowOptions(HWND window) {
    const bool main = IsMainWindow(window);
    const char* defaultFonts = "DefFonts";
    const char* windowFonts = main ? "DefFonts" : "Fonts";

    char windowFile[MAX_PATH];
    // A directory without a file of its own reads the defaults alone.
    if (!WindowIniFile(window, windowFile) || !SettingsFileExists(windowFile)) windowFile[0] = '\0';
    char value[kValueLength];

    if (main) {
        ReadTwoLevels("DefFonts", "DefFonts", "WYSIWYG", "Y", windowFile, value, sizeof value);
        bWysiwyg = lstrcmpiA(value, "y") == 0;
    }

    RecordWord display[sizeof kDisplayKeys / sizeof kDisplayKeys[0]];
    for (size_t i = 0; i < sizeof kDisplayKeys / sizeof kDisplayKeys[0]; ++i) {
        const OptionKey& option = kDisplayKeys[i];
        ReadTwoLevels("DefDisplay", "Display", option.key, option.builtIn, windowFile, value, sizeof value);
        display[i] = ParseSettingNumber(value);
    }

    char face[kFaceLength];
    ReadTwoLevels(defaultFonts, windowFonts, "FaceName", "Arial", windowFile, face, sizeof face);
    RecordWord font[sizeof kFontKeys / sizeof kFontKeys[0]];
    for (size_t i = 0; i < sizeof kFontKeys / sizeof kFontKeys[0]; ++i) {
        const OptionKey& option = kFontKeys[i];
        ReadTwoLevels(defaultFonts, windowFonts, option.key, option.builtIn, windowFile, value, sizeof value);
        font[i] = ParseSettingNumber(value);
    }

    SetRecordWord(window, FaceIndex, FaceIndexFor(face));
    for (size_t i = 0; i < sizeof kFontKeys / sizeof kFontKeys[0]; ++i)
        SetRecordWord(window, kFontKeys[i].field, font[i]);
    for (size_t i = 0; i < sizeof kDisplayKeys / sizeof kDisplayKeys[0]; ++i)
        SetRecordWord(window, kDisplayKeys[i].field, display[i]);
}

void GetUndeleteCommand(char* out, size_t outSize) {
    if (!out || outSize == 0) return;
    char command[256];
    GetPrivateProfileStringA("Undelete", "Prog", "*", command, sizeof command, MainIniFile());
    if (command[0] == '*') {
        lstrcpyA(command, "mwundel.exe");
        WritePrivateProfileStringA("Undelete", "Prog", command, MainIniFile());
    }
    snprintf(out, outSize, "%s", command);
}

void RunUndeleteProgram() {
    char command[256];
    GetUndeleteCommand(command, sizeof command);
    WaitCursor wait;
    WinExec(command, SW_SHOWNORMAL);
}

std::vector<std::string> ReadSectionKeys(const char* section, const char* file, size_t limit) {
    std::vector<std::string> keys;
    if (limit < 3) return keys;  // no room for a key and the list's two zeros
    std::vector<char> buffer;
    DWORD length = 0;
    bool full = false;
    for (size_t size = std::min<size_t>(4096, limit);; size = std::min(size * 2, limit)) {
        buffer.assign(size, '\0');
        length = GetPrivateProfileStringA(section, nullptr, "", buffer.data(), static_cast<DWORD>(size), file);
        // A list that did not fit comes back as size - 2 characters.
        full = length >= size - 2;
        if (!full || size == limit) break;
    }
    const char* end = buffer.data() + std::min<size_t>(length, buffer.size());
    for (const char* key = buffer.data(); key < end && *key;) {
        size_t keyLength = strnlen(key, static_cast<size_t>(end - key));
        keys.emplace_back(key, keyLength);
        key += keyLength + 1;
    }
    if (full && !keys.empty()) keys.pop_back();  // it may have been cut
    return keys;
}

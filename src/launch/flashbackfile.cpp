// The FlashBack list's file, TaRnFLSH.ini: one key per record, most recent
// first, the value "<stamp in hex> <kind>". The file is the user's to edit,
// so a value is read strictly and a key that does not read is left out.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>
#include "launch/flashback.h"
#include "platform/win31.h"
#include "settings/settings.h"

namespace {

constexpr char kSection[] = "FlashBack";
constexpr char kNoValue[] = "*";

const char* SkipBlanks(const char* p) {
    while (*p == ' ' || *p == '\t') ++p;
    return p;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A name the file can hold as a key and give back the same: the profile
// reader takes a line starting with "[" for a section, one starting with ";"
// for a comment, and the first "=" for the end of the key.
bool KeyReadsBack(const char* name) {
    if (name[0] == '[' || name[0] == ';') return false;
    for (const char* p = name; *p; ++p)
        if (*p == '=' || static_cast<unsigned char>(*p) < ' ') return false;
    return true;
}

}  // namespace

bool ParseRunFileValue(const char* value, int32_t* stamp, int16_t* kind) {
    if (!value) return false;
    const char* p = SkipBlanks(value);
    while (*p == '0' && HexDigit(p[1]) >= 0) ++p;  // leading zeros are not digits of the number
    uint32_t hex = 0;
    int digits = 0;
    for (; HexDigit(*p) >= 0; ++p, ++digits) {
        if (digits == 8) return false;  // more than 32 bits
        hex = hex << 4 | static_cast<uint32_t>(HexDigit(*p));
    }
    if (digits == 0 || (*p != ' ' && *p != '\t')) return false;

    p = SkipBlanks(p);
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    long number = 0;
    digits = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p, ++digits) {
        number = number * 10 + (*p - '0');
        if (number > 32768) return false;
    }
    if (negative) number = -number;
    if (digits == 0 || number > 32767 || number < -32768 || *SkipBlanks(p) != '\0') return false;

    *stamp = static_cast<int32_t>(hex);
    *kind = static_cast<int16_t>(number);
    return true;
}

void RunFilesPath(char* out, size_t size) {
    char windows[MAX_PATH] = "";
    GetWindowsDirectoryA(windows, sizeof windows);
    std::snprintf(out, size, "%s\\%sFLSH.ini", windows, "TaRn");
}

void LoadRunFiles() {
    char file[MAX_PATH];
    RunFilesPath(file, sizeof file);
    LoadRunFilesFrom(file);
}

void SaveRunFiles() {
    char file[MAX_PATH];
    RunFilesPath(file, sizeof file);
    SaveRunFilesTo(file);
}

void LoadRunFilesFrom(const char* file) {
    std::vector<std::string> keys = ReadSectionKeys(kSection, file);
    if (keys.size() > kRunFilesRead) keys.resize(kRunFilesRead);
    const int32_t now = static_cast<int32_t>(std::time(nullptr));
    // Oldest first, each placed before the records it is not older than:
    // records of equal stamps keep the file's order.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        char value[256];
        GetPrivateProfileStringA(kSection, key->c_str(), kNoValue, value, sizeof value, file);
        if (value[0] == kNoValue[0]) continue;
        int32_t stamp = 0;
        int16_t kind = 0;
        if (!ParseRunFileValue(value, &stamp, &kind)) continue;
        // A use in the future would hold its record at the top for good.
        if (stamp > now) stamp = now;
        AddRunFile(key->c_str(), kind, stamp);
    }
}

void SaveRunFilesTo(const char* file) {
    // Without a list there is nothing to say about the file: it stays.
    if (!RunFilesExist()) return;
    DeleteFileA(file);
    for (int i = 0; const RunFileRecord* record = RunFileAt(i); ++i) {
        if (!KeyReadsBack(record->name)) continue;
        char value[32];
        std::snprintf(value, sizeof value, "%lx %d", static_cast<unsigned long>(static_cast<uint32_t>(record->stamp)),
                      record->kind);
        WritePrivateProfileStringA(kSection, record->name, value, file);
        Win31Yield();
    }
}

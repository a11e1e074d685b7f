/*
 * Helpers for the file-operation tests. The free functions read a path's existence, attributes and
 * last-write time through Win32, and can set a last-write time given as local calendar fields.
 * MappedDrive links a directory to a spare drive letter through the Wine prefix's dosdevices, and
 * its destructor removes that link. FakeUser stands in for message boxes: it records every
 * question in static vectors shared by all callers, and answers from a queue. Reset clears the
 * record and loads the next answers, so each test calls it before the questions it checks.
 */
#include "fakeobserver.h"
#include <algorithm>

// Any attributes count, so a directory exists too.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

unsigned AttributesOf(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    // A missing path comes back as all ones, the value callers compare against.
    return attributes == INVALID_FILE_ATTRIBUTES ? 0xFFFFFFFFu : attributes;
}

FILETIME WriteTimeOf(const std::string& path) {
    FILETIME written{};
    // Access 0 asks only for metadata, and the sharing flags let this open succeed while another
    // handle holds the file.
    HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    // A path that cannot be opened yields the zeroed FILETIME.
    if (file == INVALID_HANDLE_VALUE) return written;
    GetFileTime(file, nullptr, nullptr, &written);
    CloseHandle(file);
    return written;
}

// The calendar fields are local time in the current zone.
void SetWriteTime(const std::string& path, WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
    SYSTEMTIME local{};
    local.wYear = year;
    local.wMonth = month;
    local.wDay = day;
    local.wHour = hour;
    local.wMinute = minute;
    local.wSecond = second;
    SYSTEMTIME utc;
    FILETIME written;
    // The local fields are turned into UTC first, because a FILETIME stored on a file is UTC.
    TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc);
    SystemTimeToFileTime(&utc, &written);
    // The attributes are saved and set to normal while the handle is opened, then restored, so a
    // read-only file keeps that attribute after its time changes.
    DWORD attributes = GetFileAttributesA(path.c_str());
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        // Only the last-write time is passed; nullptr leaves the creation and access times as they
        // are.
        SetFileTime(file, nullptr, nullptr, &written);
        CloseHandle(file);
    }
    // The old attributes are restored even when the open failed.
    SetFileAttributesA(path.c_str(), attributes);
}

#include "tempdir.h"

MappedDrive::MappedDrive(const std::string& directory) {
    const std::string driveC = UnixPathOf("C:\\");
    const std::string target = UnixPathOf(directory);
    // Without both host paths no letter is mapped, and letter_ and link_ keep their defaults.
    if (driveC.size() < 4 || target.empty()) return;
    // Wine names C:\ through the prefix's dosdevices ("PREFIX/dosdevices/c:/").
    const size_t devices = driveC.rfind("/dosdevices/");
    // Example: "/home/u/.wine/dosdevices/c:/" gives "/home/u/.wine". Without dosdevices, the
    // search starts at size-2 to skip a trailing slash, so "/x/drive_c/" gives "/x".
    const std::string prefix = devices != std::string::npos
                                   ? driveC.substr(0, devices)
                                   : driveC.substr(0, driveC.find_last_of('/', driveC.size() - 2));
    // Bit 0 of the mask is A, so U is bit 20.
    const DWORD drives = GetLogicalDrives();
    // Only U to Y are tried, and the first free one is taken.
    for (char letter = 'U'; letter <= 'Y'; ++letter) {
        if (drives & (1u << (letter - 'A'))) continue;
        // dosdevices names are the lowercase letter and a colon, e.g. "u:".
        std::string link = prefix + "/dosdevices/" + static_cast<char>(letter - 'A' + 'a') + ":";
        // If the link cannot be made, no other letter is tried.
        if (!RunUnixShell("ln -s " + ShellQuote(target) + " " + ShellQuote(link))) return;
        const char root[4] = {letter, ':', '\\', '\0'};
        // The new root must resolve through Windows; if it does not, the link is removed and
        // nothing is mapped.
        if (GetFileAttributesA(root) == INVALID_FILE_ATTRIBUTES) {
            RunUnixShell("rm -f " + ShellQuote(link));
            return;
        }
        // letter_ and link_ are set only after success, so an empty link_ means there is nothing
        // to remove.
        letter_ = letter;
        link_ = link;
        return;
    }
}

MappedDrive::~MappedDrive() {
    if (!link_.empty()) RunUnixShell("rm -f " + ShellQuote(link_));
}

// One entry per question, in the order asked, shared by every caller until the next Reset.
std::vector<UINT> FakeUser::beeps;
std::vector<std::string> FakeUser::texts, FakeUser::captions;
std::vector<HWND> FakeUser::owners;
std::vector<UINT> FakeUser::flags;
std::vector<int> FakeUser::answers;

void FakeUser::Reset(std::vector<int> replies) {
    beeps.clear();
    texts.clear();
    captions.clear();
    owners.clear();
    flags.clear();
    // The replies are consumed front first, one per question.
    answers = std::move(replies);
}

int FakeUser::Ask(HWND owner, const char* text, const char* caption, UINT boxFlags) {
    owners.push_back(owner);
    // A null text or caption is recorded as empty so the vectors stay aligned.
    texts.push_back(text ? text : "");
    captions.push_back(caption ? caption : "");
    flags.push_back(boxFlags);
    // With no replies left, the first of Cancel, No, OK that BoxCanAnswer allows is returned:
    // MB_YESNO gives IDNO, MB_OK gives IDOK, MB_YESNOCANCEL gives IDCANCEL.
    if (answers.empty()) {
        for (int quiet : {IDCANCEL, IDNO, IDOK})
            if (BoxCanAnswer(boxFlags, quiet)) return quiet;
        // A box that fits none of them is a non-fatal failure, answered Cancel.
        ADD_FAILURE() << "a box of flags " << boxFlags << " that no answer fits: " << (text ? text : "");
        return IDCANCEL;
    }
    const int answer = answers.front();
    answers.erase(answers.begin());
    // An answer the box cannot give fails the test but is still returned, so the code under test
    // goes on.
    EXPECT_TRUE(BoxCanAnswer(boxFlags, answer))
        << "answer " << answer << " to a box of flags 0x" << std::hex << boxFlags
        << " that cannot give it: " << (text ? text : "");
    return answer;
}

// Starting what the user chose: a program, a batch file, or a document opened
// or printed through its association. The form of the command text decides
// which service starts it; a failure is reported once, with its reason.
#include "launch/launch.h"
#include <cstdio>
#include <cstring>
#include <string>
#include "launch/flashback.h"
#include "platform/dos.h"
#include "platform/shellexec.h"
#include "platform/shellsvc.h"
#include "shell/messages.h"
#include "shell/shell.h"
#include "shell/title.h"

int16_t printRequest = 0;

const LaunchError LaunchErrorTable[kLaunchErrorRows] = {
    {2, "the File was not found."},
    {3, "the Path was not found."},
    {5, "the Attempt was made to dynamically link to a task, or there was a sharing or network-protection error."},
    {6, "the Library required separate data segments for each task."},
    {8, "There was insufficient memory to start the application."},
    {10, "the Windows version was incorrect."},
    {11, "the Executable file was invalid. Either it was not a Windows application or there was an error in the .EXE "
         "image."},
    {12, "the Application was designed for a different operating system."},
    {13, "the Application was designed for MS-DOS 4.0."},
    {14, "the Type of executable file was unknown."},
    {15, "an Attempt was made to load a real-mode application (developed for an earlier version of Windows)."},
    {16, "an Attempt was made to load a second instance of an executable file containing multiple data segments that "
         "were not marked read-only."},
    {19, "an Attempt was made to load a compressed executable file. The file must be decompressed before it can be "
         "loaded."},
    {20, "the Dynamic-link library (DLL) file was invalid. One of the DLLs required to run this application was "
         "corrupt."},
    {21, "the Application requires Microsoft Windows 32-bit extensions."},
    {31, "the File has NO Associations."},
    {0, nullptr},
};

namespace {

// Causes the table above has no code for: this program's own, below 0.
constexpr int kCommandTooLong = -1;
const LaunchError kOwnReasons[] = {
    {kCommandTooLong, "the Command is longer than 255 characters."},
    {EXEC_BATCH_NAME_UNSAFE,
     "the Name of a batch file cannot hold % or \", which the command interpreter would change."},
    {EXEC_BATCH_ARGUMENT_UNSAFE,
     "a Batch file cannot be given % or \", which the command interpreter would change."},
};

constexpr size_t kCommandMax = 255;
constexpr char kCaption[] = "TaRn";
constexpr char kFailureFormat[] = "Cannot %s '%s', because %s";
constexpr char kUnknownReasonFormat[] = "the System returned error %d.";

bool Contains(const char* text, const char* part) { return std::strstr(text, part) != nullptr; }

void CopyText(char* out, size_t size, const char* text) { std::snprintf(out, size, "%s", text ? text : ""); }

bool IsFile(const char* path) {
    DWORD a = GetFileAttributesA(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// The search for a file named without a directory: the window's directory
// first (the program keeps no current directory per window), then the
// current directory and each directory of PATH. Empty when not found.
void SearchFile(const char* name, const char* directory, char* out, size_t size) {
    out[0] = '\0';
    if (!name[0]) return;
    bool fullDirectory = (directory[0] && directory[1] == ':') || (directory[0] == '\\' && directory[1] == '\\');
    if (fullDirectory) {
        size_t length = std::strlen(directory);
        char candidate[MAX_PATH];
        int n = std::snprintf(candidate, sizeof candidate, "%s%s%s", directory,
                              directory[length - 1] == '\\' ? "" : "\\", name);
        if (n > 0 && static_cast<size_t>(n) < sizeof candidate && IsFile(candidate)) {
            DWORD got = GetFullPathNameA(candidate, static_cast<DWORD>(size), out, nullptr);
            if (got > 0 && got < size) return;
            out[0] = '\0';
        }
    }
    DosSearchEnv(name, "PATH", out, size);
}

// A program named by one word: when FindExecutable does not know it, the
// program of its extension's WIN.INI association is started instead, if any.
// Returns true when the word is to be resolved as a file next.
bool LookUpProgram(char* file, size_t size, const char* directory) {
    char found[MAX_PATH];
    if (Win31FindExecutable(file, directory, found, sizeof found) > 32) return true;
    const char* dot = std::strrchr(DosPathName(file), '.');
    char association[256];
    GetProfileStringA("extensions", dot ? dot + 1 : "", "*", association, sizeof association);
    char program[256];
    TitleWord(association, program, sizeof program);
    if (association[0] == '*' || !program[0]) return false;
    if (Contains(program, "\\"))
        CopyText(file, size, program);
    else
        SearchFile(program, directory, file, size);
    return false;
}

void ShowLaunchFailure(HWND window, const char* verb, const char* file, int code) {
    char reasonBuffer[64];
    const char* reason = LaunchReason(code, reasonBuffer, sizeof reasonBuffer);
    char text[1024];  // a FlashBack command of 511 characters and the longest reason
    std::snprintf(text, sizeof text, kFailureFormat, verb, file, reason);
    ShowMessage(IsWindow(window) ? window : nullptr, text, kCaption, MB_ICONEXCLAMATION | MB_OK);
}

// Where a launch from a window without a directory (the program's own icon)
// starts: the user's home (USERPROFILE; under Wine C:\users\NAME), never
// the directory the program itself was started in. False when unknown.
bool HomeDirectory(char* out, size_t size) {
    const DWORD length = GetEnvironmentVariableA("USERPROFILE", out, static_cast<DWORD>(size));
    if (length > 0 && length < size) return true;
    if (size) out[0] = '\0';
    return false;
}

}  // namespace

const char* LaunchReason(int code, char* buffer, size_t size) {
    for (const LaunchError* row = LaunchErrorTable; row->code != 0; ++row)
        if (row->code == code) return row->reason;
    for (const LaunchError& row : kOwnReasons)
        if (row.code == code) return row.reason;
    if (buffer && size) std::snprintf(buffer, size, kUnknownReasonFormat, code);
    return buffer ? buffer : "";
}

LaunchPlan PlanLaunch(const char* command) {
    LaunchPlan plan{};
    const char* text = command ? command : "";
    if (std::strlen(text) > kCommandMax) {
        plan.route = LaunchRoute::TooLong;
        TitleWord(text, plan.file, sizeof plan.file);
        return plan;
    }
    // A long name may hold blanks: a quoted first word, or a text that names
    // an existing file as a whole, is one file; otherwise the first word is.
    const char* after = nullptr;
    const char* start = text + std::strspn(text, " ");
    std::string whole = start;
    while (!whole.empty() && whole.back() == ' ') whole.pop_back();
    if (start[0] == '"' && std::strchr(start + 1, '"')) {
        const char* close = std::strchr(start + 1, '"');
        CopyText(plan.file, sizeof plan.file, std::string(start + 1, close).c_str());
        after = close + 1;
    } else if (whole.find(' ') != std::string::npos && whole.size() < sizeof plan.file) {
        const DWORD attributes = GetFileAttributesA(whole.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            CopyText(plan.file, sizeof plan.file, whole.c_str());
            after = "";
        }
    }
    if (!after) {
        TitleWord(text, plan.file, sizeof plan.file);
        after = start + std::strlen(plan.file);
    }
    char second[256];
    TitleWord(after, second, sizeof second);
    if (!plan.file[0]) {
        plan.route = LaunchRoute::Empty;
    } else if (second[0]) {
        plan.route = LaunchRoute::Words;
        CopyText(plan.parameters, sizeof plan.parameters, second);
    } else {
        const char* name = DosPathName(plan.file);
        // The extension is the text after the last dot, in any case.
        const char* dot = std::strrchr(name, '.');
        const bool program = dot && (lstrcmpiA(dot, ".exe") == 0 || lstrcmpiA(dot, ".com") == 0 ||
                                     lstrcmpiA(dot, ".bat") == 0);
        if (program) {
            plan.route = LaunchRoute::Program;
        } else if (Contains(name, ".")) {
            plan.route = LaunchRoute::Document;
            CopyText(plan.parameters, sizeof plan.parameters, text);
        } else {
            plan.route = LaunchRoute::Bare;
        }
    }
    return plan;
}

int LaunchFile(HWND window, const char* command) {
    WaitCursor wait;
    const bool print = printRequest != 0;
    printRequest = 0;
    const char* verb = print ? "print" : "open";
    const int show = print ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;

    char directory[kTitleLength];
    WindowTitlePath(window, directory, sizeof directory);
    if (!std::strchr(directory, ':')) HomeDirectory(directory, sizeof directory);
    LaunchPlan plan = PlanLaunch(command);
    // The name as the command gives it: a failure names it when the search
    // found nothing to name.
    std::string named = plan.file;

    bool resolve = plan.route == LaunchRoute::Document || plan.route == LaunchRoute::Empty;
    if (plan.route == LaunchRoute::Program) resolve = LookUpProgram(plan.file, sizeof plan.file, directory);
    if (resolve && !Contains(plan.file, "\\")) {
        char found[256];
        SearchFile(plan.file, directory, found, sizeof found);
        CopyText(plan.file, sizeof plan.file, found);
    }

    int code;
    if (plan.route == LaunchRoute::TooLong) {
        code = kCommandTooLong;
        named = command;  // the whole command is the fault, not its first word
    } else if (!plan.file[0] && !named.empty()) {
        code = EXEC_FILE_NOT_FOUND;  // searched for and found nowhere
    } else {
        if (plan.file[0]) named = plan.file;
        code = plan.route == LaunchRoute::Bare ? Win31WinExec(plan.file, show, directory)
                                               : Win31ShellExecute(window, verb, plan.file, plan.parameters,
                                                                   directory, show);
    }
    if (code > 32) {
        char recorded[kCommandMax + 1];
        RecordedCommand(command, directory, recorded, sizeof recorded);
        RecordRun(recorded, 1);
        return 1;
    }
    ShowLaunchFailure(window, verb, named.c_str(), code);
    return 0;
}

void RecordedCommand(const char* command, const char* directory, char* out, size_t size) {
    if (!out || size == 0) return;
    CopyText(out, size, command);
    const char* text = command ? command : "";
    std::string recorded;
    // The first two words: the file started and the one word passed to it.
    // A word naming a file of the window's directory becomes its full path,
    // so the entry starts the same file from any window later.
    const char* at = text;
    for (int word = 0; word < 2; ++word) {
        const size_t gap = std::strspn(at, " ");
        const size_t length = std::strcspn(at + gap, " ");
        if (length == 0) break;
        recorded.append(at, gap);
        std::string name(at + gap, length);
        const bool relative = name.find(':') == std::string::npos && name[0] != '\\';
        bool fullDirectory = directory && ((directory[0] && directory[1] == ':') ||
                                           (directory[0] == '\\' && directory[1] == '\\'));
        if (relative && fullDirectory) {
            const size_t dirLength = std::strlen(directory);
            const std::string candidate =
                std::string(directory) + (directory[dirLength - 1] == '\\' ? "" : "\\") + name;
            char full[MAX_PATH];
            const DWORD got = candidate.size() < MAX_PATH && IsFile(candidate.c_str())
                                  ? GetFullPathNameA(candidate.c_str(), sizeof full, full, nullptr)
                                  : 0;
            if (got > 0 && got < sizeof full) name = full;
        }
        recorded += name;
        at += gap + length;
    }
    recorded += at;
    if (recorded.size() < size) CopyText(out, size, recorded.c_str());
}

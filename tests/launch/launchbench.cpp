/*
 * Builds the world the launch tests run in: a temporary root holding bin and work directories,
 * known by short paths, a copy of the echo program named tarnecho.exe in bin, TARN_ECHO_LOG
 * pointed at the root's echo.log, bin put first on PATH, sample documents in work, and
 * associations written to WIN.INI and the registry; the destructor removes the associations and
 * restores the environment. WaitForStart waits for the log a started echo writes, then parses and
 * deletes it. BoxCatcher notes the dialogs already up on this thread, then a 30 ms thread timer,
 * fired whenever this thread dispatches messages, even inside a modal box, records each new
 * visible dialog and answers it. The catcher's results and answer live in file-scope variables
 * that each new catcher resets, so one catcher at a time gives meaningful results.
 */
#include "launchbench.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Gives the short form when GetShortPathNameA succeeds and fits the buffer; otherwise the path is
// returned unchanged.
std::string ShortPath(const std::string& path) {
    char buffer[MAX_PATH];
    DWORD n = GetShortPathNameA(path.c_str(), buffer, sizeof buffer);
    return n > 0 && n < sizeof buffer ? std::string(buffer, n) : path;
}

// The echo program is looked for as tarn_echo.exe beside the running test executable.
std::string EchoBesideTests() {
    char self[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
    std::string path(self, n);
    return path.substr(0, path.find_last_of('\\') + 1) + "tarn_echo.exe";
}

// RegSetValueA creates the key if needed and sets its default value; the size passed excludes the
// terminator.
void SetRegistryDefault(const std::string& key, const std::string& value) {
    RegSetValueA(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, value.c_str(), static_cast<DWORD>(value.size()));
}

constexpr const char* kClasses[] = {".tny", "TarnTest.tny", ".tnb", "TarnTest.tnb"};
constexpr const char* kWinIniKeys[] = {"tnx", "tnz", "tnb"};

// Called before setup as well as at teardown, so entries left by an earlier run cannot change what
// the tests see.
void RemoveAssociations() {
    for (const char* key : kClasses) RegDeleteTreeA(HKEY_CLASSES_ROOT, key);
    for (const char* key : kWinIniKeys) WriteProfileStringA("Extensions", key, nullptr);
}

// The state shared between a BoxCatcher and its timer callback.
std::vector<BoxCatcher::Box> caught;
int answerGiven = IDOK;
std::vector<HWND> dialogsBefore;

BOOL CALLBACK NoteDialog(HWND window, LPARAM) {
    char cls[32] = "";
    GetClassNameA(window, cls, sizeof cls);
    if (lstrcmpA(cls, "#32770") == 0) dialogsBefore.push_back(window);
    return TRUE;
}

// A box's message is taken as the longest Static text among its children, and its icon from
// whichever Static returns one.
BOOL CALLBACK FindBoxText(HWND child, LPARAM out) {
    char cls[32] = "", text[1024] = "";
    GetClassNameA(child, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") != 0) return TRUE;
    auto* box = reinterpret_cast<BoxCatcher::Box*>(out);
    if (HICON icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0))) box->icon = icon;
    GetWindowTextA(child, text, sizeof text);
    if (std::string(text).size() > box->text.size()) box->text = text;
    return TRUE;
}

// Each visible dialog-class window on this thread that was not up when the catcher started is
// recorded and answered with a posted WM_COMMAND carrying answerGiven, IDOK unless the catcher was
// given another answer.
BOOL CALLBACK AnswerBox(HWND window, LPARAM) {
    char cls[32] = "";
    GetClassNameA(window, cls, sizeof cls);
    if (lstrcmpA(cls, "#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    // Dialogs up before the catcher (the Run dialog behind a failure) are
    // not message boxes to answer.
    if (std::find(dialogsBefore.begin(), dialogsBefore.end(), window) != dialogsBefore.end()) return TRUE;
    BoxCatcher::Box box;
    char caption[256] = "";
    GetWindowTextA(window, caption, sizeof caption);
    box.caption = caption;
    box.owner = GetWindow(window, GW_OWNER);
    EnumChildWindows(window, FindBoxText, reinterpret_cast<LPARAM>(&box));
    caught.push_back(box);
    PostMessageA(window, WM_COMMAND, answerGiven, 0);
    return TRUE;
}

void CALLBACK AnswerBoxes(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), AnswerBox, 0);
}

}  // namespace

// The echo copy is named tarnecho.exe because the bare WIN.INI commands written below name it so,
// and PATH finds it in bin.
LaunchBench::LaunchBench() {
    root = ShortPath(dir_.path());
    bin = dir_.makeDir("bin");
    work = dir_.makeDir("work");
    bin = ShortPath(bin);
    work = ShortPath(work);
    echo = bin + "\\tarnecho.exe";
    CopyEcho(echo);
    log_ = root + "\\echo.log";
    SetEnvironmentVariableA("TARN_ECHO_LOG", log_.c_str());

    // 32767 is the largest an environment variable can be; PATH is restored as it was only when
    // read whole, otherwise the destructor deletes it.
    char path[32767];
    DWORD n = GetEnvironmentVariableA("PATH", path, sizeof path);
    hadPath_ = n > 0 && n < sizeof path;
    if (hadPath_) savedPath_.assign(path, n);
    SetEnvironmentVariableA("PATH", (bin + (hadPath_ ? ";" + savedPath_ : std::string())).c_str());

    for (const char* name : {"letter.tnx", "note.tnz", "sheet.tny", "both.tnb", "plain.zzq"})
        dir_.writeFile(std::string("work\\") + name, "document\r\n");

    // tnx names the full echo path, tnz and tnb the bare name with switches; tny exists only in
    // the registry, with open and print commands; tnb is in both, with /ini and /reg telling the
    // tests which source was used.
    RemoveAssociations();
    WriteProfileStringA("Extensions", "tnx", (echo + " ^.tnx").c_str());
    WriteProfileStringA("Extensions", "tnz", "tarnecho.exe /w ^.tnz");
    WriteProfileStringA("Extensions", "tnb", "tarnecho.exe /ini ^.tnb");
    SetRegistryDefault(".tny", "TarnTest.tny");
    SetRegistryDefault("TarnTest.tny\\shell\\open\\command", "\"" + echo + "\" /open \"%1\"");
    SetRegistryDefault("TarnTest.tny\\shell\\print\\command", "\"" + echo + "\" /print \"%1\"");
    SetRegistryDefault(".tnb", "TarnTest.tnb");
    SetRegistryDefault("TarnTest.tnb\\shell\\open\\command", "\"" + echo + "\" /reg \"%1\"");
}

LaunchBench::~LaunchBench() {
    RemoveAssociations();
    SetEnvironmentVariableA("PATH", hadPath_ ? savedPath_.c_str() : nullptr);
    SetEnvironmentVariableA("TARN_ECHO_LOG", nullptr);
}

// ADD_FAILURE marks the test failed but lets it run on.
void LaunchBench::CopyEcho(const std::string& path) const {
    if (!CopyFileA(EchoBesideTests().c_str(), path.c_str(), FALSE))
        ADD_FAILURE() << "cannot copy the recording program to " << path;
}

// Writes relative to the temporary directory and returns the path built from the short root.
std::string LaunchBench::Write(const std::string& relative, const std::string& content) const {
    dir_.writeFile(relative, content);
    return root + "\\" + relative;
}

// Polls up to 400 times 50 ms, about 20 seconds, for the log; echo renames it into place whole,
// and deleting it afterwards means the next wait sees only the next start. On a timeout or a log
// without two line breaks, seen stays false.
Started LaunchBench::WaitForStart() {
    Started started;
    for (int i = 0; i < 400 && GetFileAttributesA(log_.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(50);
    std::string text = ReadWholeFile(log_);
    DeleteFileA(log_.c_str());
    if (text.empty()) return started;
    size_t first = text.find('\n'), second = text.find('\n', first + 1);
    if (first == std::string::npos || second == std::string::npos) return started;
    std::string line = text.substr(0, first);
    started.seen = true;
    // A quoted program runs to the closing quote; without a closing quote the rest of the line is
    // the program and no arguments remain.
    if (!line.empty() && line[0] == '"') {
        size_t close = line.find('"', 1);
        started.program = line.substr(1, close - 1);
        line = close == std::string::npos ? "" : line.substr(close + 1);
    } else {
        size_t blank = line.find(' ');
        started.program = line.substr(0, blank);
        line = blank == std::string::npos ? "" : line.substr(blank);
    }
    size_t start = line.find_first_not_of(' ');
    started.arguments = start == std::string::npos ? "" : line.substr(start);
    while (!started.arguments.empty() && started.arguments.back() == ' ') started.arguments.pop_back();
    started.directory = text.substr(first + 1, second - first - 1);
    // The show state is the third line, -1 when the program was given none.
    started.show = std::atoi(text.c_str() + second + 1);
    return started;
}

// Compares without regard to case only; a short and a long spelling of one path do not match.
bool SamePath(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

// The timer starts on construction, and the shared results are cleared, so boxes() reports only
// what this catcher caught.
BoxCatcher::BoxCatcher(int answer) : timer_(SetTimer(nullptr, 0, 30, AnswerBoxes)) {
    caught.clear();
    answerGiven = answer;
    dialogsBefore.clear();
    EnumThreadWindows(GetCurrentThreadId(), NoteDialog, 0);
}

// Killing the timer stops the answering; what was caught stays readable until the next catcher is
// made.
BoxCatcher::~BoxCatcher() { KillTimer(nullptr, timer_); }

const std::vector<BoxCatcher::Box>& BoxCatcher::boxes() const { return caught; }

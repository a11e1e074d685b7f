// The main window's own behaviour: drops delete files, the icon never opens,
// and the closing shuts the other windows with the right closing code.
#include <gtest/gtest.h>
#include "faketrash.h"
#include "fileops/dropblock.h"
#include "fileops/prompts.h"
#include "keep.h"
#include "shell/record.h"
#include "resources/dialogs.h"
#include "shell/shell.h"
#include "settings/settings.h"
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

// From the tests' support library (its tempdir.h would clash with TempDir
// below): the Linux side of a Windows path, and a Linux shell.
std::string UnixPathOf(const std::string& windowsPath);
bool RunUnixShell(const std::string& script);
std::string ShellQuote(const std::string& text);

namespace {

std::vector<std::pair<HWND, WPARAM>> closedWindows;
std::vector<WPARAM> commandsSeen;
// When set, the directory window stand-ins write their directory into the
// start-up file as they close, as the real ones do.
bool standInsRecord = false;

void RecordInStartFile(HWND hwnd) {
    char cls[64] = "", title[256] = "";
    GetClassNameA(hwnd, cls, sizeof cls);
    if (!standInsRecord || lstrcmpA(cls, kDirClass) != 0) return;
    GetWindowTextA(hwnd, title, sizeof title);
    if (char* blank = std::strchr(title, ' ')) *blank = '\0';
    WritePrivateProfileStringA("WindowInfo", title, "12 0 1 -1 -1 -1 -1 0 0 10 10 0 0", szStartFile);
}

struct StandInsRecord {
    StandInsRecord() { standInsRecord = true; }
    ~StandInsRecord() { standInsRecord = false; }
};

// Stands in for the drive icons and directory windows: it records the closing
// code and goes away, as the real ones do.
LRESULT CALLBACK OtherWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CLOSE) {
        RecordInStartFile(hwnd);
        closedWindows.emplace_back(hwnd, wParam);
        DestroyWindow(hwnd);
        return 0;
    }
    if (msg == WM_COMMAND) commandsSeen.push_back(wParam);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void RegisterOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSA wc{};
    wc.lpfnWndProc = MAINPROC;
    wc.cbWndExtra = kRecordWindowExtra;
    wc.hInstance = hInst;
    wc.lpszClassName = kMainClass;
    RegisterClassA(&wc);
    for (const char* cls : {kDirClass, kRemovableClass, kHardClass, kRemoteClass, "TarnDropSource"}) {
        wc.lpfnWndProc = OtherWindowProc;
        wc.lpszClassName = cls;
        RegisterClassA(&wc);
    }
}

std::string TempDir() {
    char base[MAX_PATH], dir[MAX_PATH];
    GetTempPathA(sizeof base, base);
    snprintf(dir, sizeof dir, "%starnmain%lu", base, GetCurrentProcessId());
    CreateDirectoryA(dir, nullptr);
    return dir;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterOnce();
        dir = TempDir();
        snprintf(szStartFile, sizeof szStartFile, "%s\\TaRnSTRT.ini", dir.c_str());
        snprintf(szIniFile, sizeof szIniFile, "%s\\TaRn.ini", dir.c_str());
        main = CreateWindowA(kMainClass, "TaRn", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, hInst, nullptr);
        ASSERT_TRUE(main);
        SendMessageA(main, WM_COMMAND, 100, 0);  // builds the menus, as at start-up
        closedWindows.clear();
        commandsSeen.clear();
    }
    void TearDown() override {
        if (IsWindow(main)) DestroyWindow(main);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {}
    }
    std::string dir;
    HWND main = nullptr;
};

TEST_F(MainWindow, HasRecordAndAcceptsDrops) {
    EXPECT_TRUE(GetWindowLongPtrA(main, 0));
    EXPECT_TRUE(GetWindowLongA(main, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    EXPECT_EQ(SendMessageA(main, WM_QUERYOPEN, 0, 0), 0);
    EXPECT_NE(SendMessageA(main, WM_QUERYENDSESSION, 0, 0), 0);
    EXPECT_EQ(SendMessageA(main, WM_ENDSESSION, 0, 0), 0);
    EXPECT_TRUE(IsWindow(main));
}

// The question before a drop's files go to the Trash, answered Yes.
std::vector<std::string> questions;
int AnswerYes(HWND, const char* text, const char*, UINT) {
    questions.push_back(text);
    return IDYES;
}

TEST_F(MainWindow, DroppedFilesAreDeletedAndTheSourceIsToldToUpdate) {
    Keep<FileOpsUi> keptUi(fileOpsUi);
    fileOpsUi.ask = AnswerYes;
    questions.clear();
    FakeTrash::Reset();
    std::string a = dir + "\\a.txt", b = dir + "\\b.dat", sub = dir + "\\sub";
    std::ofstream(a) << "a";
    std::ofstream(b) << "b";
    CreateDirectoryA(sub.c_str(), nullptr);
    std::ofstream(sub + "\\in.txt") << "in";
    HWND source = CreateWindowA("TarnDropSource", "src", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, hInst, nullptr);

    // Asked about by name, then into the Trash, a folder whole.
    HGLOBAL drop = MakeDropBlock({a, sub, b}, POINT{5, 5});
    SendMessageA(main, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), reinterpret_cast<LPARAM>(source));
    EXPECT_EQ(questions, std::vector<std::string>{"Move 3 Files And Folders To The Trash?\n\na.txt\nsub\nb.dat"});
    EXPECT_EQ(FakeTrash::paths, (std::vector<std::string>{a, sub, b}));
    EXPECT_FALSE(Exists(a));
    EXPECT_FALSE(Exists(b));
    EXPECT_FALSE(Exists(sub));

    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    ASSERT_EQ(commandsSeen.size(), 1u);
    EXPECT_EQ(LOWORD(commandsSeen[0]), 2352);

    // From another program (no source) nothing is posted.
    std::ofstream(a) << "a";
    SendMessageA(main, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDropBlock({a}, POINT{1, 1})), 0);
    EXPECT_FALSE(Exists(a));
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    EXPECT_EQ(commandsSeen.size(), 1u);
    DestroyWindow(source);
    RemoveDirectoryA(sub.c_str());
}

// A dropped name longer than the program's 255-character paths must not be
// cut: the cut name can be another file, which would then be deleted.
// A name longer than the program's paths (kDosMaxPath) is left out of the
// drop rather than cut: cut, it would name another file. Both files are made
// by the Linux shell, as Win32 cannot make the longer one.
TEST_F(MainWindow, OverlongDroppedNameDeletesNothing) {
    const std::string unixDir = UnixPathOf(dir);
    if (unixDir.empty()) GTEST_SKIP() << "not running under Wine";
    std::string longPath = dir + "\\";
    longPath += std::string(kDosMaxPath + 3 - longPath.size(), 'n');
    const std::string cutPath = longPath.substr(0, kDosMaxPath);
    const std::string longName = longPath.substr(dir.size() + 1), cutName = cutPath.substr(dir.size() + 1);
    auto exists = [&](const std::string& name) { return RunUnixShell("test -e " + ShellQuote(unixDir + "/" + name)); };
    ASSERT_TRUE(RunUnixShell("cd " + ShellQuote(unixDir) + " && echo must survive > " + cutName +
                             " && echo too long to name > " + longName));
    ASSERT_TRUE(exists(cutName));
    ASSERT_TRUE(exists(longName));

    SendMessageA(main, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDropBlock({longPath}, POINT{1, 1})), 0);
    EXPECT_TRUE(exists(cutName));
    EXPECT_TRUE(exists(longName));
    RunUnixShell("cd " + ShellQuote(unixDir) + " && rm -f " + cutName + " " + longName);
}

struct ClosingCase {
    const char* name;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    WPARAM expectedCode;
    bool mainStays;
};

class MainWindowClosing : public MainWindow, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(MainWindowClosing, ClosesEveryOtherWindowWithItsCode) {
    const ClosingCase& c = GetParam();
    std::ofstream(szStartFile) << "[WindowInfo]\nC:\\OLD=0 0 Yarrow \n";
    HWND others[] = {
        CreateWindowA(kHardClass, "C:", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, hInst, nullptr),
        CreateWindowA(kDirClass, "C:\\ ", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, hInst, nullptr),
        CreateWindowA(kRemoteClass, "N:", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, hInst, nullptr),
        CreateWindowA(kDirClass, "C:\\WINDOWS ", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, hInst, nullptr),
    };
    LRESULT result = SendMessageA(main, c.msg, c.wParam, c.lParam);

    EXPECT_FALSE(Exists(szStartFile)) << "the start-up file is rewritten by the closing windows";
    ASSERT_EQ(closedWindows.size(), 4u);
    for (auto& closed : closedWindows) EXPECT_EQ(closed.second, c.expectedCode);
    // Directory windows close before the drive icons.
    EXPECT_TRUE(closedWindows[0].first == others[1] || closedWindows[0].first == others[3]);
    EXPECT_TRUE(closedWindows[1].first == others[1] || closedWindows[1].first == others[3]);
    for (HWND w : others) EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(IsWindow(main) != FALSE, c.mainStays);
    if (c.mainStays) {
        EXPECT_EQ(result, 1);
    }
}

// After Exit Windows the directory windows have recorded themselves for the
// next start; the closing that follows when Windows ends keeps that list.
TEST_F(MainWindow, ExitWindowsListSurvivesTheFinalClosing) {
    SendMessageA(main, WM_CLOSE, 0, EXIT_WINDOWS_CLOSE);
    ASSERT_TRUE(IsWindow(main));
    std::ofstream(szStartFile) << "[WindowInfo]\nC:\\DOCS=0 0 Yarrow \n";
    SendMessageA(main, WM_ENDSESSION, 1, 0);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_TRUE(Exists(szStartFile));
    DeleteFileA(szStartFile);
}

// Windows did not end after Exit Windows: the next ending, whichever way it
// comes, records the windows open then and nothing of the earlier list.
TEST_F(MainWindow, ARefusedExitWindowsKeepsNoOldList) {
    StandInsRecord recording;
    for (UINT finalEnd : {WM_ENDSESSION, WM_CLOSE}) {
        if (!IsWindow(main)) {
            main = CreateWindowA(kMainClass, "TaRn", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, hInst,
                                 nullptr);
            ASSERT_TRUE(main);
        }
        CreateWindowA(kDirClass, "C:\\OLD ", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, hInst, nullptr);
        SendMessageA(main, WM_CLOSE, 0, EXIT_WINDOWS_CLOSE);
        ASSERT_TRUE(IsWindow(main));
        ASSERT_EQ(ReadSectionKeys("WindowInfo", szStartFile), std::vector<std::string>{"C:\\OLD"});

        EXPECT_EQ(SendMessageA(main, WM_ENDSESSION, 0, 0), 0);
        EXPECT_TRUE(IsWindow(main));
        CreateWindowA(kDirClass, "C:\\NEW ", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, hInst, nullptr);
        SendMessageA(main, finalEnd, finalEnd == WM_ENDSESSION ? 1 : 0, 0);
        EXPECT_FALSE(IsWindow(main));
        EXPECT_EQ(ReadSectionKeys("WindowInfo", szStartFile), std::vector<std::string>{"C:\\NEW"})
            << (finalEnd == WM_ENDSESSION ? "WM_ENDSESSION" : "WM_CLOSE");
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, szStartFile);
        DeleteFileA(szStartFile);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, MainWindowClosing,
    ::testing::Values(ClosingCase{"Close", WM_CLOSE, 0, 0, 2, false},
                      ClosingCase{"ExitWindows", WM_CLOSE, 0, EXIT_WINDOWS_CLOSE, 3, true},
                      ClosingCase{"DoubleClick", WM_NCLBUTTONDBLCLK, HTCAPTION, 0, 2, false},
                      ClosingCase{"EndSession", WM_ENDSESSION, 1, 0, 2, false}),
    [](const ::testing::TestParamInfo<ClosingCase>& info) { return std::string(info.param.name); });

}  // namespace

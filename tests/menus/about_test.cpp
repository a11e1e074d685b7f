// The About box's text from given figures, the version of a program file,
// and Exit Windows: the closing that keeps the main window, then the request
// to Windows, whose refusal the main window hears of.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "keep.h"
#include "platform/win31.h"
#include "settings/settings.h"
#include "menus/about.h"
#include "shell/record.h"
#include "shell/shell.h"
#include "tempdir.h"

namespace {

AboutFigures ExampleFigures() {
    AboutFigures f{};
    f.modulePath = "C:\\TARN\\TARN.EXE";
    f.version = "1.0.0.0";
    f.winFlags = WF_PMODE_31 | WF_CPU386_31 | WF_ENHANCED_31 | WF_80x87_31;
    f.freeMemory = 3120456;
    f.systemResources = 71;
    f.userResources = 75;
    f.gdiResources = 71;
    f.cachedIcons = 12;
    f.colourBits = 8;
    f.colourPlanes = 1;
    return f;
}

TEST(AboutText, FollowsTheLayoutOfTheBox) {
    EXPECT_EQ(ComposeAboutText(ExampleFigures()),
              "C:\\TARN\\TARN.EXE\n\r\n\r"
              "Tarn \n\r\n\r"
              "(1.0.0.0) \n\r\n\r"
              "System Information:\n\r\n\r"
              "80386 processor with a coprocessor\n\r"
              "is running in enhanced mode.\n\r\n\r"
              " 71% In System\n\r"
              "75% In User, 71% In GDI\n\r"
              "3,120 KB Free Memory\n\r\n\r"
              "12 Cached Icons\n\r"
              "8 Color Bit(s) On 1 Color Plane(s)");
}

TEST(AboutText, FiguresAndFlagsInTheirWords) {
    const struct {
        uint32_t flags;
        const char *processor, *mode;
    } machines[] = {
        {WF_PMODE_31 | WF_STANDARD_31 | WF_CPU286_31, "80286 processor without a coprocessor\n\r",
         "is running in standard mode."},
        {WF_ENHANCED_31 | WF_CPU486_31 | WF_80x87_31, "i486 processor with a coprocessor\n\r",
         "is running in enhanced mode."},
        {WF_ENHANCED_31 | WF_CPU386_31 | WF_CPU486_31, "80386 processor without", "enhanced mode."},
        {WF_STANDARD_31, "unknown processor without a coprocessor", "standard mode."},
    };
    for (const auto& m : machines) {
        AboutFigures f = ExampleFigures();
        f.winFlags = m.flags;
        const std::string text = ComposeAboutText(f);
        EXPECT_NE(text.find(m.processor), std::string::npos) << text;
        EXPECT_NE(text.find(m.mode), std::string::npos) << text;
    }

    const struct {
        uint64_t bytes;
        const char* shown;
    } memories[] = {
        {999, "\n\r0 KB Free Memory"},
        {1000, "\n\r1 KB Free Memory"},
        {1234567, "\n\r1,234 KB Free Memory"},
        {uint64_t(64) << 40, "\n\r2,147,483,647 KB Free Memory"},  // beyond what the box can count
    };
    for (const auto& m : memories) {
        AboutFigures f = ExampleFigures();
        f.freeMemory = m.bytes;
        EXPECT_NE(ComposeAboutText(f).find(m.shown), std::string::npos) << m.bytes;
    }

    AboutFigures f = ExampleFigures();
    f.cachedIcons = 0;
    f.colourBits = 32;
    f.colourPlanes = 1;
    f.userResources = 100;
    f.gdiResources = 5;
    const std::string text = ComposeAboutText(f);
    EXPECT_NE(text.find("\n\r0 Cached Icons\n\r32 Color Bit(s) On 1 Color Plane(s)"), std::string::npos) << text;
    EXPECT_NE(text.find("\n\r100% In User, 5% In GDI\n\r"), std::string::npos) << text;
}

TEST(AboutText, TheVersionComesFromTheFilesResource) {
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    EXPECT_EQ(VersionText(self), "1.0.0.0");

    TempDir dir;
    const std::string plain = dir.writeFile("plain.exe", "MZ not a program");
    EXPECT_EQ(VersionText(plain.c_str()), "No Version info for " + plain);
    const std::string gone = dir / "gone.exe";
    EXPECT_EQ(VersionText(gone.c_str()), "No Version info for " + gone);

    // This machine's figures, read for real.
    AboutFigures figures = ReadAboutFigures();
    EXPECT_EQ(figures.version, "1.0.0.0");
    EXPECT_FALSE(figures.modulePath.empty());
    EXPECT_LE(figures.systemResources, 100u);
    EXPECT_GT(figures.freeMemory, 0u);
}

// A main window of its own class, run by the real main window procedure.
HWND MakeMainWindow() {
    static ATOM atom = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = MAINPROC;
        wc.cbWndExtra = kRecordWindowExtra;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "TarnExitTestMain";
        return RegisterClassA(&wc);
    }();
    if (!atom) return nullptr;
    return CreateWindowA("TarnExitTestMain", "TaRn", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// What Windows is asked, and what it then does to the main window.
struct Request {
    bool asked = false;
    bool restart = false;
    bool mainStayedUntilAsked = false;
};
Request request;
bool windowsAgrees = true;

bool FakeEndSession(bool restart) {
    request.asked = true;
    request.restart = restart;
    request.mainStayedUntilAsked = IsWindow(hMainWnd) != FALSE;
    // The directory windows recorded themselves while the program closed them.
    WritePrivateProfileStringA("WindowInfo", "C:\\DOCS", "0 0 Yarrow ", szStartFile);
    if (windowsAgrees) SendMessageA(hMainWnd, WM_ENDSESSION, TRUE, 0);
    return windowsAgrees;
}

class ExitWindows : public ::testing::Test {
protected:
    void SetUp() override {
        std::snprintf(szStartFile, sizeof szStartFile, "%s", (dir / "TaRnSTRT.ini").c_str());
        std::snprintf(szIniFile, sizeof szIniFile, "%s", (dir / "TaRn.ini").c_str());
        endSessionRequest = FakeEndSession;
        request = Request{};
        hMainWnd = MakeMainWindow();
        ASSERT_NE(hMainWnd, nullptr);
    }
    void TearDown() override {
        if (IsWindow(hMainWnd)) DestroyWindow(hMainWnd);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {}  // the main window's quit message
    }

    TempDir dir;
    Keep<HWND> keptMain{hMainWnd};
    Keep<EndSessionRequest> keptRequest{endSessionRequest};
    Keep<char[MAX_PATH]> keptStart{szStartFile};
    Keep<char[MAX_PATH]> keptIni{szIniFile};
};

// Windows ends: the main window has closed everything and stayed, then goes
// with the session; the windows recorded for the next start are kept.
TEST_F(ExitWindows, ClosesEverythingThenAsksWindowsWhichEndsTheProgram) {
    for (bool restart : {false, true}) {
        if (!IsWindow(hMainWnd)) hMainWnd = MakeMainWindow();
        windowsAgrees = true;
        request = Request{};
        ExitWindowsCommand(restart);
        EXPECT_TRUE(request.asked);
        EXPECT_EQ(request.restart, restart);
        EXPECT_TRUE(request.mainStayedUntilAsked);
        EXPECT_FALSE(IsWindow(hMainWnd));
        EXPECT_EQ(ReadSectionKeys("WindowInfo", szStartFile), std::vector<std::string>{"C:\\DOCS"});
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, szStartFile);
        DeleteFileA(szStartFile);
    }
}

// Windows refuses: the program goes on with its main window, and its own
// end later records only what is open then.
TEST_F(ExitWindows, ARefusalLeavesTheMainWindowAndNoStaleList) {
    windowsAgrees = false;
    ExitWindowsCommand(false);
    EXPECT_TRUE(request.asked);
    ASSERT_TRUE(IsWindow(hMainWnd));
    SendMessageA(hMainWnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hMainWnd));
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, szStartFile);
    EXPECT_EQ(GetFileAttributesA(szStartFile), INVALID_FILE_ATTRIBUTES);
}

}  // namespace

/*
 * Exercises the desktop-icon layer: WrapIconTitle's line breaking with a fixed six-pixel measure,
 * IconCellSize, and real windows turned into icons and back. The test window class offers each
 * message first to IconWindowMessage, answers WM_QUERYOPEN itself from two globals, and passes the
 * rest to IconDefWindowProc. The fixture registers that class once per suite, resets the globals
 * and the icon place chooser before each test, and destroys its windows afterwards. The tests
 * drive ShowAsIcon, ShowAsWindow, the placement calls, painting and keyboard switching, then check
 * rects, styles, menus and pixels.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "platform/deskicon.h"

namespace {

// Six pixels a character: wide enough to tell every break apart.
int SixEach(const std::string& text) { return static_cast<int>(text.size()) * 6; }

// At 60 px and six pixels a character, a line holds ten. Blanks are preferred breaks and are
// dropped. A last line that cannot hold the rest is cut to seven characters plus "...", so 21
// letters give "abcdefghij" and "klmnopq...".
TEST(WrapIconTitle, BreaksAtBlanksThenInsideWordsAndEndsWhatDoesNotFit) {
    struct Case { const char* title; int width; std::vector<std::string> lines; };
    const Case cases[] = {
        {"C", 60, {"C"}},
        {"C ", 60, {"C"}},                                    // an opened drive's trailing blank
        {"", 60, {}},
        {"   ", 60, {}},
        {"D [VERYLONG]", 60, {"D", "[VERYLONG]"}},             // 60 px: ten characters a line
        {"D [VERYLONGLBL]", 60, {"D", "[VERYLO..."}},
        {"D [SYSTEM]", 60, {"D [SYSTEM]"}},
        {"TaRn", 60, {"TaRn"}},
        {"D:\\WORK\\PROJECTS\\TARN [DEMO]", 60, {"D:\\WORK\\PR", "OJECTS\\..."}},
        {"one two three four five", 60, {"one two", "three f..."}},
        {"one two three", 60, {"one two", "three"}},
        {"abcdefghijklmnopqrst", 60, {"abcdefghij", "klmnopqrst"}},
        {"abcdefghijklmnopqrstu", 60, {"abcdefghij", "klmnopq..."}},
        {"wide", 3, {"w", "..."}},                            // narrower than a character: one each, then the end
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = WrapIconTitle(c.title, c.width, 2, SixEach);
        EXPECT_EQ(lines, c.lines) << '"' << c.title << "\" in " << c.width;
        // Below six pixels not even one character fits, so lines there may exceed the width and
        // the check is skipped.
        if (c.width < 6) continue;
        for (const std::string& line : lines) EXPECT_LE(SixEach(line), c.width) << '"' << c.title << '"';
    }
    // With one line and room for one character, "a b c" ends at once as just "..."; allowing zero
    // lines gives no lines at all.
    EXPECT_EQ(WrapIconTitle("a b c", 6, 1, SixEach), std::vector<std::string>{"..."});
    EXPECT_TRUE(WrapIconTitle("abc", 60, 0, SixEach).empty());
}

TEST(IconCell, HoldsThePictureAndTwoLinesWithinAHundredPixels) {
    const SIZE cell = IconCellSize();
    // The cell is 96 to 100 pixels wide, and taller than the system icon plus two 8-pixel lines
    // yet no more than 100.
    EXPECT_GE(cell.cx, 96);
    EXPECT_LE(cell.cx, 100);
    EXPECT_GT(cell.cy, GetSystemMetrics(SM_CYICON) + 2 * 8);
    EXPECT_LE(cell.cy, 100);
}

// A window whose procedure passes its messages as the program's windows do,
// answers WM_QUERYOPEN with `openAnswer` and counts the questions.
int openAnswer = 0;
int openQuestions = 0;

// A message that IconWindowMessage handles returns its answer. A WM_QUERYOPEN that reaches the
// counter is one the icon code sent on or passed to this window.
LRESULT CALLBACK IconTestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    if (IconWindowMessage(hwnd, msg, wParam, lParam, &answer)) return answer;
    if (msg == WM_QUERYOPEN) {
        ++openQuestions;
        return openAnswer;
    }
    return IconDefWindowProc(hwnd, msg, wParam, lParam);
}

constexpr char kTestClass[] = "TarnIconTest";

class DesktopIcon : public ::testing::Test {
protected:
    // The class is registered once for the suite. Its icon, IDI_APPLICATION, is the picture the
    // painting test expects.
    static void SetUpTestSuite() {
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = IconTestProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kTestClass;
        RegisterClassA(&wc);
    }
    // The globals and the chooser outlive each test, so every test starts with answer 0, no
    // questions and no chooser set.
    void SetUp() override {
        openAnswer = 0;
        openQuestions = 0;
        SetIconPlaceChooser(nullptr);
    }
    void TearDown() override {
        for (HWND w : windows_)
            if (IsWindow(w)) DestroyWindow(w);
        SetIconPlaceChooser(nullptr);
    }
    HWND Make(const char* title, DWORD style = WS_OVERLAPPEDWINDOW | WS_VSCROLL) {
        // Every test window starts at 40,50 with size 300 × 200, so its normal rect is
        // 40,50,340,250. WS_EX_ACCEPTFILES is there so a test can see it survive as an icon.
        HWND w = CreateWindowExA(WS_EX_ACCEPTFILES, kTestClass, title, style, 40, 50, 300, 200, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        windows_.push_back(w);
        return w;
    }
    static RECT Rect(HWND w) {
        RECT r{};
        GetWindowRect(w, &r);
        return r;
    }
    // Dispatches all queued messages for this thread, such as the work that follows a Win32
    // minimize.
    static void Pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    // GetMenuState gives -1 for an absent item, so tests compare against -1 to see which restore
    // item the system menu holds.
    static UINT RestoreItemState(HWND w, UINT id) { return GetMenuState(GetSystemMenu(w, FALSE), id, MF_BYCOMMAND); }

    std::vector<HWND> windows_;
};

void ExpectRect(const RECT& r, LONG left, LONG top, LONG right, LONG bottom, const char* what) {
    EXPECT_EQ(r.left, left) << what;
    EXPECT_EQ(r.top, top) << what;
    EXPECT_EQ(r.right, right) << what;
    EXPECT_EQ(r.bottom, bottom) << what;
}

// The window becomes one icon cell at the place given and comes back as it
// was: its frame, its size, its children, its system menu.
TEST_F(DesktopIcon, AWindowTurnsIntoItsIconAndBack) {
    HWND w = Make("D:\\WORK [DEMO]");
    HWND child = CreateWindowA("STATIC", "bar", WS_CHILD | WS_VISIBLE, 0, 0, 50, 10, w, nullptr, nullptr, nullptr);
    ShowWindow(w, SW_SHOWNORMAL);
    const LONG_PTR style = GetWindowLongPtrA(w, GWL_STYLE);
    const SIZE cell = IconCellSize();

    // The icon takes exactly one cell with its top-left at the point given. It loses caption,
    // frame and scroll bar, hides its children, and swaps SC_RESTORE for kIconRestoreCommand in
    // the system menu.
    ShowAsIcon(w, {120, 400});
    EXPECT_TRUE(IsShownAsIcon(w));
    EXPECT_FALSE(IsIconic(w)) << "Win32 would draw a caption bar";
    EXPECT_EQ(GetPropA(w, kIconProperty), reinterpret_cast<HANDLE>(1));
    ExpectRect(Rect(w), 120, 400, 120 + cell.cx, 400 + cell.cy, "icon");
    EXPECT_FALSE(GetWindowLongPtrA(w, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME | WS_VSCROLL));
    EXPECT_TRUE(GetWindowLongPtrA(w, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) << "drops still land";
    EXPECT_FALSE(IsWindowVisible(child));
    // A press at 130,410, inside the icon, counts as a caption hit, so dragging moves the icon.
    EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(130, 410)), HTCAPTION) << "a press moves the icon";
    EXPECT_EQ(RestoreItemState(w, SC_RESTORE), static_cast<UINT>(-1));
    EXPECT_FALSE(RestoreItemState(w, kIconRestoreCommand) & MF_GRAYED);

    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    // While the window is an icon, its placement reads as minimized at the icon's point, with the
    // normal rect still 40,50,340,250.
    ASSERT_TRUE(GetShownPlacement(w, &wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    EXPECT_EQ(wp.ptMinPosition.x, 120);
    EXPECT_EQ(wp.ptMinPosition.y, 400);
    ExpectRect(wp.rcNormalPosition, 40, 50, 340, 250, "normal place kept");

    ShowAsIcon(w, {200, 300});  // an icon is only moved
    ExpectRect(Rect(w), 200, 300, 200 + cell.cx, 300 + cell.cy, "moved icon");

    ShowAsWindow(w);
    EXPECT_FALSE(IsShownAsIcon(w));
    EXPECT_EQ(GetPropA(w, kIconProperty), nullptr);
    // The style comes back as it was before, apart from WS_MAXIMIZE.
    EXPECT_EQ(GetWindowLongPtrA(w, GWL_STYLE) & ~WS_MAXIMIZE, style & ~WS_MAXIMIZE);
    ExpectRect(Rect(w), 40, 50, 340, 250, "window");
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_EQ(RestoreItemState(w, kIconRestoreCommand), static_cast<UINT>(-1));
    EXPECT_NE(RestoreItemState(w, SC_RESTORE), static_cast<UINT>(-1));
    ShowAsWindow(w);  // no icon: nothing
    ExpectRect(Rect(w), 40, 50, 340, 250, "window again");
}

// Every way of opening an icon asks the window first, and only a nonzero
// answer opens it: a drive icon refuses and stays an icon.
TEST_F(DesktopIcon, OpeningAsksTheWindowFirst) {
    struct Gesture { const char* name; UINT msg; WPARAM wParam; };
    const Gesture gestures[] = {
        {"double-click", WM_NCLBUTTONDBLCLK, HTCAPTION},
        {"Enter", WM_KEYDOWN, VK_RETURN},
        {"Restore item", WM_SYSCOMMAND, kIconRestoreCommand},
        {"SC_RESTORE", WM_SYSCOMMAND, SC_RESTORE},
    };
    HWND w = Make("C");
    ShowWindow(w, SW_SHOWNORMAL);
    for (const Gesture& g : gestures) {
        // Each gesture is tried with both answers, and the window is made an icon again each time
        // because answer 1 opens it. Exactly one question is asked either way, and only answer 0
        // leaves it an icon.
        for (int answer : {0, 1}) {
            ShowAsIcon(w, {10, 10});
            openAnswer = answer;
            openQuestions = 0;
            SendMessageA(w, g.msg, g.wParam, 0);
            EXPECT_EQ(openQuestions, 1) << g.name;
            EXPECT_EQ(IsShownAsIcon(w), answer == 0) << g.name << " answered " << answer;
        }
    }
    // Other keys do nothing to an icon.
    ShowAsIcon(w, {10, 10});
    openQuestions = 0;
    SendMessageA(w, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageA(w, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(openQuestions, 0);
    EXPECT_TRUE(IsShownAsIcon(w));
}

POINT chosenWanted{};
// Records what the rule was asked for and always answers 300,500.
POINT ChooseFixed(HWND, POINT wanted) {
    chosenWanted = wanted;
    return {300, 500};
}

// Minimize makes an icon where the program's free-place rule says, and tells
// the rule where the window's icon lay before.
TEST_F(DesktopIcon, MinimizeMakesAnIconAtTheChosenPlace) {
    SetIconPlaceChooser(ChooseFixed);
    HWND w = Make("E:\\ ");
    ShowWindow(w, SW_SHOWNORMAL);
    SendMessageA(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(IsShownAsIcon(w));
    // A window that was never an icon before asks for -1,-1, meaning no earlier place.
    EXPECT_EQ(chosenWanted.x, -1);
    EXPECT_EQ(chosenWanted.y, -1);
    EXPECT_EQ(Rect(w).left, 300);
    EXPECT_EQ(Rect(w).top, 500);

    ShowAsIcon(w, {20, 30});
    openAnswer = 1;
    SendMessageA(w, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    ASSERT_FALSE(IsShownAsIcon(w));
    SendMessageA(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_EQ(chosenWanted.x, 20) << "the icon's last place is wanted again";
    EXPECT_EQ(chosenWanted.y, 30);
}

// A window Win32 minimized anyway (a ShowWindow from anywhere) is turned into
// an icon once the minimizing is over.
TEST_F(DesktopIcon, AWindowMinimizedByWin32BecomesAnIcon) {
    HWND w = Make("F:\\ ");
    ShowWindow(w, SW_SHOWNORMAL);
    // The window is minimized through Win32 directly. It becomes a cell-wide, non-iconic icon with
    // its normal rect kept only after the queue is pumped.
    ShowWindow(w, SW_MINIMIZE);
    Pump();
    EXPECT_TRUE(IsShownAsIcon(w));
    EXPECT_FALSE(IsIconic(w));
    const SIZE cell = IconCellSize();
    EXPECT_EQ(Rect(w).right - Rect(w).left, cell.cx);
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    ASSERT_TRUE(GetShownPlacement(w, &wp));
    ExpectRect(wp.rcNormalPosition, 40, 50, 340, 250, "normal place");
}

// Placements read from a settings file: a minimized one makes the icon at
// its place (at a free place when it has none), any other a window.
TEST_F(DesktopIcon, PlacementsMakeIconsOrWindows) {
    SetIconPlaceChooser(ChooseFixed);
    HWND w = Make("G:\\ ");
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    // WPF_SETMINPOSITION makes ptMinPosition, 64,128, the icon's place.
    wp.flags = WPF_SETMINPOSITION;
    wp.showCmd = SW_SHOWMINIMIZED;
    wp.ptMinPosition = {64, 128};
    wp.ptMaxPosition = {-1, -1};
    wp.rcNormalPosition = {10, 20, 210, 170};
    ASSERT_TRUE(SetShownPlacement(w, &wp));
    EXPECT_TRUE(IsShownAsIcon(w));
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(Rect(w).left, 64);
    EXPECT_EQ(Rect(w).top, 128);

    WINDOWPLACEMENT back{};
    back.length = sizeof back;
    ASSERT_TRUE(GetShownPlacement(w, &back));
    EXPECT_EQ(back.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    ExpectRect(back.rcNormalPosition, 10, 20, 210, 170, "saved normal place");

    wp.flags = 0;  // no icon place: the chooser's
    ASSERT_TRUE(SetShownPlacement(w, &wp));
    EXPECT_EQ(Rect(w).left, 64) << "an icon keeps its place when none is given";
    HWND other = Make("H:\\ ");
    // A window that is not yet an icon and is given no icon place goes where the chooser says,
    // 300,500.
    ASSERT_TRUE(SetShownPlacement(other, &wp));
    EXPECT_EQ(Rect(other).left, 300);
    EXPECT_EQ(Rect(other).top, 500);

    // A showCmd that is not minimized turns the icon back into a window at rcNormalPosition.
    wp.showCmd = SW_SHOWNORMAL;
    ASSERT_TRUE(SetShownPlacement(w, &wp));
    EXPECT_FALSE(IsShownAsIcon(w));
    ExpectRect(Rect(w), 10, 20, 210, 170, "window");
}

COLORREF PixelOf(HDC dc, POINT p) { return GetPixel(dc, p.x, p.y); }
// Integer midpoint of a rect, used to probe the window region.
POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The icon shows the class's picture and its title below it, on the highlight
// colour while active and on the desktop's colour otherwise; the window's
// shape is the picture and the label, the desktop shows around them.
TEST_F(DesktopIcon, PaintsThePictureAndTheTitleBelowIt) {
    HWND w = Make("TaRn");
    ShowWindow(w, SW_SHOWNORMAL);
    ShowAsIcon(w, {0, 0});
    // The short title "TaRn" takes one line; the picture and label rects are used below as
    // positions within a cell-sized bitmap.
    const IconLook look = LookOfIcon(w);
    ASSERT_EQ(look.lines, std::vector<std::string>{"TaRn"});
    EXPECT_LE(look.picture.bottom, look.label.top);
    const SIZE cell = IconCellSize();
    EXPECT_LE(look.label.right - look.label.left, cell.cx);
    EXPECT_LT(look.label.right - look.label.left, cell.cx) << "a short title's label is narrower than the cell";

    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, cell.cx, cell.cy);
    HDC expected = CreateCompatibleDC(screen);
    HBITMAP expectedBitmap = CreateCompatibleBitmap(screen, cell.cx, cell.cy);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HGDIOBJ oldExpected = SelectObject(expected, expectedBitmap);

    // The picture: the class icon on the desktop's colour.
    RECT all{0, 0, cell.cx, cell.cy};
    // The expected picture is the class icon drawn 32 × 32 at the picture's place on the desktop
    // colour.
    FillRect(expected, &all, GetSysColorBrush(COLOR_BACKGROUND));
    DrawIconEx(expected, look.picture.left, look.picture.top, LoadIcon(nullptr, IDI_APPLICATION), 32, 32, 0, nullptr,
               DI_NORMAL);
    for (bool active : {true, false}) {
        SendMessageA(w, WM_NCACTIVATE, active, 0);
        // Black goes down first, so any pixel PaintIcon leaves unpainted differs from both the
        // picture and the label background.
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        PaintIcon(w, dc);
        int differ = 0;
        for (int y = look.picture.top; y < look.picture.bottom; ++y)
            for (int x = look.picture.left; x < look.picture.right; ++x)
                if (GetPixel(dc, x, y) != GetPixel(expected, x, y)) ++differ;
        EXPECT_EQ(differ, 0) << "picture pixels differ, active " << active;
        const COLORREF background = GetSysColor(active ? COLOR_HIGHLIGHT : COLOR_BACKGROUND);
        // The label's top-left pixel shows the background: the highlight colour while active, the
        // desktop colour otherwise. More than five pixels of another colour count as drawn text.
        EXPECT_EQ(PixelOf(dc, {look.label.left, look.label.top}), background) << "active " << active;
        // Some of the label's pixels are text.
        int text = 0;
        for (int y = look.label.top; y < look.label.bottom; ++y)
            for (int x = look.label.left; x < look.label.right; ++x)
                if (GetPixel(dc, x, y) != background) ++text;
        EXPECT_GT(text, 5) << "no title drawn, active " << active;
    }

    // The window region must contain the centres of the picture and the label, but not the corner
    // beside the picture or the corner beside a short title.
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(w, shape), ERROR);
    const POINT picture = Centre(look.picture), label = Centre(look.label);
    EXPECT_TRUE(PtInRegion(shape, picture.x, picture.y));
    EXPECT_TRUE(PtInRegion(shape, label.x, label.y));
    EXPECT_FALSE(PtInRegion(shape, 0, 0)) << "the corner beside the picture is desktop";
    EXPECT_FALSE(PtInRegion(shape, 0, cell.cy - 1)) << "the corner beside a short title is desktop";
    DeleteObject(shape);

    // A longer title makes a wider label, in two lines.
    SetWindowTextA(w, "D:\\TARNDEMO\\SUBDIRECTORY [DEMO]");
    // The longer title needs two lines and a wider label, which still ends within the cell.
    const IconLook longer = LookOfIcon(w);
    EXPECT_EQ(longer.lines.size(), 2u);
    EXPECT_GT(longer.label.right - longer.label.left, look.label.right - look.label.left);
    EXPECT_LE(longer.label.bottom, cell.cy);

    SelectObject(dc, old);
    SelectObject(expected, oldExpected);
    DeleteObject(bitmap);
    DeleteObject(expectedBitmap);
    DeleteDC(dc);
    DeleteDC(expected);
}

// Alt+Esc and Alt+Tab go through the windows, icons among them.
TEST_F(DesktopIcon, AltEscAndAltTabReachIcons) {
    HWND a = Make("A window");
    HWND icon = Make("C");
    ShowWindow(icon, SW_SHOWNORMAL);
    ShowAsIcon(icon, {0, 300});
    ShowWindow(a, SW_SHOWNORMAL);
    SetForegroundWindow(a);
    ASSERT_EQ(GetForegroundWindow(), a);
    // Bit 29 of lParam is the context code, set when Alt is held, so these key-downs arrive as
    // Alt+Esc and Alt+Tab.
    const LPARAM alt = 1 << 29;
    SendMessageA(a, WM_SYSKEYDOWN, VK_ESCAPE, alt);
    // Alt+Esc from the window moves to the icon, and Alt+Tab from the icon moves back.
    EXPECT_EQ(GetForegroundWindow(), icon);
    SendMessageA(icon, WM_SYSKEYDOWN, VK_TAB, alt);
    EXPECT_EQ(GetForegroundWindow(), a);
    // Enter on the active icon opens it.
    SendMessageA(a, WM_SYSKEYDOWN, VK_TAB, alt);
    ASSERT_EQ(GetForegroundWindow(), icon);
    openAnswer = 1;
    // Enter on the active icon asks WM_QUERYOPEN, and with answer 1 the icon opens.
    SendMessageA(icon, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(IsShownAsIcon(icon));
}

}  // namespace

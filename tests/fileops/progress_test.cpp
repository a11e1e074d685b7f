// The progress window as the program's copies show it: its texts while a
// file is copied, its buttons and keys, its owner, a quit during a copy, and
// no second file operation while one runs.
#include <functional>
#include <string>
#include <vector>
#include "fileops/copy.h"
#include "fileops/fileops.h"
#include "fileops/walk.h"
#include "resources/dialogs.h"
#include "windowfixture.h"

namespace {

// Runs at every write of the copy, with the progress window up.
std::function<void(HWND)> duringWrite;
int writes = 0;

HWND ProgressDialog() { return FindWindowA("#32770", "Copy Progress"); }

BOOL WINAPI WatchedWrite(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD put, LPOVERLAPPED overlapped) {
    ++writes;
    if (duringWrite) duringWrite(ProgressDialog());
    return WriteFile(file, buffer, size, put, overlapped);
}

std::string TextOf(HWND dialog, int id) {
    char text[300] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

class ProgressWindowTest : public FileWindow {
protected:
    void SetUp() override {
        FileWindow::SetUp();
        copyIo.write = WatchedWrite;
        copyBlocks = {10000, 10000};
        writes = 0;
        source = dir.writeFile("source.dat", Pattern(45000));
        target = dir / "copy.dat";
    }
    void TearDown() override {
        duringWrite = nullptr;
        FileWindow::TearDown();
    }
    Keep<CopyIo> keptIo{copyIo};
    Keep<CopyBlockSizes> keptBlocks{copyBlocks};
    std::string source, target;
};

TEST_F(ProgressWindowTest, ShowsSourceDestinationPercentageAndPhase) {
    std::vector<std::vector<std::string>> seen;
    duringWrite = [&](HWND dialog) {
        ASSERT_TRUE(dialog);
        seen.push_back({TextOf(dialog, IDC_COPY_SOURCE), TextOf(dialog, IDC_COPY_DEST),
                        TextOf(dialog, IDC_COPY_PERCENT), TextOf(dialog, IDC_COPY_PHASE)});
    };
    EXPECT_EQ(CopyOneFile(source.c_str(), target.c_str()), COPY_GO_ON);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0], (std::vector<std::string>{source, target, "0%", "Writing"}));
    EXPECT_EQ(seen[1][2], "22% Complete");
    EXPECT_EQ(seen[4][2], "88% Complete");
    EXPECT_EQ(ProgressDialog(), nullptr) << "the window goes with the file";
    EXPECT_EQ(ReadWholeFile(target), Pattern(45000));
}

TEST_F(ProgressWindowTest, IsOwnedByTheMainWindow) {
    Keep<HWND> keptMain(hMainWnd);
    hMainWnd = CreateWindowA("STATIC", "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND owner = nullptr;
    duringWrite = [&](HWND dialog) { owner = GetWindow(dialog, GW_OWNER); };
    EXPECT_EQ(CopyOneFile(source.c_str(), target.c_str()), COPY_GO_ON);
    EXPECT_EQ(owner, hMainWnd);
    DestroyWindow(hMainWnd);
}

// The buttons, Enter (the default button, "Stop This Copying"), Esc and the
// close box, each pressed at the second block.
TEST_F(ProgressWindowTest, ButtonsAndKeysStopOrCancel) {
    struct Case {
        const char* what;
        std::function<void(HWND)> press;
        int result;
    } cases[] = {
        {"Stop This Copying", [](HWND d) { PostMessageA(d, WM_COMMAND, IDC_COPY_STOP, 0); }, COPY_GO_ON},
        {"Cancel Copying", [](HWND d) { PostMessageA(d, WM_COMMAND, IDC_COPY_CANCEL, 0); }, COPY_CANCELLED},
        {"Enter", [](HWND d) { PostMessageA(GetDlgItem(d, IDC_COPY_STOP), WM_KEYDOWN, VK_RETURN, 0); }, COPY_GO_ON},
        {"Esc", [](HWND d) { PostMessageA(GetDlgItem(d, IDC_COPY_STOP), WM_KEYDOWN, VK_ESCAPE, 0); }, COPY_CANCELLED},
        {"close box", [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, COPY_CANCELLED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writes = 0;
        duringWrite = [&](HWND dialog) {
            if (writes == 2) c.press(dialog);
        };
        EXPECT_EQ(CopyOneFile(source.c_str(), target.c_str()), c.result);
        EXPECT_EQ(writes, 2) << "no block is written after the press";
        EXPECT_FALSE(Exists(target));
        EXPECT_EQ(ProgressDialog(), nullptr);
    }
}

// Keys that would put a window into menu mode while a file is copied (Alt
// let go after it was held through a drag, F10, Alt+Space): the copy goes on
// at once. A menu's own loop would hold it until the menu closed; a timer
// closes any such menu after a while, and the copy must not have needed it.
bool menuClosedByForce = false;
void CALLBACK CloseMenuByForce(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & GUI_INMENUMODE)) {
        menuClosedByForce = true;
        EndMenu();
    }
}

TEST_F(ProgressWindowTest, KeysThatOpenMenusDoNotHoldTheCopy) {
    HWND window = Open(dir.path());
    ASSERT_TRUE(window);
    constexpr LPARAM kAlt = 1 << 29, kUp = static_cast<LPARAM>(3u << 30);
    struct Key {
        UINT message;
        WPARAM key;
        LPARAM data;
    };
    struct Case {
        const char* what;
        bool toWindow;  // to the directory window, else to the progress window's button
        std::vector<Key> keys;
    } cases[] = {
        {"Alt let go", false, {{WM_SYSKEYDOWN, VK_MENU, kAlt | 1}, {WM_SYSKEYUP, VK_MENU, kAlt | kUp | 1}}},
        {"F10", false, {{WM_SYSKEYDOWN, VK_F10, 1}, {WM_SYSKEYUP, VK_F10, kUp | 1}}},
        {"Alt let go, another window", true,
         {{WM_SYSKEYDOWN, VK_MENU, kAlt | 1}, {WM_SYSKEYUP, VK_MENU, kAlt | kUp | 1}}},
        {"Alt+Space, another window", true, {{WM_SYSCHAR, ' ', kAlt | 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writes = 0;
        menuClosedByForce = false;
        const UINT_PTR timer = SetTimer(nullptr, 0, 10000, CloseMenuByForce);
        duringWrite = [&](HWND dialog) {
            if (writes != 2) return;
            HWND to = c.toWindow ? window : GetDlgItem(dialog, IDC_COPY_STOP);
            if (c.toWindow) SetFocus(window);
            for (const Key& key : c.keys) PostMessageA(to, key.message, key.key, key.data);
        };
        EXPECT_EQ(CopyOneFile(source.c_str(), target.c_str()), COPY_GO_ON);
        KillTimer(nullptr, timer);
        EXPECT_FALSE(menuClosedByForce) << "a menu held the copy";
        EXPECT_EQ(writes, 5);
        EXPECT_EQ(ReadWholeFile(target), Pattern(45000));
        DeleteFileA(target.c_str());
    }
}

// The program ending while a file is copied: the copy is cancelled and the
// quit message reaches the main loop.
TEST_F(ProgressWindowTest, QuitDuringACopyCancelsIt) {
    duringWrite = [](HWND) {
        if (writes == 1) PostQuitMessage(7);
    };
    EXPECT_EQ(CopyOneFile(source.c_str(), target.c_str()), COPY_CANCELLED);
    EXPECT_FALSE(Exists(target));
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

// While a file is copied every window runs: a drop, a key or a menu may
// start another file operation, which is refused with a beep.
TEST_F(ProgressWindowTest, NoSecondOperationDuringACopy) {
    const std::string other = dir.writeFile("other.dat", "other");
    HWND window = Open(dir.path());
    ASSERT_TRUE(window);
    Mark(window, {"other.dat"});
    std::vector<int> results;
    duringWrite = [&](HWND) {
        if (writes != 1) return;
        results.push_back(CopyPath(other.c_str(), (dir / "other2.dat").c_str()));
        results.push_back(MovePath(other.c_str(), (dir / "other3.dat").c_str()));
        results.push_back(CopyOneFile(other.c_str(), (dir / "other4.dat").c_str()));
        DeleteMarked(window);
    };
    EXPECT_EQ(CopyPath(source.c_str(), target.c_str()), COPY_GO_ON);
    EXPECT_EQ(results, (std::vector<int>{COPY_BUSY, COPY_BUSY, COPY_BUSY}));
    EXPECT_EQ(FakeUser::beeps, (std::vector<UINT>(4, MB_ICONHAND)));
    EXPECT_EQ(EntriesOf(dir.path()), (std::vector<std::string>{"copy.dat", "other.dat", "source.dat"}));
    // Afterwards operations run again.
    EXPECT_EQ(CopyPath(other.c_str(), (dir / "other2.dat").c_str()), COPY_GO_ON);
}

}  // namespace

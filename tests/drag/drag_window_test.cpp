// The drag gesture on real directory windows, driven with screen points: the
// target entry it marks and frames while hovering, the cursor it shows, and
// where the files go at the release (a folder, another window, the program's
// icon, another program reached in its own process or through OLE).
#include "../dirwindow/gesturefixture.h"
#include <fstream>
#include <sstream>
#include "fileops/drag.h"
#include "fileops/prompts.h"
#include "keep.h"

namespace {

// Navy, the colour FrameCorner expects just outside an entry's icon and text while that entry is
// the hovered drop target; any other colour there means no frame is drawn.
constexpr COLORREF kFrameColour = RGB(0, 0, 128);

// The helper program beside this test, showing its window until the end.
class DropTargetProgram {
public:
    // Starts tarn_droptarget.exe from the test executable's own directory, passing its mode, the
    // log path and the rectangle as left, top, width and height. It then polls 100 times at 50 ms
    // (about 5 s) for the window. The helper takes its final title only once it accepts drops, so
    // a window found by that title is ready. If the process does not start, window() stays null.
    DropTargetProgram(const char* mode, const std::string& log, RECT place) {
        char exe[MAX_PATH] = "";
        GetModuleFileNameA(nullptr, exe, sizeof exe);
        std::string path = exe;
        path = path.substr(0, path.find_last_of('\\') + 1) + "tarn_droptarget.exe";
        std::ostringstream command;
        command << '"' << path << "\" " << mode << " \"" << log << "\" " << place.left << ' ' << place.top << ' '
                << place.right - place.left << ' ' << place.bottom - place.top;
        std::string line = command.str();
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_))
            return;
        for (int i = 0; i < 100 && !window_; ++i) {
            Sleep(50);
            window_ = FindWindowA("TarnDropTarget", "Tarn Drop Target");
        }
    }
    // Asks the helper to close, then waits up to 5 s for it to end before terminating it. hProcess
    // is still null when CreateProcessA failed, so then nothing is waited on or closed.
    ~DropTargetProgram() {
        if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
        if (process_.hProcess) {
            if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
            CloseHandle(process_.hProcess);
            CloseHandle(process_.hThread);
        }
    }
    // Not copyable, because a copy would close the same process handles a second time.
    DropTargetProgram(const DropTargetProgram&) = delete;
    DropTargetProgram& operator=(const DropTargetProgram&) = delete;
    HWND window() const { return window_; }

private:
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

// Waits up to 5 s for another process's window to be the target at `at`
// (it reaches the desktop's order in its own time); the last answer.
DropGesture::Target TargetOnceShown(DropGesture& gesture, POINT at, bool ole) {
    // Polls every 50 ms, up to 100 times, until TargetAt reports another program with the wanted
    // OLE flag. If that never happens, the last, unmatching answer is returned and the caller's
    // expectations fail on it.
    DropGesture::Target found = gesture.TargetAt(at);
    for (int i = 0; i < 100 && !(found.kind == DropTargetKind::OtherProgram && found.ole == ole); ++i) {
        Sleep(50);
        found = gesture.TargetAt(at);
    }
    return found;
}

// Waits for a file another process writes whole; its text, or empty.
std::string AwaitFile(const std::string& path) {
    // The helper writes the log aside and renames it into place, so the first nonempty read is the
    // complete text. After about 5 s of empty reads this gives up and returns an empty string.
    for (int i = 0; i < 100; ++i) {
        const std::string text = ReadWholeFile(path);
        if (!text.empty()) return text;
        PumpMessages();
        Sleep(50);
    }
    return std::string();
}

// True for a file and a directory alike; used to show that a moved or deleted file is gone from
// its old place.
bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class Drag : public GestureWindowTest {
protected:
    // The source shows top (a.txt, b.txt and the folder inner); the target
    // window beside it shows inner (the folder box, run.bat and plain.txt).
    void SetUp() override {
        // The target window is moved to x 520, to the right of the source, and laid out again for
        // its new size before both windows are painted. This way entry positions and frame pixels
        // match what is on screen.
        GestureWindowTest::SetUp();
        top.writeFile("a.txt", "aaa");
        top.writeFile("b.txt", "bb");
        inner = top.makeDir("inner");
        top.makeDir("inner\\box");
        top.writeFile("inner\\run.bat", "@exit\r\n");
        top.writeFile("inner\\plain.txt", "p");
        source = Open(top.path());
        target = Open(inner);
        ASSERT_TRUE(source && target);
        MoveWindow(target, 520, 10, 480, 400, TRUE);
        SendMessageA(target, DM_RELAYOUT, 0, 0);
        Paint(target);
        Paint(source);
    }

    // Marks only the two files and leaves the folder inner unmarked, so the gesture carries two
    // files and the cursors take their multiple form.
    void MarkFiles() {
        Entry(source, Find(source, "a.txt")).marked = 1;
        Entry(source, Find(source, "b.txt")).marked = 1;
    }
    // DropGesture works in screen points, while entry rectangles are in client coordinates, so
    // every target point goes through this conversion.
    static POINT OnScreen(HWND w, POINT client) {
        ClientToScreen(w, &client);
        return client;
    }
    static POINT At(HWND w, const char* name) { return OnScreen(w, TextOf(w, name)); }
    // The source's start point: the text of a.txt, in client coordinates.
    POINT Start() const { return TextOf(source, "a.txt"); }

    // Every entry that carries the drop fields: "window:name", "+move" for a move.
    std::string Targets() const {
        // Gives, for example, "target:box+move" after an Alt hover on box, or "" when no entry
        // carries either field. A move flag left without the target flag shows as "(no target)".
        std::string found;
        for (HWND w : {source, target})
            for (const DirEntry& e : *WindowFileList(w)) {
                if (!e.dropTarget && !e.dropMove) continue;
                found += std::string(found.empty() ? "" : " ") + (w == source ? "source:" : "target:") + e.name;
                if (e.dropMove) found += "+move";
                if (!e.dropTarget) found += "(no target)";
            }
        return found;
    }
    // The top-left corner of the frame around an entry.
    static COLORREF FrameCorner(HWND w, const char* name) {
        // Reads the pixel 3 left of and 3 above the union of the entry's icon and text rectangles,
        // where the hover frame is drawn.
        const DirEntry& e = Entry(w, Find(w, name));
        RECT bounds;
        UnionRect(&bounds, &e.iconRect, &e.textRect);
        HDC dc = GetDC(w);
        const COLORREF colour = GetPixel(dc, bounds.left - 3, bounds.top - 3);
        ReleaseDC(w, dc);
        return colour;
    }

    TempDir top;
    std::string inner;
    HWND source = nullptr, target = nullptr;
};

// The steps run in order on one gesture, so each step also checks that the mark and frame of the
// step before are gone. The plain file and the program show that Alt makes a move only on a
// folder. The target's .. entry is the source's own directory, so nothing may be dropped there.
TEST_F(Drag, HoverMarksFramesAndClearsTheEntryUnderThePointer) {
    MarkFiles();
    DropGesture gesture(source, Start());
    ASSERT_TRUE(gesture.HasFiles());
    // Three pixels in from the screen's bottom-right corner, outside both windows.
    const POINT nowhere{GetSystemMetrics(SM_CXSCREEN) - 3, GetSystemMetrics(SM_CYSCREEN) - 3};
    struct Step {
        const char* what;
        POINT at;
        bool alt;
        HCURSOR cursor;
        const char* targets;
    } steps[] = {
        {"a folder of the other window", At(target, "box"), false, hcurDropMultiple, "target:box"},
        {"the same folder, Alt pressed", At(target, "box"), true, hcurMoveMultiple, "target:box+move"},
        {"the same folder, Alt let go", At(target, "box"), false, hcurDropMultiple, "target:box"},
        {"a plain file of the other window", At(target, "plain.txt"), true, hcurDropMultiple, ""},
        {"a program entry, Alt", At(target, "run.bat"), true, hcurDropMultiple, "target:run.bat"},
        {"the other window's parent entry: the source's own directory", At(target, ".."), false,
         hcurDropNotAllowed, ""},
        {"the start entry", At(source, "a.txt"), false, hcurDropNotAllowed, ""},
        {"a folder of the source itself", At(source, "inner"), true, hcurMoveMultiple, "source:inner+move"},
        {"another marked file of the source", At(source, "b.txt"), false, hcurDropNotAllowed, ""},
        {"the source's background", OnScreen(source, EmptyArea(source)), false, hcurDropNotAllowed, ""},
        {"the folder again", At(target, "box"), false, hcurDropMultiple, "target:box"},
        {"off every window", nowhere, false, hcurDropNotAllowed, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(gesture.Hover(s.at, s.alt), s.cursor);
        EXPECT_EQ(Targets(), s.targets);
        // The first 10 characters match both "target:box" and "target:box+move", so the frame is
        // expected whenever box is the target.
        if (std::strncmp(s.targets, "target:box", 10) == 0) EXPECT_EQ(FrameCorner(target, "box"), kFrameColour);
        else EXPECT_NE(FrameCorner(target, "box"), kFrameColour) << "the frame is drawn over";
    }
}

TEST_F(Drag, OneFileShowsTheSingleCursorsAndOnlyFoldersNoDrag) {
    // With only the directory marked there is nothing to drag. Once b.txt is marked too, a single
    // file is carried and the cursors are the single ones.
    Entry(source, Find(source, "inner")).marked = 1;
    EXPECT_FALSE(DropGesture(source, Start()).HasFiles()) << "marked directories alone are not dragged";
    Entry(source, Find(source, "b.txt")).marked = 1;
    DropGesture gesture(source, Start());
    ASSERT_TRUE(gesture.HasFiles());
    EXPECT_EQ(gesture.Hover(At(target, "box"), false), hcurDropSingle) << "the marked folder is not carried";
    EXPECT_EQ(gesture.Hover(At(target, "box"), true), hcurMoveSingle);
}

TEST_F(Drag, ReleaseWithAltOnAFolderMovesAndRefreshesBothWindows) {
    MarkFiles();
    DropGesture gesture(source, Start());
    // This hover on plain.txt is not where the release happens: the release at box decides by its
    // own point.
    gesture.Hover(At(target, "plain.txt"), false);
    EXPECT_EQ(gesture.Release(At(target, "box"), true), DropAction::Move);
    EXPECT_EQ(Targets(), "target:box+move") << "the fields stay for the receiver";
    EXPECT_NE(FrameCorner(target, "box"), kFrameColour) << "the frame goes at the release";
    PumpMessages();
    PumpMessages();
    EXPECT_EQ(ReadWholeFile(inner + "\\box\\a.txt"), "aaa");
    EXPECT_EQ(ReadWholeFile(inner + "\\box\\b.txt"), "bb");
    EXPECT_FALSE(Exists(top / "a.txt"));
    EXPECT_EQ(Targets(), "") << "the receiver's rescan clears them";
    EXPECT_EQ(Find(source, "a.txt"), -1) << "the source no longer lists what left it";
}

// The target window read anew between the release and the drop's arrival
// (Update Window, a drive icon opened again) forgets its entries' drop
// fields: the drop still goes where the release decided, as a move.
TEST_F(Drag, TheDropGoesWhereTheReleaseDecidedThoughTheTargetIsReadAnew) {
    MarkFiles();
    DropGesture gesture(source, Start());
    ASSERT_EQ(gesture.Release(At(target, "box"), true), DropAction::Move);
    // Rereads the target before any message is pumped, so the drop arrives only after the drop
    // fields are gone.
    Reread(target);
    EXPECT_EQ(Targets(), "") << "the rescan cleared the fields";
    PumpMessages();
    PumpMessages();
    EXPECT_EQ(ReadWholeFile(inner + "\\box\\a.txt"), "aaa");
    EXPECT_EQ(ReadWholeFile(inner + "\\box\\b.txt"), "bb");
    EXPECT_FALSE(Exists(inner + "\\a.txt")) << "nothing in the window's own directory";
    EXPECT_FALSE(Exists(top / "a.txt")) << "moved, not copied";
    EXPECT_FALSE(Exists(top / "b.txt"));
}

TEST_F(Drag, ReleaseOnAnotherWindowsPlainFileCopiesIntoItsDirectory) {
    MarkFiles();
    DropGesture gesture(source, Start());
    // Alt on a plain file still gives a copy: the drop counts as one on the window's background,
    // so the files go into inner itself.
    EXPECT_EQ(gesture.Release(At(target, "plain.txt"), true), DropAction::Copy);
    PumpMessages();
    EXPECT_EQ(ReadWholeFile(inner + "\\a.txt"), "aaa");
    EXPECT_EQ(ReadWholeFile(inner + "\\b.txt"), "bb");
    EXPECT_TRUE(Exists(top / "a.txt")) << "Alt does not make a move of a drop on a background";
    EXPECT_NE(Find(target, "a.txt"), -1) << "the receiver shows what arrived";
}

TEST_F(Drag, ReleaseWhereNothingMayBeDroppedDropsNothing) {
    MarkFiles();
    // Both marked files, the source's background and the target's .. entry (the source's own
    // directory) all refuse a drop.
    const POINT places[] = {At(source, "a.txt"), At(source, "b.txt"), OnScreen(source, EmptyArea(source)),
                            At(target, "..")};
    for (const POINT& at : places) {
        // A fresh gesture for each place, first hovering box, so the check below also shows that
        // the release clears the mark that hover left.
        DropGesture gesture(source, Start());
        gesture.Hover(At(target, "box"), false);
        EXPECT_EQ(gesture.Release(at, false), DropAction::None);
        EXPECT_EQ(Targets(), "") << "no entry stays a target";
    }
    PumpMessages();
    EXPECT_FALSE(Exists(inner + "\\a.txt"));
    EXPECT_FALSE(Exists(inner + "\\box\\a.txt"));
}

std::vector<std::string> trashQuestions;
// Stands in for the question box: it notes the text and answers yes, so the delete goes on without
// a dialog.
int AnswerYes(HWND, const char* text, const char*, UINT) {
    trashQuestions.push_back(text);
    return IDYES;
}

TEST_F(Drag, ReleaseOnTheProgramsIconDeletesTheFiles) {
    Keep<HWND> keptMain(hMainWnd);
    Keep<FileOpsUi> keptUi(fileOpsUi);
    fileOpsUi.ask = AnswerYes;
    trashQuestions.clear();
    // The main window spans x 10 to 210 and y 450 to 570 on screen, so the point 110, 510 below
    // lies inside it.
    HWND main = CreateWindowA(kMainClass, "TaRn", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 450, 200, 120, nullptr,
                              nullptr, hInst, nullptr);
    ASSERT_TRUE(main);
    MarkFiles();
    DropGesture gesture(source, Start());
    const POINT centre{110, 510};
    // Alt changes nothing over the program's icon: the cursor stays the copy one and the release
    // still deletes.
    EXPECT_EQ(gesture.Hover(centre, true), hcurDropMultiple);
    EXPECT_EQ(gesture.Release(centre, false), DropAction::Delete);
    PumpMessages();
    PumpMessages();
    WaitForRead(source);
    EXPECT_FALSE(Exists(top / "a.txt"));
    EXPECT_FALSE(Exists(top / "b.txt"));
    EXPECT_TRUE(Exists(inner)) << "the marked files only";
    ASSERT_EQ(trashQuestions.size(), 1u);
    // A single question covers both files; it starts with their count of 2 and names a.txt.
    EXPECT_EQ(trashQuestions[0].rfind("Move 2 Files To The Trash?", 0), 0u) << trashQuestions[0];
    EXPECT_NE(trashQuestions[0].find("a.txt"), std::string::npos) << trashQuestions[0];
    EXPECT_EQ(Find(source, "a.txt"), -1) << "the source is told to update";
    DestroyWindow(main);
}

TEST_F(Drag, AnotherProgramThatTakesFilesReadsThemInItsOwnProcess) {
    const std::string log = settings / "files.log";
    // The helper's window spans x 10 to 310 and y 450 to 650 on screen, so the point 160, 560 lies
    // inside it.
    DropTargetProgram program("files", log, RECT{10, 450, 310, 650});
    ASSERT_TRUE(program.window()) << "tarn_droptarget.exe did not start";
    MarkFiles();
    DropGesture gesture(source, Start());
    const POINT at{160, 560};
    const DropGesture::Target found = TargetOnceShown(gesture, at, false);
    EXPECT_EQ(found.kind, DropTargetKind::OtherProgram);
    EXPECT_FALSE(found.ole);
    EXPECT_EQ(gesture.Hover(at, false), hcurDropMultiple);
    EXPECT_EQ(gesture.Release(at, false), DropAction::HandOver);
    // The helper logs the WM_DROPFILES point in client coordinates of its window, followed by 0
    // for a point in the client area, so the expected line is worked out the same way.
    POINT client = at;
    ScreenToClient(found.window, &client);
    EXPECT_EQ(AwaitFile(log), top / "a.txt" + "\n" + top / "b.txt" + "\npoint " + std::to_string(client.x) + " " +
                                  std::to_string(client.y) + " 0\n");
}

TEST_F(Drag, AnotherProgramWithAnOleTargetGetsTheFilesThroughOle) {
    const std::string log = settings / "ole.log";
    DropTargetProgram program("ole", log, RECT{10, 450, 310, 650});
    ASSERT_TRUE(program.window()) << "tarn_droptarget.exe did not start";
    MarkFiles();
    DropGesture gesture(source, Start());
    const POINT at{160, 560};
    // In OLE mode the helper logs only the names, with no point line.
    const DropGesture::Target found = TargetOnceShown(gesture, at, true);
    EXPECT_EQ(found.kind, DropTargetKind::OtherProgram);
    EXPECT_TRUE(found.ole);
    SetCursorPos(at.x, at.y);  // OLE drops where the cursor is
    EXPECT_EQ(gesture.Release(at, false), DropAction::HandOver);
    EXPECT_EQ(AwaitFile(log), top / "a.txt" + "\n" + top / "b.txt" + "\n");
}

}  // namespace

// LaunchFile: the form of a command text decides what is started, with which
// arguments and in which directory; a failure shows one message with its
// reason; the print request serves one launch.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "keep.h"
#include "launch/launch.h"
#include "launchbench.h"
#include "recordwindow.h"
#include "tempdir.h"

namespace {

using Launch = LaunchWindowTest;

TEST_F(Launch, StartsEachKindOfCommandText) {
    const std::string& w = bench.work;
    const std::string& b = bench.bin;
    bench.CopyEcho(w + "\\local.exe");
    const struct {
        std::string command, program, arguments;
    } cases[] = {
        // Two words: the program with the second word, found on PATH.
        {"tarnecho.exe letter.txt", bench.echo, "letter.txt"},
        // Three words: only the second is passed.
        {"tarnecho.exe first second", bench.echo, "first"},
        {b + "\\tarnecho.exe", bench.echo, ""},
        // A bare program name: on PATH, or in the window's directory.
        {"tarnecho.exe", bench.echo, ""},
        {"local.exe", w + "\\local.exe", ""},
        // No dot at all: WinExec finds the program.
        {"tarnecho", bench.echo, ""},
        // Names keep their case on disk: upper-case .EXE is a program too.
        {b + "\\TARNECHO.EXE", b + "\\TARNECHO.EXE", ""},
        // Documents: associated in WIN.INI only, by path and by name in the
        // window's directory; in the registry only.
        {w + "\\letter.tnx", bench.echo, w + "\\letter.tnx"},
        {"letter.tnx", bench.echo, w + "\\letter.tnx"},
        {w + "\\sheet.tny", bench.echo, "/open \"" + w + "\\sheet.tny\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LaunchFile(window, c.command.c_str()), 1) << c.command;
        Started s = bench.WaitForStart();
        ASSERT_TRUE(s.seen) << c.command << ": nothing ran";
        EXPECT_PRED2(SamePath, s.program, c.program) << c.command;
        EXPECT_EQ(s.arguments, c.arguments) << c.command;
        EXPECT_PRED2(SamePath, s.directory, w) << c.command;
        EXPECT_EQ(s.show, SW_SHOWNORMAL) << c.command;
    }
}

TEST_F(Launch, AFailureShowsOneMessageWithItsReason) {
    const std::string& w = bench.work;
    const std::string tooLong = w + "\\" + std::string(300, 'x') + ".tnx";
    const struct {
        std::string command, message;
    } cases[] = {
        {w + "\\gone.tnx", "Cannot open '" + w + "\\gone.tnx', because the File was not found."},
        // A name found nowhere is named as it was given.
        {"gone.tnx", "Cannot open 'gone.tnx', because the File was not found."},
        {"", "Cannot open '', because the File was not found."},
        {"   ", "Cannot open '', because the File was not found."},
        {bench.root + "\\nowhere\\tarnecho.exe",
         "Cannot open '" + bench.root + "\\nowhere\\tarnecho.exe', because the Path was not found."},
        {w + "\\plain.zzq", "Cannot open '" + w + "\\plain.zzq', because the File has NO Associations."},
        {"nosuchprogram", "Cannot open 'nosuchprogram', because the File was not found."},
        // Too long: the whole command is named, with that reason, not the
        // program of its first word.
        {tooLong, "Cannot open '" + tooLong + "', because the Command is longer than 255 characters."},
        {"tarnecho.exe " + tooLong,
         "Cannot open 'tarnecho.exe " + tooLong + "', because the Command is longer than 255 characters."},
        // Found, but nothing the system can start: not "not found".
        {"text.com",
         "Cannot open '" + w + "\\text.com', because the Executable file was invalid. Either it was not a Windows "
         "application or there was an error in the .EXE image."},
        // What the command interpreter would change is refused with that reason.
        {"100%.bat", "Cannot open '" + w + "\\100%.bat', because the Name of a batch file cannot hold % or \", which "
                     "the command interpreter would change."},
        {"relay.bat 50%",
         "Cannot open 'relay.bat', because a Batch file cannot be given % or \", which the command interpreter "
         "would change."},
    };
    bench.Write("work\\text.com", "not a program\r\n");
    bench.Write("work\\100%.bat", "@echo off\r\n");
    bench.Write("work\\relay.bat", "@echo %1\r\n");
    for (const auto& c : cases) {
        BoxCatcher catcher;
        EXPECT_EQ(LaunchFile(window, c.command.c_str()), 0) << c.command;
        ASSERT_EQ(catcher.boxes().size(), 1u) << c.command;
        const BoxCatcher::Box& box = catcher.boxes()[0];
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.caption, "TaRn");
        EXPECT_EQ(box.owner, window);
        EXPECT_EQ(box.icon, LoadIcon(nullptr, IDI_EXCLAMATION)) << c.command;
    }
}

// FlashBack keeps what was started by full paths: "readme.txt" started in
// one window's directory is started again from any other.
TEST(RecordedCommand, WordsNamingFilesOfTheDirectoryBecomeFullPaths) {
    TempDir dir;
    dir.writeFile("readme.txt", "r");
    dir.writeFile("tool.exe", "t");
    const std::string d = dir.path();
    const struct {
        std::string command, recorded;
    } cases[] = {
        {"readme.txt", d + "\\readme.txt"},
        {"tool.exe readme.txt", d + "\\tool.exe " + d + "\\readme.txt"},
        {"notepad.exe readme.txt", "notepad.exe " + d + "\\readme.txt"},  // found on PATH: as typed
        {"tool.exe readme.txt more words", d + "\\tool.exe " + d + "\\readme.txt more words"},
        {d + "\\readme.txt", d + "\\readme.txt"},
        {"gone.txt", "gone.txt"},
        {"notepad", "notepad"},
        {"", ""},
    };
    for (const auto& c : cases) {
        char out[256];
        RecordedCommand(c.command.c_str(), d.c_str(), out, sizeof out);
        EXPECT_EQ(std::string(out), c.recorded) << c.command;
    }
    // The main window's title is no directory: nothing is joined to it.
    char out[256];
    RecordedCommand("readme.txt", "TaRn", out, sizeof out);
    EXPECT_STREQ(out, "readme.txt");
}

// From the program's own icon (a title that names no directory) programs
// start in the user's home, not wherever the program itself was started; a
// directory window's launches keep its directory.
TEST_F(Launch, FromTheProgramsIconStartsInTheUsersHome) {
    char saved[MAX_PATH] = "";
    const DWORD had = GetEnvironmentVariableA("USERPROFILE", saved, sizeof saved);
    const std::string home = bench.root;
    SetEnvironmentVariableA("USERPROFILE", home.c_str());
    HWND main = MakeRecordWindow("TaRn");
    ASSERT_TRUE(main);
    const struct {
        HWND window;
        std::string directory;
    } cases[] = {{main, home}, {window, bench.work}};
    for (const auto& c : cases) {
        EXPECT_EQ(LaunchFile(c.window, "tarnecho.exe"), 1);
        Started s = bench.WaitForStart();
        ASSERT_TRUE(s.seen) << c.directory << ": nothing ran";
        EXPECT_PRED2(SamePath, s.directory, c.directory);
    }
    DestroyWindow(main);
    SetEnvironmentVariableA("USERPROFILE", had ? saved : nullptr);
}

TEST_F(Launch, APrintRequestServesOneLaunchOnly) {
    const std::string sheet = bench.work + "\\sheet.tny", letter = bench.work + "\\letter.tnx";
    printRequest = 1;
    EXPECT_EQ(LaunchFile(window, sheet.c_str()), 1);
    EXPECT_EQ(printRequest, 0);
    Started printed = bench.WaitForStart();
    EXPECT_EQ(printed.arguments, "/print \"" + sheet + "\"");
    EXPECT_EQ(printed.show, SW_SHOWMINIMIZED);

    EXPECT_EQ(LaunchFile(window, sheet.c_str()), 1);
    Started opened = bench.WaitForStart();
    EXPECT_EQ(opened.arguments, "/open \"" + sheet + "\"");
    EXPECT_EQ(opened.show, SW_SHOWNORMAL);

    // WIN.INI knows no printing: the request fails, and is used up all the same.
    printRequest = 1;
    {
        BoxCatcher catcher;
        EXPECT_EQ(LaunchFile(window, letter.c_str()), 0);
        ASSERT_EQ(catcher.boxes().size(), 1u);
        EXPECT_EQ(catcher.boxes()[0].text, "Cannot print '" + letter + "', because the File has NO Associations.");
    }
    EXPECT_EQ(printRequest, 0);
    EXPECT_EQ(LaunchFile(window, letter.c_str()), 1);
    EXPECT_EQ(bench.WaitForStart().arguments, letter);
}

// A top-level window of another program whose title holds `part`.
HWND WaitForWindowTitled(const std::string& part) {
    struct Search {
        std::string part;
        HWND found;
    } search{part, nullptr};
    for (int i = 0; i < 400 && !search.found; ++i) {
        EnumWindows(
            [](HWND w, LPARAM p) -> BOOL {
                auto* s = reinterpret_cast<Search*>(p);
                char title[300] = "";
                GetWindowTextA(w, title, sizeof title);
                DWORD process = 0;
                GetWindowThreadProcessId(w, &process);
                if (process != GetCurrentProcessId() && std::string(title).find(s->part) != std::string::npos)
                    s->found = w;
                return !s->found;
            },
            reinterpret_cast<LPARAM>(&search));
        if (!search.found) Sleep(50);
    }
    return search.found;
}

// Closes a program this test started, by its own window's process.
void CloseProgramOf(HWND window) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
    PostMessageA(window, WM_CLOSE, 0, 0);
    if (!process) return;
    if (WaitForSingleObject(process, 5000) != WAIT_OBJECT_0) TerminateProcess(process, 0);
    CloseHandle(process);
}

// The associations the program's start script writes: Windows 3.1 style
// entries in WIN.INI, which Wine's own ShellExecute ignores.
TEST_F(Launch, OpensTextInNotepadAndWriteDocumentsInWrite) {
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    if (GetFileAttributesA((std::string(windows) + "\\notepad.exe").c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no notepad here";
    const struct {
        const char *ext, *association, *document;
    } cases[] = {
        {"txt", "notepad.exe ^.txt", "readme.txt"},
        {"wri", "write.exe ^.wri", "letter.wri"},
    };
    for (const auto& c : cases) {
        char saved[256];
        GetProfileStringA("Extensions", c.ext, "\x01", saved, sizeof saved);
        WriteProfileStringA("Extensions", c.ext, c.association);
        std::string document = bench.Write(std::string("work\\") + c.document, "Text\r\n");

        EXPECT_EQ(LaunchFile(window, document.c_str()), 1) << c.document;
        HWND shown = WaitForWindowTitled(c.document);
        EXPECT_NE(shown, nullptr) << "no window shows " << c.document;
        if (shown) CloseProgramOf(shown);
        WriteProfileStringA("Extensions", c.ext, saved[0] == '\x01' ? nullptr : saved);
    }
}

TEST(LaunchReason, TheTableHoldsSixteenReasonsAndAnEnd) {
    EXPECT_STREQ(LaunchReason(2, nullptr, 0), "the File was not found.");
    EXPECT_STREQ(LaunchReason(8, nullptr, 0), "There was insufficient memory to start the application.");
    EXPECT_STREQ(LaunchReason(31, nullptr, 0), "the File has NO Associations.");
    EXPECT_EQ(LaunchErrorTable[kLaunchErrorRows - 1].code, 0);
    char buffer[64];
    for (int code : {0, 1, 4, 7, 32}) {
        EXPECT_STREQ(LaunchReason(code, buffer, sizeof buffer),
                     ("the System returned error " + std::to_string(code) + ".").c_str());
    }
}

TEST(PlanLaunch, TheFormOfTheTextDecidesTheRoute) {
    using R = LaunchRoute;
    const struct {
        const char* command;
        R route;
        const char* file;
        const char* parameters;
    } cases[] = {
        {"notepad.exe readme.txt", R::Words, "notepad.exe", "readme.txt"},
        {"  edit.com  a.txt  b.txt ", R::Words, "edit.com", "a.txt"},
        {"c:\\tools\\prog.exe", R::Program, "c:\\tools\\prog.exe", ""},
        {"hello.bat", R::Program, "hello.bat", ""},
        {"mode.com", R::Program, "mode.com", ""},
        {"c:\\docs\\readme.txt", R::Document, "c:\\docs\\readme.txt", "c:\\docs\\readme.txt"},
        // Names keep their case on disk: a program in capitals is a program.
        {"c:\\tools\\PROG.EXE", R::Program, "c:\\tools\\PROG.EXE", ""},
        {"c:\\docs\\setup.exe.txt", R::Document, "c:\\docs\\setup.exe.txt", "c:\\docs\\setup.exe.txt"},
        // A quoted long name is one file, blanks and all.
        {"\"c:\\My Tools\\My Prog.exe\"", R::Program, "c:\\My Tools\\My Prog.exe", ""},
        {"\"c:\\My Tools\\My Prog.exe\" a b", R::Words, "c:\\My Tools\\My Prog.exe", "a"},
        {" readme.txt", R::Document, "readme.txt", " readme.txt"},
        {"notepad", R::Bare, "notepad", ""},
        {"", R::Empty, "", ""},
        {"    ", R::Empty, "", ""},
        // A folder's dot does not make a program or a document.
        {"c:\\my.com\\notes", R::Bare, "c:\\my.com\\notes", ""},
        {"c:\\old.exe\\readme.txt", R::Document, "c:\\old.exe\\readme.txt", "c:\\old.exe\\readme.txt"},
        {"c:\\v1.0\\setup.exe", R::Program, "c:\\v1.0\\setup.exe", ""},
    };
    for (const auto& c : cases) {
        LaunchPlan plan = PlanLaunch(c.command);
        EXPECT_EQ(plan.route, c.route) << c.command;
        EXPECT_STREQ(plan.file, c.file) << c.command;
        EXPECT_STREQ(plan.parameters, c.parameters) << c.command;
    }
    EXPECT_EQ(PlanLaunch(std::string(255, 'a').c_str()).route, R::Bare);
    EXPECT_EQ(PlanLaunch(std::string(256, 'a').c_str()).route, R::TooLong);
    EXPECT_EQ(PlanLaunch(nullptr).route, R::Empty);
}

// A directory window launches an entry by its path: a long name with blanks
// is one document, not a program and its parameters.
TEST(PlanLaunch, AnExistingFileWithBlanksIsOneFile) {
    TempDir dir;
    dir.makeDir("My Documents");
    const std::string letter = dir.writeFile("My Documents\\letter 1.txt", "x");
    LaunchPlan plan = PlanLaunch(letter.c_str());
    EXPECT_EQ(plan.route, LaunchRoute::Document);
    EXPECT_EQ(std::string(plan.file), letter);
    // Not existing as a whole: the first word, as before.
    plan = PlanLaunch((dir / "My Documents\\missing 2.txt").c_str());
    EXPECT_EQ(plan.route, LaunchRoute::Words);
}

}  // namespace

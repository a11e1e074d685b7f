// ShellExecute and WinExec as Windows 3.1 answered them: error codes, programs
// and documents started through WIN.INI and the registry, and the arguments
// they were given.
#include <gtest/gtest.h>
#include "launchbench.h"
#include "platform/shellexec.h"

namespace {

struct Expected {
    std::string program, arguments, directory;
    int show;  // -1: not checked
};

void ExpectStarted(LaunchBench& bench, const Expected& e, const std::string& what) {
    Started s = bench.WaitForStart();
    ASSERT_TRUE(s.seen) << what << ": the program did not run";
    EXPECT_PRED2(SamePath, s.program, e.program) << what;
    EXPECT_EQ(s.arguments, e.arguments) << what;
    EXPECT_PRED2(SamePath, s.directory, e.directory) << what;
    if (e.show >= 0) {
        EXPECT_EQ(s.show, e.show) << what;
    }
}

std::string CurrentDirectory() {
    char buffer[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof buffer, buffer);
    return buffer;
}

TEST(ShellExecute, StartsProgramsAndDocumentsThroughTheirAssociations) {
    LaunchBench bench;
    const std::string& w = bench.work;
    bench.CopyEcho(w + "\\local.exe");
    const struct {
        const char* verb;
        std::string file, parameters, directory;
        int show;
        Expected expected;
    } cases[] = {
        // Programs: found by path, in the directory, on PATH; parameters passed as given.
        {"open", bench.echo, "one two", w, SW_SHOWNORMAL, {bench.echo, "one two", w, SW_SHOWNORMAL}},
        {"open", "local.exe", "", w, SW_SHOWNORMAL, {w + "\\local.exe", "", w, SW_SHOWNORMAL}},
        {nullptr, "tarnecho.exe", "x", w, SW_SHOWMINIMIZED, {bench.echo, "x", w, SW_SHOWMINIMIZED}},
        {"open", "tarnecho", "", w, SW_SHOWNORMAL, {bench.echo, "", w, SW_SHOWNORMAL}},
        {"OPEN", "..\\bin\\TARNECHO.EXE", "", w, SW_SHOWNORMAL, {bench.echo, "", w, SW_SHOWNORMAL}},
        // Documents: WIN.INI with its "^", bare program found on PATH.
        {"open", w + "\\letter.tnx", "ignored", w, SW_SHOWNORMAL, {bench.echo, w + "\\letter.tnx", w, SW_SHOWNORMAL}},
        {"open", "note.tnz", "", w, SW_SHOWNORMAL, {bench.echo, "/w " + w + "\\note.tnz", w, SW_SHOWNORMAL}},
        // The registry, for each verb; WIN.INI comes first where both know the extension.
        {"open", w + "\\sheet.tny", "", w, SW_SHOWNORMAL,
         {bench.echo, "/open \"" + w + "\\sheet.tny\"", w, SW_SHOWNORMAL}},
        {"print", w + "\\sheet.tny", "", w, SW_SHOWMINIMIZED,
         {bench.echo, "/print \"" + w + "\\sheet.tny\"", w, SW_SHOWMINIMIZED}},
        {"open", w + "\\both.tnb", "", w, SW_SHOWNORMAL, {bench.echo, "/ini " + w + "\\both.tnb", w, SW_SHOWNORMAL}},
        // A directory that is not a full path (the main window's title) is not used.
        {"open", bench.echo, "", "TaRn", SW_SHOWNORMAL, {bench.echo, "", CurrentDirectory(), SW_SHOWNORMAL}},
    };
    for (const auto& c : cases) {
        std::string what = (c.verb ? c.verb : "(null)") + std::string(" ") + c.file;
        int code = Win31ShellExecute(nullptr, c.verb, c.file.c_str(), c.parameters.c_str(), c.directory.c_str(), c.show);
        ASSERT_GT(code, 32) << what;
        ExpectStarted(bench, c.expected, what);
    }
}

TEST(ShellExecute, AnswersWithTheCodesOfWindows31) {
    LaunchBench bench;
    const std::string& w = bench.work;
    const struct {
        const char* verb;
        std::string file;
        int code;
    } cases[] = {
        {"open", w + "\\gone.tnx", EXEC_FILE_NOT_FOUND},
        {"open", "gone.tnx", EXEC_FILE_NOT_FOUND},
        {"open", "", EXEC_FILE_NOT_FOUND},
        {"open", bench.root + "\\nowhere\\letter.tnx", EXEC_PATH_NOT_FOUND},
        {"open", "nowhere\\tarnecho.exe", EXEC_PATH_NOT_FOUND},
        {"open", w + "\\plain.zzq", EXEC_NO_ASSOCIATION},
        {"open", w, EXEC_NO_ASSOCIATION},
        // WIN.INI holds no print commands, and a program has nothing to print.
        {"print", w + "\\letter.tnx", EXEC_NO_ASSOCIATION},
        {"print", bench.echo, EXEC_NO_ASSOCIATION},
        // The extension is the file's own: the folder's does not count.
        {"open", bench.root + "\\my.tnx\\readme", EXEC_NO_ASSOCIATION},        // A program that is not one.
        {"open", w + "\\garbage.exe", EXEC_BAD_FORMAT},
        {"open", w + "\\empty.exe", EXEC_BAD_FORMAT},
        // Found, but not a program the system can load: never "not found".
        {"open", w + "\\text.com", EXEC_BAD_FORMAT},
    };
    bench.Write("work\\text.com", "not a program\r\n");
    CreateDirectoryA((bench.root + "\\my.tnx").c_str(), nullptr);
    bench.Write("my.tnx\\readme");
    bench.Write("work\\garbage.exe", std::string(3000, '\xA5'));
    bench.Write("work\\empty.exe");
    for (const auto& c : cases)
        EXPECT_EQ(Win31ShellExecute(nullptr, c.verb, c.file.c_str(), "", w.c_str(), SW_SHOWNORMAL), c.code)
            << c.verb << " " << c.file;
}

TEST(ShellExecute, AnAssociationWhoseProgramIsMissingIsAFileNotFound) {
    LaunchBench bench;
    WriteProfileStringA("Extensions", "tnx", (bench.root + "\\gone\\viewer.exe ^.tnx").c_str());
    EXPECT_EQ(Win31ShellExecute(nullptr, "open", (bench.work + "\\letter.tnx").c_str(), "", bench.work.c_str(), 1),
              EXEC_PATH_NOT_FOUND);
    WriteProfileStringA("Extensions", "tnx", "noviewer.exe ^.tnx");
    EXPECT_EQ(Win31ShellExecute(nullptr, "open", (bench.work + "\\letter.tnx").c_str(), "", bench.work.c_str(), 1),
              EXEC_FILE_NOT_FOUND);
    // An association to something that is not a program starts nothing.
    WriteProfileStringA("Extensions", "tnx", "plain.zzq ^.tnx");
    EXPECT_EQ(Win31ShellExecute(nullptr, "open", (bench.work + "\\letter.tnx").c_str(), "", bench.work.c_str(), 1),
              EXEC_BAD_FORMAT);
}

TEST(ShellExecute, BatchFilesGetTheirArgumentsQuotedAndRefuseWhatQuotesCannotHold) {
    LaunchBench bench;
    std::string relay = bench.Write("bin\\relay.bat", "@\"" + bench.echo + "\" %1\r\n");

    // Unquoted, the interpreter would run "b" as a second command. (The show
    // state goes to the interpreter, which does not hand it on.)
    ASSERT_GT(Win31ShellExecute(nullptr, "open", relay.c_str(), "a&b", bench.work.c_str(), SW_SHOWNORMAL), 32);
    ExpectStarted(bench, {bench.echo, "\"a&b\"", bench.work, -1}, "relay a&b");

    EXPECT_EQ(Win31ShellExecute(nullptr, "open", relay.c_str(), "100%PATH%", bench.work.c_str(), 1),
              EXEC_BATCH_ARGUMENT_UNSAFE);
    EXPECT_EQ(Win31WinExec(("relay.bat say\"" + std::string("x")).c_str(), 1, bench.bin.c_str()),
              EXEC_BATCH_ARGUMENT_UNSAFE);
    // A batch file whose own name the interpreter would change.
    std::string percent = bench.Write("bin\\100%.bat", "@echo off\r\n");
    EXPECT_EQ(Win31ShellExecute(nullptr, "open", percent.c_str(), "", bench.work.c_str(), 1), EXEC_BATCH_NAME_UNSAFE);
}

TEST(WinExec, StartsACommandLineOrAnswersWithACode) {
    LaunchBench bench;
    const std::string& w = bench.work;
    ASSERT_GT(Win31WinExec("tarnecho one  two", SW_SHOWNORMAL, w.c_str()), 32);
    ExpectStarted(bench, {bench.echo, "one  two", w, SW_SHOWNORMAL}, "tarnecho one two");
    ASSERT_GT(Win31WinExec(("\"" + bench.echo + "\" quoted").c_str(), SW_SHOWMINIMIZED, w.c_str()), 32);
    ExpectStarted(bench, {bench.echo, "quoted", w, SW_SHOWMINIMIZED}, "quoted program");

    const struct {
        std::string command;
        int code;
    } cases[] = {
        {"nosuchprogram", EXEC_FILE_NOT_FOUND},
        {"", EXEC_FILE_NOT_FOUND},
        {bench.root + "\\nowhere\\tarnecho.exe", EXEC_PATH_NOT_FOUND},
        {w + "\\plain.zzq", EXEC_BAD_FORMAT},
        {"letter.tnx", EXEC_BAD_FORMAT},
    };
    for (const auto& c : cases) EXPECT_EQ(Win31WinExec(c.command.c_str(), 1, w.c_str()), c.code) << c.command;
}

TEST(ExpandAssociation, PutsTheDocumentWhereTheCommandNamesIt) {
    using S = AssociationStyle;
    const struct {
        const char* arguments;
        const char* document;
        S style;
        const char* expected;
    } cases[] = {
        {"^.txt", "d:\\docs\\readme.txt", S::WinIni, "d:\\docs\\readme.txt"},
        {"/p ^.txt", "d:\\docs\\readme.txt", S::WinIni, "/p d:\\docs\\readme.txt"},
        {"", "d:\\docs\\readme.txt", S::WinIni, "d:\\docs\\readme.txt"},
        {"/x", "d:\\docs\\readme.txt", S::WinIni, "/x d:\\docs\\readme.txt"},
        // The stem ends at the own name's dot, not at a folder's.
        {"^.txt", "d:\\my.dir\\readme", S::WinIni, "d:\\my.dir\\readme.txt"},
        {"^.txt", "c:\\my docs\\a&b.txt", S::WinIni, "\"c:\\my docs\\a&b.txt\""},
        {"\"^.txt\"", "c:\\my docs\\a.txt", S::WinIni, "\"c:\\my docs\\a.txt\""},
        {"\"%1\"", "c:\\my docs\\a.txt", S::Registry, "\"c:\\my docs\\a.txt\""},
        {"%1", "c:\\my docs\\a.txt", S::Registry, "\"c:\\my docs\\a.txt\""},
        {"/view %L %*", "d:\\a.txt", S::Registry, "/view d:\\a.txt"},
        {"/pct 100%% %1", "d:\\a.txt", S::Registry, "/pct 100% d:\\a.txt"},
        {"", "d:\\a.txt", S::Registry, "d:\\a.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Win31ExpandAssociation(c.arguments, c.document, c.style), c.expected) << c.arguments;
}

}  // namespace

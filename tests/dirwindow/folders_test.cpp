// Opening folders with a double-click on their picture: a window of their
// own linked to the entry, the same window again when it is open, the
// parent for "..", and in Full Display the folder opened in place and
// remembered in the window directory's TaRn.ini.
#include "gesturefixture.h"
#include "model/viewoptions.h"

namespace {

class Folders : public GestureWindowTest {
protected:
    // The one window on `path` (C: has no label: the title is the path and a blank).
    HWND WindowOn(const std::string& path) {
        const std::vector<HWND> found = DirectoryWindowsTitled(path + " ");
        for (HWND w : found) Adopt(w);
        return found.size() == 1 ? found[0] : nullptr;
    }
};

TEST_F(Folders, DoubleClickOnAFolderOpensItsWindowLinkedToTheEntry) {
    TempDir dir;
    const std::string sub = dir.makeDir("sub");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    const int index = Find(w, "sub");
    DoubleClick(w, PictureOf(w, "sub"));

    HWND child = WindowOn(sub);
    ASSERT_TRUE(child);
    EXPECT_EQ(Entry(w, index).hOpenWindow, child);
    EXPECT_EQ(GetRecordHandle<HWND>(child, wOrigin), w);
    EXPECT_EQ(GetRecordWord(child, wLink), index);
    EXPECT_TRUE(StatusStartsWith(w, "0 Of 0 Selected File(s), 0 Bytes, 1 Of 2 Folder(s) Also Selected"))
        << "the opener's line, with the folder marked by the first press";

    // Closing it shows the folder closed again in the opener.
    SendMessageA(child, WM_CLOSE, 0, 0);
    EXPECT_EQ(Entry(w, index).hOpenWindow, nullptr);
}

TEST_F(Folders, AnOpenFolderComesForwardRescannedInsteadOfASecondWindow) {
    TempDir dir;
    const std::string sub = dir.makeDir("sub");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    DoubleClick(w, PictureOf(w, "sub"));
    HWND child = WindowOn(sub);
    ASSERT_TRUE(child);
    const RecordWord before = GetRecordWord(child, nFiles);

    dir.writeFile("sub\\new.txt", "n");
    DoubleClick(w, PictureOf(w, "sub"));
    EXPECT_EQ(DirectoryWindowsTitled(sub + " ").size(), 1u);
    EXPECT_EQ(GetRecordWord(child, nFiles), before + 1) << "brought forward and rescanned";
}

// Any spelling of a folder (a short alias, another case, "..", a trailing
// backslash) opens the one window titled with its long path; a path that
// does not exist opens nothing; folders that differ only in case are two.
TEST_F(Folders, AnySpellingOpensTheOneWindowTitledWithTheLongPath) {
    TempDir dir;
    const std::string docs = dir.makeDir("My Documents");
    dir.makeDir("My Documents\\Sub Folder");
    char alias[MAX_PATH];
    ASSERT_GT(GetShortPathNameA(docs.c_str(), alias, sizeof alias), 0u);
    std::string upper = docs;
    CharUpperBuffA(&upper[0], static_cast<DWORD>(upper.size()));
    HWND w = Open(docs);
    ASSERT_TRUE(w);
    EXPECT_EQ(WindowOn(docs), w) << "titled with the long path";
    for (const std::string& spelling : {std::string(alias), upper, docs + "\\", docs + "\\Sub Folder\\..",
                                        std::string(alias) + "\\.\\"}) {
        EXPECT_EQ(Open(spelling), w) << spelling;
        EXPECT_EQ(DirectoryWindowsTitled(docs + " ").size(), 1u) << spelling;
    }
    for (const std::string& missing : {std::string("\\\\noserver\\noshare"), dir / "gone", docs + "\\gone\\deeper"})
        EXPECT_EQ(Open(missing), nullptr) << missing;

    const std::string unixDir = UnixPathOf(dir.path());
    if (unixDir.empty()) return;  // folder twins need the Linux disk
    ASSERT_TRUE(RunUnixShell("cd " + ShellQuote(unixDir) + " && mkdir Twin twin"));
    HWND upperTwin = Open(dir / "Twin");
    HWND lowerTwin = Open(dir / "twin");
    ASSERT_TRUE(upperTwin && lowerTwin);
    EXPECT_NE(upperTwin, lowerTwin);
    EXPECT_EQ(WindowOn(dir / "Twin"), upperTwin);
    EXPECT_EQ(WindowOn(dir / "twin"), lowerTwin);
}

TEST_F(Folders, TheParentEntryOpensTheParentDirectory) {
    TempDir dir;
    const std::string sub = dir.makeDir("sub");
    HWND w = Open(sub);
    ASSERT_TRUE(w);
    ASSERT_GE(Find(w, ".."), 0);
    DoubleClick(w, PictureOf(w, ".."));
    HWND parent = WindowOn(dir.path());
    ASSERT_TRUE(parent) << "the window's directory cut at its last backslash";
    EXPECT_EQ(Entry(w, Find(w, "..")).hOpenWindow, parent);
    EXPECT_EQ(GetRecordHandle<HWND>(parent, wOrigin), w);

    // Again: the same parent window, rescanned.
    dir.writeFile("later.txt", "x");
    const RecordWord before = GetRecordWord(parent, nFiles);
    DoubleClick(w, PictureOf(w, ".."));
    EXPECT_EQ(DirectoryWindowsTitled(dir.path() + " ").size(), 1u);
    EXPECT_EQ(GetRecordWord(parent, nFiles), before + 1);
}

TEST_F(Folders, FullDisplayOpensAndClosesAFolderInPlaceAndRemembersIt) {
    WritePrivateProfileStringA("DefDisplay", "Type", "2", szIniFile);
    TempDir dir;
    const std::string sub = dir.makeDir("sub");
    dir.writeFile("sub\\inner.txt", "i");
    dir.writeFile("top.txt", "t");
    const std::string windowIni = dir / "TaRn.ini";
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    ASSERT_EQ(GetRecordWord(w, Type), kFullDisplay);
    EXPECT_LT(Find(w, "inner.txt"), 0);
    const std::string key = Entry(w, Find(w, "sub")).path;

    DoubleClick(w, PictureOf(w, "sub"));
    char value[16] = "";
    GetPrivateProfileStringA("FullDisplay", key.c_str(), "", value, sizeof value, windowIni.c_str());
    EXPECT_STREQ(value, "Kelp");
    EXPECT_GE(Find(w, "inner.txt"), 0) << "listed below its folder";
    EXPECT_TRUE(DirectoryWindowsTitled(sub + " ").empty()) << "no window of its own";
    EXPECT_TRUE(Entry(w, Find(w, "sub")).expanded);

    // The choice survives the window: a new one opens the folder in place.
    SendMessageA(w, WM_CLOSE, 0, 0);
    w = Open(dir.path());
    ASSERT_TRUE(w);
    EXPECT_GE(Find(w, "inner.txt"), 0);

    DoubleClick(w, PictureOf(w, "sub"));
    GetPrivateProfileStringA("FullDisplay", key.c_str(), "gone", value, sizeof value, windowIni.c_str());
    EXPECT_STREQ(value, "gone") << "closing deletes the key";
    EXPECT_LT(Find(w, "inner.txt"), 0);
}

}  // namespace

// Which icon and picture a file gets, and the per-extension IconList.
#include <gtest/gtest.h>
#include "fixtures.h"
#include "tempdir.h"
#include "pictures/icons.h"
#include "platform/dos.h"
#include "shell/shell.h"
#include <memory>
#include <set>

namespace {

// The three sizes, in the order the tests walk them; each also indexes the first dimension of
// hBuiltinBitmap.
const PictureSize kSizes[] = {PICTURE_NORMAL, PICTURE_SMALL, PICTURE_LARGE};

// Tells a shared built-in icon from an icon made for a single call, which the caller must destroy.
bool IsBuiltin(HICON icon) {
    for (HICON b : hBuiltinIcon)
        if (icon == b) return true;
    return false;
}
// Same check for pictures, searching every size row of hBuiltinBitmap and every icon in it.
bool IsBuiltin(HBITMAP picture) {
    for (auto& row : hBuiltinBitmap)
        for (HBITMAP b : row)
            if (picture == b) return true;
    return false;
}

class IconListTest : public ::testing::Test {
protected:
    // Runs once for the suite. The system icon size goes into cxIcon and cyIcon before the
    // built-in icons load and their pictures are made, because PictureExtent derives every picture
    // size from those two values.
    static void SetUpTestSuite() {
        cxIcon = GetSystemMetrics(SM_CXICON);
        cyIcon = GetSystemMetrics(SM_CYICON);
        LoadBuiltinIcons();
        MakeBuiltinPictures();
    }
    // Zeroing the icon size after the release means a later suite never inherits this one's values
    // and must set its own.
    static void TearDownTestSuite() {
        ReleaseBuiltinIcons();
        cxIcon = cyIcon = 0;
    }
    void SetUp() override {
        // Six distinct handles are required. A null or duplicate among them would let an
        // expectation that names one built-in icon pass when another was returned.
        std::set<HICON> distinct(std::begin(hBuiltinIcon), std::end(hBuiltinIcon));
        ASSERT_EQ(distinct.size(), 6u) << "the built-in icons must load and differ";
        // The association values below join a program path and its argument with a space, so a
        // space inside a path under dir_ would blur where the program ends.
        ASSERT_EQ(dir_.path().find(' '), std::string::npos);
        // Every test starts from a new, empty list. TearDown releases it, so records never carry
        // over from one test to the next.
        CreateIconList();
        ASSERT_TRUE(IconListExists());
        ASSERT_EQ(IconListCount(), 0);
    }
    void TearDown() override { ReleaseIconList(); }

    HICON FILE_() const { return hBuiltinIcon[ICON_FILE]; }
    HICON FILEA() const { return hBuiltinIcon[ICON_FILEA]; }
    HICON FILEE() const { return hBuiltinIcon[ICON_FILEE]; }

    TempDir dir_;
};

// Every case here resolves to a built-in icon and shared built-in pictures, and none of them adds
// a record.
TEST_F(IconListTest, FoldersProgramsAndFilesWithoutExtensionNeedNoRecord) {
    std::string folder = dir_.makeDir("folder");
    // The attributes, not the name, make a folder. "dir.ext" is a plain file passed with
    // DOS_A_SUBDIR and still gets ICON_FOLDER, and "folder\\.." gets ICON_PFOLDER. Program
    // extensions (.com, .bat, .exe, .drv, .dll) give FILEE whether the file holds icons, garbage
    // or nothing, or does not exist (RUN.BAT, vanished.dll). A dot in a folder name ("v1.0") gives
    // "readme" no extension.
    const struct {
        std::string path;
        unsigned attributes;
        BuiltinIcon expected;
    } cases[] = {
        {folder, DOS_A_SUBDIR, ICON_FOLDER},
        {folder + "\\..", DOS_A_SUBDIR, ICON_PFOLDER},
        {dir_.writeFile("dir.ext", "x"), DOS_A_SUBDIR, ICON_FOLDER},
        // Whatever their content: this program's own bytes under .com and .bat.
        {dir_.writeFile("tool.com", PeWithOwnIcons()), 0, ICON_FILEE},
        {dir_.writeFile("setup.bat", PeWithOwnIcons()), 0, ICON_FILEE},
        {dir_ / "RUN.BAT", 0, ICON_FILEE},
        {dir_.writeFile("garbage.exe", std::string(3000, '\x7f')), 0, ICON_FILEE},
        {dir_.writeFile("plain.exe", MinimalPe()), 0, ICON_FILEE},
        {dir_.writeFile("dos.exe", DosProgram()), 0, ICON_FILEE},
        {dir_.writeFile("text.drv", "not a driver"), 0, ICON_FILEE},
        {dir_ / "vanished.dll", 0, ICON_FILEE},
        {dir_.writeFile("readme", "x"), 0, ICON_FILE},
        {dir_.makeDir("v1.0") + "\\readme", 0, ICON_FILE},
    };
    // The pictures must be the very built-in handles, at each size, and not new bitmaps with the
    // same look.
    for (const auto& c : cases) {
        EXPECT_EQ(ResolveIcon(c.path.c_str(), c.attributes), hBuiltinIcon[c.expected]) << c.path;
        for (PictureSize size : kSizes)
            EXPECT_EQ(GetIconBitmap(size, c.path.c_str(), c.attributes), hBuiltinBitmap[size][c.expected])
                << c.path << " size " << size;
    }
    // Neither folders, programs nor extensionless files are kept in the list.
    EXPECT_EQ(IconListCount(), 0);
}

// Both this program and a .drv copy of its resources count as programs that carry icons.
TEST_F(IconListTest, ProgramsWithIconsShowTheirOwnIconAnewEachTime) {
    for (const std::string& program : {ThisProgram(), dir_.writeFile("icons.drv", PeWithOwnIcons())}) {
        // Two calls in a row, so their handles can be compared.
        HICON first = ResolveIcon(program.c_str(), 0), second = ResolveIcon(program.c_str(), 0);
        EXPECT_FALSE(IsBuiltin(first)) << program;
        // Different handles on each call show that programs are never cached; each call extracts a
        // new icon.
        EXPECT_NE(first, second) << "extracted anew at every call";
        EXPECT_TRUE(DestroyIcon(first)) << "the caller owns it";
        EXPECT_TRUE(DestroyIcon(second));
        for (PictureSize size : kSizes) {
            HBITMAP a = GetIconBitmap(size, program.c_str(), 0), b = GetIconBitmap(size, program.c_str(), 0);
            EXPECT_FALSE(IsBuiltin(a)) << program << " size " << size;
            EXPECT_NE(a, b);
            // The extracted icon's picture is made at the size PictureExtent gives, like the
            // built-in pictures.
            EXPECT_EQ(BitmapExtent(a).cx, PictureExtent(size).cx);
            EXPECT_EQ(BitmapExtent(a).cy, PictureExtent(size).cy);
            EXPECT_TRUE(DeleteObject(a)) << "the caller owns it";
            EXPECT_TRUE(DeleteObject(b));
        }
    }
    // Program icons and pictures leave no record behind.
    EXPECT_EQ(IconListCount(), 0);
}

// A folder named like a program makes nothing inside it a program: a file
// there gets a document's icon and a shared picture, however many icons it
// holds.
TEST_F(IconListTest, FilesBelowAFolderNamedLikeAProgramAreDocuments) {
    for (const char* folder : {"x.exe", "dot.com", "run.bat", "lib.dll"}) {
        dir_.makeDir(folder);
        // The file's content has icons, but ".tqx" is not a program extension, so the content is
        // never looked at.
        const std::string withIcons = dir_.writeFile(std::string(folder) + "\\tool.tqx", PeWithOwnIcons());
        const std::string noExtension = dir_.writeFile(std::string(folder) + "\\readme", "x");
        for (const std::string& path : {withIcons, noExtension}) {
            EXPECT_EQ(ResolveIcon(path.c_str(), 0), FILE_()) << path;
            for (PictureSize size : kSizes) {
                HBITMAP picture = GetIconBitmap(size, path.c_str(), 0);
                // The second request must return the first handle, because a document's pictures
                // are kept rather than made on every call.
                EXPECT_EQ(GetIconBitmap(size, path.c_str(), 0), picture) << path << ": shared, not made anew";
                // Only the extensionless file is held to the built-in picture. The .tqx file's
                // picture belongs to its record.
                if (path == noExtension) {
                    EXPECT_EQ(picture, hBuiltinBitmap[size][ICON_FILE]) << path;
                }
            }
        }
    }
    // The extensionless files add no record, and the four tool.tqx files share the one record of
    // their extension.
    EXPECT_EQ(IconListCount(), 1);  // the one record of "tqx"
}

// With FindExecutable's answer (the document exists), a "program" that is not
// one gives FILE and one without icons FILEA; with WIN.INI's answer alone
// (FindExecutable fails: the document is gone) it is the other way round.
TEST_F(IconListTest, AssociationsAndTheirOppositeFallbacks) {
    std::string text = dir_.writeFile("notprog.txt", "just text");
    std::string bare = dir_.writeFile("noicon.exe", MinimalPe());
    // The place each case's association is written to, if anywhere.
    enum Source { NONE, WININI, REGISTRY };
    enum Want { WANT_FILE, WANT_FILEA, WANT_PROGRAM_ICON };
    // "*notepad.exe" names no usable program and gives FILE. Cases without an association (zik,
    // zil) give FILE whether or not the document exists. A program missing from disk follows the
    // same reversal as a text file: FILE when the document exists, FILEA when it does not.
    const struct {
        const char* ext;
        Source source;
        std::string program;
        bool documentExists;
        Want want;
    } cases[] = {
        {"zia", WININI, "notepad.exe", true, WANT_PROGRAM_ICON},
        {"zib", REGISTRY, "notepad.exe", true, WANT_PROGRAM_ICON},
        {"zic", WININI, text, true, WANT_FILE},
        {"zid", WININI, bare, true, WANT_FILEA},
        {"zie", REGISTRY, text, true, WANT_FILE},
        {"zif", REGISTRY, bare, true, WANT_FILEA},
        {"zig", WININI, text, false, WANT_FILEA},
        {"zih", WININI, bare, false, WANT_FILE},
        {"zii", WININI, "notepad.exe", false, WANT_PROGRAM_ICON},
        {"zij", WININI, "*notepad.exe", true, WANT_FILE},
        {"zik", NONE, "", true, WANT_FILE},
        {"zil", NONE, "", false, WANT_FILE},
        {"zim", WININI, dir_ / "missing.exe", true, WANT_FILE},
        {"zin", WININI, dir_ / "missing.exe", false, WANT_FILEA},
    };
    // Each case uses a new extension, so the record count rises by exactly one per case, whatever
    // icon results.
    int count = 0;
    for (const auto& c : cases) {
        std::unique_ptr<WinIniAssociation> ini;
        std::unique_ptr<RegistryAssociation> reg;
        // For "zia" the WIN.INI value becomes "notepad.exe ^.zia", and for "zib" the registry
        // command becomes "\"notepad.exe\" %1". Each object removes its association when the loop
        // iteration ends.
        if (c.source == WININI) ini.reset(new WinIniAssociation(c.ext, c.program + " ^." + c.ext));
        if (c.source == REGISTRY) reg.reset(new RegistryAssociation(c.ext, "\"" + c.program + "\" %1"));
        // The document's path is the same in both kinds of case; only whether the file is written
        // changes.
        std::string doc = dir_ / (std::string("doc.") + c.ext);
        if (c.documentExists) dir_.writeFile(std::string("doc.") + c.ext, "x");
        HICON icon = ResolveIcon(doc.c_str(), 0);
        switch (c.want) {
        case WANT_FILE: EXPECT_EQ(icon, FILE_()) << c.ext; break;
        case WANT_FILEA: EXPECT_EQ(icon, FILEA()) << c.ext; break;
        case WANT_PROGRAM_ICON:
            // Any non-null icon other than a built-in one counts as the associated program's icon.
            EXPECT_FALSE(IsBuiltin(icon)) << c.ext;
            EXPECT_TRUE(icon) << c.ext;
            break;
        }
        // Even a FILE result is recorded, so the extension is not resolved again.
        EXPECT_EQ(IconListCount(), ++count) << c.ext << ": cached";
        // Unlike program icons, a document's icon comes from its record, so the same handle
        // returns and no second record appears.
        EXPECT_EQ(ResolveIcon(doc.c_str(), 0), icon) << c.ext << ": the same icon again";
        EXPECT_EQ(IconListCount(), count) << c.ext << ": resolved once";
    }
}

// The first lookup records FILE for "zja". The association added afterwards is never consulted,
// because the record already answers.
TEST_F(IconListTest, ACachedExtensionKeepsItsIconWhenTheAssociationChanges) {
    std::string doc = dir_.writeFile("later.zja", "x");
    EXPECT_EQ(ResolveIcon(doc.c_str(), 0), FILE_());
    WinIniAssociation ini("zja", "notepad.exe ^.zja");
    EXPECT_EQ(ResolveIcon(doc.c_str(), 0), FILE_());
    EXPECT_EQ(IconListCount(), 1);
}

// Extensions are compared without regard to case: "ZKA", "zka" and "Zka" all reach one record, for
// both icons and pictures.
TEST_F(IconListTest, ExtensionsDifferingInCaseShareOneRecord) {
    WinIniAssociation ini("zka", "notepad.exe ^.zka");
    std::string upper = dir_.writeFile("A.ZKA", "x"), lower = dir_.writeFile("b.zka", "x"),
                mixed = dir_.writeFile("c.Zka", "x");
    HICON icon = ResolveIcon(upper.c_str(), 0);
    EXPECT_FALSE(IsBuiltin(icon));
    EXPECT_EQ(ResolveIcon(lower.c_str(), 0), icon);
    HBITMAP picture = GetIconBitmap(PICTURE_NORMAL, mixed.c_str(), 0);
    EXPECT_EQ(GetIconBitmap(PICTURE_NORMAL, upper.c_str(), 0), picture);
    EXPECT_EQ(IconListCount(), 1);
}

TEST_F(IconListTest, PicturesAreMadeOncePerSizeWhenFirstNeeded) {
    WinIniAssociation ini("zla", "notepad.exe ^.zla");
    std::string one = dir_.writeFile("one.zla", "x"), two = dir_.writeFile("two.zla", "x");
    // The first request for a size makes that picture, at PictureExtent's extent for the size.
    HBITMAP small = GetIconBitmap(PICTURE_SMALL, one.c_str(), 0);
    EXPECT_FALSE(IsBuiltin(small));
    EXPECT_EQ(BitmapExtent(small).cx, PictureExtent(PICTURE_SMALL).cx);
    // Another document with the same extension gets the same handle from the record.
    EXPECT_EQ(GetIconBitmap(PICTURE_SMALL, two.c_str(), 0), small);
    // A second size is made on its own request and does not replace the first.
    HBITMAP large = GetIconBitmap(PICTURE_LARGE, two.c_str(), 0);
    EXPECT_NE(large, small);
    EXPECT_EQ(BitmapExtent(large).cx, PictureExtent(PICTURE_LARGE).cx);
    EXPECT_EQ(GetIconBitmap(PICTURE_SMALL, one.c_str(), 0), small) << "adding the large one leaves the small one";
    EXPECT_EQ(GetIconBitmap(PICTURE_LARGE, one.c_str(), 0), large);
    EXPECT_EQ(IconListCount(), 1);
    // Unassociated documents share the record's picture of FILE, not the built-in one.
    std::string plain = dir_.writeFile("plain.zlb", "x");
    // Another extension, with no association, adds a second record that holds its own FILE
    // picture.
    HBITMAP unassociated = GetIconBitmap(PICTURE_NORMAL, plain.c_str(), 0);
    EXPECT_FALSE(IsBuiltin(unassociated));
    EXPECT_EQ(GetIconBitmap(PICTURE_NORMAL, plain.c_str(), 0), unassociated);
    EXPECT_EQ(IconListCount(), 2);
}

// A record holds five characters of an extension: longer extensions still
// find their own record, and a shorter extension never takes theirs.
TEST_F(IconListTest, LongExtensionsKeepToTheirOwnRecord) {
    // A four-letter extension, so "zma" is a prefix of it and "zmabcdefg" runs past five
    // characters.
    WinIniAssociation ini("zmab", "notepad.exe ^.zmab");
    std::string longer = dir_.writeFile("x.zmab", "x"), shorter = dir_.writeFile("y.zma", "x"),
                longest = dir_.writeFile("z.zmabcdefg", "x");
    HBITMAP picture = GetIconBitmap(PICTURE_NORMAL, longer.c_str(), 0);
    EXPECT_EQ(IconListCount(), 1);
    EXPECT_FALSE(IsBuiltin(ResolveIcon(longer.c_str(), 0)));
    // ".zma" matches the first three letters of "zmab" but gets a record of its own, and FILE.
    EXPECT_EQ(ResolveIcon(shorter.c_str(), 0), FILE_()) << ".zma is not associated";
    EXPECT_EQ(IconListCount(), 2);
    // Resolving ".zma" leaves the ".zmab" record and its picture untouched.
    EXPECT_EQ(GetIconBitmap(PICTURE_NORMAL, longer.c_str(), 0), picture);
    // Three requests for the long extension add only one record, so it is found again each time.
    for (int i = 0; i < 3; ++i) GetIconBitmap(PICTURE_SMALL, longest.c_str(), 0);
    EXPECT_EQ(IconListCount(), 3);
}

TEST_F(IconListTest, WithoutAListDocumentsGetFileAndNothingIsKept) {
    WinIniAssociation ini("zna", "notepad.exe ^.zna");
    std::string doc = dir_.writeFile("doc.zna", "x");
    // With the list released, TearDown's later ReleaseIconList runs on an absent list.
    ReleaseIconList();
    ASSERT_FALSE(IconListExists());
    // Without a list, association is not looked up at all: FILE and the built-in FILE pictures
    // come back, and no list is made.
    EXPECT_EQ(ResolveIcon(doc.c_str(), 0), FILE_());
    for (PictureSize size : kSizes)
        EXPECT_EQ(GetIconBitmap(size, doc.c_str(), 0), hBuiltinBitmap[size][ICON_FILE]) << size;
    EXPECT_EQ(IconListCount(), 0);
    EXPECT_FALSE(IconListExists());
}

TEST_F(IconListTest, ReleaseDeletesEveryPictureAndReportsTheOnesThatFail) {
    WinIniAssociation ini("zoa", "notepad.exe ^.zoa");
    std::string a = dir_.writeFile("a.zoa", "x"), b = dir_.writeFile("b.zob", "x");
    // One record ("zoa") holds only a small picture, and the other ("zob") holds a normal and a
    // large one.
    HBITMAP aSmall = GetIconBitmap(PICTURE_SMALL, a.c_str(), 0);
    HBITMAP bNormal = GetIconBitmap(PICTURE_NORMAL, b.c_str(), 0), bLarge = GetIconBitmap(PICTURE_LARGE, b.c_str(), 0);
    ASSERT_TRUE(aSmall && bNormal && bLarge);
    ASSERT_TRUE(DeleteObject(aSmall));  // behind the list's back: its deletion will fail
    std::vector<CaughtBox> boxes;
    {
        // The catcher exists only during the release, so the caught boxes are copied out before it
        // is destroyed.
        MessageBoxCatcher catcher;
        ReleaseIconList();
        boxes = catcher.boxes();
    }
    // Only the one failed deletion is reported. The text names the field and the caption names the
    // record's extension.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "lpIconList->hSmallBitmap");
    EXPECT_EQ(boxes[0].caption, "zoa");
    // A type of 0 means the handle no longer names a GDI object: the release deleted these
    // pictures.
    EXPECT_EQ(GetObjectType(bNormal), 0u);
    EXPECT_EQ(GetObjectType(bLarge), 0u);
    EXPECT_FALSE(IconListExists());
    EXPECT_EQ(IconListCount(), 0);
    // Releasing the list leaves the built-in pictures alive.
    for (auto& row : hBuiltinBitmap)
        for (HBITMAP builtin : row) EXPECT_EQ(GetObjectType(builtin), static_cast<DWORD>(OBJ_BITMAP));
}

}  // namespace

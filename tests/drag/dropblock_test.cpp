// Drop blocks built one name at a time, read back the way every receiver
// reads them: DragQueryFile and DragQueryPoint.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <cstring>
#include <string>
#include <vector>
#include "fileops/dropblock.h"
#include "tempdir.h"

namespace {

std::vector<std::string> NamesIn(HGLOBAL block) {
    std::vector<std::string> names;
    HDROP drop = static_cast<HDROP>(block);
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        char name[300] = "";
        DragQueryFileA(drop, i, name, sizeof name);
        names.push_back(name);
    }
    return names;
}

TEST(DropBlock, NewBlockIsEmptyAndCarriesItsPoint) {
    for (bool nonClient : {false, true}) {
        HGLOBAL block = NewDropBlock(POINT{17, -4}, nonClient);
        ASSERT_TRUE(block);
        // DragQueryFile counts one empty name in an empty list; the
        // program's receivers read none.
        EXPECT_TRUE(DroppedFileNames(static_cast<HDROP>(block)).empty());
        POINT point{};
        EXPECT_EQ(DragQueryPoint(static_cast<HDROP>(block), &point) != 0, !nonClient)
            << "the point lies in the client area unless flagged";
        EXPECT_EQ(point.x, 17);
        EXPECT_EQ(point.y, -4);
        GlobalFree(block);
    }
}

TEST(DropBlock, NamesAppendedInOrderReadBackWhole) {
    const std::string longest = "C:\\" + std::string(248, 'n') + ".txt";  // 255 characters
    ASSERT_EQ(longest.size(), 255u);
    const std::vector<std::string> paths = {"D:\\docs\\a.txt", "D:\\My Documents\\Letter to the bank.doc", longest,
                                            "E:\\x"};
    HGLOBAL block = NewDropBlock(POINT{1, 2}, false);
    ASSERT_TRUE(block);
    for (const std::string& path : paths) {
        HGLOBAL grown = AddDropFile(block, path.c_str());
        ASSERT_TRUE(grown) << path;
        block = grown;
    }
    EXPECT_EQ(NamesIn(block), paths);
    // The program's own receivers read the same list.
    EXPECT_EQ(DroppedFileNames(static_cast<HDROP>(block)), paths);
    GlobalFree(block);
}

// Another program may drop short aliases or another case: the names read
// back in their long form, so a copy gets the file's own name.
TEST(DropBlock, DroppedAliasesReadBackAsLongPaths) {
    TempDir dir;
    const std::string meeting = dir.writeFile("Meeting Notes 2024.txt", "x");
    char alias[MAX_PATH];
    ASSERT_GT(GetShortPathNameA(meeting.c_str(), alias, sizeof alias), 0u);
    std::string upper = meeting;
    CharUpperBuffA(&upper[0], static_cast<DWORD>(upper.size()));
    char longForm[MAX_PATH];
    ASSERT_EQ(DosLongPath(meeting.c_str(), longForm, sizeof longForm), 0);
    HGLOBAL block = NewDropBlock(POINT{0, 0}, false);
    ASSERT_TRUE(block);
    for (const std::string& path : {std::string(alias), upper, meeting}) {
        HGLOBAL grown = AddDropFile(block, path.c_str());
        ASSERT_TRUE(grown) << path;
        block = grown;
    }
    EXPECT_EQ(DroppedFileNames(static_cast<HDROP>(block)), std::vector<std::string>(3, longForm));
    GlobalFree(block);
}

TEST(DropBlock, EmptyNameAndForeignBlocksAddNothing) {
    HGLOBAL block = AddDropFile(NewDropBlock(POINT{}, false), "D:\\a.txt");
    ASSERT_TRUE(block);
    EXPECT_EQ(AddDropFile(block, ""), block) << "an empty name would end the list early";
    EXPECT_EQ(NamesIn(block), std::vector<std::string>{"D:\\a.txt"});
    EXPECT_EQ(AddDropFile(nullptr, "D:\\a.txt"), nullptr);
    GlobalFree(block);

    // A block whose list never ends inside it is not one of ours: refused,
    // and left to its owner.
    HGLOBAL foreign = GlobalAlloc(GMEM_MOVEABLE, sizeof(DROPFILES) + 8);
    ASSERT_TRUE(foreign);
    auto* header = static_cast<DROPFILES*>(GlobalLock(foreign));
    header->pFiles = sizeof(DROPFILES);
    std::memset(header + 1, 'x', GlobalSize(foreign) - sizeof(DROPFILES));
    GlobalUnlock(foreign);
    EXPECT_EQ(AddDropFile(foreign, "D:\\a.txt"), nullptr);
    EXPECT_EQ(GlobalFree(foreign), nullptr) << "the refused block is still valid";
}

}  // namespace

// What a drop means where the pointer is, as a table: every target kind, the
// same or another drive, Alt, one or several files.
#include <gtest/gtest.h>
#include "fileops/dropdecision.h"

namespace {

using K = DropTargetKind;
using A = DropAction;
using C = DropCursor;

struct Case {
    const char* what;
    K target;
    bool sameDirectory, sameDrive, alt;
    int files;
    A action;
    C cursor;
};

const Case kCases[] = {
    // Nowhere to drop: the cursor says so whatever the keys.
    {"a window that takes no files", K::Nothing, false, false, false, 2, A::None, C::NotAllowed},
    {"a window that takes no files, Alt", K::Nothing, false, false, true, 1, A::None, C::NotAllowed},
    {"the start entry", K::StartEntry, false, true, false, 1, A::None, C::NotAllowed},
    {"the start entry, Alt", K::StartEntry, false, true, true, 2, A::None, C::NotAllowed},
    {"the source's background or a plain file of it", K::SourceBackground, true, true, false, 2, A::None,
     C::NotAllowed},
    // A folder: copy, Alt moves; the drive does not change it.
    {"a folder, same drive", K::Folder, false, true, false, 1, A::Copy, C::CopySingle},
    {"a folder, same drive, several", K::Folder, false, true, false, 3, A::Copy, C::CopyMultiple},
    {"a folder, other drive", K::Folder, false, false, false, 2, A::Copy, C::CopyMultiple},
    {"a folder, same drive, Alt", K::Folder, false, true, true, 1, A::Move, C::MoveSingle},
    {"a folder, other drive, Alt, several", K::Folder, false, false, true, 2, A::Move, C::MoveMultiple},
    {"a folder that is the source's own directory", K::Folder, true, true, false, 2, A::None, C::NotAllowed},
    {"a folder that is the source's own directory, Alt", K::Folder, true, true, true, 1, A::None, C::NotAllowed},
    // A program entry starts the program with each file; Alt moves nothing.
    {"a program", K::Program, false, true, false, 1, A::Launch, C::CopySingle},
    {"a program, several, Alt", K::Program, false, false, true, 3, A::Launch, C::CopyMultiple},
    // Another window's background and a drive icon always copy.
    {"another window's background", K::WindowBackground, false, true, false, 1, A::Copy, C::CopySingle},
    {"another window's background, Alt", K::WindowBackground, false, false, true, 2, A::Copy, C::CopyMultiple},
    {"another window on the same directory", K::WindowBackground, true, true, false, 1, A::None, C::NotAllowed},
    {"a drive icon", K::DriveIcon, false, false, false, 2, A::Copy, C::CopyMultiple},
    {"a drive icon, Alt", K::DriveIcon, false, true, true, 1, A::Copy, C::CopySingle},
    {"the icon of the source's own drive root", K::DriveIcon, true, true, false, 1, A::None, C::NotAllowed},
    // The program's own icon deletes; another program gets the names.
    {"the program's icon", K::OwnIcon, false, false, false, 2, A::Delete, C::CopyMultiple},
    {"the program's icon, Alt", K::OwnIcon, false, false, true, 1, A::Delete, C::CopySingle},
    {"another program", K::OtherProgram, false, false, false, 1, A::HandOver, C::CopySingle},
    {"another program, Alt, several", K::OtherProgram, false, false, true, 2, A::HandOver, C::CopyMultiple},
    // Nothing to carry (only directories marked): no drop anywhere.
    {"a folder with no file marked", K::Folder, false, true, false, 0, A::None, C::NotAllowed},
    {"the program's icon with no file marked", K::OwnIcon, false, false, false, 0, A::None, C::NotAllowed},
};

TEST(DropDecision, EachTargetKeysAndCount) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        DropInput input;
        input.target = c.target;
        input.sameDirectory = c.sameDirectory;
        input.sameDrive = c.sameDrive;
        input.alt = c.alt;
        input.files = c.files;
        const DropDecision d = DecideDrop(input);
        EXPECT_EQ(d.action, c.action);
        EXPECT_EQ(d.cursor, c.cursor);
    }
}

TEST(DropDecision, FolderOfAnEntry) {
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"D:\\docs\\sub", "D:\\docs\\sub"},
        {"D:\\docs\\sub\\..", "D:\\docs"},
        {"D:\\docs\\..", "D:"},
        {"D:\\a.b\\c", "D:\\a.b\\c"},  // a dot in a name is no parent entry
    };
    for (const auto& c : cases) EXPECT_EQ(FolderOfEntry(c.path), c.folder) << c.path;
}

TEST(DropDecision, SameDirectoryBySpelling) {
    EXPECT_TRUE(SameDirectory("D:", "d:\\"));
    EXPECT_TRUE(SameDirectory("D:\\Docs", "d:\\docs\\"));
    EXPECT_FALSE(SameDirectory("D:\\docs", "D:\\docs2"));
    EXPECT_FALSE(SameDirectory("D:\\docs", "E:\\docs"));
    EXPECT_FALSE(SameDirectory("", ""));
}

}  // namespace

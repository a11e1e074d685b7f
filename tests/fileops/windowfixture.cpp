/*
 * Runs the file command tests against real directory windows. SetUp routes the file operations'
 * questions and beeps to FakeUser and clears its records, and the keptUi member restores the
 * original UI. Mark, Listed and PathOf look entries up by name in a window's FileList.
 */
#include "windowfixture.h"
#include <cstring>
#include "model/scan.h"

void FileWindow::SetUp() {
    DirectoryWindowTest::SetUp();
    fileOpsUi = {FakeUser::Ask, FakeUser::Beep};
    FakeUser::Reset();
}

void FileWindow::TearDown() {
    DirectoryWindowTest::TearDown();
    // Nothing may keep the test's directories as current.
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    // The TempDir member is destroyed after TearDown, so its directories must no longer be current
    // by then.
    SetCurrentDirectoryA(temp);
}

void FileWindow::Mark(HWND window, const std::vector<std::string>& names) {
    FileList* list = WindowFileList(window);
    ASSERT_TRUE(list);
    // Counts matches so that any name missing from the list fails the assertion below.
    size_t marked = 0;
    for (DirEntry& entry : *list)
        for (const std::string& name : names)
            if (name == entry.name) {
                entry.marked = 1;
                ++marked;
            }
    ASSERT_EQ(marked, names.size());
}

std::vector<std::string> FileWindow::Listed(HWND window) {
    std::vector<std::string> names;
    const FileList* list = WindowFileList(window);
    // A window without a list yields an empty vector.
    if (!list) return names;
    for (const DirEntry& entry : *list)
        if (std::strcmp(entry.name, "..") != 0) names.push_back(entry.name);
    return names;
}

std::string FileWindow::PathOf(HWND window, const std::string& name) {
    const FileList* list = WindowFileList(window);
    if (list)
        for (const DirEntry& entry : *list)
            if (name == entry.name) return entry.path;
    // Empty when there is no list or no entry of that name.
    return std::string();
}

#include "windowfixture.h"
#include <cstdio>
#include <cstring>
#include "drives/drives.h"
#include "model/scan.h"
#include "pictures/faces.h"

namespace {

bool SetUpProgramOnce() {
    static int state = 0;
    if (state == 0) {
        cyCaptionBar = GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
        state = SetUpSharedObjects() ? 1 : -1;
        if (state > 0) {
            hSmallPictures = LoadBitmapA(hInst, "SMLICO");
            EnumerateFaces(GetDesktopWindow());
        }
    }
    return state > 0;
}

}  // namespace

void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void FileWindow::SetUp() {
    ASSERT_TRUE(SetUpProgramOnce());
    std::snprintf(szIniFile, sizeof szIniFile, "%s", (settings / "TaRn.ini").c_str());
    std::snprintf(szStartFile, sizeof szStartFile, "%s", (settings / "TaRnSTRT.ini").c_str());
    // Every file listed, in List Display.
    WritePrivateProfileStringA("DefDisplay", "SHOWassoc", "1", szIniFile);
    WritePrivateProfileStringA("DefDisplay", "Type", "0", szIniFile);
    fileOpsUi = {FakeUser::Ask, FakeUser::Beep};
    FakeUser::Reset();
}

void FileWindow::TearDown() {
    for (HWND window : opened)
        if (IsWindow(window)) SendMessageA(window, WM_CLOSE, 0, 0);
    PumpMessages();
    // Nothing may keep the test's directories as current.
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    SetCurrentDirectoryA(temp);
}

HWND FileWindow::Open(const std::string& path) {
    HWND window = OpenDirectoryWindow(nullptr, path.c_str());
    if (window) opened.push_back(window);
    return window;
}

void FileWindow::Mark(HWND window, const std::vector<std::string>& names) {
    FileList* list = WindowFileList(window);
    ASSERT_TRUE(list);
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
    return std::string();
}

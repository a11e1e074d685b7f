// A program for the launch tests to start: it writes how it was started into
// the file named by the environment variable TARN_ECHO_LOG, one item a line:
// its command line, its working directory and the show state it was given.
// The file appears whole (written aside, then renamed), so a test that waits
// for it never reads half of it.
#include <windows.h>
#include <cstdio>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char log[MAX_PATH];
    DWORD n = GetEnvironmentVariableA("TARN_ECHO_LOG", log, sizeof log);
    if (n == 0 || n >= sizeof log) return 1;
    char directory[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof directory, directory);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;

    std::string text = std::string(GetCommandLineA()) + "\n" + directory + "\n" + std::to_string(show) + "\n";
    std::string part = std::string(log) + ".part";
    HANDLE file = CreateFileA(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || !MoveFileExA(part.c_str(), log, MOVEFILE_REPLACE_EXISTING)) return 1;
    return 0;
}

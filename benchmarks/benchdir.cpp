/*
 * Makes the benchmarks' directories in the temporary directory and removes them again. Files are
 * named F00000, F00001 and so on, with extensions taken in turn from a table, and folders are
 * named D00000 and so on. A large count of files is made by a /bin/sh script, because creating
 * files one by one under Wine is slow. RunUnixScript runs that script through start.exe and then
 * polls for a marker file, since start.exe does not wait for the script to finish. UnixPathOf
 * finds the Linux path through Wine's kernel32 export.
 */
#include "benchdir.h"
#include <windows.h>
#include <cstdio>

namespace {

// Twenty extensions: file i takes entry i % 20, so F00023 gets ".bmp", and F00009 gets the empty
// entry and so has no dot.
const char* const kExtensions[] = {"txt", "txt", "txt", "bmp", "doc", "wri", "dat", "dat", "log", "",
                                   "ini", "tbk", "tbk", "hlp", "exe", "bat", "dll", "com", "c", "h"};

}  // namespace

namespace {

std::string NewBenchDirectory(const std::string& tag) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    // The process id and `tag` keep directories apart. If the directory already exists,
    // CreateDirectoryA's failure is ignored and the existing directory is used.
    std::string dir = std::string(temp) + "tarn" + tag + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir;
}

// A file of a few bytes (its size varies with i, so sums are not trivial).
void WriteBenchFile(const std::string& dir, const char* name, int i) {
    HANDLE h = CreateFileA((dir + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    // The file holds i % 13 bytes taken from its own name: file 13 is empty and file 14 holds one
    // byte.
    WriteFile(h, name, static_cast<DWORD>(i % 13), &written, nullptr);
    CloseHandle(h);
}

bool WriteWholeFile(const std::string& path, const std::string& text) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // A write counts as whole only when WriteFile succeeded and also wrote every byte; a short
    // write gives false.
    const bool whole = WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                       written == text.size();
    CloseHandle(h);
    return whole;
}

// Under Wine, every file created through Win32 first looks through the whole
// directory for a name of another case: a hundred thousand files would take
// half an hour. The system's shell makes them instead, named as
// MakeBenchDirectory names them (empty, where those hold a few bytes).
bool MakeFilesWithUnixShell(const std::string& dir, int files) {
    const std::string unixDir = UnixPathOf(dir);
    if (unixDir.empty()) return false;
    std::string names;
    for (int i = 0; i < files; ++i) {
        const char* ext = kExtensions[i % (sizeof kExtensions / sizeof *kExtensions)];
        char name[32];
        // One name per line, the form xargs reads.
        std::snprintf(name, sizeof name, "F%05d%s%s\n", i, *ext ? "." : "", ext);
        names += name;
    }
    // Outside the directory, which must hold the files alone.
    const std::string scratch = dir + ".make";
    CreateDirectoryA(scratch.c_str(), nullptr);
    const std::string unixScratch = UnixPathOf(scratch);
    // Each step runs only if the one before it succeeded. The script touches every name and makes
    // "made" last, so the presence of "made" shows that touch has finished.
    const bool made = !unixScratch.empty() && WriteWholeFile(scratch + "\\names", names) &&
                      RunUnixScript(scratch + "\\make.sh",
                                    "cd '" + unixDir + "' && xargs touch < '" + unixScratch + "/names' && : > '" +
                                        unixScratch + "/made'\n",
                                    scratch + "\\made");
    // This cleanup runs whether or not the files were made.
    for (const char* file : {"\\names", "\\make.sh", "\\made"}) DeleteFileA((scratch + file).c_str());
    RemoveDirectoryA(scratch.c_str());
    return made;
}

}  // namespace

std::string UnixPathOf(const std::string& path) {
    using ToUnix = char*(__cdecl*)(const WCHAR*);
    // Looked up at run time; where the export is absent, toUnix is null and the result is empty.
    auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    WCHAR wide[MAX_PATH + 1];
    if (!toUnix || !MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH + 1)) return std::string();
    char* unixPath = toUnix(wide);
    if (!unixPath) return std::string();
    std::string result = unixPath;
    // The returned path is copied first and then released from the process heap.
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

bool RunUnixScript(const std::string& script, const std::string& text, const std::string& done) {
    const std::string unixScript = UnixPathOf(script);
    if (unixScript.empty() || !WriteWholeFile(script, text)) return false;
    // &command[0] gives CreateProcessA the writable buffer it requires.
    std::string command = "start.exe /unix /bin/sh \"" + unixScript + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
        return false;
    WaitForSingleObject(pi.hProcess, 60000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // Checks every 10 ms for up to 120,000 ms. This wait comes after the process wait above.
    for (int waited = 0; waited < 120000; waited += 10) {
        if (GetFileAttributesA(done.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
        Sleep(10);
    }
    return false;
}

std::string MakeBenchDirectory(const std::string& tag, int files, int directories) {
    const std::string dir = NewBenchDirectory(tag);
    // Only above 20,000 files, and only if the shell made them, is the Win32 loop skipped.
    // Otherwise every file is written here, each holding a few bytes.
    if (files > 20000 && MakeFilesWithUnixShell(dir, files)) files = 0;
    for (int i = 0; i < files; ++i) {
        const char* ext = kExtensions[i % (sizeof kExtensions / sizeof *kExtensions)];
        char name[32];
        std::snprintf(name, sizeof name, "F%05d%s%s", i, *ext ? "." : "", ext);
        WriteBenchFile(dir, name, i);
    }
    for (int i = 0; i < directories; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "D%05d", i);
        CreateDirectoryA((dir + "\\" + name).c_str(), nullptr);
    }
    return dir;
}

std::string MakeLongNameBenchDirectory(const std::string& tag) {
    const std::string dir = NewBenchDirectory(tag);
    for (int i = 1; i <= 10000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "file%05d.txt", i);
        WriteBenchFile(dir, name, i);
    }
    return dir;
}

void RemoveBenchDirectory(const std::string& dir) {
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            std::string path = dir + "\\" + name;
            // Only one level is removed; RemoveDirectoryA succeeds only on an empty folder, and
            // the D folders are made empty.
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveDirectoryA(path.c_str());
            else
                DeleteFileA(path.c_str());
        } while (FindNextFileA(h, &found));
        FindClose(h);
    }
    RemoveDirectoryA(dir.c_str());
}

long Walk(const std::string& dir) {
    WIN32_FIND_DATAA found;
    long count = 0;
    // The count includes "." and "..". The result is 0 when the directory cannot be listed.
    HANDLE h = FindFirstFileA((dir + "\\*.*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do ++count;
    while (FindNextFileA(h, &found));
    FindClose(h);
    return count;
}

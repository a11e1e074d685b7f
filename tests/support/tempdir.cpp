/*
 * A TempDir picks a fresh directory under the temporary path, and its destructor removes the whole
 * tree with RemoveTree. The free helpers read, list and remove files. UnixPathOf and RunUnixShell
 * work only under Wine: the script is written into a scratch TempDir and started through
 * start.exe. Completion is judged by a marker file that the script's last line creates.
 */
#include "tempdir.h"
#include <algorithm>

#include <windows.h>

#include <stdexcept>

TempDir::TempDir() {
    char base[MAX_PATH + 1];
    // GetTempPathA returns the length without the terminator, or the size needed when the buffer
    // is too small; either failure case is rejected.
    DWORD n = GetTempPathA(sizeof base, base);
    if (n == 0 || n >= sizeof base) throw std::runtime_error("no temporary directory");
    std::string root(base, n);
    if (root.back() != '\\') root += '\\';
    // Process id and a counter keep parallel test programs apart.
    static unsigned counter = 0;
    // A name that already exists moves on to the next counter value, for at most 1000 tries; the
    // counter is shared by all TempDirs of the process.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string candidate = root + "tarn" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter);
        if (CreateDirectoryA(candidate.c_str(), nullptr)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() { RemoveTree(path_); }

std::string TempDir::writeFile(const std::string& name, const std::string& content) const {
    std::string full = *this / name;
    HANDLE h = CreateFileA(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create " + full);
    DWORD written = 0;
    // WriteFile is skipped for empty content, which leaves an empty file.
    BOOL ok = content.empty() || WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    // Closed before any throw, so a failed write leaks no handle.
    CloseHandle(h);
    if (!ok) throw std::runtime_error("cannot write " + full);
    return full;
}

std::string TempDir::makeDir(const std::string& name) const {
    std::string full = *this / name;
    if (!CreateDirectoryA(full.c_str(), nullptr)) throw std::runtime_error("cannot create directory " + full);
    return full;
}

std::string ReadWholeFile(const std::string& path) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    // A missing file and an empty file both give "".
    if (h == INVALID_HANDLE_VALUE) return std::string();
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
    CloseHandle(h);
    return text;
}

void RemoveTree(const std::string& path) {
    if (path.empty()) return;
    DWORD attrs = GetFileAttributesA(path.c_str());
    if (attrs == INVALID_FILE_ATTRIBUTES) return;
    // Clears read-only, hidden and system so the delete below can succeed.
    SetFileAttributesA(path.c_str(), attrs & FILE_ATTRIBUTE_DIRECTORY ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL);
    if (!(attrs & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileA(path.c_str());
        return;
    }
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((path + "\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::string name = fd.cFileName;
            if (name == "." || name == "..") continue;
            // Depth first, so the directory is empty by the time RemoveDirectoryA runs; errors are
            // ignored throughout.
            RemoveTree(path + "\\" + name);
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryA(path.c_str());
}

std::string UnixPathOf(const std::string& windowsPath) {
    using ToUnix = char*(__cdecl*)(const WCHAR*);
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    // The export exists only in Wine's kernel32, so elsewhere the result is "".
    auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(GetProcAddress(kernel, "wine_get_unix_file_name")));
    if (!toUnix) return std::string();
    WCHAR wide[MAX_PATH + 1];
    // Paths longer than MAX_PATH make the conversion fail and give "".
    if (!MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH + 1)) return std::string();
    char* unixPath = toUnix(wide);
    if (!unixPath) return std::string();
    std::string result = unixPath;
    // The returned text is copied, then freed from the process heap.
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    // Each quote closes the quoting, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

bool RunUnixShell(const std::string& script) {
    // The script goes through a file: start.exe would re-split a command line.
    // start.exe does not wait for a Linux program, so the script ends by
    // making a marker file that is waited for here.
    TempDir scratch;
    std::string marker = scratch / "done";
    std::string unixMarker = UnixPathOf(marker);
    std::string file = scratch.writeFile("script.sh", script + "\n: > " + ShellQuote(unixMarker) + "\n");
    std::string unixFile = UnixPathOf(file);
    // An empty Unix path means this is not running under Wine, so nothing is started.
    if (unixFile.empty() || unixMarker.empty()) return false;
    std::string command = "start.exe /unix /bin/sh \"" + unixFile + "\"";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // A writable copy is passed, since CreateProcessA may modify the command line.
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
        return false;
    // Up to 30 s for start.exe, then up to another 30 s of polling for the marker every 10 ms.
    WaitForSingleObject(pi.hProcess, 30000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    for (int waited = 0; waited < 30000; waited += 10) {
        if (GetFileAttributesA(marker.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
        Sleep(10);
    }
    return false;
}

std::vector<std::string> EntriesOf(const std::string& directory) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((directory + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // Byte order is case-sensitive: "B" sorts before "a".
    std::sort(names.begin(), names.end());
    return names;
}

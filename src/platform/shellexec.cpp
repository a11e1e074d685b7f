// ShellExecute and WinExec as Windows 3.1 answered them, on CreateProcess.
#include "platform/shellexec.h"
#include <cctype>
#include <cstring>
#include <vector>
#include "platform/dos.h"
#include "platform/shellsvc.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string Trimmed(const char* text) {
    std::string s = text ? text : "";
    size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The extension of a path's own name, without its dot; a dot in a directory
// above it does not count.
std::string ExtensionOf(const std::string& path) {
    const char* name = DosPathName(path.c_str());
    const char* dot = std::strrchr(name, '.');
    return dot ? dot + 1 : "";
}

bool IsProgram(const std::string& path) { return Win31IsProgramExtension(ExtensionOf(path)); }

bool IsBatch(const std::string& path) { return Lower(ExtensionOf(path)) == "bat"; }

bool HasDirectoryPart(const std::string& name) { return name.find_first_of("\\/:") != std::string::npos; }

bool IsAbsolute(const std::string& name) {
    return (name.size() >= 2 && name[1] == ':') || (!name.empty() && IsSeparator(name[0]));
}

std::string Join(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    char last = directory.back();
    return IsSeparator(last) || last == ':' ? directory + name : directory + "\\" + name;
}

bool IsDirectory(const std::string& path) {
    if (path.empty() || path.size() >= MAX_PATH) return false;
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// The directory a program is started in: an existing directory named by a
// full path. A window title that is not a path (the main window's) gives none.
std::string UsableDirectory(const char* directory) {
    std::string dir = Trimmed(directory);
    bool drive = dir.size() >= 2 && std::isalpha(static_cast<unsigned char>(dir[0])) && dir[1] == ':';
    bool unc = dir.size() > 2 && IsSeparator(dir[0]) && IsSeparator(dir[1]);
    if (!drive && !unc) return {};
    if (dir.size() == 2) dir += '\\';  // "C:" alone means the root here
    return IsDirectory(dir) ? dir : std::string();
}

// Where a name without a directory is looked for: the given directory, the
// current, Windows and system directories, then each directory of PATH.
std::vector<std::string> SearchDirectories(const std::string& directory) {
    std::vector<std::string> dirs;
    if (!directory.empty()) dirs.push_back(directory);
    char buffer[MAX_PATH];
    DWORD n = GetCurrentDirectoryA(sizeof buffer, buffer);
    if (n > 0 && n < sizeof buffer) dirs.emplace_back(buffer, n);
    n = GetWindowsDirectoryA(buffer, sizeof buffer);
    if (n > 0 && n < sizeof buffer) dirs.emplace_back(buffer, n);
    n = GetSystemDirectoryA(buffer, sizeof buffer);
    if (n > 0 && n < sizeof buffer) dirs.emplace_back(buffer, n);
    DWORD need = GetEnvironmentVariableA("PATH", nullptr, 0);
    if (need > 0) {
        std::string list(need, '\0');
        DWORD got = GetEnvironmentVariableA("PATH", &list[0], need);
        list.resize(got < need ? got : 0);
        size_t start = 0;
        while (start < list.size()) {
            size_t end = list.find(';', start);
            if (end == std::string::npos) end = list.size();
            std::string dir = list.substr(start, end - start);
            start = end + 1;
            if (dir.size() >= 2 && dir.front() == '"' && dir.back() == '"') dir = dir.substr(1, dir.size() - 2);
            if (!dir.empty()) dirs.push_back(dir);
        }
    }
    return dirs;
}

// Finds a file. Returns 0 with its full path, or the Windows 3.1 code: 2 not
// found, 3 for a directory part that does not exist, 31 for a directory.
int Locate(const std::string& name, const std::string& directory, std::string* full) {
    if (name.empty() || name.size() >= MAX_PATH) return HasDirectoryPart(name) ? EXEC_PATH_NOT_FOUND : EXEC_FILE_NOT_FOUND;
    std::vector<std::string> candidates;
    const bool searched = !HasDirectoryPart(name);
    if (IsAbsolute(name))
        candidates.push_back(name);
    else if (!searched)
        candidates.push_back(Join(directory, name));
    else
        for (const std::string& dir : SearchDirectories(directory)) candidates.push_back(Join(dir, name));

    for (const std::string& candidate : candidates) {
        if (candidate.size() >= MAX_PATH) continue;
        DWORD a = GetFileAttributesA(candidate.c_str());
        if (a == INVALID_FILE_ATTRIBUTES) continue;
        if (a & FILE_ATTRIBUTE_DIRECTORY) return EXEC_NO_ASSOCIATION;
        char buffer[MAX_PATH];
        DWORD n = GetFullPathNameA(candidate.c_str(), sizeof buffer, buffer, nullptr);
        if (n == 0 || n >= sizeof buffer) continue;
        *full = std::string(buffer, n);
        return 0;
    }
    if (!searched) {
        const std::string& only = candidates.front();
        size_t cut = only.find_last_of("\\/:");
        if (cut != std::string::npos && cut > 0) {
            std::string parent = only.substr(0, only[cut] == ':' ? cut + 1 : cut);
            if (only[cut] == ':' || (parent.size() == 2 && parent[1] == ':')) parent += '\\';
            if (!IsDirectory(parent)) return EXEC_PATH_NOT_FOUND;
        }
    }
    return EXEC_FILE_NOT_FOUND;
}

// As Locate; a name without extension that is not found is tried as a program.
int LocateProgram(const std::string& name, const std::string& directory, std::string* full) {
    int code = Locate(name, directory, full);
    if (code == EXEC_FILE_NOT_FOUND && ExtensionOf(name).empty()) {
        int second = Locate(name + ".exe", directory, full);
        if (second == 0) return 0;
    }
    return code;
}

// Characters a command interpreter acts on outside quotes.
bool NeedsQuotes(const std::string& text) {
    return text.empty() || text.find_first_of(" \t&|<>^(),;=") != std::string::npos;
}

std::string Quoted(const std::string& text) { return NeedsQuotes(text) ? "\"" + text + "\"" : text; }

// What the command interpreter would still expand or end inside quotes.
bool SafeForInterpreter(const std::string& text) { return text.find_first_of("%\"") == std::string::npos; }

// Each blank-separated word quoted where the interpreter would act on it.
std::string QuotedWords(const std::string& text) {
    std::string out;
    size_t i = 0;
    while ((i = text.find_first_not_of(" \t", i)) != std::string::npos) {
        size_t end = text.find_first_of(" \t", i);
        if (end == std::string::npos) end = text.size();
        if (!out.empty()) out += ' ';
        out += Quoted(text.substr(i, end - i));
        i = end;
    }
    return out;
}

int CodeOfError(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND: return EXEC_FILE_NOT_FOUND;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY: return EXEC_PATH_NOT_FOUND;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EXEC_ACCESS_DENIED;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return EXEC_OUT_OF_MEMORY;
    case ERROR_BAD_FORMAT:
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_INVALID_EXE_SIGNATURE:
    case ERROR_EXE_MARKED_INVALID: return EXEC_BAD_FORMAT;
    case ERROR_EXE_MACHINE_TYPE_MISMATCH: return 12;  // made for another system
    default: return EXEC_NO_RESOURCES;
    }
}

// Starts a located program with a finished argument text. A batch file runs
// in the command interpreter, which is given the quoted line to run and no
// chance to read anything else: /d leaves out its AutoRun commands, /s keeps
// the line exactly as given between the outer quotes.
int Start(const std::string& program, const std::string& arguments, const std::string& directory, int show) {
    std::string application = program;
    std::string line = "\"" + program + "\"";
    if (!arguments.empty()) line += " " + arguments;
    if (IsBatch(program)) {
        char system[MAX_PATH];
        UINT n = GetSystemDirectoryA(system, sizeof system);
        if (n == 0 || n >= sizeof system) return EXEC_NO_RESOURCES;
        application = Join(system, "cmd.exe");
        line = "\"" + application + "\" /d /s /c \"" + line + "\"";
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(show);
    PROCESS_INFORMATION process{};
    std::vector<char> writable(line.begin(), line.end());
    writable.push_back('\0');
    if (!CreateProcessA(application.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        directory.empty() ? nullptr : directory.c_str(), &startup, &process)) {
        const int code = CodeOfError(GetLastError());
        // The program was found before: "not found" here means the system
        // found nothing in it to run (Wine says so of a .com it cannot load).
        const bool present = GetFileAttributesA(application.c_str()) != INVALID_FILE_ATTRIBUTES;
        return present && (code == EXEC_FILE_NOT_FOUND || code == EXEC_PATH_NOT_FOUND) ? EXEC_BAD_FORMAT : code;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return EXEC_STARTED;
}

// Starts a program with arguments that came from the user or a file name.
int StartWithArguments(const std::string& program, const std::string& arguments, const std::string& directory,
                       int show) {
    if (!IsBatch(program)) return Start(program, arguments, directory, show);
    if (!SafeForInterpreter(program)) return EXEC_BATCH_NAME_UNSAFE;
    if (!SafeForInterpreter(arguments)) return EXEC_BATCH_ARGUMENT_UNSAFE;
    return Start(program, QuotedWords(arguments), directory, show);
}

// Splits a command into its program and the rest. A quoted program ends at
// its closing quote; an unquoted one at the first blank after which a file
// can be found, trying the blanks from the left, else at the first blank.
void SplitCommand(const std::string& command, const std::string& directory, std::string* program, std::string* rest) {
    std::string text = Trimmed(command.c_str());
    if (!text.empty() && text[0] == '"') {
        size_t close = text.find('"', 1);
        *program = text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        *rest = close == std::string::npos ? "" : Trimmed(text.c_str() + close + 1);
        return;
    }
    size_t blank = text.find_first_of(" \t");
    for (size_t at = blank; at != std::string::npos; at = text.find_first_of(" \t", at + 1)) {
        std::string found;
        if (LocateProgram(text.substr(0, at), directory, &found) == 0) {
            *program = text.substr(0, at);
            *rest = Trimmed(text.c_str() + at);
            return;
        }
    }
    *program = text.substr(0, blank);
    *rest = blank == std::string::npos ? "" : Trimmed(text.c_str() + blank);
}

// Opens a document with an association command.
int StartAssociation(const std::string& command, AssociationStyle style, const std::string& document,
                     const std::string& directory, int show) {
    std::string programText, rest, program;
    SplitCommand(command, directory, &programText, &rest);
    int code = LocateProgram(programText, directory, &program);
    if (code != 0) return code;
    if (!IsProgram(program)) return EXEC_BAD_FORMAT;
    if (IsBatch(program) && !SafeForInterpreter(program)) return EXEC_BATCH_NAME_UNSAFE;
    if (IsBatch(program) && !SafeForInterpreter(document)) return EXEC_BATCH_ARGUMENT_UNSAFE;
    return Start(program, Win31ExpandAssociation(rest, document, style), directory, show);
}

int OpenDocument(const std::string& verb, const std::string& document, const std::string& directory, int show) {
    std::string ext = ExtensionOf(document);
    if (ext.empty()) return EXEC_NO_ASSOCIATION;
    if (verb == "open") {
        char association[256];
        GetProfileStringA("Extensions", ext.c_str(), "", association, sizeof association);
        std::string value = Trimmed(association);
        if (!value.empty() && value[0] != '*')
            return StartAssociation(value, AssociationStyle::WinIni, document, directory, show);
    }
    std::string registered = Win31RegisteredCommand(Lower(ext), verb.c_str());
    if (Trimmed(registered.c_str()).empty()) return EXEC_NO_ASSOCIATION;
    return StartAssociation(registered, AssociationStyle::Registry, document, directory, show);
}

// The document's path without the extension of its own name.
std::string Stem(const std::string& document) {
    const char* name = DosPathName(document.c_str());
    const char* dot = std::strrchr(name, '.');
    return dot ? document.substr(0, static_cast<size_t>(dot - document.c_str())) : document;
}

std::string ExpandWinIni(const std::string& arguments, const std::string& document) {
    std::string out, stem = Stem(document);
    bool named = false;
    size_t i = 0;
    while (i < arguments.size()) {
        size_t end = arguments.find_first_of(" \t", i);
        if (end == std::string::npos) end = arguments.size();
        std::string word = arguments.substr(i, end - i);
        if (word.find('^') != std::string::npos) {
            std::string expanded;
            for (char c : word) expanded += c == '^' ? stem : std::string(1, c);
            word = word.find('"') == std::string::npos ? Quoted(expanded) : expanded;
            named = true;
        }
        out += word;
        size_t next = arguments.find_first_not_of(" \t", end);
        if (next == std::string::npos) break;
        out.append(arguments, end, next - end);
        i = next;
    }
    if (!named) out += (out.empty() ? "" : " ") + Quoted(document);
    return out;
}

std::string ExpandRegistry(const std::string& arguments, const std::string& document) {
    std::string out;
    bool named = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        char c = arguments[i];
        char next = i + 1 < arguments.size() ? arguments[i + 1] : '\0';
        if (c != '%' || !next) {
            out += c;
            continue;
        }
        if (next == '1' || next == 'L' || next == 'l') {
            bool quoted = i > 0 && arguments[i - 1] == '"';
            out += quoted ? document : Quoted(document);
            named = true;
        } else if (next == '%') {
            out += '%';
        } else if (next != '*') {
            out += c;
            out += next;
        }
        ++i;
    }
    std::string trimmed = Trimmed(out.c_str());
    if (!named) trimmed += (trimmed.empty() ? "" : " ") + Quoted(document);
    return trimmed;
}

}  // namespace

std::string Win31ExpandAssociation(const std::string& arguments, const std::string& document, AssociationStyle style) {
    std::string text = Trimmed(arguments.c_str());
    return style == AssociationStyle::WinIni ? ExpandWinIni(text, document) : ExpandRegistry(text, document);
}

int Win31ShellExecute(HWND, const char* verb, const char* file, const char* parameters, const char* directory,
                      int show) {
    std::string op = Lower(Trimmed(verb));
    if (op.empty()) op = "open";
    std::string dir = UsableDirectory(directory);
    std::string path;
    int code = LocateProgram(Trimmed(file), dir, &path);
    if (code != 0) return code;
    if (!IsProgram(path)) return OpenDocument(op, path, dir, show);
    if (op != "open") return EXEC_NO_ASSOCIATION;  // a program has nothing to print
    return StartWithArguments(path, Trimmed(parameters), dir, show);
}

int Win31WinExec(const char* commandLine, int show, const char* directory) {
    std::string dir = UsableDirectory(directory);
    std::string text = Trimmed(commandLine), programText, rest;
    if (text.empty()) return EXEC_FILE_NOT_FOUND;
    if (text[0] == '"') {
        size_t close = text.find('"', 1);
        programText = text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        rest = close == std::string::npos ? "" : Trimmed(text.c_str() + close + 1);
    } else {
        size_t blank = text.find_first_of(" \t");
        programText = text.substr(0, blank);
        rest = blank == std::string::npos ? "" : Trimmed(text.c_str() + blank);
    }
    if (ExtensionOf(programText).empty()) programText += ".exe";
    std::string program;
    int code = Locate(programText, dir, &program);
    if (code != 0) return code;
    if (!IsProgram(program)) return EXEC_BAD_FORMAT;
    return StartWithArguments(program, rest, dir, show);
}

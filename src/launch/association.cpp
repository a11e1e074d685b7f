// Writing and deleting an extension's association in WIN.INI and in the
// registration database, in the Windows 3.1 form: the open command sits
// under the extension's own key.
#include "launch/association.h"
#include <algorithm>
#include <cstring>
#include "shell/messages.h"

namespace {

constexpr char kSection[] = "Extensions";

// An open registry key, closed on scope exit.
class RegistryKey {
public:
    RegistryKey() = default;
    ~RegistryKey() { if (key_) RegCloseKey(key_); }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    HKEY* out() { return &key_; }
    HKEY get() const { return key_; }
private:
    HKEY key_ = nullptr;
};

std::string Upper(std::string text) {
    if (!text.empty()) CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

std::string Lower(std::string text) {
    if (!text.empty()) CharLowerBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

// The program of a command that names its document by "^.X": the command up
// to the dot of the program's own name, or the whole first word when that
// name has no dot. A dot of a directory above the program does not cut it.
std::string ProgramWithoutExtension(const std::string& command) {
    const size_t start = command.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    const size_t end = std::min(command.find(' ', start), command.size());
    const size_t separator = command.find_last_of("\\:", end == 0 ? 0 : end - 1);
    const size_t nameStart = separator == std::string::npos || separator < start ? start : separator + 1;
    const size_t dot = command.find('.', nameStart);
    return command.substr(0, dot < end ? dot : end);
}

bool HasText(const char* text) { return text && text[strspn(text, " ")] != '\0'; }

// The class the key ".X" links to: its value, when a key of that name
// exists (".txt" = "txtfile"); empty when the value is a description of
// Windows 3.1's kind, or nothing.
std::string LinkedClass(const std::string& typeKey) {
    char value[256] = "";
    LONG size = sizeof value;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, typeKey.c_str(), value, &size) != ERROR_SUCCESS) return {};
    value[sizeof value - 1] = '\0';
    if (!value[0] || std::strchr(value, '\\')) return {};
    RegistryKey linked;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, value, 0, KEY_READ, linked.out()) != ERROR_SUCCESS) return {};
    return value;
}

// The registry keys of an extension: the key that holds its description and
// the one whose "command" subkey holds its open command. Where ".X" links to
// a class these are the class's own keys, where Win32 and Wine look for them
// (the link itself is never replaced: other programs find the type through
// it); otherwise ".X" and ".X\\shell\\open". An extension holding a separator
// would name some other key.
bool RegistryKeys(const char* extension, std::string* typeKey, std::string* openKey) {
    if (std::strchr(extension, '\\')) return false;
    *typeKey = std::string(".") + extension;
    const std::string linked = LinkedClass(*typeKey);
    if (!linked.empty()) *typeKey = linked;
    *openKey = *typeKey + "\\shell\\open";
    return true;
}

}  // namespace

AssociationCommands FormAssociation(const char* command, const char* extension) {
    const std::string typed = command ? command : "";
    const std::string tail = std::string("^.") + (extension ? extension : "");
    const std::string upper = Upper(typed);
    AssociationCommands forms;
    if (upper.find(Upper(tail)) != std::string::npos) {
        forms.winIni = typed;
        forms.registry = Lower(ProgramWithoutExtension(upper) + " %1");
    } else {
        forms.winIni = typed + " " + tail;
        forms.registry = Lower(upper + " %1");
    }
    return forms;
}

void WriteAssociation(const char* extension, const char* command, const char* description) {
    const AssociationCommands forms = FormAssociation(command, extension);
    WriteProfileStringA(kSection, extension, forms.winIni.c_str());

    std::string typeKey, openKey;
    if (!RegistryKeys(extension, &typeKey, &openKey)) return;
    {
        RegistryKey open;
        if (RegCreateKeyA(HKEY_CLASSES_ROOT, openKey.c_str(), open.out()) == ERROR_SUCCESS)
            RegSetValueA(open.get(), "command", REG_SZ, forms.registry.c_str(),
                         static_cast<DWORD>(forms.registry.size()));
    }
    const char* text = description ? description : "";
    RegSetValueA(HKEY_CLASSES_ROOT, typeKey.c_str(), REG_SZ, text, static_cast<DWORD>(std::strlen(text)));
}

void DeleteAssociation(const char* extension) {
    WriteProfileStringA(kSection, extension, nullptr);

    std::string typeKey, openKey;
    if (!RegistryKeys(extension, &typeKey, &openKey)) return;
    RegistryKey open;
    if (RegOpenKeyA(HKEY_CLASSES_ROOT, openKey.c_str(), open.out()) != ERROR_SUCCESS) return;
    // Asked for its size only: a command of any length is deleted.
    LONG size = 0;
    if (RegQueryValueA(open.get(), "command", nullptr, &size) == ERROR_SUCCESS) RegDeleteKeyA(open.get(), "command");
}

void AnnounceExtensionsChange() {
    // Sent as Unicode: Wine hands the ANSI text of a broadcast to ANSI
    // windows read as Unicode; from Unicode every window gets its own form.
    static const wchar_t section[] = L"Extensions";
    SendMessageTimeoutW(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(section), SMTO_ABORTIFHUNG,
                        5000, nullptr);
}

AssociateOutcome ApplyAssociation(HWND owner, const char* command, const char* extension, const char* description) {
    if (!extension || !extension[0]) {
        MessageBeep(MB_ICONHAND);
        ShowMessage(owner, kTextExtensionMissing, kCaptionSorry, MB_ICONSTOP | MB_OK);
        return AssociateOutcome::NoExtension;
    }
    AssociateOutcome outcome;
    if (HasText(command)) {
        WriteAssociation(extension, command, description);
        outcome = AssociateOutcome::Written;
    } else {
        MessageBeep(MB_ICONQUESTION);
        if (ShowMessage(owner, kTextDeleteAssociation, extension, MB_ICONSTOP | MB_YESNO) != IDYES)
            return AssociateOutcome::Kept;
        DeleteAssociation(extension);
        outcome = AssociateOutcome::Deleted;
    }
    AnnounceExtensionsChange();
    return outcome;
}

// The Associate dialog's writes: the two forms of a command, WIN.INI
// [Extensions] and the registration database after a write and a delete,
// the refusals, and the announcement to every window.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "launch/association.h"
#include "launchbench.h"

namespace {

constexpr const char* kKeyChain[] = {".TXT", ".TXT\\shell", ".TXT\\shell\\open", ".TXT\\shell\\open\\command"};

// A registry key's default value; `exists` false when the key is not there.
struct KeyValue {
    bool exists = false;
    std::string value;
};

KeyValue ReadKey(const char* key) {
    KeyValue read;
    HKEY opened = nullptr;
    if (RegOpenKeyA(HKEY_CLASSES_ROOT, key, &opened) != ERROR_SUCCESS) return read;
    read.exists = true;
    char value[1024] = "";
    LONG size = sizeof value;
    if (RegQueryValueA(opened, nullptr, value, &size) == ERROR_SUCCESS) read.value = value;
    RegCloseKey(opened);
    return read;
}

std::string WinIni(const char* key) {
    char value[256];
    GetProfileStringA("Extensions", key, "<none>", value, sizeof value);
    return value;
}

// Puts the prefix's own association of TXT back after the test: WIN.INI,
// the values of the keys of the chain, and removes the keys it did not have.
class KeepTxtAssociation {
public:
    KeepTxtAssociation() : winIni_(WinIni("TXT")) {
        for (const char* key : kKeyChain) saved_.push_back(ReadKey(key));
    }
    ~KeepTxtAssociation() {
        WriteProfileStringA("Extensions", "TXT", winIni_ == "<none>" ? nullptr : winIni_.c_str());
        for (size_t i = std::size(kKeyChain); i-- > 0;) {
            if (!saved_[i].exists)
                RegDeleteTreeA(HKEY_CLASSES_ROOT, kKeyChain[i]);
            else
                RegSetValueA(HKEY_CLASSES_ROOT, kKeyChain[i], REG_SZ, saved_[i].value.c_str(),
                             static_cast<DWORD>(saved_[i].value.size()));
        }
    }

private:
    std::string winIni_;
    std::vector<KeyValue> saved_;
};

// A top-level window that keeps the section names of WM_WININICHANGE.
class Listener {
public:
    Listener() {
        static ATOM atom = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = Proc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = "TarnIniListener";
            return RegisterClassA(&wc);
        }();
        heard.clear();
        window_ = CreateWindowA("TarnIniListener", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        (void)atom;
    }
    ~Listener() { DestroyWindow(window_); }
    static std::vector<std::string> heard;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_WININICHANGE) heard.push_back(lParam ? reinterpret_cast<const char*>(lParam) : "");
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    HWND window_;
};
std::vector<std::string> Listener::heard;

TEST(FormAssociation, TheTailIsAddedOnceAndTheRegistryTakesTheProgram) {
    const struct {
        const char *command, *extension, *winIni, *registry;
    } cases[] = {
        {"notepad.exe", "TXT", "notepad.exe ^.TXT", "notepad.exe %1"},
        {"notepad.exe ^.TXT", "TXT", "notepad.exe ^.TXT", "notepad %1"},
        // As the lower-case field gives it back.
        {"notepad.exe ^.txt", "TXT", "notepad.exe ^.txt", "notepad %1"},
        {"C:\\Tools\\Edit.EXE", "DOC", "C:\\Tools\\Edit.EXE ^.DOC", "c:\\tools\\edit.exe %1"},
        {"edit.exe /r", "DOC", "edit.exe /r ^.DOC", "edit.exe /r %1"},
        // Another extension's tail is not this one's.
        {"notepad.exe ^.doc", "TXT", "notepad.exe ^.doc ^.TXT", "notepad.exe ^.doc %1"},
        // A dot of a directory does not cut the program; a program named
        // without extension keeps its whole name.
        {"c:\\v1.0\\app.exe ^.txt", "TXT", "c:\\v1.0\\app.exe ^.txt", "c:\\v1.0\\app %1"},
        {"notepad ^.txt", "TXT", "notepad ^.txt", "notepad %1"},
    };
    for (const auto& c : cases) {
        AssociationCommands forms = FormAssociation(c.command, c.extension);
        EXPECT_EQ(forms.winIni, c.winIni) << c.command;
        EXPECT_EQ(forms.registry, c.registry) << c.command;
    }
}

class Associate : public ::testing::Test {
protected:
    KeepTxtAssociation kept;
    Listener listener;
};

TEST_F(Associate, WritesBothStoresAsWindows31KeptThem) {
    {
        BoxCatcher catcher;
        EXPECT_EQ(ApplyAssociation(nullptr, "notepad.exe", "TXT", "Text File"), AssociateOutcome::Written);
        EXPECT_TRUE(catcher.boxes().empty());
    }
    EXPECT_EQ(WinIni("TXT"), "notepad.exe ^.TXT");
    EXPECT_EQ(ReadKey(".TXT\\shell\\open\\command").value, "notepad.exe %1");
    EXPECT_EQ(ReadKey(".TXT").value, "Text File");
    EXPECT_EQ(Listener::heard, std::vector<std::string>{"Extensions"});

    // The command as the dialog reads it back from WIN.INI, written again:
    // WIN.INI unchanged, the registry's program without its extension; an
    // empty description is written too.
    EXPECT_EQ(ApplyAssociation(nullptr, "notepad.exe ^.TXT", "TXT", ""), AssociateOutcome::Written);
    EXPECT_EQ(WinIni("TXT"), "notepad.exe ^.TXT");
    EXPECT_EQ(ReadKey(".TXT\\shell\\open\\command").value, "notepad %1");
    EXPECT_EQ(ReadKey(".TXT").value, "");
}

TEST_F(Associate, AnEmptyExtensionIsRefusedWithItsMessage) {
    BoxCatcher catcher;
    EXPECT_EQ(ApplyAssociation(nullptr, "notepad.exe", "", "Text File"), AssociateOutcome::NoExtension);
    ASSERT_EQ(catcher.boxes().size(), 1u);
    EXPECT_EQ(catcher.boxes()[0].text, "The Extension Must Be Filled In!");
    EXPECT_EQ(catcher.boxes()[0].caption, "Sorry");
    EXPECT_EQ(catcher.boxes()[0].icon, LoadIcon(nullptr, IDI_HAND));
    EXPECT_EQ(WinIni(""), "<none>");
    EXPECT_TRUE(Listener::heard.empty());
}

TEST_F(Associate, DeletingAsksThenKeepsTheDescription) {
    ASSERT_EQ(ApplyAssociation(nullptr, "notepad.exe", "TXT", "Text File"), AssociateOutcome::Written);
    Listener::heard.clear();
    {
        BoxCatcher no(IDNO);
        EXPECT_EQ(ApplyAssociation(nullptr, "", "TXT", "ignored"), AssociateOutcome::Kept);
        ASSERT_EQ(no.boxes().size(), 1u);
        EXPECT_EQ(no.boxes()[0].text, "Delete The Association?");
        EXPECT_EQ(no.boxes()[0].caption, "TXT");
    }
    EXPECT_EQ(WinIni("TXT"), "notepad.exe ^.TXT");
    EXPECT_TRUE(ReadKey(".TXT\\shell\\open\\command").exists);
    EXPECT_TRUE(Listener::heard.empty());

    {
        // A command of blanks is no command.
        BoxCatcher yes(IDYES);
        EXPECT_EQ(ApplyAssociation(nullptr, "   ", "TXT", "ignored"), AssociateOutcome::Deleted);
        EXPECT_EQ(yes.boxes().size(), 1u);
    }
    EXPECT_EQ(WinIni("TXT"), "<none>");
    EXPECT_FALSE(ReadKey(".TXT\\shell\\open\\command").exists);
    EXPECT_EQ(ReadKey(".TXT").value, "Text File");
    EXPECT_EQ(Listener::heard, std::vector<std::string>{"Extensions"});

    // Deleting what is not there deletes nothing more and still announces.
    {
        BoxCatcher yes(IDYES);
        EXPECT_EQ(ApplyAssociation(nullptr, "", "TXT", ""), AssociateOutcome::Deleted);
    }
    EXPECT_EQ(ReadKey(".TXT").value, "Text File");
}

// A command longer than the dialog's buffers is deleted all the same.
TEST_F(Associate, ALongRegistryCommandIsDeletedToo) {
    const std::string program = "c:\\" + std::string(300, 'p') + ".exe";
    RegSetValueA(HKEY_CLASSES_ROOT, ".TXT\\shell\\open\\command", REG_SZ, program.c_str(),
                 static_cast<DWORD>(program.size()));
    DeleteAssociation("TXT");
    EXPECT_FALSE(ReadKey(".TXT\\shell\\open\\command").exists);
}

}  // namespace

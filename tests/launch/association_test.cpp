// The Associate dialog's writes: the two forms of a command, WIN.INI
// [Extensions] and the registration database after a write and a delete,
// the refusals, and the announcement to every window.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "dirwindows.h"
#include "launch/association.h"
#include "launch/launch.h"
#include "launchbench.h"
#include "model/scan.h"
#include "pictures/icons.h"
#include "resources/dialogs.h"
#include "model/describe.h"
#include "platform/shellsvc.h"

namespace {

// An extension no prefix knows: its key links to no class, and the writes
// go where Windows 3.1 put them.
constexpr const char kExtension[] = "TNQ";
constexpr const char* kKeyChain[] = {".TNQ", ".TNQ\\shell", ".TNQ\\shell\\open", ".TNQ\\shell\\open\\command"};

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

// Puts the prefix's own association of the extension back after the test:
// WIN.INI, the values of the keys of the chain, and removes the keys it did
// not have.
class KeepAssociation {
public:
    KeepAssociation() : winIni_(WinIni(kExtension)) {
        for (const char* key : kKeyChain) saved_.push_back(ReadKey(key));
    }
    ~KeepAssociation() {
        WriteProfileStringA("Extensions", kExtension, winIni_ == "<none>" ? nullptr : winIni_.c_str());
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
    KeepAssociation kept;
    Listener listener;
};

TEST_F(Associate, WritesBothStoresAsWindows31KeptThem) {
    {
        BoxCatcher catcher;
        EXPECT_EQ(ApplyAssociation(nullptr, "notepad.exe", kExtension, "Text File"), AssociateOutcome::Written);
        EXPECT_TRUE(catcher.boxes().empty());
    }
    EXPECT_EQ(WinIni(kExtension), "notepad.exe ^.TNQ");
    EXPECT_EQ(ReadKey(".TNQ\\shell\\open\\command").value, "notepad.exe %1");
    EXPECT_EQ(ReadKey(".TNQ").value, "Text File");
    EXPECT_EQ(Listener::heard, std::vector<std::string>{"Extensions"});

    // The command as the dialog reads it back from WIN.INI, written again:
    // WIN.INI unchanged, the registry's program without its extension; an
    // empty description is written too.
    EXPECT_EQ(ApplyAssociation(nullptr, "notepad.exe ^.TNQ", kExtension, ""), AssociateOutcome::Written);
    EXPECT_EQ(WinIni(kExtension), "notepad.exe ^.TNQ");
    EXPECT_EQ(ReadKey(".TNQ\\shell\\open\\command").value, "notepad %1");
    EXPECT_EQ(ReadKey(".TNQ").value, "");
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
    ASSERT_EQ(ApplyAssociation(nullptr, "notepad.exe", kExtension, "Text File"), AssociateOutcome::Written);
    Listener::heard.clear();
    {
        BoxCatcher no(IDNO);
        EXPECT_EQ(ApplyAssociation(nullptr, "", kExtension, "ignored"), AssociateOutcome::Kept);
        ASSERT_EQ(no.boxes().size(), 1u);
        EXPECT_EQ(no.boxes()[0].text, "Delete The Association?");
        EXPECT_EQ(no.boxes()[0].caption, kExtension);
    }
    EXPECT_EQ(WinIni(kExtension), "notepad.exe ^.TNQ");
    EXPECT_TRUE(ReadKey(".TNQ\\shell\\open\\command").exists);
    EXPECT_TRUE(Listener::heard.empty());

    {
        // A command of blanks is no command.
        BoxCatcher yes(IDYES);
        EXPECT_EQ(ApplyAssociation(nullptr, "   ", kExtension, "ignored"), AssociateOutcome::Deleted);
        EXPECT_EQ(yes.boxes().size(), 1u);
    }
    EXPECT_EQ(WinIni(kExtension), "<none>");
    EXPECT_FALSE(ReadKey(".TNQ\\shell\\open\\command").exists);
    EXPECT_EQ(ReadKey(".TNQ").value, "Text File");
    EXPECT_EQ(Listener::heard, std::vector<std::string>{"Extensions"});

    // Deleting what is not there deletes nothing more and still announces.
    {
        BoxCatcher yes(IDYES);
        EXPECT_EQ(ApplyAssociation(nullptr, "", kExtension, ""), AssociateOutcome::Deleted);
    }
    EXPECT_EQ(ReadKey(".TNQ").value, "Text File");
}

// An extension whose key names a class, as Win32 keeps most of them
// (".txt" = "txtfile"): the link stays, so every other program still finds
// the type; the description and the command go to the class, where the
// system and the program itself read them.
TEST_F(Associate, ATypeLinkedToAClassKeepsItsLink) {
    constexpr char kLinkedClass[] = "TarnTest.linked";
    struct Cleanup {
        ~Cleanup() {
            WriteProfileStringA("Extensions", "TNL", nullptr);
            RegDeleteTreeA(HKEY_CLASSES_ROOT, ".TNL");
            RegDeleteTreeA(HKEY_CLASSES_ROOT, "TarnTest.linked");
        }
    } cleanup;
    const auto set = [](const char* key, const char* value) {
        RegSetValueA(HKEY_CLASSES_ROOT, key, REG_SZ, value, static_cast<DWORD>(std::strlen(value)));
    };
    set(".TNL", kLinkedClass);
    set(kLinkedClass, "Old Kind");
    set("TarnTest.linked\\shell\\open\\command", "other.exe \"%1\"");

    EXPECT_EQ(ApplyAssociation(nullptr, "notepad.exe ^.TNL", "TNL", "Linked Kind"), AssociateOutcome::Written);
    EXPECT_EQ(WinIni("TNL"), "notepad.exe ^.TNL");
    EXPECT_EQ(ReadKey(".TNL").value, kLinkedClass) << "the link to the class is kept";
    EXPECT_EQ(ReadKey(kLinkedClass).value, "Linked Kind");
    EXPECT_EQ(ReadKey("TarnTest.linked\\shell\\open\\command").value, "notepad %1");
    EXPECT_FALSE(ReadKey(".TNL\\shell").exists);
    EXPECT_EQ(Win31RegisteredCommand("tnl", "open"), "notepad %1") << "where the system looks";
    char description[256] = "";
    EXPECT_EQ(ReadDescription("c:\\letter.tnl", description), TYPE_DESCRIPTION);
    EXPECT_STREQ(description, "Linked Kind ") << "what the dialog shows next time";

    {
        BoxCatcher yes(IDYES);
        EXPECT_EQ(ApplyAssociation(nullptr, "", "TNL", ""), AssociateOutcome::Deleted);
    }
    EXPECT_EQ(WinIni("TNL"), "<none>");
    EXPECT_FALSE(ReadKey("TarnTest.linked\\shell\\open\\command").exists);
    EXPECT_EQ(ReadKey(".TNL").value, kLinkedClass);
    EXPECT_EQ(ReadKey(kLinkedClass).value, "Linked Kind");
}

// A command longer than the dialog's buffers is deleted all the same.
TEST_F(Associate, ALongRegistryCommandIsDeletedToo) {
    const std::string program = "c:\\" + std::string(300, 'p') + ".exe";
    RegSetValueA(HKEY_CLASSES_ROOT, ".TNQ\\shell\\open\\command", REG_SZ, program.c_str(),
                 static_cast<DWORD>(program.size()));
    DeleteAssociation(kExtension);
    EXPECT_FALSE(ReadKey(".TNQ\\shell\\open\\command").exists);
}

// A new association shows at once in the open windows: the picture cache
// forgets the extension, and every window reads its directory again.
class NewAssociationPictures : public DirectoryWindowTest {};

TEST_F(NewAssociationPictures, ReplaceTheCachedOnesInOpenWindows) {
    WritePrivateProfileStringA("DefDisplay", "Icon", "1", szIniFile);  // pictures of the icons
    if (!IconListExists()) CreateIconList();  // the program's cache, kept for the rest of the run
    struct Cleanup {
        ~Cleanup() { WriteProfileStringA("Extensions", "TNP", nullptr); }
    } cleanup;
    WriteProfileStringA("Extensions", "TNP", nullptr);
    TempDir dir;
    dir.writeFile("paper.tnp", "x");
    HWND w = Open(dir.path());
    ASSERT_TRUE(w);
    const auto picture = [&]() -> HBITMAP {
        for (const DirEntry& entry : *WindowFileList(w))
            if (std::string(entry.name) == "paper.tnp") return entry.hBitmap;
        return nullptr;
    };
    const HBITMAP unassociated = picture();  // the FILE icon's picture, kept for the extension
    ASSERT_NE(unassociated, nullptr);

    // Associated with a program that has icons: this test program.
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, sizeof program);
    WriteProfileStringA("Extensions", "TNP", (std::string(program) + " ^.TNP").c_str());
    Reread(w);
    ASSERT_EQ(picture(), unassociated) << "the cache still answers";
    ShowNewPicturesOf("TNP");
    const HBITMAP associated = picture();
    EXPECT_NE(associated, unassociated) << "the program's own picture";
    EXPECT_EQ(GetObjectType(unassociated), 0u) << "the forgotten picture is deleted";

    // Deleted again: a new picture of a file without association.
    WriteProfileStringA("Extensions", "TNP", nullptr);
    ShowNewPicturesOf("tnp");
    EXPECT_NE(picture(), associated);
    EXPECT_EQ(GetObjectType(associated), 0u);
}

}  // namespace

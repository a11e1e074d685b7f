/*
 * Tests ReadDescription, which takes a command line and fills a 256-character buffer with a
 * description. For a program the text comes from the non-resident name table of an NE executable
 * that the tests build byte by byte, and a result of 1 shows it came from there. For a document
 * the text comes from a type registered under HKEY_CLASSES_ROOT, and the result is 2. The suite
 * registers its types and makes a temporary directory once, then removes both afterwards. Describe
 * wraps every call with a guard that catches writes past 256 characters and any change to the
 * caller's text.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include "model/describe.h"

namespace {

// An executable image written byte by byte.
struct Image {
    std::string bytes;

    Image& Put(size_t at, const std::string& text) {
        // Writing past the end grows the image and fills the gap with zero bytes, so offsets can
        // be set in any order.
        if (bytes.size() < at + text.size()) bytes.resize(at + text.size(), '\0');
        bytes.replace(at, text.size(), text);
        return *this;
    }
    // Put16 and Put32 store their values little-endian, low byte first, as the executable header
    // does.
    Image& Put16(size_t at, uint16_t v) { return Put(at, std::string{char(v), char(v >> 8)}); }
    Image& Put32(size_t at, uint32_t v) {
        return Put(at, std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)});
    }
    // Cut truncates the image, making files that end before a field the reader needs.
    Image& Cut(size_t length) {
        bytes.resize(length);
        return *this;
    }
};

// The NE header goes at 0x80 and its non-resident name table at 0x100, both inside a small file.
constexpr uint32_t kHeader = 0x80;
constexpr uint32_t kNames = 0x100;

// An "MZ" file with an NE header whose non-resident name table starts with
// `description`.
Image NeProgram(const std::string& description, uint16_t relocations = 0x40) {
    Image image;
    // Offset 0x3C holds the new header's offset. The word at 0x18 defaults to 0x40, and with 0x1C
    // the "DOS program" case expects 0.
    image.Put(0, "MZ").Put16(0x18, relocations).Put32(0x3C, kHeader);
    // Offset 0x2C of the NE header holds the file offset of the non-resident name table.
    image.Put(kHeader, "NE").Put32(kHeader + 0x2C, kNames);
    // The table starts with a length byte, then the text, then a zero, so a description longer
    // than 255 characters would overflow the length.
    image.Put(kNames, std::string(1, char(description.size())) + description + std::string(1, '\0'));
    return image;
}

std::string Repeat(const std::string& text, int times) {
    std::string all;
    while (times--) all += text;
    return all;
}

struct Keys {
    const char* key;
    const char* value;  // nullptr: the key exists without a value
};

// Document types registered for the tests; removed again afterwards.
const Keys kRegistered[] = {
    {".tarndoc", "TarnDocFile"},
    {"TarnDocFile", "Tarn Test Document"},
    {".tarnorphan", "TarnOrphanClass"},  // class without a key of its own
    {".tarnblank", "TarnBlankClass"},
    {"TarnBlankClass", nullptr},
    {".tarnlong", "TarnLongClass"},
};
// 255 characters, the most a 256-byte buffer can hold with its terminator.
const std::string kLongDescription(255, 'L');

class ReadDescriptionTest : public ::testing::Test {
protected:
    static std::string dir;

    static void SetUpTestSuite() {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        // The process id in the directory name keeps two test runs from sharing files.
        dir = std::string(temp) + "tarn-describe-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(dir.c_str(), nullptr);
        for (const Keys& k : kRegistered) {
            // With a value, RegSetValueA sets the key's default value; a null value creates the
            // key with no value at all.
            if (k.value) {
                RegSetValueA(HKEY_CLASSES_ROOT, k.key, REG_SZ, k.value, DWORD(std::strlen(k.value)));
            } else {
                HKEY key;
                if (RegCreateKeyA(HKEY_CLASSES_ROOT, k.key, &key) == ERROR_SUCCESS) RegCloseKey(key);
            }
        }
        // The long class is registered here, apart from the table, because its value is built at
        // run time.
        RegSetValueA(HKEY_CLASSES_ROOT, "TarnLongClass", REG_SZ, kLongDescription.c_str(),
                     DWORD(kLongDescription.size()));
    }

    static void TearDownTestSuite() {
        for (const Keys& k : kRegistered) RegDeleteKeyA(HKEY_CLASSES_ROOT, k.key);
        RegDeleteKeyA(HKEY_CLASSES_ROOT, "TarnLongClass");
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((dir + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            // Only files are deleted, since the suite makes no directories inside `dir`;
            // RemoveDirectoryA then removes the now empty directory.
            do DeleteFileA((dir + "\\" + found.cFileName).c_str());
            while (FindNextFileA(search, &found));
            FindClose(search);
        }
        RemoveDirectoryA(dir.c_str());
    }

    static std::string Write(const std::string& name, const Image& image) {
        std::string path = dir + "\\" + name;
        // CREATE_ALWAYS replaces a file left by an earlier case with the same name.
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
        DWORD written = 0;
        WriteFile(file, image.bytes.data(), DWORD(image.bytes.size()), &written, nullptr);
        CloseHandle(file);
        return path;
    }

    struct Described {
        int result;
        std::string text;
    };

    // Runs ReadDescription with a guard after out's 256 characters.
    static Described Describe(const std::string& path) {
        char out[300];
        // out is filled with 0x7E, and bytes 256 to 299 must still hold it, so one write past the
        // 256 characters fails the test.
        std::memset(out, 0x7E, sizeof out);
        std::string given = path;
        int result = ReadDescription(given.c_str(), out);
        EXPECT_EQ(given, path) << "the caller's text is left alone";
        for (size_t i = 256; i < sizeof out; ++i) EXPECT_EQ(out[i], 0x7E) << "written past out at " << i;
        // A terminator is forced before the text is read, and the text is taken only when the
        // result is nonzero.
        out[255] = 0;
        return {result, result ? std::string(out) : std::string()};
    }
};

std::string ReadDescriptionTest::dir;

struct ProgramCase {
    const char* title;
    Image image;
    int result;
    std::string text;
};

TEST_F(ReadDescriptionTest, ProgramsAndDamagedFiles) {
    const ProgramCase cases[] = {
        {"one word", NeProgram("Notepad"), 1, "Notepad"},
        {"one word of 28", NeProgram("ABCDEFGHIJKLMNOPQRSTUVWXYZ12"), 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ12"},
        {"one word over 28 is cut", NeProgram("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"), 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ12"},
        {"two short words lose the last", NeProgram("Tarn Editor"), 1, "Tarn "},
        {"long text cut at 28, then after its last blank",
         NeProgram("Microsoft Windows Paint Program Version 3.1"), 1, "Microsoft Windows Paint "},
        {"255 characters", NeProgram(Repeat("Word ", 51)), 1, "Word Word Word Word Word "},
        {"empty description", NeProgram(""), 1, ""},
        {"tab", NeProgram("Bad\tText"), 0, ""},
        {"byte above 0x7F", NeProgram("Caf\xE9 Program"), 0, ""},
        {"DOS program", NeProgram("Notepad", 0x1C), 0, ""},
        {"not MZ", NeProgram("Notepad").Put(0, "ZM"), 0, ""},
        {"text file", Image{"Just some text, long enough to reach past 0x3C in any case..........."}, 0, ""},
        {"empty file", Image{}, 0, ""},
        {"only MZ", Image{"MZ"}, 0, ""},
        {"ends before the header offset", NeProgram("Notepad").Cut(0x3E), 0, ""},
        {"ends before the name table offset", NeProgram("Notepad").Cut(kHeader + 0x2E), 0, ""},
        {"header offset past the end", NeProgram("Notepad").Put32(0x3C, 0x5000), 0, ""},
        {"name table past the end", NeProgram("Notepad").Put32(kHeader + 0x2C, 0x9000), 0, ""},
        {"ends at the length byte", NeProgram("Notepad").Cut(kNames), 0, ""},
        {"length past the end", NeProgram("Twenty characters ok").Cut(kNames + 1 + 5), 0, ""},
        // 0xFFFFFFF0 + 0x2C would wrap to 0x1C, where a valid table offset waits.
        {"huge header offset", NeProgram("Notepad").Put32(0x3C, 0xFFFFFFF0).Put32(0x1C, kNames), 0, ""},
        {"huge name table offset", NeProgram("Notepad").Put32(kHeader + 0x2C, 0xFFFFFFFF), 0, ""},
    };
    int n = 0;
    for (const ProgramCase& c : cases) {
        std::string path = Write("prog" + std::to_string(n++) + ".exe", c.image);
        Described d = Describe(path);
        EXPECT_EQ(d.result, c.result) << c.title;
        EXPECT_EQ(d.text, c.text) << c.title;
    }
}

TEST_F(ReadDescriptionTest, DocumentsAndCommandLines) {
    Image program = NeProgram("Tarn Test Program");
    const std::string prog = Write("prog.exe", program);
    const std::string typed = Write("typed.tarndoc", program);     // registered type wins over the header
    const std::string library = Write("lib.tarnlib", program);     // unregistered: the header is read
    const std::string dotted = Write("prog.exe.tarndoc", program); // ".exe" anywhere: the registry is not asked
    const std::string plain = Write("readme.tarnnone", Image{"plain text, not a program at all"});

    struct DocumentCase {
        const char* title;
        std::string path;
        int result;
        std::string text;
    } cases[] = {
        {"registered, file absent", dir + "\\absent.tarndoc", 2, "Tarn Test Document "},
        {"registered program file", typed, 2, "Tarn Test Document "},
        {"class without a key gives its name", dir + "\\x.tarnorphan", 2, "TarnOrphanClass "},
        {"class without a description", dir + "\\x.tarnblank", 0, ""},
        {"description that fills out", dir + "\\x.tarnlong", 2, std::string(254, 'L') + " "},
        {"unregistered document", plain, 0, ""},
        {"unregistered, file absent", dir + "\\absent.tarnnone", 0, ""},
        {"unregistered library", library, 1, "Tarn Test "},
        {"program name with a registered extension", dotted, 1, "Tarn Test "},
        // Only the file's own name counts, never a directory above it.
        {"document in a directory named like a program", dir + "\\tools.exe\\absent.tarndoc", 2,
         "Tarn Test Document "},
        {"program with a document argument", prog + " " + dir + "\\absent.tarndoc", 1, "Tarn Test "},
        {"program with switches", prog + " /p x", 1, "Tarn Test "},
        {"document with arguments", dir + "\\absent.tarndoc /p", 2, "Tarn Test Document "},
        {"directory", dir, 0, ""},
        {"empty", "", 0, ""},
        {"leading blank", " " + prog, 0, ""},
    };
    for (const DocumentCase& c : cases) {
        Described d = Describe(c.path);
        EXPECT_EQ(d.result, c.result) << c.title;
        EXPECT_EQ(d.text, c.text) << c.title;
    }
}

}  // namespace

#include <gtest/gtest.h>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "launch/runfile.h"
#include "model/direntry.h"
#include "model/sort.h"
#include "pictures/facerecord.h"

namespace {

uint16_t Date(int year, int month, int day) { return uint16_t((year - 1980) << 9 | month << 5 | day); }
uint16_t Time(int hour, int minute, int second = 0) { return uint16_t(hour << 11 | minute << 5 | second / 2); }

struct Fixture {
    const char* path;
    bool directory;
    uint16_t date, time;
    int32_t size;
};

// A window on c:\w with docs and v1.2 open in place. Each entry is known in
// the expectations by the last part of its path.
const Fixture kListing[] = {
    {"c:\\w\\readme", false, Date(1993, 5, 1), Time(10, 0), 300},
    {"c:\\w\\..", true, Date(1992, 1, 1), Time(0, 0), 0},
    {"c:\\w\\b.txt", false, Date(1993, 5, 1), Time(9, 0), 100},
    {"c:\\w\\docs", true, Date(1994, 2, 2), Time(0, 0), 0},
    {"c:\\w\\a.txt", false, Date(1991, 7, 7), Time(0, 0), 100},
    {"c:\\w\\!bang", true, Date(1990, 3, 3), Time(0, 0), 0},
    {"c:\\w\\z.exe", false, Date(1995, 1, 1), Time(12, 0), 65537},
    {"c:\\w\\v1.2", true, Date(1993, 5, 2), Time(8, 0), 0},
    {"c:\\w\\docs\\-note.txt", false, Date(1993, 5, 1), Time(9, 0, 2), 7},
    {"c:\\w\\docs\\x.txt", false, Date(1989, 12, 31), Time(0, 0), 20},
    {"c:\\w\\v1.2\\q.c", false, Date(2044, 1, 1), Time(0, 0), 2},  // the date's top bit set
    {"c:\\w\\a.tar.gz", false, Date(1980, 1, 1), Time(0, 0), 100},
    {"c:\\w\\docs.txt", false, Date(1993, 5, 1), Time(23, 59, 58), 55},  // the time's top bit set
};

std::vector<DirEntry> MakeListing() {
    std::vector<DirEntry> list;
    for (const Fixture& f : kListing) {
        DirEntry e{};
        std::strcpy(e.path, f.path);
        std::strcpy(e.name, std::strrchr(f.path, '\\') + 1);
        std::strcpy(e.displayText, e.name);
        e.attributes = f.directory ? 0x10 : 0x20;
        e.kind = f.directory ? KIND_DIRECTORY : KIND_UNASSOCIATED;
        e.writeDate = f.date;
        e.writeTime = f.time;
        e.size = f.size;
        for (const char* c = f.path; *c; ++c) e.depth += *c == '\\';
        list.push_back(e);
    }
    return list;
}

std::vector<std::string> Names(const std::vector<DirEntry>& list) {
    std::vector<std::string> names;
    for (const DirEntry& e : list) names.push_back(e.name);
    return names;
}

struct OrderCase {
    const char* title;
    RecordOrder order;
    std::vector<std::string> expected;
};

TEST(SortEntries, EachOrderOverOneListing) {
    const OrderCase cases[] = {
        // Directories first; ".." after a name that starts below ".".
        {"NameOrderDirsFirst", NameOrderDirsFirst,
         {"!bang", "..", "docs", "v1.2", "a.tar.gz", "a.txt", "b.txt", "docs.txt", "-note.txt", "x.txt", "readme",
          "q.c", "z.exe"}},
        // Contents follow their directory, except names below "."; "docs.txt"
        // goes before the directory "docs" because "." sorts below "\".
        {"NameOrderTree", NameOrderTree,
         {"!bang", "..", "a.tar.gz", "a.txt", "b.txt", "docs.txt", "-note.txt", "docs", "x.txt", "readme", "v1.2",
          "q.c", "z.exe"}},
        // Keys from each entry's own name, the text after its last dot:
        // ".." and names without a dot have the empty key, "v1.2" "2", "q.c"
        // "c", "a.tar.gz" "gz", the .txt files "txt".
        {"ExtensionOrder", ExtensionOrder,
         {"!bang", "..", "docs", "readme", "v1.2", "q.c", "z.exe", "a.tar.gz", "a.txt", "b.txt", "docs.txt",
          "-note.txt", "x.txt"}},
        // Newest first; dates and times compared unsigned.
        {"DateOrder", DateOrder,
         {"q.c", "z.exe", "docs", "v1.2", "docs.txt", "readme", "-note.txt", "b.txt", "..", "a.txt", "!bang",
          "x.txt", "a.tar.gz"}},
        // Smallest first, equal sizes by path, so directories lead.
        {"SizeOrder", SizeOrder,
         {"!bang", "..", "docs", "v1.2", "q.c", "-note.txt", "x.txt", "docs.txt", "a.tar.gz", "a.txt", "b.txt",
          "readme", "z.exe"}},
    };
    for (const OrderCase& c : cases) {
        std::vector<DirEntry> list = MakeListing();
        SortEntries(list.data(), long(list.size()), sizeof(DirEntry), c.order);
        EXPECT_EQ(Names(list), c.expected) << c.title;
        // Whole records travel: every path still has its own fields.
        for (const DirEntry& e : list) {
            const Fixture* f = nullptr;
            for (const Fixture& candidate : kListing)
                if (!std::strcmp(candidate.path, e.path)) f = &candidate;
            ASSERT_TRUE(f) << c.title << " " << e.path;
            EXPECT_EQ(e.size, f->size) << c.title << " " << e.path;
            EXPECT_EQ(e.writeTime, f->time) << c.title << " " << e.path;
            EXPECT_STREQ(e.name, std::strrchr(f->path, '\\') + 1) << c.title;
        }
    }
}

// A "." in the name of a directory above the entries changes nothing: each
// key comes from the entry's own name.
TEST(SortEntries, ExtensionOrderIsTheSameBelowDottedDirectories) {
    const char* names[] = {"readme", "b.txt", "a.exe", "z.c", "docs", "a.txt", "m.bat", "..", "v1.2"};
    auto order = [&](const std::string& directory) {
        std::vector<DirEntry> list;
        for (const char* name : names) {
            DirEntry e{};
            std::snprintf(e.path, sizeof e.path, "%s\\%s", directory.c_str(), name);
            std::strcpy(e.name, name);
            list.push_back(e);
        }
        SortEntries(list.data(), long(list.size()), sizeof(DirEntry), ExtensionOrder);
        return Names(list);
    };
    const std::vector<std::string> plain = order("c:\\home\\johnsmith");
    EXPECT_EQ(plain, (std::vector<std::string>{"..", "docs", "readme", "v1.2", "m.bat", "z.c", "a.exe", "a.txt",
                                               "b.txt"}));
    for (const char* dotted : {"c:\\home\\john.smith", "c:\\v1.2.3", "c:\\lib.old\\x.exe", "c:\\a.b\\c.d"})
        EXPECT_EQ(order(dotted), plain) << dotted;
}

TEST(SortEntries, EmptyAndSingleListsAreLeftAlone) {
    SortEntries(nullptr, 0, sizeof(DirEntry), NameOrderDirsFirst);
    std::vector<DirEntry> one = MakeListing();
    one.resize(1);
    DirEntry before = one[0];
    SortEntries(one.data(), 1, sizeof(DirEntry), SizeOrder);
    EXPECT_EQ(std::memcmp(&before, &one[0], sizeof(DirEntry)), 0);
    std::vector<DirEntry> list = MakeListing();
    SortEntries(list.data(), 0, sizeof(DirEntry), SizeOrder);
    EXPECT_STREQ(list[0].name, "readme");
}

// The order of records the comparator calls equal depends on the passes of the
// Shell sort; the result must be the one that moving whole records step by
// step gives.
void ReferenceShellSort(std::vector<DirEntry>& list, RecordOrder order) {
    long count = long(list.size());
    long gap = 1;
    while (gap <= count) gap = gap * 3 + 1;
    for (gap /= 3; gap > 0; gap /= 3) {
        for (long i = gap; i < count; ++i) {
            DirEntry held = list[i];
            long j = i - gap;
            for (; j >= 0 && order(&list[j], &held); j -= gap) list[j + gap] = list[j];
            list[j + gap] = held;
        }
    }
}

TEST(SortEntries, TiesEndWhereMovingWholeRecordsLeavesThem) {
    std::vector<DirEntry> list(3000);
    std::srand(7);
    for (size_t i = 0; i < list.size(); ++i) {
        DirEntry& e = list[i];
        e.writeDate = Date(1990 + std::rand() % 3, 1, 1);  // many equal dates and times
        e.writeTime = Time(std::rand() % 2, 0);
        std::snprintf(e.path, sizeof e.path, "c:\\t\\f%zu", i);
        std::strcpy(e.name, e.path + 5);
    }
    std::vector<DirEntry> expected = list;
    ReferenceShellSort(expected, DateOrder);
    SortEntries(list.data(), long(list.size()), sizeof(DirEntry), DateOrder);
    EXPECT_EQ(Names(list), Names(expected));
}

// The path orders read their keys straight out of the records without
// building them; these build the keys as the orders are defined and compare
// them as texts: in the ANSI character set's lower case, then (equal but for
// case) as unsigned bytes.
std::string LowerText(std::string text) {
    if (!text.empty()) CharLowerBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}
bool TextAfter(const std::string& x, const std::string& y) {
    const int folded = LowerText(x).compare(LowerText(y));
    return folded != 0 ? folded > 0 : x.compare(y) > 0;
}

std::string ExtensionKeyOf(const std::string& path) {
    const std::string name = path.substr(path.find_last_of('\\') + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

int LiteralDirsFirst(const void* a, const void* b) {
    const DirEntry& x = *static_cast<const DirEntry*>(a);
    const DirEntry& y = *static_cast<const DirEntry*>(b);
    bool xDir = x.attributes & 0x10, yDir = y.attributes & 0x10;
    if (xDir != yDir) return yDir;
    return TextAfter(x.path, y.path);
}
int LiteralTree(const void* a, const void* b) {
    return TextAfter(std::string(static_cast<const DirEntry*>(a)->path) + "\\.",
                     std::string(static_cast<const DirEntry*>(b)->path) + "\\.");
}
int LiteralExtension(const void* a, const void* b) {
    std::string x = static_cast<const DirEntry*>(a)->path, y = static_cast<const DirEntry*>(b)->path;
    std::string kx = ExtensionKeyOf(x), ky = ExtensionKeyOf(y);
    if (LowerText(kx) != LowerText(ky)) return TextAfter(kx, ky);
    return TextAfter(x, y);
}
int LiteralSize(const void* a, const void* b) {
    const DirEntry& x = *static_cast<const DirEntry*>(a);
    const DirEntry& y = *static_cast<const DirEntry*>(b);
    if (x.size != y.size) return x.size > y.size;
    return TextAfter(x.path, y.path);
}

TEST(PathOrders, AgreeWithKeysBuiltAsDefinedOverManyPaths) {
    // Few letters, so paths share long beginnings; dots, backslashes, blanks,
    // characters below "." and above 0x7F where the keys turn; lengths up to
    // the whole field.
    const char alphabet[] = {'a', 'b', 'A', '.', '.', '\\', '\\', ' ', '!', '-', '\xE9', '\xC9', 'z', '_'};
    std::srand(11);
    std::vector<DirEntry> entries(400);
    for (size_t i = 0; i < entries.size(); ++i) {
        DirEntry& e = entries[i];
        std::string path = "c:";
        size_t length = i % 7 == 0 ? 200 + std::rand() % 56 : std::rand() % 14;
        if (i % 5 == 0 && i > 0) path = std::string(entries[i - 1].path).substr(0, 2 + std::rand() % 12);
        while (path.size() < length) path += alphabet[std::rand() % sizeof alphabet];
        path.resize(std::min<size_t>(path.size(), 255));
        std::strcpy(e.path, path.c_str());
        e.attributes = std::rand() % 3 == 0 ? 0x10 : 0x20;
        e.size = std::rand() % 3;
    }
    const struct {
        const char* title;
        RecordOrder order, literal;
    } orders[] = {
        {"NameOrderDirsFirst", NameOrderDirsFirst, LiteralDirsFirst},
        {"NameOrderTree", NameOrderTree, LiteralTree},
        {"ExtensionOrder", ExtensionOrder, LiteralExtension},
        {"SizeOrder", SizeOrder, LiteralSize},
    };
    for (const auto& o : orders) {
        int disagreements = 0;
        for (const DirEntry& a : entries)
            for (const DirEntry& b : entries)
                if (bool(o.order(&a, &b)) != bool(o.literal(&a, &b)) && ++disagreements <= 5)
                    ADD_FAILURE() << o.title << ": \"" << a.path << "\" against \"" << b.path << "\"";
        EXPECT_EQ(disagreements, 0) << o.title;
    }
}

TEST(FlashBackOrder, MostRecentFirstBySignedStamp) {
    const int32_t stamps[] = {100, -5, 0x7FFFFFFF, 50, 0};
    std::vector<RunFileRecord> list(std::size(stamps));
    for (size_t i = 0; i < list.size(); ++i) {
        list[i] = RunFileRecord{};
        list[i].stamp = stamps[i];
        list[i].kind = int16_t(i);
        std::snprintf(list[i].name, sizeof list[i].name, "c:\\run%d.exe", stamps[i]);
    }
    SortEntries(list.data(), long(list.size()), sizeof(RunFileRecord), FlashBackOrder);
    const int32_t expected[] = {0x7FFFFFFF, 100, 50, 0, -5};
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].stamp, expected[i]) << i;
        EXPECT_EQ(list[i].name, "c:\\run" + std::to_string(expected[i]) + ".exe");
    }
    EXPECT_EQ(FlashBackOrder(&list[0], &list[0]), 0);
}

TEST(FaceNameOrder, AscendingByteOrderWithCaseCounting) {
    const char* faces[] = {"arial", "Times New Roman", "\xC9" "cole", "Arial", "Symbol", "Courier New"};
    std::vector<FaceRecord> list(std::size(faces));
    for (size_t i = 0; i < list.size(); ++i) {
        list[i] = FaceRecord{};
        std::strcpy(list[i].enumLogFont.elfLogFont.lfFaceName, faces[i]);
    }
    std::qsort(list.data(), list.size(), sizeof(FaceRecord), FaceNameOrder);
    std::vector<std::string> names;
    for (const FaceRecord& f : list) names.push_back(f.enumLogFont.elfLogFont.lfFaceName);
    EXPECT_EQ(names, (std::vector<std::string>{"Arial", "Courier New", "Symbol", "Times New Roman", "arial",
                                                 "\xC9" "cole"}));
    EXPECT_EQ(FaceNameOrder(&list[0], &list[0]), 0);
}

}  // namespace

#include "model/sort.h"
#include "model/direntry.h"
#include <windows.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

const DirEntry& Entry(const void* record) { return *static_cast<const DirEntry*>(record); }

bool IsDirectory(const DirEntry& e) { return (e.attributes & 0x10) != 0; }

constexpr size_t kPathField = sizeof(DirEntry::path);

// Where two paths first differ, or where both end; kPathField when the fields
// are equal throughout. Sorting spends its time here, so whole words are
// compared while they are equal and hold no terminating zero.
size_t Divergence(const char* x, const char* y) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    for (size_t k = 0; k < kPathField; k += 8) {
        uint64_t wx, wy;
        std::memcpy(&wx, x + k, 8);
        std::memcpy(&wy, y + k, 8);
        if (wx == wy && !((wx - kOnes) & ~wx & kHighs)) continue;
        for (size_t i = k; i < k + 8; ++i)
            if (x[i] != y[i] || !x[i]) return i;
    }
    return kPathField;
}

// Names compare without regard to case, as the ANSI character set folds it:
// each byte's lower case, taken once from the system.
const unsigned char* FoldTable() {
    // Made once, on whichever thread sorts first: a window's list is sorted
    // on the worker that read its directory.
    struct Table {
        unsigned char fold[256];
        Table() {
            for (int c = 0; c < 256; ++c) fold[c] = static_cast<unsigned char>(c);
            for (int c = 'A'; c <= 'Z'; ++c) fold[c] = static_cast<unsigned char>(c - 'A' + 'a');
            char high[129];
            for (int c = 0x80; c < 0x100; ++c) high[c - 0x80] = static_cast<char>(c);
            high[128] = '\0';
            CharLowerBuffA(high, 128);
            for (int c = 0x80; c < 0x100; ++c) fold[c] = static_cast<unsigned char>(high[c - 0x80]);
        }
    };
    static const Table table;
    return table.fold;
}

// A text made of a span and a NUL-terminated tail, read as one text. The sort
// keys are a path or part of one with a few characters appended; reading them
// this way compares exactly what the joined text would, without building it.
struct Joined {
    const char* span;
    size_t length;
    const char* tail;

    unsigned char Next() {
        if (length) {
            --length;
            return static_cast<unsigned char>(*span++);
        }
        if (*tail) return static_cast<unsigned char>(*tail++);
        return 0;
    }
};

// Case folded first; texts equal but for case compare byte-wise, so names
// that differ only in case still have one order.
int CompareJoined(Joined x, Joined y, bool caseBreaksTies = true) {
    const unsigned char* fold = FoldTable();
    int exact = 0;
    for (;;) {
        unsigned char cx = x.Next();
        unsigned char cy = y.Next();
        if (fold[cx] != fold[cy]) return fold[cx] < fold[cy] ? -1 : 1;
        if (!exact && cx != cy && caseBreaksTies) exact = cx < cy ? -1 : 1;
        if (!cx) return exact;
    }
}

// Compares two paths from `i` on, where they first differ byte-wise.
int ComparePathsFrom(const char* x, const char* y, size_t i, const char* tail) {
    if (i == kPathField) return 0;
    size_t room = kPathField - i;
    return CompareJoined({x + i, strnlen(x + i, room), tail}, {y + i, strnlen(y + i, room), tail});
}

// Is path x after path y (case ignored, then byte-wise)?
bool PathAfter(const char* x, const char* y) { return ComparePathsFrom(x, y, Divergence(x, y), "") > 0; }

// The extension key of a name: the text after its last ".", or an empty key
// when it has none.
Joined ExtensionKey(const char* name, size_t room) {
    const size_t length = strnlen(name, room);
    const char* dot = nullptr;
    for (size_t i = 0; i < length; ++i)
        if (name[i] == '.') dot = name + i;
    if (!dot) return {"", 0, ""};
    return {dot + 1, static_cast<size_t>(name + length - dot - 1), ""};
}

// Where the entry's own name begins: after the last backslash of its path.
// A "." in a directory above it says nothing about the entry.
size_t NameStart(const char* path) {
    size_t start = 0;
    for (size_t i = 0; i < kPathField && path[i]; ++i)
        if (path[i] == '\\') start = i + 1;
    return start;
}

}  // namespace

int NameOrderDirsFirst(const void* a, const void* b) {
    const DirEntry& x = Entry(a);
    const DirEntry& y = Entry(b);
    if (IsDirectory(x) != IsDirectory(y)) return IsDirectory(y);
    return PathAfter(x.path, y.path);
}

int NameOrderTree(const void* a, const void* b) {
    const char* x = Entry(a).path;
    const char* y = Entry(b).path;
    return ComparePathsFrom(x, y, Divergence(x, y), "\\.") > 0;
}

// The key comes from the entry's own name, so a file below a directory
// whose name holds a "." sorts as it would anywhere else.
int ExtensionOrder(const void* a, const void* b) {
    const char* x = Entry(a).path;
    const char* y = Entry(b).path;
    size_t nx = NameStart(x), ny = NameStart(y);
    // ".TXT" and ".txt" are one extension: the path decides between them.
    int keys =
        CompareJoined(ExtensionKey(x + nx, kPathField - nx), ExtensionKey(y + ny, kPathField - ny), false);
    if (keys) return keys > 0;
    return PathAfter(x, y);
}

int DateOrder(const void* a, const void* b) {
    const DirEntry& x = Entry(a);
    const DirEntry& y = Entry(b);
    if (x.writeDate != y.writeDate) return x.writeDate < y.writeDate;
    return x.writeTime < y.writeTime;
}

int SizeOrder(const void* a, const void* b) {
    const DirEntry& x = Entry(a);
    const DirEntry& y = Entry(b);
    if (x.size != y.size) return x.size > y.size;
    return PathAfter(x.path, y.path);
}

// The Shell sort runs on an array of record addresses, which makes exactly the
// comparisons and ends in exactly the order that moving whole records would;
// the records are then moved once each into their final places.
void SortEntries(void* records, long count, size_t recordSize, RecordOrder order) {
    if (!records || count < 2 || !recordSize || !order) return;
    char* base = static_cast<char*>(records);
    const size_t n = static_cast<size_t>(count);

    char** slot = new (std::nothrow) char*[n];
    void* held = std::malloc(recordSize);
    if (!slot || !held) {
        delete[] slot;
        std::free(held);
        return;
    }
    for (size_t i = 0; i < n; ++i) slot[i] = base + i * recordSize;

    long gap = 1;
    while (gap <= count) gap = gap * 3 + 1;
    gap /= 3;
    for (; gap > 0; gap /= 3) {
        for (long i = gap; i < count; ++i) {
            char* record = slot[i];
            long j = i - gap;
            while (j >= 0 && order(slot[j], record)) {
                slot[j + gap] = slot[j];
                j -= gap;
            }
            slot[j + gap] = record;
        }
    }

    // Position k must receive the record that lies at slot[k]. Follow each
    // cycle of that permutation with one record set aside.
    for (size_t k = 0; k < n; ++k) {
        char* home = base + k * recordSize;
        if (slot[k] == home) continue;
        std::memcpy(held, home, recordSize);
        size_t to = k;
        for (;;) {
            size_t from = static_cast<size_t>(slot[to] - base) / recordSize;
            slot[to] = base + to * recordSize;
            if (from == k) {
                std::memcpy(base + to * recordSize, held, recordSize);
                break;
            }
            std::memcpy(base + to * recordSize, base + from * recordSize, recordSize);
            to = from;
        }
    }

    std::free(held);
    delete[] slot;
}

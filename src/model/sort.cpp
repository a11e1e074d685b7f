#include "model/sort.h"
#include "model/direntry.h"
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

bool SameAt(const char* x, const char* y, size_t i) { return i == kPathField || x[i] == y[i]; }

bool GreaterAt(const char* x, const char* y, size_t i) {
    return static_cast<unsigned char>(x[i]) > static_cast<unsigned char>(y[i]);
}

// Byte-wise: is path x greater than path y?
bool PathAfter(const char* x, const char* y) {
    size_t i = Divergence(x, y);
    return !SameAt(x, y, i) && GreaterAt(x, y, i);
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

int CompareJoined(Joined x, Joined y) {
    for (;;) {
        unsigned char cx = x.Next();
        unsigned char cy = y.Next();
        if (cx != cy) return cx < cy ? -1 : 1;
        if (!cx) return 0;
    }
}

// The rest of an extension key that has begun before `text`: up to the next
// "." of the name, or to its end and the blank of the appended " . ".
Joined KeyRest(const char* text, size_t room) {
    size_t length = 0;
    while (length < room && text[length] && text[length] != '.') ++length;
    return {text, length, length < room && text[length] == '.' ? "" : " "};
}

// The extension key of a name: the text between the first "." of
// name + " . " and the next.
Joined ExtensionKey(const char* text, size_t room) {
    Joined before = KeyRest(text, room);
    if (*before.tail) return {"", 0, " "};
    return KeyRest(text + before.length + 1, room - before.length - 1);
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
    size_t i = Divergence(x, y);
    if (SameAt(x, y, i)) return 0;
    size_t room = kPathField - i;
    return CompareJoined({x + i, strnlen(x + i, room), "\\."}, {y + i, strnlen(y + i, room), "\\."}) > 0;
}

// The key comes from the entry's own name, so a file below a directory
// whose name holds a "." sorts as it would anywhere else.
int ExtensionOrder(const void* a, const void* b) {
    const char* x = Entry(a).path;
    const char* y = Entry(b).path;
    size_t nx = NameStart(x), ny = NameStart(y);
    int keys = CompareJoined(ExtensionKey(x + nx, kPathField - nx), ExtensionKey(y + ny, kPathField - ny));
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

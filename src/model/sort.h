// Sort orders of directory listings and the one sort routine for record arrays.
#pragma once
#include <cstddef>

// Comparator: nonzero when record a must come after record b.
using RecordOrder = int (*)(const void* a, const void* b);

// Shell sort (gaps 1, 4, 13, 40, ...) of `count` records of `recordSize` bytes.
// Leaves the records as they are when it cannot get its working memory.
void SortEntries(void* records, long count, size_t recordSize, RecordOrder order);

// DirEntry orders. Texts compare byte-wise as unsigned codes.
// Directories before files, each group by path.
int NameOrderDirsFirst(const void* a, const void* b);
// Full Display: by path followed by "\.", so a directory precedes its contents.
int NameOrderTree(const void* a, const void* b);
// By the extension key of the entry's own name (the last element of its
// path, never a directory above it), then by path.
int ExtensionOrder(const void* a, const void* b);
// Newest first.
int DateOrder(const void* a, const void* b);
// Smallest first, then by path.
int SizeOrder(const void* a, const void* b);

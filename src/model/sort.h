// Sort orders of directory listings and the one sort routine for record arrays.
#pragma once
#include <cstddef>

// Comparator: nonzero when record a must come after record b.
using RecordOrder = int (*)(const void* a, const void* b);

// Shell sort (gaps 1, 4, 13, 40, ...) of `count` records of `recordSize` bytes.
// Leaves the records as they are when it cannot get its working memory.
void SortEntries(void* records, long count, size_t recordSize, RecordOrder order);

// DirEntry orders. Names compare without regard to case (the ANSI character
// set's lower case); texts equal but for case then byte-wise, so twins such
// as readme.txt and README.TXT keep one order.
// Directories before files, each group by path.
int NameOrderDirsFirst(const void* a, const void* b);
// Full Display: by path followed by "\.", so a directory precedes its contents.
int NameOrderTree(const void* a, const void* b);
// By the extension of the entry's own name (the text after the last dot of
// the last element of its path, never a directory above it), then by path.
int ExtensionOrder(const void* a, const void* b);
// Newest first.
int DateOrder(const void* a, const void* b);
// Smallest first, then by path.
int SizeOrder(const void* a, const void* b);

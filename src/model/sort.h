// Sort orders of directory listings and the one sort routine for record arrays.
#pragma once
#include <cstddef>

// Comparator: nonzero when record a must come after record b.
using RecordOrder = int (*)(const void* a, const void* b);

// Shell sort (gaps 1, 4, 13, 40, ...) of `count` records of `recordSize` bytes.
void SortEntries(void* records, long count, size_t recordSize, RecordOrder order);

// DirEntry orders.
int NameOrderDirsFirst(const void* a, const void* b);
int NameOrderTree(const void* a, const void* b);
int ExtensionOrder(const void* a, const void* b);
int DateOrder(const void* a, const void* b);
int SizeOrder(const void* a, const void* b);

// Numbers as the user reads them: decimal with commas between thousands.
#pragma once
#include <cstdint>

// The decimal text of `value` with commas between groups of three digits;
// negative values are left ungrouped. The result lives in one shared buffer
// that the next call overwrites, so use it at once or copy it.
const char* FormatGrouped(int64_t value);

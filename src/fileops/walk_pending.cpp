// The copy engine is not built yet: nothing is copied, and the nonzero result
// tells every caller to stop its operation at once.
#include "fileops/walk.h"

namespace {
constexpr int kCopyNotDone = 5;  // as for a source that cannot be read
}

int CopyPath(const char*, const char*) { return kCopyNotDone; }

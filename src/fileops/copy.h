// One file copied or moved, with the progress window and the program's
// prompts. Results are those of the copy engine (fileops/copyengine.h).
#pragma once
#include "fileops/copyengine.h"

int CopyOneFile(const char* source, const char* destination);

// A move within a drive (the two paths start with the same character,
// compared exactly) is a rename; any other move is a copy, and the source is
// deleted only when the copy is complete and verified and the source still
// has the size and time it had when the copy began; a source that changed
// meanwhile, or that cannot be deleted, stays and the user is told. An existing
// destination is asked about first ("Move Warning"); a destination that is
// the source itself is refused.
int MoveOneFile(const char* source, const char* destination);
int MoveFileWith(const char* source, const char* destination, CopyObserver& observer);

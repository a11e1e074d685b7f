// Copies and moves of a path: one file, a directory's entries or a pattern.
#pragma once

// Copies `source` (a file, a directory or a wildcard pattern) to
// `destination`. Returns 0 to go on with further files, nonzero to stop.
int CopyPath(const char* source, const char* destination);
// Moves `source` to `destination` the same way; 0 to go on, nonzero to stop.
int MovePath(const char* source, const char* destination);

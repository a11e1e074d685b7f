// Copies and moves of a path: one file, a directory's entries or a pattern.
//
// A source is taken by its form:
// - a pattern ("*" or "?" anywhere) walks the entries it matches: each file
//   goes to the destination's directory (the destination up to its last
//   backslash) under its own name, so a destination for a walk is written
//   like the source ("d:\dir\*.*");
// - a path ending in a backslash or a colon (a drive root, a directory
//   written so) walks that directory's "*.*";
// - a directory is neither copied nor moved (0: go on);
// - a file (hidden and system ones too, with or without an extension) is
//   copied or moved to the destination, which names the new file itself.
// A walk handles one level: the directories it meets, "." and ".." among
// them, are passed over. The first nonzero result ends it and is passed up.
// A source that names nothing, and a pattern that matches nothing but "."
// and "..", give 5 (COPY_NO_SOURCE), as a source that cannot be opened.
#pragma once

class CopyObserver;

// With the progress window and the program's prompts; 0 to go on with
// further files, nonzero to stop. Refused (nonzero) while another file
// operation is in progress.
int CopyPath(const char* source, const char* destination);
int MovePath(const char* source, const char* destination);

// The same under `observer`, for callers that hold the operation already.
int CopyPathWith(const char* source, const char* destination, CopyObserver& observer);
int MovePathWith(const char* source, const char* destination, CopyObserver& observer);

// Deleting into the desktop's Trash (the Recycle Bin on Windows), and the
// question that names what goes there.
#pragma once
#include <windows.h>
#include <shellapi.h>
#include <string>
#include <vector>

// "Move a.txt To The Trash?" for one entry; for more, the count and the
// first few names, one a line ("Move 12 Files To The Trash?" ... "and 7
// more"). `paths` are full paths; the question shows their last parts.
// `folders` tells which of them are folders (the count word follows them:
// Files, Folders, or Files And Folders).
std::string TrashQuestion(const std::vector<std::string>& paths, const std::vector<bool>& folders);

enum class TrashOutcome { Trashed, Kept, Failed };

// Moves a file or a whole folder to the Trash through the shell. Where the
// Trash cannot take it, the shell asks (owner `owner`) before deleting it for
// good: Kept when the user said no, Failed when it is still there for
// another reason. A read-only file is asked about by the caller first.
TrashOutcome MoveToTrash(HWND owner, const char* path);

// The shell call, replaceable by tests (as SHFileOperationA).
extern int (WINAPI* lpfnShellFileOperation)(LPSHFILEOPSTRUCTA);

// The shell's delete-to-Trash, replaced in every test executable: what a test
// deletes goes into a folder of the test run, never into the Trash of the
// user who runs the tests.
#pragma once
#include <windows.h>
#include <shellapi.h>
#include <string>
#include <vector>

namespace FakeTrash {

// Every operation asked for: its first path and its flags.
extern std::vector<std::string> paths;
extern std::vector<FILEOP_FLAGS> flags;
// A path ending in this name stays where it is: `failing` as a shell that
// failed (non-zero result), `declined` as one whose user said No at its
// question about deleting for good (result 0, aborted).
extern std::string failing;
extern std::string declined;

void Reset();
// The folder that trashed files and folders are moved into.
std::string Folder();
// In place of SHFileOperationA.
int WINAPI Operation(LPSHFILEOPSTRUCTA operation);

}  // namespace FakeTrash

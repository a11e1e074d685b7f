// Starting programs and documents, and the Run and Associate dialogs.
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>

// The Print button's request for the next launch only: LaunchFile reads and
// clears it at once, so it applies to that launch whether it starts or fails.
extern int16_t printRequest;

// Starts a command text on behalf of `window` (its directory is the working
// directory). 1 when a program was started; 0 after the failure was shown.
int LaunchFile(HWND window, const char* command);

void RunRunDialog(HWND window);
void RunAssociateDialog(HWND window);
// After the association of `extension` was written or deleted: its files'
// cached pictures are forgotten and every directory window reads its
// directory again, showing the pictures of the new association.
void ShowNewPicturesOf(const char* extension);

// ---- the parts of a launch, for the tests ----

// Why a launch failed: the error code of ShellExecute or WinExec and the text
// that ends the sentence "Cannot open 'x', because ...". Sixteen rows and an
// end row with code 0 and no text.
struct LaunchError {
    int16_t code;
    const char* reason;
};
constexpr size_t kLaunchErrorRows = 17;
extern const LaunchError LaunchErrorTable[kLaunchErrorRows];

// The reason text of a code: the table's, this program's own for the causes
// Windows 3.1 had no code for (a command over 255 characters, a batch file
// whose name or argument holds % or "), or for any other code "the System
// returned error <code>." written into `buffer`.
const char* LaunchReason(int code, char* buffer, size_t size);

// How a command text is started, decided by its form alone:
//   Words     two or more words: ShellExecute on the first, the second passed;
//   Program   one word whose own name holds ".exe", ".com" or ".bat"
//             (case-sensitive): the program is looked up, nothing is passed;
//   Document  one word whose own name holds another ".": the whole text is passed;
//   Bare      one word without a dot in its own name: WinExec;
//   Empty     no word: ShellExecute on the search result, which is empty;
//   TooLong   more than 255 characters: refused, nothing is cut and started.
// The own name is the word's last path element: a dot in a directory above
// it does not make a program or a document.
enum class LaunchRoute { Words, Program, Document, Bare, Empty, TooLong };
struct LaunchPlan {
    LaunchRoute route;
    char file[256];
    char parameters[256];
};
LaunchPlan PlanLaunch(const char* command);

// The command FlashBack records for a launch from `directory`: each of its
// first two words that names a file of that directory written as the file's
// full path, the rest as it was. The entry then starts the same file from
// any window. A result that would not fit leaves the command as it was.
void RecordedCommand(const char* command, const char* directory, char* out, size_t size);

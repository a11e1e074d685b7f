// Dropping files onto windows of other programs.
//
// A WM_DROPFILES block is a memory handle of the sending process; Wine's
// receivers cannot read one that another process posted (they crash or read
// garbage). Two ways reach other programs:
// - a window whose program registered an OLE drop target gets the files
//   through OLE's drag and drop, as a CF_HDROP data object;
// - a window that only accepts files (WS_EX_ACCEPTFILES) gets a WM_DROPFILES
//   whose block was written into its own process. Its DragFinish cannot free
//   that block: it stays for the life of the receiver (a page per drop).
#pragma once
#include <windows.h>

// True when `window` belongs to this process.
bool IsOwnWindow(HWND window);

// True when the window's program registered an OLE drop target for it.
bool HasOleDropTarget(HWND window);

// Posts WM_DROPFILES to a window of another process with a copy of `block`
// (a DROPFILES block, which stays the caller's) written into that process;
// `lParam` goes with the message. False when the process could not be
// reached or the message not posted; nothing is left behind then.
bool PostDropToOtherProcess(HWND target, HGLOBAL block, LPARAM lParam);

// Runs OLE's drag and drop with the names of `block` as a CF_HDROP data
// object, dropping at once on the window under the cursor (the button is up
// already: the program's own gesture chose the target). Offers a copy only.
// True when a drop target took the files.
bool OleDropAtCursor(HGLOBAL block);

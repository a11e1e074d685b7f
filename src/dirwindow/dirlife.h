// A directory window's life: what its creation builds, what its closing
// writes and gives back, the undelete start and the drops it receives.
#pragma once
#include <windows.h>
#include <shellapi.h>

// WM_CREATE: false (the creation fails) when the title's directory does not
// exist or the record cannot be had.
bool OnDirectoryCreate(HWND window);

// WM_CLOSE with a closing code: 2 or 3 when the program ends (the window is
// then listed for the next start), 0 when the user or a failed rescan closes it.
void OnDirectoryClose(HWND window, WPARAM closingCode);

// Gives back everything the window owns (popups, list, font, record). The
// closing does it; a window destroyed without closing (its first scan
// failed) does it when it is destroyed.
void ReleaseDirectoryWindow(HWND window);

// A right double-click on the frame: the undelete program, started in the
// window's directory.
void StartUndeleteIn(HWND window);

// WM_DROPFILES: copies, moves or launches each dropped file, then refreshes.
// `source` is the directory window a drag of the program's own came from (0
// from other programs): after a move it is refreshed too, so that it no
// longer lists the files that left it.
void ReceiveDroppedFiles(HWND window, HDROP drop, HWND source = nullptr);

// The entry of the FileList that a drag of the program's own marks hovers
// over, or -1.
int DropTargetIndex(HWND window);

// The block that WM_DROPFILES carries: a DROPFILES header followed by the
// file names, each ended by a zero, the list ended by an empty name.
#pragma once
#include <windows.h>
#include <shellapi.h>
#include "platform/dos.h"
#include <string>
#include <vector>

// The names a WM_DROPFILES block carries, in order, each at most `maxLength`
// characters (the program's paths hold kDosMaxPath). A longer name is left
// out rather than cut: cut, it could name another file. A name that exists is
// read in its long form (DosLongPath): another program may drop short
// aliases, and a copy must get the file's own name. Asks DragQueryPoint
// first, as a receiver of drops does; does not call DragFinish.
std::vector<std::string> DroppedFileNames(HDROP drop, size_t maxLength = kDosMaxPath);

// A new empty block (no names yet) for a drop at `point`, in the receiving
// window's client coordinates; `nonClient` when the point lies outside its
// client area. 0 when memory is short.
HGLOBAL NewDropBlock(POINT point, bool nonClient);
// Appends a full path to a block. Returns the block (its handle may change),
// or 0 when memory is short; the block passed in is then left as it was, and
// still the caller's to free.
HGLOBAL AddDropFile(HGLOBAL block, const char* path);

// A new movable block for WM_DROPFILES (the receiver frees it with
// DragFinish), or 0 when memory is short.
HGLOBAL MakeDropBlock(const std::vector<std::string>& files, POINT point, bool inClient = true);

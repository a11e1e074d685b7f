// The block that WM_DROPFILES carries: a DROPFILES header followed by the
// file names, each ended by a zero, the list ended by an empty name.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

// A new movable block for WM_DROPFILES (the receiver frees it with
// DragFinish), or 0 when memory is short.
HGLOBAL MakeDropBlock(const std::vector<std::string>& files, POINT point, bool inClient = true);

// Window titles carry meaning: a directory window's title starts with its
// path, a drive icon's with its letter, so the first word names the window.
#pragma once
#include <windows.h>
#include <cstddef>

constexpr int kTitleLength = 256;

// The first blank-separated word of `title` (leading blanks skipped), cut to
// fit `outSize`.
void TitleWord(const char* title, char* out, size_t outSize);

// The first word of a window's title (at most 255 characters are read).
void WindowTitleWord(HWND window, char* out, size_t outSize);

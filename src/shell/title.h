// Window titles carry meaning: a directory window's title is its path (a
// long path, which may hold blanks) and its drive's volume suffix (" [LABEL]"
// or one blank); a drive icon's is its letter and the same suffix.
#pragma once
#include <windows.h>
#include <cstddef>

constexpr int kTitleLength = 320;  // a path of MAX_PATH and a volume suffix

// The first blank-separated word of `title` (leading blanks skipped), cut to
// fit `outSize`.
void TitleWord(const char* title, char* out, size_t outSize);

// The path a directory window's or drive icon's title names: the title
// without its volume suffix (the text from its last " [" when it ends in
// "]", else one trailing blank), leading blanks skipped. Cut to fit `outSize`.
void TitlePath(const char* title, char* out, size_t outSize);

// TitlePath of a window's title (at most kTitleLength - 1 characters are read).
void WindowTitlePath(HWND window, char* out, size_t outSize);

// A volume label as titles show it, from the label as a directory search
// reports it: DOS puts a dot after the eighth character of a label longer
// than eight, and that dot alone is removed; the label's own dots stay
// ("MY.DISK..NAM" gives "MY.DISK.NAM", "V1.2" stays "V1.2").
void JoinDosLabel(const char* dosLabel, char* out, size_t outSize);

// The label of the volume in drive `letter` as titles show it: read through
// the DOS search and joined. Empty when the drive has no label or is not
// ready. Drive icon titles and directory window titles both take it from here,
// so the two always agree.
void VolumeLabelText(char letter, char* out, size_t outSize);

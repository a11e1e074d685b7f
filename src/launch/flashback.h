// The FlashBack list of recently launched files and opened directories.
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>
#include "launch/runfile.h"

void CreateRunFiles();
// Reads TaRnFLSH.ini of the Windows directory into the list; SaveRunFiles
// writes the list there, the file then holding exactly the list.
void LoadRunFiles();
void SaveRunFiles();
// Records that `name` was used now; kind 0 is a directory, 1 a file.
void RecordRun(const char* name, int kind);
// Frees the list and its pictures, reporting failed deletions.
void ReleaseRunFiles();

// The list as the FlashBack popup shows it, most recent first: its length and
// the record at a position (nullptr outside the list). A record stays where
// it is only until the next addition.
bool RunFilesExist();
int RunFileCount();
const RunFileRecord* RunFileAt(int position);

// ---- the parts of the list, for the tests ----

// Puts `name` used at `stamp` into the list: 1 when it is there afterwards,
// 0 when it was not recorded (a filtered name, nothing left, no memory, or
// no list). A name already listed (ignoring case) only takes the new stamp.
// Among equal stamps the record added or used last comes first.
int AddRunFile(const char* name, int kind, int32_t stamp);

// The name a text is recorded under, written into `out` (as written, in its
// case: a long name's case matters on a Linux disk; cut before its first
// ".." element); false when it is never recorded (see the filtered
// texts in flashback.cpp) or nothing is left. A separator left before the
// cut goes with it unless it ends a drive's root ("c:\").
bool RunFileName(const char* text, char* out, size_t size);

// TaRnFLSH.ini in the Windows directory.
void RunFilesPath(char* out, size_t size);
void LoadRunFilesFrom(const char* file);
void SaveRunFilesTo(const char* file);
// At most this many keys of the file are read at a start.
constexpr size_t kRunFilesRead = 75;

// A value of the file: a stamp in hexadecimal (at most 32 bits), blanks, a
// kind in decimal (a 16-bit number), nothing else but blanks. False for
// anything else: such a key is skipped.
bool ParseRunFileValue(const char* value, int32_t* stamp, int16_t* kind);

// How a record's picture is drawn: bold for a directory, italic for a
// launched file, underlined for any other kind; blue for a name holding
// ".exe", else red for ".com" or ".bat", else black.
struct RunPictureStyle {
    int weight;
    bool italic;
    bool underline;
    COLORREF colour;
};
RunPictureStyle RunPictureStyleOf(const char* name, int kind);
// The picture of a record: its text (or its name when the text is empty) in
// the default face at the display font's height, on white, shortened in its
// middle to at most RunPictureWidthLimit() pixels; nullptr when it cannot be
// made. The caller owns it.
HBITMAP MakeRunFilePicture(const RunFileRecord& record);
// The widest a record's picture is drawn: two columns of them fit beside
// the system menu whose popup shows them, on any screen.
int RunPictureWidthLimit();

// A record's display text: with bShowLong off a copy of its name; with it on
// the description of the name (ReadDescription) and a blank, then the
// arguments when the name is a command with arguments, else the name in
// parentheses; empty when on and there is no description.
void RunFileText(const char* name, char* out, size_t size);

// The FlashBack list of recently launched files and opened directories.
#pragma once
#include <windows.h>
#include "launch/runfile.h"

void CreateRunFiles();
void LoadRunFiles();
void SaveRunFiles();
// Records that `name` was used now; kind 0 is a directory, 1 a file.
void RecordRun(const char* name, int kind);
// Frees the list and its pictures, reporting failed deletions.
void ReleaseRunFiles();

// The list as the FlashBack popup shows it, most recent first: its length and
// the record at a position (nullptr outside the list).
int RunFileCount();
const RunFileRecord* RunFileAt(int position);

// The FlashBack list of recently launched files and opened directories.
#pragma once
#include <windows.h>

void CreateRunFiles();
void LoadRunFiles();
void SaveRunFiles();
// Frees the list and its pictures, reporting failed deletions.
void ReleaseRunFiles();

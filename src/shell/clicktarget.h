// The program-wide target of the right-button menus: what the file commands
// and the launch dialogs start from.
#pragma once
#include <windows.h>

// The clicked entry's full path and the window's directory (both the
// directory on the window's empty area). Written only while no file
// operation runs (the menu is refused meanwhile); the commands copy them as
// they start and never write them.
extern char szClickedPath[MAX_PATH];
extern char szDirectoryPath[MAX_PATH];

// The program-wide target of the right-button menus and the file commands.
#include "shell/clicktarget.h"

char szClickedPath[256] = "";
char szDirectoryPath[256] = "";

// The program-wide target of the right-button menus and the file commands.
#include "shell/clicktarget.h"

char szClickedPath[MAX_PATH] = "";
char szDirectoryPath[MAX_PATH] = "";

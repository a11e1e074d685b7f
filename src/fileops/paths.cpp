// The program-wide target of the right-button menus and the file commands.
#include "fileops/fileops.h"

char szClickedPath[256] = "";
char szDirectoryPath[256] = "";

/*
 * The single hook table; both pointers stay null until the window code sets them.
 */
#include "fileops/windowhooks.h"

DirectoryWindowHooks directoryWindowHooks;

// Directory windows are not built yet: their class exists so that the rest of
// the program can look for them, and they behave as plain windows.
#include "dirwindow/dirwindow.h"


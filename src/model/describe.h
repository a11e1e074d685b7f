// Descriptions of programs (the module description of their NE header) and of
// registered documents (their type's name in the registry).
#pragma once

enum DescriptionResult {
    NO_DESCRIPTION = 0,
    PROGRAM_DESCRIPTION = 1,  // out: module description, cut to its first 28 characters and then after its last blank
    TYPE_DESCRIPTION = 2,     // out: the registered type's description (or class name) and one blank
};

// `path` is a file path or a command line (program, blank, arguments): only
// the text before its first blank is described; path itself is left as it is.
// out has room for 255 characters and a terminating zero. Returns a
// DescriptionResult; with NO_DESCRIPTION out holds nothing usable.
int ReadDescription(const char* path, char* out);

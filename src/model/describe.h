// Descriptions of programs (the module description of their NE header) and of
// registered documents (their type's name in the registry).
#pragma once

// Writes the description of `path` into out (256 characters) and returns
// nonzero, or returns 0 and leaves out unspecified when there is none.
int ReadDescription(const char* path, char* out);

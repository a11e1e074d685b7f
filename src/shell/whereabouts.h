// Answers to "where is it?" from a program that drives this one from outside
// (DM_ENTRYRECT and MM_MENUITEMRECT in the id header): a rectangle on the
// screen packed into a message result, and the name an atom holds.
#pragma once
#include <windows.h>
#include <string>

// Left, top, right and bottom as 16-bit numbers from the low end; 0 for an
// empty rectangle.
LRESULT PackScreenRect(const RECT& screen);

// The text of a global atom; empty when it holds none.
std::string GlobalAtomText(ATOM atom);

// The item whose text (without '&' and what follows a tab) is the atom's,
// in the newest open popup menu of this thread that has one; 0 for none.
LRESULT OpenMenuItemRect(ATOM atom);

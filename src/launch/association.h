// What the Associate dialog writes: the association of an extension, kept
// both in WIN.INI [Extensions] and in the registration database.
//
//   WIN.INI [Extensions]      X = the command and " ^.X" (unless it holds it)
//   HKCR\.X                   the description (may be empty)
//   HKCR\.X\shell\open\command  the command in lower case and " %1"
#pragma once
#include <windows.h>
#include <string>

// The two forms of command `command` for extension `extension`. When the
// command already holds "^." and the extension (ignoring case), WIN.INI takes
// it as it is and the registry takes its program up to the extension of the
// program's own name ("c:\v1.0\notepad.exe ^.TXT" gives "c:\v1.0\notepad %1").
struct AssociationCommands {
    std::string winIni;
    std::string registry;
};
AssociationCommands FormAssociation(const char* command, const char* extension);

// Writes both stores. A registry key that cannot be made is skipped; WIN.INI
// and the description are written all the same.
void WriteAssociation(const char* extension, const char* command, const char* description);
// Removes the WIN.INI key and the registry's command; the extension's key
// keeps its description.
void DeleteAssociation(const char* extension);
// Tells every top-level window that WIN.INI [Extensions] changed; a program
// that does not answer is not waited for.
void AnnounceExtensionsChange();

// "&Ok" of the Associate dialog on its three fields: an empty extension is
// refused with a message; a command is written; no command asks whether to
// delete the association. The change is announced. The dialog ends unless
// the outcome is NoExtension or Kept.
enum class AssociateOutcome { NoExtension, Written, Deleted, Kept };
AssociateOutcome ApplyAssociation(HWND owner, const char* command, const char* extension, const char* description);

// Built-in icons and their pictures, pictures of icons at three sizes, and the
// per-extension icon cache.
#pragma once
#include <windows.h>
#include <vector>

enum PictureSize { PICTURE_NORMAL, PICTURE_SMALL, PICTURE_LARGE, PICTURE_SIZES };

enum BuiltinIcon { ICON_FOLDER, ICON_PFOLDER, ICON_SELFOLDER, ICON_FILE, ICON_FILEA, ICON_FILEE, BUILTIN_ICONS };

// Loaded at start-up, released at shutdown.
extern HICON hBuiltinIcon[BUILTIN_ICONS];
extern HBITMAP hBuiltinBitmap[PICTURE_SIZES][BUILTIN_ICONS];

// Width and height of a picture of `size`, from the system icon size.
SIZE PictureExtent(PictureSize size);

// A new bitmap of `size` showing `icon` on white; the caller owns it.
HBITMAP MakeIconBitmap(PictureSize size, HICON icon);

// Start-up: load the six icons; make their normal, then small, then large pictures.
void LoadBuiltinIcons();
void MakeBuiltinPictures();
// Shutdown: destroy the six icons and delete their 18 pictures.
void ReleaseBuiltinIcons();

// The IconList.
void CreateIconList();
void ReleaseIconList();
bool IconListExists();
int IconListCount();
// Forgets the cached icon of an extension (an association changed), so that
// its files get their pictures anew. The record's pictures are handed back:
// windows may still show them, so the caller deletes them once every window
// has read its directory again.
std::vector<HBITMAP> ForgetExtensionIcon(const char* extension);

// The icon of a file: FOLDER, PFOLDER, FILE (not associated), FILEA, FILEE,
// a program's own first icon (extracted anew: the caller destroys it), or the
// icon of a document's associated program (cached per extension: shared).
// The program tests of the icon code, on the name of a lower-case path (its
// last element: a folder named "x.exe" makes nothing inside it a program):
// ".com" and ".bat" files always show FILEE; ".dll", ".exe", ".drv", ".cpl"
// and ".386" files show their own icon (FILEE without one), and each of their
// pictures is made anew for the caller. Neither kind ever resolves to FILE.
bool IsBatchPath(const char* lowerPath);
bool IsIconProgramPath(const char* lowerPath);

HICON ResolveIcon(const char* path, unsigned attributes);
// The picture of a file at `size`. A program's own picture is made anew and
// belongs to the caller; every other picture is shared (built-in or cached).
HBITMAP GetIconBitmap(PictureSize size, const char* path, unsigned attributes);

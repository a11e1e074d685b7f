// TEMPORARY: replaced by the icon and picture implementation.
#include "pictures/icons.h"
// Every slot stays null, and every function returns an empty answer: a null icon or bitmap, false,
// or 0.
HICON hBuiltinIcon[BUILTIN_ICONS];
HBITMAP hBuiltinBitmap[PICTURE_SIZES][BUILTIN_ICONS];
// 32 by 32 at every size, whatever the system icon size.
SIZE PictureExtent(PictureSize) { return SIZE{32, 32}; }
HBITMAP MakeIconBitmap(PictureSize, HICON) { return nullptr; }
void LoadBuiltinIcons() {}
void MakeBuiltinPictures() {}
void ReleaseBuiltinIcons() {}
void CreateIconList() {}
void ReleaseIconList() {}
bool IconListExists() { return false; }
int IconListCount() { return 0; }
HICON ResolveIcon(const char*, unsigned) { return nullptr; }
HBITMAP GetIconBitmap(PictureSize, const char*, unsigned) { return nullptr; }

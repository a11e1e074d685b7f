// Shared fixtures of the icon and picture tests: executables and icons made
// in memory, associations set up and taken down, message boxes caught.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

// The path of this test program, which carries the program's icons.
std::string ThisProgram();

// A valid 64-bit PE image with no sections; `resourceRva` fills the resource
// directory entry (0: no resources).
std::string MinimalPe(uint32_t resourceRva = 0, uint32_t resourceSize = 0);
// A small PE whose only section is a copy of this program's resources.
std::string PeWithOwnIcons();
// A PE whose one section, at kPeResourceRva, holds `resources` as its
// resource directory.
constexpr uint32_t kPeResourceRva = 0x1000;
std::string PeWithResourceSection(const std::string& resources);
// An .ico file holding the images of this program's icon group `name`.
std::string IcoFromOwnIcon(const char* name);
// A Windows 3.1 (NE) program whose one icon is the first image of this
// program's icon group `name`; with no name, a program without resources.
std::string NeProgram(const char* name = nullptr);
// A 64-byte DOS program header and nothing of Windows.
std::string DosProgram();

// An icon of the system size; `pixel` says, for each point, whether it is
// transparent and else its colour.
struct IconPixel {
    bool transparent;
    COLORREF colour;
};
HICON MakeIcon(const std::function<IconPixel(int x, int y)>& pixel);

SIZE BitmapExtent(HBITMAP bitmap);

// Reads pixels of a bitmap through a memory context.
class PixelReader {
public:
    explicit PixelReader(HBITMAP bitmap);
    ~PixelReader();
    PixelReader(const PixelReader&) = delete;
    PixelReader& operator=(const PixelReader&) = delete;
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }
private:
    HDC dc_;
    HGDIOBJ previous_;
};

// WIN.INI [Extensions] ext=value for the object's lifetime.
class WinIniAssociation {
public:
    WinIniAssociation(std::string ext, const std::string& value);
    ~WinIniAssociation();
private:
    std::string ext_;
};

// HKEY_CLASSES_ROOT\.ext -> tarntest.ext\shell\open\command = command.
class RegistryAssociation {
public:
    RegistryAssociation(std::string ext, const std::string& command, DWORD type = REG_SZ);
    ~RegistryAssociation();
private:
    std::string ext_;
};

// Answers every message box shown on this thread with OK and records it.
struct CaughtBox {
    std::string text, caption;
};
class MessageBoxCatcher {
public:
    MessageBoxCatcher();
    ~MessageBoxCatcher();
    const std::vector<CaughtBox>& boxes() const;
};

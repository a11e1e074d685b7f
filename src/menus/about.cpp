// The About box: the program's file and version and a short report on the
// machine, in the words of Windows 3.1.
#include "menus/about.h"
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <new>
#include <vector>
#include "shell/grouping.h"
#include "pictures/icons.h"
#include "platform/win31.h"
#include "shell/messages.h"
#include "shell/shell.h"

namespace {

// Each line break of the box's text is this pair, in this order; two in a row leave a blank line
// between paragraphs.
constexpr char kLine[] = "\n\r";

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats into a 600-byte stack buffer; vsnprintf always ends the buffer with a terminator, so a
// longer result is cut to 599 characters. The attribute lets the compiler check each call's
// arguments against its format.
std::string Format(const char* format, ...) {
    char text[600];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

// The bits are tested from 286 upward and the first one set names the processor; with none of the
// three set, the answer is "unknown".
const char* ProcessorName(uint32_t flags) {
    if (flags & WF_CPU286_31) return "80286";
    if (flags & WF_CPU386_31) return "80386";
    if (flags & WF_CPU486_31) return "i486";
    return "unknown";
}

// Grouped thousands; a figure beyond 32 bits shows as the largest the box can count.
std::string Grouped(int64_t value) { return FormatGrouped(value > INT32_MAX ? INT32_MAX : value); }

}  // namespace

std::string VersionText(const char* modulePath) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(modulePath, &ignored);
    if (size == 0) return Format(kTextNoVersionInfo, modulePath);
    std::vector<char> block;
    try {
        block.resize(size);
    } catch (const std::bad_alloc&) {
        return Format(kTextUnreadableVersionInfo, modulePath);
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // A root entry shorter than the structure is refused, so its fields are never read past the
    // end of the block.
    if (!GetFileVersionInfoA(modulePath, 0, size, block.data()) ||
        !VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length) || !fixed ||
        length < sizeof *fixed)
        return Format(kTextUnreadableVersionInfo, modulePath);
    return Format("%d.%d.%d.%d", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                  HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
}

AboutFigures ReadAboutFigures() {
    AboutFigures figures{};
    figures.cachedIcons = IconListCount();
    figures.colourBits = nBitsPixel;
    figures.colourPlanes = nPlanes;
    // The buffer is one byte longer than GetModuleFileNameA may write, and zeroed, so the path
    // stays terminated even when it is cut.
    char path[MAX_PATH + 1] = "";
    GetModuleFileNameA(hInst, path, MAX_PATH);
    figures.modulePath = path;
    figures.version = VersionText(path);
    figures.winFlags = Win31GetWinFlags();
    figures.freeMemory = Win31GetFreeSpace();
    figures.systemResources = Win31GetFreeSystemResources(GFSR_SYSTEM);
    figures.userResources = Win31GetFreeSystemResources(GFSR_USER);
    figures.gdiResources = Win31GetFreeSystemResources(GFSR_GDI);
    return figures;
}

std::string ComposeAboutText(const AboutFigures& f) {
    // FormatGrouped answers in one shared buffer: each figure is copied out.
    const std::string icons = Grouped(f.cachedIcons), bits = Grouped(f.colourBits), planes = Grouped(f.colourPlanes);
    // Free memory is reported in thousands of bytes, not 1024s: 8,500,000 bytes give 8500 before
    // grouping.
    const std::string memory = Grouped(static_cast<int64_t>(f.freeMemory / 1000));
    std::string text;
    text += f.modulePath + kLine + kLine;
    text += std::string("Tarn ") + kLine + kLine;
    text += "(" + f.version + ") " + kLine + kLine;
    text += std::string("System Information:") + kLine + kLine;
    text += std::string(ProcessorName(f.winFlags)) + " processor" + ((f.winFlags & WF_80x87_31) ? " with" : " without") +
            " a coprocessor" + kLine;
    text += std::string("is running in ") + ((f.winFlags & WF_ENHANCED_31) ? "enhanced" : "standard") + " mode." +
            kLine + kLine;
    text += " " + Format("%u%% In System", f.systemResources) + kLine;
    text += Format("%u%% In User, %u%% In GDI", f.userResources, f.gdiResources) + kLine;
    text += Format("%s KB Free Memory", memory.c_str()) + kLine + kLine;
    text += Format("%s Cached Icons", icons.c_str()) + kLine;
    text += Format("%s Color Bit(s) On %s Color Plane(s)", bits.c_str(), planes.c_str());
    return text;
}

void ShowAboutBox(HWND owner) {
    const std::string text = ComposeAboutText(ReadAboutFigures());
    ShowMessage(owner, text.c_str(), kCaptionTarn, MB_ICONINFORMATION | MB_OK);
}

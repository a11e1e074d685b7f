// The status line of the directory windows and the bar that paints it.
#include "dirwindow/statusbar.h"
#include "dirwindow/dirwindow.h"
#include "shell/grouping.h"
#include "model/scan.h"
#include "pictures/gdiguard.h"
#include "platform/scopeddc.h"
#include "shell/record.h"
#include "shell/shell.h"
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

char statusText[kStatusTextSize] = "Welcome";
char freeSpaceText[48];
char freeSpaceDrive;
RECT statusTextRect;
int (*lpfnDiskFree)(unsigned drive, DosDiskFree* out) = DosGetDiskFree;

namespace {

// Sums are kept and shown in 64 bits; only a negative figure (none should
// arise) is shown as 0.
int64_t ClampForDisplay(long long value) { return std::max<long long>(value, 0); }

// Asks for the free space of `letter` when another drive's figure (or none)
// is held; a failed query leaves the previous text.
void UpdateFreeSpace(char letter) {
    static unsigned long scansSeen = 0;
    if (scansSeen != scanCount) {  // a scan since the last figure: it may be stale
        scansSeen = scanCount;
        ForgetFreeSpace();
    }
    if (letter < 'A' || letter > 'Z' || letter == freeSpaceDrive) return;
    freeSpaceDrive = letter;
    DosDiskFree free{};
    if (!lpfnDiskFree || lpfnDiskFree(static_cast<unsigned>(letter - 64), &free) != 0) return;
    const unsigned long long bytes = static_cast<unsigned long long>(free.avail_clusters) *
                                     free.sectors_per_cluster * free.bytes_per_sector;
    const long long kilobytes = static_cast<long long>(std::min<unsigned long long>(bytes / 1000, INT64_MAX));
    std::snprintf(freeSpaceText, sizeof freeSpaceText, " (%s KB Free)", FormatGrouped(ClampForDisplay(kilobytes)));
}

void DrawEdges(HDC dc, HPEN pen, POINT from, POINT corner, POINT to) {
    Selection selection(dc, pen);
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, corner.x, corner.y);
    LineTo(dc, to.x, to.y);
}

void PaintStatusBar(HWND hwnd) {
    PaintDC paint(hwnd);
    HDC dc = paint.get();
    if (!dc) return;
    RECT client;
    GetClientRect(hwnd, &client);
    {
        Selection black(dc, hpenBlack);
        MoveToEx(dc, client.left, client.top, nullptr);
        LineTo(dc, client.right, client.top);
    }
    {
        Selection light(dc, hpenLight);
        MoveToEx(dc, client.left, client.top + 1, nullptr);
        LineTo(dc, client.right, client.top + 1);
    }
    HWND parent = GetParent(hwnd);
    RECT parentClient;
    if (!parent || !GetClientRect(parent, &parentClient)) parentClient = client;
    SetStatusTextRect(parentClient);

    RECT text = statusTextRect;
    text.left += 5;
    {
        Selection font(dc, hSmallFont);
        SetBkColor(dc, RGB(192, 192, 192));
        SetBkMode(dc, OPAQUE);
        // Each bar paints its own window's line (RedrawStatusText keeps it
        // as the bar's text): the shared buffer may hold another window's
        // line by now, a read's count for one.
        char line[kStatusTextSize] = "";
        GetWindowTextA(hwnd, line, sizeof line);
        DrawTextA(dc, line, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    }
    DrawFrame3D(dc, statusTextRect, hpenShadow, hpenLight, 1);
}

}  // namespace

StatusCounts CountEntries(const FileList& list) {
    StatusCounts counts;
    counts.leftOut = list.leftOut;
    for (const DirEntry& entry : list) {
        const bool marked = entry.marked != 0;
        if (entry.attributes & DOS_A_SUBDIR) {
            ++counts.folders;
            if (marked) ++counts.markedFolders;
        } else {
            ++counts.files;
            counts.bytes += entry.size;
            if (marked) {
                ++counts.markedFiles;
                counts.markedBytes += entry.size;
            }
        }
    }
    return counts;
}

// The rows are tried from the top; each prints one grouped number, since the
// grouped text lives in one shared buffer.
void FormatStatusCounts(const StatusCounts& c, char* out, size_t outSize) {
    if (!out || outSize == 0) return;
    const bool anyMarked = c.markedFiles > 0 || c.markedFolders > 0;
    if (c.files == 0 && c.folders == 0)
        std::snprintf(out, outSize, "No Files Or Folders");
    else if (!anyMarked && c.folders == 0)
        std::snprintf(out, outSize, "%ld File(s), %s Bytes Used", c.files, FormatGrouped(ClampForDisplay(c.bytes)));
    else if (!anyMarked && c.files == 0)
        std::snprintf(out, outSize, "%ld Folder(s), %s Bytes Used", c.folders, FormatGrouped(ClampForDisplay(c.bytes)));
    else if (!anyMarked)
        std::snprintf(out, outSize, "%ld File(s), %ld Folder(s), %s Bytes Used", c.files, c.folders,
                      FormatGrouped(ClampForDisplay(c.bytes)));
    else if (c.folders == 0)
        std::snprintf(out, outSize, "%ld Of %ld Selected File(s), %s Bytes", c.markedFiles, c.files,
                      FormatGrouped(ClampForDisplay(c.markedBytes)));
    else if (c.markedFolders == 0)
        std::snprintf(out, outSize, "%ld Of %ld Selected File(s), %s Bytes, %ld Folder(s)", c.markedFiles, c.files,
                      FormatGrouped(ClampForDisplay(c.markedBytes)), c.folders);
    else
        std::snprintf(out, outSize, "%ld Of %ld Selected File(s), %s Bytes, %ld Of %ld Folder(s) Also Selected",
                      c.markedFiles, c.files, FormatGrouped(ClampForDisplay(c.markedBytes)), c.markedFolders,
                      c.folders);
    // A view that leaves entries out says so, or a folder looks emptier than it is.
    if (c.hiddenByView > 0) {
        const size_t used = std::strlen(out);
        std::snprintf(out + used, outSize - used, ", %ld Hidden By The View", c.hiddenByView);
    }
    if (c.leftOut > 0) {
        const size_t used = std::strlen(out);
        std::snprintf(out + used, outSize - used, ", %u Unreadable Name(s) Not Listed", c.leftOut);
    }
}

void ComposeStatusText(HWND dirWindow) {
    // A window whose directory is being read says how far the read got; the
    // list it may still show is the one being replaced.
    if (DirectoryScanUnderWay(dirWindow)) {
        std::snprintf(statusText, sizeof statusText, "Reading... %zu Entries", EntriesReadSoFar(dirWindow));
        return;
    }
    const FileList* list = WindowFileList(dirWindow);
    if (!list) {
        statusText[0] = '\0';
        return;
    }
    StatusCounts counts = CountEntries(*list);
    counts.hiddenByView = static_cast<long>(GetRecordWord(dirWindow, nHiddenByView));
    FormatStatusCounts(counts, statusText, sizeof statusText);

    char title[4] = "";
    GetWindowTextA(dirWindow, title, sizeof title);
    UpdateFreeSpace(static_cast<char>(std::toupper(static_cast<unsigned char>(title[0]))));

    const size_t used = std::strlen(statusText);
    std::snprintf(statusText + used, sizeof statusText - used, "%s", freeSpaceText);
}

void ShowStatusLine(HWND dirWindow) {
    ComposeStatusText(dirWindow);
    RedrawStatusText(GetRecordHandle<HWND>(dirWindow, hStatusBar));
}

void ForgetFreeSpace() { freeSpaceDrive = 0; }

void ShowChangedFreeSpace(HWND dirWindow) {
    ForgetFreeSpace();
    if (IsWindow(dirWindow)) ShowStatusLine(dirWindow);
}

// The text goes into the format's one %s by hand, so no format can make the
// print read arguments that are not there.
void SetStatusLine(const char* format, const char* text) {
    if (!format) format = "%s";
    if (!text) text = "";
    const char* slot = std::strstr(format, "%s");
    if (!slot) {
        lstrcpynA(statusText, format, sizeof statusText);
        return;
    }
    std::snprintf(statusText, sizeof statusText, "%.*s%s%s", static_cast<int>(slot - format), format, text, slot + 2);
}

void SetStatusTextRect(const RECT& parentClient) {
    statusTextRect = RECT{parentClient.left + 5, 3, parentClient.right - 5, cyCaptionBar - 2};
}

void RedrawStatusText(HWND statusBar) {
    if (!statusBar) return;
    // The bar's own text follows the line it shows, so that other programs
    // (a screen reader, a test) can read it.
    SetWindowTextA(statusBar, statusText);
    RECT area = statusTextRect;
    InflateRect(&area, -1, -1);
    InvalidateRect(statusBar, &area, TRUE);
    UpdateWindow(statusBar);
}

void DrawFrame3D(HDC dc, const RECT& rect, HPEN topLeft, HPEN bottomRight, int thickness) {
    RECT r = rect;
    --r.right;
    --r.bottom;
    for (int i = 0; i < thickness; ++i) {
        DrawEdges(dc, topLeft, POINT{r.right, r.top}, POINT{r.left, r.top}, POINT{r.left, r.bottom});
        DrawEdges(dc, bottomRight, POINT{r.left, r.bottom}, POINT{r.right, r.bottom}, POINT{r.right, r.top});
        InflateRect(&r, 1, 1);
    }
}

LRESULT CALLBACK STSBARPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: PaintStatusBar(hwnd); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

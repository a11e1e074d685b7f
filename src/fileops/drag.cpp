// The drag of marked files: the polling loop, the frame and the cursors
// while the button is held, and the drop at its release.
#include "fileops/drag.h"
#include <cctype>
#include <cstring>
#include <vector>
#include "model/layout.h"
#include "fileops/dropblock.h"
#include "launch/flashback.h"
#include "model/scan.h"
#include "pictures/gdiguard.h"
#include "platform/crossdrop.h"
#include "platform/dos.h"
#include "platform/scopeddc.h"
#include "shell/messages.h"
#include "shell/shell.h"
#include "shell/title.h"

namespace {

// The frame lies this far outside the entry's bounds, and is this wide.
constexpr int kFrameGap = 3;
// RemoveFrame widens the area it invalidates by the pen width, so the repaint covers the whole
// erased line.
constexpr int kFramePen = 3;

bool IsDirectory(const DirEntry& entry) { return (entry.attributes & DOS_A_SUBDIR) != 0; }

// Null for a closed window, a window without a list, or an index outside the list (-1 included);
// the list can change size while the drag runs.
DirEntry* EntryOf(HWND window, int index) {
    FileList* list = IsWindow(window) ? WindowFileList(window) : nullptr;
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return nullptr;
    return &(*list)[static_cast<size_t>(index)];
}

// A drag cursor that was never loaded is null; the system's no-entry cursor or arrow then stands
// in.
HCURSOR CursorFor(DropCursor cursor) {
    HCURSOR shape = nullptr;
    switch (cursor) {
    case DropCursor::NotAllowed: shape = hcurDropNotAllowed; break;
    case DropCursor::CopySingle: shape = hcurDropSingle; break;
    case DropCursor::CopyMultiple: shape = hcurDropMultiple; break;
    case DropCursor::MoveSingle: shape = hcurMoveSingle; break;
    case DropCursor::MoveMultiple: shape = hcurMoveMultiple; break;
    }
    if (shape) return shape;
    return LoadCursor(nullptr, cursor == DropCursor::NotAllowed ? IDC_NO : IDC_ARROW);
}

// The five points close the rectangle back on its first corner; nothing is drawn without a DC or a
// pen.
void DrawPolyline(HWND window, const POINT* points, HPEN pen) {
    WindowDC dc(window);
    if (!dc || !pen) return;
    Selection selected(dc.get(), pen);
    Polyline(dc.get(), points, 5);
}

// Compares drive letters without regard to case, so "c:\a" and "C:\b" match. An empty directory or
// a path with no colon in its second character never matches.
bool SameDrive(const std::string& a, const std::string& b) {
    return a.size() >= 2 && b.size() >= 2 && a[1] == ':' && b[1] == ':' &&
           std::toupper(static_cast<unsigned char>(a[0])) == std::toupper(static_cast<unsigned char>(b[0]));
}

// The block of the marked files (not the directories) of `source`, in list
// order; 0 when memory is short.
HGLOBAL BuildDropBlock(HWND source, POINT point, bool nonClient, std::vector<std::string>& paths) {
    // On a failed AddDropFile the old block is still ours, so it is freed here. `paths` gathers
    // the names in the order they were added, for the FlashBack records after a handover.
    HGLOBAL block = NewDropBlock(point, nonClient);
    const FileList* list = WindowFileList(source);
    if (!block || !list) return block;
    for (const DirEntry& entry : *list) {
        if (!entry.marked || IsDirectory(entry)) continue;
        HGLOBAL grown = AddDropFile(block, entry.path);
        if (!grown) {
            GlobalFree(block);
            return nullptr;
        }
        block = grown;
        paths.push_back(entry.path);
    }
    return block;
}

// The high bit of GetAsyncKeyState is set while the key is down.
bool KeyDown(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

// Plans of blocks posted and not yet received. A window closed before its
// drop arrived leaves one behind; the oldest go beyond a few.
struct PostedPlan {
    HWND window;
    HGLOBAL block;
    DropPlan plan;
};
// Keyed by the pair of window and block handle; DropGesture::Deliver adds to it and the receiver
// takes from it.
std::vector<PostedPlan> postedPlans;
constexpr size_t kMaxPostedPlans = 8;

}  // namespace

void RecordDropPlan(HWND window, HGLOBAL block, const DropPlan& plan) {
    // Drops any plan already held for the same pair, so a pair never holds two.
    TakeDropPlan(window, block);
    // At the cap the oldest plan goes first.
    if (postedPlans.size() >= kMaxPostedPlans) postedPlans.erase(postedPlans.begin());
    postedPlans.push_back({window, block, plan});
}

// A miss returns a default plan whose `known` is false.
DropPlan TakeDropPlan(HWND window, HGLOBAL block) {
    for (auto it = postedPlans.begin(); it != postedPlans.end(); ++it) {
        if (it->window != window || it->block != block) continue;
        DropPlan plan = it->plan;
        postedPlans.erase(it);
        return plan;
    }
    return DropPlan();
}

// Counts only marked non-directories, as BuildDropBlock adds them; an empty or missing list leaves
// the count at 0, so HasFiles is false.
DropGesture::DropGesture(HWND source, POINT start) : source_(source) {
    const FileList* list = WindowFileList(source);
    if (!list || list->empty()) return;
    startEntry_ = EntryAt(*list, start);
    for (const DirEntry& entry : *list)
        if (entry.marked && !IsDirectory(entry)) ++files_;
    char word[kTitleLength] = "";
    WindowTitlePath(source, word, sizeof word);
    sourceDirectory_ = word;
}

DropGesture::~DropGesture() {
    // False keeps the entry's dropTarget and dropMove for the receiver.
    if (framedWindow_) RemoveFrame(false);
}

DropDecision DropGesture::Decide(const Target& target, bool alt) const {
    DropInput input;
    input.target = target.kind;
    // An unknown target directory (empty) is never the same directory.
    input.sameDirectory = !target.directory.empty() && SameDirectory(target.directory, sourceDirectory_);
    input.sameDrive = SameDrive(target.directory, sourceDirectory_);
    input.alt = alt;
    input.files = files_;
    return DecideDrop(input);
}

// Example: icon (10,10,42,42) and text (0,44,52,58) unite to (0,10,52,58), and the frame runs at
// (-3,7,55,61). The points are kept so that RemoveFrame draws over exactly the same line.
void DropGesture::Frame(const Target& target) {
    DirEntry* entry = EntryOf(target.window, target.entry);
    if (!entry) return;
    RECT bounds{};
    UnionRect(&bounds, &entry->iconRect, &entry->textRect);
    InflateRect(&bounds, kFrameGap, kFrameGap);
    const POINT points[5] = {{bounds.left, bounds.top},
                             {bounds.right, bounds.top},
                             {bounds.right, bounds.bottom},
                             {bounds.left, bounds.bottom},
                             {bounds.left, bounds.top}};
    std::memcpy(framePoints_, points, sizeof points);
    framedWindow_ = target.window;
    framedEntry_ = target.entry;
    DrawPolyline(framedWindow_, framePoints_, hpenDropFrame);
    entry->dropTarget = 1;
}

// Draws over the frame in the window's colour; the entries it touched are
// painted again once messages flow. `clearFields` forgets the target too.
void DropGesture::RemoveFrame(bool clearFields) {
    // The erase is drawn now because the drag loop dispatches no messages, so the invalidated
    // strip is painted only later.
    if (!framedWindow_) return;
    if (IsWindow(framedWindow_)) {
        DrawPolyline(framedWindow_, framePoints_, hpenDropErase);
        // From corner 0 to corner 2, widened by the pen: a frame at (-3,7,55,61) invalidates
        // (-6,4,58,64).
        RECT strip{framePoints_[0].x, framePoints_[0].y, framePoints_[2].x, framePoints_[2].y};
        InflateRect(&strip, kFramePen, kFramePen);
        InvalidateRect(framedWindow_, &strip, TRUE);
    }
    if (clearFields) {
        if (DirEntry* entry = EntryOf(framedWindow_, framedEntry_)) {
            entry->dropTarget = 0;
            entry->dropMove = 0;
        }
    }
    framedWindow_ = nullptr;
    framedEntry_ = -1;
}

HCURSOR DropGesture::Hover(POINT screen, bool alt) {
    const Target target = TargetAt(screen);
    const DropDecision decision = Decide(target, alt);
    const bool frameIt = target.entry >= 0 && decision.action != DropAction::None;
    // A frame on another window or entry, or on one no longer droppable, is removed before the new
    // one is drawn; Frame overwrites the stored points.
    if (framedWindow_ && (!frameIt || framedWindow_ != target.window || framedEntry_ != target.entry))
        RemoveFrame(true);
    if (frameIt && !framedWindow_) Frame(target);
    if (frameIt) {
        // The drop does what the cursor shows at the release.
        if (DirEntry* entry = EntryOf(framedWindow_, framedEntry_))
            entry->dropMove = decision.action == DropAction::Move ? 1 : 0;
    }
    return CursorFor(decision.cursor);
}

DropAction DropGesture::Release(POINT screen, bool alt) {
    // Hover first brings the frame and dropMove into line with the release point, even when the
    // last poll was elsewhere.
    Hover(screen, alt);
    const Target target = TargetAt(screen);
    const DropAction action = Decide(target, alt).action;
    // Kept before RemoveFrame resets them, for the cleanup after a failed delivery.
    const HWND framed = framedWindow_;
    const int framedEntry = framedEntry_;
    // The fields are cleared only when nothing will drop; otherwise they stay for the receiver.
    RemoveFrame(action == DropAction::None);
    if (action == DropAction::None) return action;
    if (!Deliver(target, screen, action)) {
        // Nothing reaches the window: its entry is no target any more.
        if (DirEntry* entry = EntryOf(framed, framedEntry)) {
            entry->dropTarget = 0;
            entry->dropMove = 0;
        }
        return DropAction::None;
    }
    return action;
}

bool DropGesture::Deliver(const Target& target, POINT screen, DropAction action) {
    DWORD_PTR hit = HTCLIENT;
    // A window that gives no answer within 2000 ms, or hangs, counts as a hit in its client area.
    if (!SendMessageTimeoutA(target.window, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y), SMTO_ABORTIFHUNG, 2000,
                             &hit))
        hit = HTCLIENT;
    POINT client = screen;
    ScreenToClient(target.window, &client);
    std::vector<std::string> paths;
    // The point goes in the target's client coordinates; fNC is set for any hit outside the client
    // area.
    HGLOBAL block = BuildDropBlock(source_, client, hit != HTCLIENT, paths);
    if (!block) {
        ShowMessage(source_, kTextNoDropMemory, kCaptionTarn, MB_OK);
        return false;
    }
    const LPARAM from = reinterpret_cast<LPARAM>(source_);
    bool delivered;
    if (action != DropAction::HandOver) {
        DropPlan plan;
        plan.known = true;
        plan.action = action;
        plan.directory = target.directory;
        if (action == DropAction::Launch)
            if (const DirEntry* entry = EntryOf(target.window, target.entry)) plan.program = entry->path;
        delivered = PostMessageA(target.window, WM_DROPFILES, reinterpret_cast<WPARAM>(block), from) != 0;
        if (delivered)
            RecordDropPlan(target.window, block, plan);
        else
            GlobalFree(block);
        return delivered;  // the receiver owns the block now
    }
    // The block is freed here whether or not the handover worked.
    delivered = target.ole ? OleDropAtCursor(block) : PostDropToOtherProcess(target.window, block, from);
    GlobalFree(block);
    if (delivered)
        for (const std::string& path : paths) RecordRun(path.c_str(), 1);
    return delivered;
}

void DragFiles(HWND window, POINT start) {
    DropGesture gesture(window, start);
    if (!gesture.HasFiles()) return;
    // The button that started the drag, whichever side it is on.
    const int button = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    // Capture keeps the pointer's input with the source window while the button is held outside
    // it.
    SetCapture(window);
    POINT at{};
    bool alt = KeyDown(VK_MENU);
    GetCursorPos(&at);
    while (KeyDown(button)) {
        SetCursor(gesture.Hover(at, alt));
        // Lets the system read the pointer and other programs run, without
        // dispatching any message of ours.
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT) != WAIT_TIMEOUT) Sleep(5);
        GetCursorPos(&at);
        alt = KeyDown(VK_MENU);
    }
    ReleaseCapture();
    // Released with the last polled position and Alt state.
    gesture.Release(at, alt);
}

// Dragging marked files out of a directory window.
//
// The gesture follows the pointer without dispatching messages: it frames
// the folder or program entry under it in dark blue, marks that entry as
// the drop's target (`dropTarget`, and `dropMove` while Alt makes the drop a
// move) and shows one of the five drag cursors. At the release the marked
// files go to the window under the pointer: the program's own windows get a
// WM_DROPFILES with a DROPFILES block (ANSI names), lParam the source window;
// other programs get theirs through OLE or a block in their own process
// (platform/crossdrop.h), and each file handed over is recorded in FlashBack.
#pragma once
#include <windows.h>
#include <string>
#include "fileops/dropdecision.h"

// What the program's own drag decided at the release, for the block it
// posted to one of its windows. The receiver takes it once, before its first
// file, so a refresh of the target window meanwhile (which clears the
// entries' drop fields) changes neither where the files go nor whether they
// are moved.
struct DropPlan {
    bool known = false;  // false: no plan was recorded for that block
    DropAction action = DropAction::None;
    std::string directory;  // Copy and Move: where the files go
    std::string program;    // Launch: the program started with each file
};
// The plan recorded for `block` posted to `window`, forgotten once taken.
DropPlan TakeDropPlan(HWND window, HGLOBAL block);
// Records a plan (DropGesture does this as it posts; tests may too).
void RecordDropPlan(HWND window, HGLOBAL block, const DropPlan& plan);

// Runs the drag from `window` to its end (the button's release). `start` is
// the client point of the move that started it.
void DragFiles(HWND window, POINT start);

// One drag without the pointer: DragFiles feeds it the polled positions,
// tests drive it with points of their own. Screen coordinates throughout.
class DropGesture {
public:
    DropGesture(HWND source, POINT start);
    // Removes a frame still drawn (the fields stay for the receiver).
    ~DropGesture();
    DropGesture(const DropGesture&) = delete;
    DropGesture& operator=(const DropGesture&) = delete;

    // False when there is nothing to drag: no list, or no marked file.
    bool HasFiles() const { return files_ > 0; }
    // One poll: the pointer at `screen`, Alt down or not. Returns the cursor
    // that tells what a release there would do.
    HCURSOR Hover(POINT screen, bool alt);
    // The button went up at `screen`: removes the frame and drops there.
    // The action taken (None when nothing was dropped).
    DropAction Release(POINT screen, bool alt);

    // Where a drop would go, as found under a point.
    struct Target {
        HWND window = nullptr;  // the window that takes the files
        DropTargetKind kind = DropTargetKind::Nothing;
        int entry = -1;         // the folder or program entry, in a directory window
        std::string directory;  // where files would land (empty when not known)
        bool ole = false;       // another program, reached through OLE
    };
    Target TargetAt(POINT screen) const;

private:
    DropDecision Decide(const Target& target, bool alt) const;
    void Frame(const Target& target);
    void RemoveFrame(bool clearFields);
    bool Deliver(const Target& target, POINT screen, DropAction action);

    HWND source_;
    int startEntry_ = -1;
    int files_ = 0;
    std::string sourceDirectory_;
    HWND framedWindow_ = nullptr;
    int framedEntry_ = -1;
    POINT framePoints_[5]{};
};

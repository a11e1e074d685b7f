#include "dirwindow/gesture.h"
#include "platform/dos.h"
#include "resources/dialogs.h"

namespace {

// The first entry from `first` on whose text holds the point, or -1.
int TextAt(const FileList& list, size_t first, POINT point) {
    for (size_t i = first; i < list.size(); ++i)
        if (RectHolds(list[i].textRect, point)) return static_cast<int>(i);
    return -1;
}

// The first entry from `first` on whose picture or text holds the point.
int EntryOrPictureAt(const FileList& list, size_t first, POINT point) {
    for (size_t i = first; i < list.size(); ++i)
        if (RectHolds(list[i].iconRect, point) || RectHolds(list[i].textRect, point)) return static_cast<int>(i);
    return -1;
}

}  // namespace

bool RectHolds(const RECT& r, POINT p) {
    return r.left < r.right && r.top < r.bottom && p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

GestureDecision DecideGesture(const FileList& list, size_t firstDrawn, POINT point, int gesture, int renameEntry,
                              PressState press) {
    // First the texts alone: a press on the edited text leaves the editor be,
    // a double-click on a text renames.
    const int text = TextAt(list, firstDrawn, point);
    if (text >= 0) {
        if (gesture == GESTURE_PRESS && text == renameEntry) return {GestureAction::KeepEditor, text};
        if (gesture == GESTURE_DOUBLECLICK) return {GestureAction::StartRename, text};
    }

    // Then the picture or the text of each entry.
    const int hit = EntryOrPictureAt(list, firstDrawn, point);
    if (hit < 0) return {gesture == GESTURE_RIGHTPRESS ? GestureAction::AreaMenu : GestureAction::Nothing, -1};
    switch (gesture) {
    case GESTURE_PRESS:
        if (press.keys & MK_SHIFT) {
            const bool anchored = press.anchor >= 0 && static_cast<size_t>(press.anchor) < list.size();
            return {GestureAction::MarkRange, hit, anchored ? press.anchor : hit};
        }
        if (!(press.keys & MK_CONTROL) && list[static_cast<size_t>(hit)].marked)
            return {GestureAction::HoldMarks, hit};
        return {GestureAction::ToggleMark, hit};
    case GESTURE_DOUBLECLICK:
        return {(list[static_cast<size_t>(hit)].attributes & DOS_A_SUBDIR) ? GestureAction::OpenFolder
                                                                           : GestureAction::Launch,
                hit};
    case GESTURE_RIGHTPRESS: return {GestureAction::EntryMenu, hit};
    default: return {GestureAction::Nothing, -1};
    }
}

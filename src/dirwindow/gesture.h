// What a pointer gesture in a directory window means: which entry it lands
// on, on its picture or its text, and what the gesture does there. A pure
// function of the entries' rectangles as the last paint recorded them, so
// the window code only carries the answer out.
#pragma once
#include <windows.h>
#include "model/direntry.h"

enum class GestureAction {
    Nothing,      // a press or double-click on no entry (the status line is still composed)
    KeepEditor,   // a press on the text under in-place rename: nothing at all changes
    ToggleMark,   // a press on an entry (after the un-marking of a plain press)
    HoldMarks,    // a plain press on a marked entry: the marks stay for a drag; a release
                  // without one un-marks the others and toggles the entry as a plain press
    MarkRange,    // a Shift press on an entry: marks [rangeFrom, entry] either way round
    StartRename,  // a double-click on an entry's text
    OpenFolder,   // a double-click on a directory's picture
    Launch,       // a double-click on a file's picture
    EntryMenu,    // a right press on an entry
    AreaMenu,     // a right press on no entry
};

struct GestureDecision {
    GestureAction action = GestureAction::Nothing;
    int entry = -1;  // the entry acted on, -1 for none
    int rangeFrom = -1;  // MarkRange: the other end of the range
};

// What a left press knows besides the point: its keys (MK_CONTROL, MK_SHIFT)
// and the entry the last press landed on (-1 for none), where a Shift range
// starts.
struct PressState {
    WPARAM keys = 0;
    int anchor = -1;
};

// `gesture` is GESTURE_PRESS, GESTURE_DOUBLECLICK or GESTURE_RIGHTPRESS;
// `firstDrawn` is the window's nTopFile, before which nothing can be hit;
// `renameEntry` is the entry whose text the rename editor covers, -1 when
// there is none in this window. Texts are tried before pictures, so a
// double-click on a text renames even where a picture would also be hit.
// `press` matters to GESTURE_PRESS only: Shift marks a range from the
// anchor (from the entry itself when the anchor is no entry of the list),
// Ctrl toggles one entry, and a plain press on a marked entry holds the
// marks so that a drag from it carries all of them.
GestureDecision DecideGesture(const FileList& list, size_t firstDrawn, POINT point, int gesture, int renameEntry,
                              PressState press = {});

// A plain left press un-marks everything before its action is carried out;
// Ctrl keeps the other marks (the press toggles one entry among them, or adds
// a range), and so does a press that holds the marks for a drag.
inline bool PressUnmarksAll(WPARAM keys, GestureAction action) {
    return (keys & MK_CONTROL) == 0 && action != GestureAction::HoldMarks;
}

// True when a point lies in a rectangle as recorded by the painting: the
// right and bottom edges belong to the next cell, and an empty rectangle
// (an entry not drawn by the last paint) holds no point at all.
bool RectHolds(const RECT& rect, POINT point);

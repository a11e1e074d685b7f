// What a drag of marked files means where the pointer is: the action a drop
// there would take and the cursor that tells it. One pure function, so the
// gesture, the drop and the tests share one answer.
//
// The cursor always shows what a release would do: Alt makes a move only
// onto a folder, so Alt over a window's background, a drive icon, a program
// entry or another program keeps the copy cursors (those drops copy, start
// or hand over; they never move). The single and multiple shapes count the
// files a drop would carry, not the marked directories, which stay behind.
#pragma once
#include <string>

enum class DropTargetKind {
    Nothing,           // no window there, or one that takes no files
    StartEntry,        // the entry the drag started on
    SourceBackground,  // the source window off any folder or program (its plain files too)
    Folder,            // a folder entry of a directory window ("..", the parent, too)
    Program,           // a program entry of a directory window
    WindowBackground,  // another directory window off any folder or program
    DriveIcon,         // a drive icon: into its root
    OwnIcon,           // the program's own icon: the files are deleted
    OtherProgram,      // a window of another program that takes dropped files
};

enum class DropAction { None, Copy, Move, Launch, Delete, HandOver };

enum class DropCursor { NotAllowed, CopySingle, CopyMultiple, MoveSingle, MoveMultiple };

struct DropInput {
    DropTargetKind target = DropTargetKind::Nothing;
    // The destination directory is the source's own: a copy or move there
    // would write each file onto itself.
    bool sameDirectory = false;
    // The destination lies on the source's drive. The program copies unless
    // Alt is held, on one drive as across drives; a move within a drive is a
    // rename, which the move itself chooses.
    bool sameDrive = false;
    bool alt = false;  // Alt is down
    int files = 0;     // marked entries that are files: what the drop carries
};

struct DropDecision {
    DropAction action = DropAction::None;
    DropCursor cursor = DropCursor::NotAllowed;
};

DropDecision DecideDrop(const DropInput& input);

// The directory a drop onto a folder entry goes to: the entry's path, or for
// the parent entry ("x:\dir\..") the directory above the window's.
std::string FolderOfEntry(const std::string& entryPath);

// True when two directories are one, by spelling: letter case and a final
// backslash aside ("D:" and "d:\" are the same root).
bool SameDirectory(const std::string& a, const std::string& b);

/*
 * Decides what a drag of marked files would do where the pointer is: DecideDrop maps the target
 * kind, Alt, the file count and whether source and destination are one directory to an action and
 * a cursor, using nothing but its input. FolderOfEntry and SameDirectory work out two of those
 * inputs from paths.
 */
#include "fileops/dropdecision.h"
#include <cctype>

namespace {

// One file or fewer gives the single shape; DecideDrop only gets here with at least one file.
DropCursor CopyCursor(int files) { return files <= 1 ? DropCursor::CopySingle : DropCursor::CopyMultiple; }
DropCursor MoveCursor(int files) { return files <= 1 ? DropCursor::MoveSingle : DropCursor::MoveMultiple; }

// Drops every trailing backslash, so "d:\" and "d:\\" both become "d:".
std::string Trimmed(const std::string& path) {
    std::string trimmed = path;
    while (!trimmed.empty() && trimmed.back() == '\\') trimmed.pop_back();
    return trimmed;
}

}  // namespace

DropDecision DecideDrop(const DropInput& input) {
    // No files to carry: the default decision, no action and the not-allowed cursor.
    if (input.files <= 0) return {};
    switch (input.target) {
    case DropTargetKind::Nothing:
    case DropTargetKind::StartEntry:
    case DropTargetKind::SourceBackground: return {};
    case DropTargetKind::Folder:
        if (input.sameDirectory) return {};
        // Alt turns a drop into a move only here; every other target ignores it.
        if (input.alt) return {DropAction::Move, MoveCursor(input.files)};
        return {DropAction::Copy, CopyCursor(input.files)};
    case DropTargetKind::WindowBackground:
    case DropTargetKind::DriveIcon:
        if (input.sameDirectory) return {};
        return {DropAction::Copy, CopyCursor(input.files)};
    case DropTargetKind::Program: return {DropAction::Launch, CopyCursor(input.files)};
    case DropTargetKind::OwnIcon: return {DropAction::Delete, CopyCursor(input.files)};
    case DropTargetKind::OtherProgram: return {DropAction::HandOver, CopyCursor(input.files)};
    }
    // Reached only for a value outside the enum.
    return {};
}

std::string FolderOfEntry(const std::string& entryPath) {
    std::string folder = entryPath;
    // For "c:\a\b\.." the erase leaves "c:\a\b" and the second erase leaves "c:\a"; for
    // "x:\dir\.." it leaves "x:", which SameDirectory takes as the root.
    const size_t up = folder.find("\\..");
    if (up != std::string::npos) {
        folder.erase(up);
        const size_t slash = folder.rfind('\\');
        if (slash != std::string::npos) folder.erase(slash);
    }
    return folder;
}

bool SameDirectory(const std::string& a, const std::string& b) {
    const std::string x = Trimmed(a), y = Trimmed(b);
    // An empty path, or one of backslashes only, equals nothing, not even itself.
    if (x.size() != y.size() || x.empty()) return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(x[i])) != std::tolower(static_cast<unsigned char>(y[i])))
            return false;
    return true;
}

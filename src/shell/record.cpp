/*
 * Each window's record is a movable, zero-filled global block of RecordFieldCount pointer-sized
 * words, and its handle sits in the window's extra slot 0. Every read or write locks the block for
 * one word and unlocks it again, so no pointer outlives a call. An out-of-range field, a handle
 * that is no window, a window without a block or a failed lock reads 0 and ignores writes.
 */
#include "shell/record.h"
#include <shellapi.h>

namespace {

HGLOBAL RecordHandle(HWND window) {
    // A destroyed window's handle reads as no record rather than its stale slot.
    if (!IsWindow(window)) return nullptr;
    return reinterpret_cast<HGLOBAL>(GetWindowLongPtrA(window, 0));
}

}  // namespace

RecordWord GetRecordWord(HWND window, RecordField field) {
    if (field < 0 || field >= RecordFieldCount) return 0;
    HGLOBAL block = RecordHandle(window);
    if (!block) return 0;
    auto* words = static_cast<RecordWord*>(GlobalLock(block));
    if (!words) return 0;
    RecordWord value = words[field];
    GlobalUnlock(block);
    return value;
}

void SetRecordWord(HWND window, RecordField field, RecordWord value) {
    if (field < 0 || field >= RecordFieldCount) return;
    HGLOBAL block = RecordHandle(window);
    if (!block) return;
    auto* words = static_cast<RecordWord*>(GlobalLock(block));
    if (!words) return;
    words[field] = value;
    GlobalUnlock(block);
}

bool AllocateWindowRecord(HWND window) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(RecordWord) * RecordFieldCount);
    if (!block) {
        MessageBoxA(window, "Unable To Allocate needed memory", nullptr, MB_OK);
        return false;
    }
    SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(block));
    // Sets WS_EX_ACCEPTFILES, so the window receives WM_DROPFILES.
    DragAcceptFiles(window, TRUE);
    return true;
}

void FreeWindowRecord(HWND window) {
    HGLOBAL block = RecordHandle(window);
    if (!block) return;
    // Cleared before the free, so later reads get 0 rather than a freed handle.
    SetWindowLongPtrA(window, 0, 0);
    // GlobalFree returns NULL on success and the handle on failure.
    if (GlobalFree(block) != nullptr)
        MessageBoxA(window, "Unable To Free needed memory", nullptr, MB_OK);
}

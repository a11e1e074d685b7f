// The per-window record shared by the main window, the drive icons and the
// directory windows. Every field is read and written one at a time through
// GetRecordWord/SetRecordWord; a window without a record reads 0 everywhere.
#pragma once
#include <windows.h>

// Handles do not fit in 16 bits on Win64, so each field is pointer-sized.
using RecordWord = LONG_PTR;

enum RecordField {
    wOrigin,
    wLink,
    hFileList,
    nFiles,
    nTopRow,
    nMaxTopRow,
    nTopFile,
    nPageRows,
    hStatusBar,
    homenu,
    hfsmenu,
    hfstmenu,
    hfmenu,
    FaceIndex,
    FontSize,
    FontWeight,
    FontItalic,
    FontUnderline,
    FontStrikeout,
    hFont,
    hbkmenu,
    cyRow,
    Type,
    Icon,
    cxDateColumn,
    cxSizeColumn,
    cxAttribColumn,
    hvmenu,
    SHOWdll,
    SHOWassoc,
    SHOWby,
    SHOWlong,
    SHOWlongexe,
    cxNameMax,
    cyNameMax,
    nHiddenByView,  // entries the view's filters left out of the last scan
    // Where the window opened when it had no saved placement (its normal
    // rectangle); all 0 when not known. Closing keeps a placement only when
    // it differs from this, or when the directory has a settings file anyway.
    rcHomeLeft,
    rcHomeTop,
    rcHomeRight,
    rcHomeBottom,
    RecordFieldCount
};

// Bytes of window extra data each record-carrying class registers: one
// pointer-sized slot that holds the record's memory handle.
constexpr int kRecordWindowExtra = sizeof(LONG_PTR);

RecordWord GetRecordWord(HWND window, RecordField field);
void SetRecordWord(HWND window, RecordField field, RecordWord value);

// Typed helpers for the handle fields.
template <typename H> H GetRecordHandle(HWND window, RecordField field) {
    return reinterpret_cast<H>(GetRecordWord(window, field));
}
template <typename H> void SetRecordHandle(HWND window, RecordField field, H handle) {
    SetRecordWord(window, field, reinterpret_cast<RecordWord>(handle));
}

// WM_CREATE side: allocate a zero-filled record, store it in the window and
// accept dropped files. Shows "Unable To Allocate needed memory" and returns
// false when the block cannot be had.
bool AllocateWindowRecord(HWND window);

// Close side: free the record block (reporting "Unable To Free needed memory"
// when the free fails) and clear the window's slot.
void FreeWindowRecord(HWND window);

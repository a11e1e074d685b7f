/*
 * ShowMessage passes straight to MessageBoxA; ReportFailedRelease formats its line into 100 bytes,
 * cutting longer text, and shows it without an owner.
 */
#include "shell/messages.h"
#include <cstdio>

int ShowMessage(HWND owner, const char* text, const char* caption, UINT flags) {
    return MessageBoxA(owner, text, caption, flags);
}

void ReportFailedRelease(const char* name, const char* caption, LONG_PTR handle, long rc) {
    char text[100];
    std::snprintf(text, sizeof text, "%s = %ld, rc=%ld", name, static_cast<long>(handle), rc);
    ShowMessage(nullptr, text, caption, MB_OK);
}

/*
 * Gives tests a window with a record without the program's own windows. A test class with
 * kRecordWindowExtra extra bytes is registered once. Its procedure allocates the record on
 * WM_CREATE only when the create parameter is non-null, and frees it on WM_DESTROY.
 */
#include "recordwindow.h"
#include "shell/record.h"

namespace {

LRESULT CALLBACK RecordWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE && reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams) AllocateWindowRecord(hwnd);
    if (msg == WM_DESTROY) FreeWindowRecord(hwnd);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

HWND MakeRecordWindow(const char* title, bool withRecord) {
    // Registered once per process; if that fails, the 0 is kept and every later call returns null.
    static ATOM atom = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = RecordWindowProc;
        wc.cbWndExtra = kRecordWindowExtra;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "TarnRecordWindow";
        return RegisterClassA(&wc);
    }();
    if (!atom) return nullptr;
    return CreateWindowA("TarnRecordWindow", title, WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr, nullptr,
                         GetModuleHandleA(nullptr), withRecord ? reinterpret_cast<void*>(1) : nullptr);
}

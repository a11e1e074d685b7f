// Scoped window contexts: a GetDC or a BeginPaint is given back on every
// path out of the routine that took it.
#pragma once
#include <windows.h>

// GetDC on construction, ReleaseDC on scope exit. A null window gives the
// screen's context, as GetDC does.
class WindowDC {
public:
    explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDC() { if (dc_) ReleaseDC(window_, dc_); }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }
private:
    HWND window_;
    HDC dc_;
};

// BeginPaint on construction, EndPaint on scope exit. EndPaint is owed even
// when BeginPaint gave no context, so the update region is validated.
class PaintDC {
public:
    explicit PaintDC(HWND window) : window_(window) { dc_ = BeginPaint(window, &paint_); }
    ~PaintDC() { EndPaint(window_, &paint_); }
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    HDC get() const { return dc_; }
    const PAINTSTRUCT& paint() const { return paint_; }
    explicit operator bool() const { return dc_ != nullptr; }
private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

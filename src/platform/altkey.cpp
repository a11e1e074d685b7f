/*
 * Follows Alt through the raw key and mouse messages so that Swallow can pass over an Alt release
 * that came after other input instead of following Alt alone.
 */
#include "platform/altkey.h"

namespace {

constexpr LPARAM kRepeatBit = 1 << 30;  // the key was down before this message

bool IsButton(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_MOUSEWHEEL:
        return true;
    }
    return false;
}

}  // namespace

bool AltKeyFilter::Swallow(const MSG& msg) {
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (!IsAltKey(msg.wParam))
            altAlone_ = false;
        else if (!(msg.lParam & kRepeatBit))
            altAlone_ = true;
        return false;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (IsAltKey(msg.wParam)) {
            const bool combined = !altAlone_;
            altAlone_ = false;
            return combined;
        }
        return false;
    }
    // A mouse button or wheel while Alt is down also counts as other input.
    if (IsButton(msg.message)) altAlone_ = false;
    return false;
}

// Windows shown as Windows 3.1 icons: the window itself becomes a borderless
// popup of one icon cell, shaped to its picture and label, and becomes the
// window it was again when opened.
#include "platform/deskicon.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <map>

namespace {

constexpr int kPictureTop = 2;     // above the picture
constexpr int kLabelGap = 2;       // between the picture and the label
constexpr int kLabelPadding = 2;   // on each side of the label's text
constexpr int kLabelLines = 2;
// Wide enough for a drive's title with an eleven-character volume label on
// one line below the letter; Windows' own icon spacing when that is wider.
constexpr int kNarrowest = 96;
constexpr int kWidest = 100;

// What an icon must give back when it turns into its window again.
struct IconState {
    LONG_PTR style = 0;
    LONG_PTR exStyle = 0;
    WINDOWPLACEMENT normal{};
    std::vector<HWND> hiddenChildren;
    bool active = false;
};

// Every icon of the program, and the last place each window's icon had
// (Windows puts a window minimized again where its icon was).
std::map<HWND, IconState> icons;
std::map<HWND, POINT> lastPlaces;
IconPlaceChooser chooser = nullptr;
HWND converting = nullptr;  // restored from Win32's minimizing, to become an icon

// A window Win32 minimized after all is turned into an icon once the
// minimizing is over.
UINT ConvertMessage() {
    static const UINT message = RegisterWindowMessageA("TarnIconConvert");
    return message;
}

class IconTitleFont {
public:
    IconTitleFont() {
        LOGFONTA font{};
        if (!SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0)) {
            font = LOGFONTA{};
            font.lfHeight = -11;
            lstrcpyA(font.lfFaceName, "MS Sans Serif");
        }
        font_ = CreateFontIndirectA(&font);
    }
    ~IconTitleFont() { if (font_) DeleteObject(font_); }
    IconTitleFont(const IconTitleFont&) = delete;
    IconTitleFont& operator=(const IconTitleFont&) = delete;
    HFONT get() const { return font_; }
private:
    HFONT font_;
};

// The screen's context with the icon title font selected.
class TitleContext {
public:
    TitleContext() : dc_(GetDC(nullptr)), previous_(dc_ && font_.get() ? SelectObject(dc_, font_.get()) : nullptr) {}
    ~TitleContext() {
        if (previous_) SelectObject(dc_, previous_);
        if (dc_) ReleaseDC(nullptr, dc_);
    }
    TitleContext(const TitleContext&) = delete;
    TitleContext& operator=(const TitleContext&) = delete;
    HDC get() const { return dc_; }
private:
    IconTitleFont font_;
    HDC dc_;
    HGDIOBJ previous_;
};

int TextWidth(HDC dc, const std::string& text) {
    SIZE size{};
    if (!dc || text.empty()) return 0;
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

int LineHeight(HDC dc) {
    TEXTMETRICA metrics{};
    if (dc && GetTextMetricsA(dc, &metrics) && metrics.tmHeight > 0) return metrics.tmHeight;
    return 13;
}

SIZE PictureSize() {
    int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
    return {cx > 0 ? cx : 32, cy > 0 ? cy : 32};
}

bool IsMinimizedShow(UINT show) {
    return show == SW_SHOWMINIMIZED || show == SW_MINIMIZE || show == SW_SHOWMINNOACTIVE || show == SW_FORCEMINIMIZE;
}

void SwapRestoreItem(HWND window, bool toIcon) {
    HMENU system = GetSystemMenu(window, FALSE);
    if (!system) return;
    const UINT from = toIcon ? SC_RESTORE : kIconRestoreCommand;
    const UINT to = toIcon ? kIconRestoreCommand : SC_RESTORE;
    // Only the number changes: the item keeps its text and its picture.
    MENUITEMINFOA item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_ID;
    item.wID = to;
    if (!SetMenuItemInfoA(system, from, FALSE, &item)) return;
    EnableMenuItem(system, to, MF_BYCOMMAND | MF_ENABLED);
}

// The window's shape: its picture and its label, nothing between them, so
// the desktop shows around both as it did around a Windows 3.1 icon.
void Reshape(HWND window) {
    const IconLook look = LookOfIcon(window);
    HRGN shape = CreateRectRgnIndirect(&look.picture);
    if (!shape) return;
    if (!IsRectEmpty(&look.label)) {
        if (HRGN label = CreateRectRgnIndirect(&look.label)) {
            CombineRgn(shape, shape, label, RGN_OR);
            DeleteObject(label);
        }
    }
    if (!SetWindowRgn(window, shape, TRUE)) DeleteObject(shape);
}

POINT ChoosePlace(HWND window) {
    auto last = lastPlaces.find(window);
    const POINT wanted = last != lastPlaces.end() ? last->second : POINT{-1, -1};
    if (chooser) return chooser(window, wanted);
    if (last != lastPlaces.end()) return wanted;
    const SIZE cell = IconCellSize();
    return {GetSystemMetrics(SM_XVIRTUALSCREEN),
            GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN) - cell.cy};
}

// Makes the window an icon at `at`; `normal` (or the window's placement
// when null) is what it turns back into.
void MakeIcon(HWND window, POINT at, const WINDOWPLACEMENT* normal) {
    if (!IsWindow(window)) return;
    const SIZE cell = IconCellSize();
    auto existing = icons.find(window);
    if (existing != icons.end()) {
        if (normal) {
            existing->second.normal = *normal;
            existing->second.normal.showCmd =
                (normal->flags & WPF_RESTORETOMAXIMIZED) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
        }
        SetWindowPos(window, nullptr, at.x, at.y, cell.cx, cell.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        lastPlaces[window] = at;
        return;
    }

    IconState state;
    state.style = GetWindowLongPtrA(window, GWL_STYLE);
    state.exStyle = GetWindowLongPtrA(window, GWL_EXSTYLE);
    state.normal.length = sizeof state.normal;
    if (normal) {
        state.normal = *normal;
        state.normal.showCmd = (normal->flags & WPF_RESTORETOMAXIMIZED) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    } else {
        GetWindowPlacement(window, &state.normal);
        const bool maximized = state.normal.showCmd == SW_SHOWMAXIMIZED ||
                               (IsMinimizedShow(state.normal.showCmd) && (state.normal.flags & WPF_RESTORETOMAXIMIZED));
        state.normal.showCmd = maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    }
    state.normal.length = sizeof state.normal;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (IsWindowVisible(child)) state.hiddenChildren.push_back(child);
    state.active = GetActiveWindow() == window;
    const std::vector<HWND> hide = state.hiddenChildren;
    const LONG_PTR style = (state.style & (WS_VISIBLE | WS_DISABLED)) | WS_POPUP | WS_SYSMENU | WS_CLIPSIBLINGS;
    const LONG_PTR exStyle = state.exStyle & WS_EX_ACCEPTFILES;
    // Recorded first: every message from here on finds the window an icon.
    icons[window] = std::move(state);
    lastPlaces[window] = at;
    SetPropA(window, kIconProperty, reinterpret_cast<HANDLE>(1));

    // The keys of an icon are its own, not those of a child it hides.
    const HWND focus = GetFocus();
    if (focus && IsChild(window, focus)) SetFocus(window);
    for (HWND child : hide) ShowWindow(child, SW_HIDE);
    SwapRestoreItem(window, true);
    SetWindowLongPtrA(window, GWL_STYLE, style);
    SetWindowLongPtrA(window, GWL_EXSTYLE, exStyle);
    SetWindowPos(window, nullptr, at.x, at.y, cell.cx, cell.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    Reshape(window);
    InvalidateRect(window, nullptr, TRUE);
}

// Gives the window back its own shape and children; the caller places it.
// The normal placement the icon kept, or false when the window is no icon.
bool LeaveIcon(HWND window, WINDOWPLACEMENT* normal) {
    auto it = icons.find(window);
    if (it == icons.end()) return false;
    IconState state = std::move(it->second);
    icons.erase(it);
    RemovePropA(window, kIconProperty);
    SetWindowRgn(window, nullptr, FALSE);
    SwapRestoreItem(window, false);
    const LONG_PTR visible = GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE;
    SetWindowLongPtrA(window, GWL_STYLE, (state.style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE)) | visible);
    SetWindowLongPtrA(window, GWL_EXSTYLE, state.exStyle);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    for (HWND child : state.hiddenChildren)
        if (IsWindow(child)) ShowWindow(child, SW_SHOWNA);
    if (normal) *normal = state.normal;
    return true;
}

void AskToOpen(HWND window) {
    if (!icons.count(window)) return;
    if (SendMessageA(window, WM_QUERYOPEN, 0, 0)) ShowAsWindow(window);
}

// A window Win32 minimized (a ShowWindow from outside): its icon goes where
// Win32 put the caption bar.
void ConvertMinimized(HWND window) {
    if (!IsIconic(window) || icons.count(window)) return;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(window, &placement)) return;
    POINT at = placement.ptMinPosition;
    const SIZE cell = IconCellSize();
    const LONG left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    if (at.x < left || at.y < top || at.x + cell.cx > left + GetSystemMetrics(SM_CXVIRTUALSCREEN) ||
        at.y + cell.cy > top + GetSystemMetrics(SM_CYVIRTUALSCREEN))
        at = ChoosePlace(window);
    // Win32 keeps a minimized window at its minimized size: it is restored
    // (without activation) before it takes the icon's. Restoring asks
    // WM_QUERYOPEN, which an icon that is never opened refuses: the window
    // is not asked this time.
    if (!IsWindowVisible(window)) return;
    converting = window;
    ShowWindow(window, SW_SHOWNOACTIVATE);
    converting = nullptr;
    if (IsIconic(window)) return;
    MakeIcon(window, at, &placement);
}

// The system menu of an icon, as Windows 3.1 showed it: above the icon (below
// it where there is no room above), never over it, so that the second click
// of a double-click still lands on the icon. Its items still arrive as
// WM_SYSCOMMAND; what an icon cannot do is greyed.
void ShowIconMenu(HWND window) {
    HMENU menu = GetSystemMenu(window, FALSE);
    RECT rect{};
    if (!menu || !GetWindowRect(window, &rect)) return;
    for (UINT command : {UINT{SC_SIZE}, UINT{SC_MINIMIZE}, UINT{SC_MAXIMIZE}})
        EnableMenuItem(menu, command, MF_BYCOMMAND | MF_GRAYED);
    for (UINT command : {UINT{SC_MOVE}, kIconRestoreCommand}) EnableMenuItem(menu, command, MF_BYCOMMAND | MF_ENABLED);
    TPMPARAMS params{};
    params.cbSize = sizeof params;
    params.rcExclude = rect;
    SetForegroundWindow(window);
    TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_BOTTOMALIGN | TPM_VERTICAL | TPM_LEFTBUTTON, rect.left, rect.top, window,
                     &params);
}

// A press on an icon: Windows' move loop runs; a click that moved nothing
// opens the system menu, as a click on a Windows 3.1 icon did.
LRESULT OnIconPress(HWND window, WPARAM hit, LPARAM lParam) {
    RECT before{};
    GetWindowRect(window, &before);
    const LRESULT result = DefWindowProcA(window, WM_NCLBUTTONDOWN, hit, lParam);
    RECT after{};
    if (IsWindow(window) && icons.count(window) && GetWindowRect(window, &after) && EqualRect(&before, &after)) {
        ShowIconMenu(window);
    } else if (IsWindow(window) && icons.count(window)) {
        lastPlaces[window] = {after.left, after.top};
    }
    return result;
}

BOOL CALLBACK AddSwitchable(HWND window, LPARAM param) {
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrA(window, GWL_EXSTYLE);
    if (!IsWindowVisible(window) || !IsWindowEnabled(window) || (style & WS_CHILD) || (exStyle & WS_EX_TOOLWINDOW))
        return TRUE;
    char cls[16] = "";
    GetClassNameA(window, cls, sizeof cls);
    if (std::strcmp(cls, "#32768") != 0) reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

// Alt+Esc and Alt+Tab, which Wine's desktop does not offer, go through the
// windows on the desktop, icons among them, as Windows 3.1 did: Alt+Esc
// sends the active window to the bottom and activates the next, Alt+Tab
// activates the next and leaves the order alone; with Shift, the bottom one.
void SwitchWindow(HWND from, bool toBottom, bool backwards) {
    std::vector<HWND> order;
    EnumWindows(AddSwitchable, reinterpret_cast<LPARAM>(&order));
    order.erase(std::remove(order.begin(), order.end(), from), order.end());
    if (order.empty()) return;
    HWND target = backwards ? order.back() : order.front();
    if (toBottom && !backwards)
        SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetForegroundWindow(target);
    SetActiveWindow(target);
}

COLORREF Contrasting(COLORREF background) {
    const int light = GetRValue(background) * 30 + GetGValue(background) * 59 + GetBValue(background) * 11;
    return light < 128 * 100 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

}  // namespace

bool IsShownAsIcon(HWND window) { return window && (icons.count(window) != 0 || IsIconic(window)); }

SIZE IconCellSize() {
    static SIZE cell{0, 0};
    if (cell.cx == 0) {
        int width = GetSystemMetrics(SM_CXICONSPACING);
        width = std::min(std::max(width, kNarrowest), kWidest);
        TitleContext dc;
        cell = {width, kPictureTop + PictureSize().cy + kLabelGap + kLabelLines * LineHeight(dc.get()) + 1};
    }
    return cell;
}

void ShowAsIcon(HWND window, POINT at) { MakeIcon(window, at, nullptr); }

void ShowAsWindow(HWND window) {
    WINDOWPLACEMENT normal{};
    if (!LeaveIcon(window, &normal)) return;
    SetWindowPlacement(window, &normal);
    if (IsWindowVisible(window)) SetForegroundWindow(window);
}

BOOL GetShownPlacement(HWND window, WINDOWPLACEMENT* placement) {
    if (!placement) return FALSE;
    auto it = icons.find(window);
    if (it == icons.end()) return GetWindowPlacement(window, placement);
    RECT rect{};
    if (!GetWindowRect(window, &rect)) return FALSE;
    *placement = it->second.normal;
    placement->length = sizeof *placement;
    placement->flags = it->second.normal.showCmd == SW_SHOWMAXIMIZED ? WPF_RESTORETOMAXIMIZED : 0;
    placement->showCmd = SW_SHOWMINIMIZED;
    placement->ptMinPosition = {rect.left, rect.top};
    return TRUE;
}

BOOL SetShownPlacement(HWND window, const WINDOWPLACEMENT* placement) {
    if (!placement || !IsWindow(window)) return FALSE;
    if (!IsMinimizedShow(placement->showCmd)) {
        LeaveIcon(window, nullptr);
        return SetWindowPlacement(window, placement);
    }
    POINT at = placement->ptMinPosition;
    if (!(placement->flags & WPF_SETMINPOSITION)) {
        RECT rect{};
        if (icons.count(window) && GetWindowRect(window, &rect))
            at = {rect.left, rect.top};
        else
            at = ChoosePlace(window);
    }
    MakeIcon(window, at, placement);
    if (placement->showCmd == SW_SHOWMINIMIZED)
        ShowWindow(window, SW_SHOW);
    else
        ShowWindow(window, SW_SHOWNA);
    return TRUE;
}

void SetIconPlaceChooser(IconPlaceChooser choose) { chooser = choose; }

bool IconWindowMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    LRESULT ignored = 0;
    if (!result) result = &ignored;
    if (msg == ConvertMessage() && msg != 0) {
        ConvertMinimized(window);
        *result = 0;
        return true;
    }
    if (msg == WM_QUERYOPEN && window == converting) {
        *result = 1;
        return true;
    }
    if (msg == WM_NCDESTROY) {
        icons.erase(window);
        lastPlaces.erase(window);
        RemovePropA(window, kIconProperty);
        return false;
    }
    auto it = icons.find(window);
    if (it == icons.end()) {
        if (msg == WM_SIZE && wParam == SIZE_MINIMIZED) PostMessageA(window, ConvertMessage(), 0, 0);
        return false;
    }
    switch (msg) {
    case WM_NCHITTEST:
        *result = HTCAPTION;
        return true;
    case WM_ERASEBKGND:
        *result = 1;  // the painting fills all there is of the window
        return true;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (dc) PaintIcon(window, dc);
        EndPaint(window, &paint);
        *result = 0;
        return true;
    }
    case WM_SIZE:
        *result = 0;  // the window's contents are laid out for the window, not its icon
        return true;
    case WM_NCACTIVATE:
        it->second.active = wParam != 0;
        *result = DefWindowProcA(window, msg, wParam, lParam);
        InvalidateRect(window, nullptr, FALSE);
        return true;
    case WM_SETTEXT:
        *result = DefWindowProcA(window, msg, wParam, lParam);
        Reshape(window);
        InvalidateRect(window, nullptr, TRUE);
        return true;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) AskToOpen(window);
        *result = 0;
        return true;
    case WM_KEYUP:
    case WM_CHAR:
    case WM_MOUSEWHEEL:
    case WM_VSCROLL:
        *result = 0;
        return true;
    }
    return false;
}

LRESULT IconDefWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    const bool icon = icons.count(window) != 0;
    switch (msg) {
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
            if (!icon) MakeIcon(window, ChoosePlace(window), nullptr);
            return 0;
        case SC_RESTORE:
        case kIconRestoreCommand:
            if (icon) {
                AskToOpen(window);
                return 0;
            }
            break;
        case SC_MAXIMIZE:
            if (icon) {
                if (SendMessageA(window, WM_QUERYOPEN, 0, 0)) {
                    LeaveIcon(window, nullptr);
                    ShowWindow(window, SW_SHOWMAXIMIZED);
                }
                return 0;
            }
            break;
        }
        break;
    case WM_NCLBUTTONDBLCLK:
        if (icon) {
            SendMessageA(window, WM_SYSCOMMAND, SC_RESTORE, lParam);
            return 0;
        }
        break;
    case WM_NCLBUTTONDOWN:
        if (icon && wParam == HTCAPTION) return OnIconPress(window, wParam, lParam);
        break;
    case WM_SYSKEYDOWN:
        if ((wParam == VK_TAB || wParam == VK_ESCAPE) && (lParam & (1 << 29))) {
            SwitchWindow(window, wParam == VK_ESCAPE, GetKeyState(VK_SHIFT) < 0);
            return 0;
        }
        break;
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}

IconLook LookOfIcon(HWND window) {
    IconLook look{};
    const SIZE cell = IconCellSize();
    const SIZE picture = PictureSize();
    look.picture.left = (cell.cx - picture.cx) / 2;
    look.picture.top = kPictureTop;
    look.picture.right = look.picture.left + picture.cx;
    look.picture.bottom = look.picture.top + picture.cy;

    char title[256] = "";
    GetWindowTextA(window, title, sizeof title);
    TitleContext dc;
    look.lineHeight = LineHeight(dc.get());
    look.lines = WrapIconTitle(title, cell.cx - 2 * kLabelPadding, kLabelLines,
                               [&dc](const std::string& text) { return TextWidth(dc.get(), text); });
    int widest = 0;
    for (const std::string& line : look.lines) widest = std::max(widest, TextWidth(dc.get(), line));
    if (!look.lines.empty()) {
        const int width = std::min<int>(widest + 2 * kLabelPadding, cell.cx);
        look.label.left = (cell.cx - width) / 2;
        look.label.right = look.label.left + width;
        look.label.top = look.picture.bottom + kLabelGap;
        look.label.bottom = look.label.top + static_cast<int>(look.lines.size()) * look.lineHeight + 1;
    }
    return look;
}

void PaintIcon(HWND window, HDC dc) {
    if (!dc) return;
    const IconLook look = LookOfIcon(window);
    const COLORREF desktop = GetSysColor(COLOR_BACKGROUND);
    FillRect(dc, &look.picture, GetSysColorBrush(COLOR_BACKGROUND));
    HICON picture = reinterpret_cast<HICON>(GetClassLongPtrA(window, GCLP_HICON));
    if (picture)
        DrawIconEx(dc, look.picture.left, look.picture.top, picture, look.picture.right - look.picture.left,
                   look.picture.bottom - look.picture.top, 0, nullptr, DI_NORMAL);
    if (look.lines.empty()) return;

    auto it = icons.find(window);
    const bool active = it != icons.end() ? it->second.active : GetActiveWindow() == window;
    FillRect(dc, &look.label, GetSysColorBrush(active ? COLOR_HIGHLIGHT : COLOR_BACKGROUND));
    IconTitleFont font;
    HGDIOBJ previous = font.get() ? SelectObject(dc, font.get()) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, active ? GetSysColor(COLOR_HIGHLIGHTTEXT) : Contrasting(desktop));
    int y = look.label.top;
    const LONG centre = (look.label.left + look.label.right) / 2;
    for (const std::string& line : look.lines) {
        const int width = TextWidth(dc, line);
        TextOutA(dc, centre - width / 2, y, line.c_str(), static_cast<int>(line.size()));
        y += look.lineHeight;
    }
    if (previous) SelectObject(dc, previous);
}

std::vector<std::string> WrapIconTitle(const std::string& text, int width, int maxLines, const TextMeasure& measure) {
    std::vector<std::string> lines;
    if (maxLines <= 0 || !measure) return lines;
    // An opened drive's title ends in a blank that nobody sees.
    std::string title = text;
    while (!title.empty() && title.back() == ' ') title.pop_back();
    size_t at = 0;
    auto skipBlanks = [&] {
        while (at < title.size() && title[at] == ' ') ++at;
    };
    skipBlanks();
    while (at < title.size() && static_cast<int>(lines.size()) < maxLines) {
        const bool last = static_cast<int>(lines.size()) == maxLines - 1;
        if (last && measure(title.substr(at)) <= width) {
            lines.push_back(title.substr(at));
            at = title.size();
            break;
        }
        // The longest run of whole words that fits.
        size_t end = at, fit = std::string::npos;
        while (end < title.size()) {
            size_t next = title.find(' ', end);
            if (next == std::string::npos) next = title.size();
            if (measure(title.substr(at, next - at)) > width) break;
            fit = next;
            end = next;
            while (end < title.size() && title[end] == ' ') ++end;
        }
        if (fit == std::string::npos) {
            // A word wider than the line: as many of its characters as fit,
            // at least one so that the title moves on.
            fit = at + 1;
            while (fit < title.size() && title[fit] != ' ' && measure(title.substr(at, fit + 1 - at)) <= width) ++fit;
        }
        const size_t lineStart = at;
        std::string line = title.substr(at, fit - at);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        at = fit;
        skipBlanks();
        if (last && at < title.size()) {
            // More than the lines hold: the last one ends in "...".
            line = title.substr(lineStart);
            while (!line.empty() && measure(line + "...") > width) line.pop_back();
            while (!line.empty() && line.back() == ' ') line.pop_back();
            line += "...";
        }
        lines.push_back(line);
    }
    return lines;
}

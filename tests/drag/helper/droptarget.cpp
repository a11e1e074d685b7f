// Another program to drop files on, for the drag tests:
//     tarn_droptarget MODE LOG X Y WIDTH HEIGHT
// shows a window titled "Tarn Drop Target" at the given place that takes
// dropped files either as a plain WM_DROPFILES receiver (MODE "files", as
// Wine's notepad does) or through a registered OLE drop target (MODE "ole").
// Each drop writes LOG whole (written aside, then renamed): the dropped names
// one a line, then "point X Y NC" for a WM_DROPFILES. It ends on WM_CLOSE or
// after two minutes.
#include <windows.h>
#include <ole2.h>
#include <shellapi.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string logPath;

void WriteLog(const std::string& text) {
    const std::string part = logPath + ".part";
    FILE* file = std::fopen(part.c_str(), "wb");
    if (!file) return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    MoveFileExA(part.c_str(), logPath.c_str(), MOVEFILE_REPLACE_EXISTING);
}

std::string NamesOf(HDROP drop) {
    std::string text;
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        char name[MAX_PATH] = "";
        DragQueryFileA(drop, i, name, sizeof name);
        text += std::string(name) + "\n";
    }
    return text;
}

class Target final : public IDropTarget {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDropTarget)) {
            *out = static_cast<IDropTarget*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        accept_ = data && data->QueryGetData(&format) == S_OK;
        *effect = accept_ ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
        *effect = accept_ ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
        FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        *effect = DROPEFFECT_NONE;
        if (!data || FAILED(data->GetData(&format, &medium))) return S_OK;
        WriteLog(NamesOf(static_cast<HDROP>(medium.hGlobal)));
        ReleaseStgMedium(&medium);
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }

private:
    bool accept_ = false;
};

LRESULT CALLBACK TargetProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_DROPFILES: {
        HDROP drop = reinterpret_cast<HDROP>(wParam);
        POINT point{};
        const BOOL client = DragQueryPoint(drop, &point);
        WriteLog(NamesOf(drop) + "point " + std::to_string(point.x) + " " + std::to_string(point.y) + " " +
                 (client ? "0" : "1") + "\n");
        DragFinish(drop);
        return 0;
    }
    case WM_TIMER: DestroyWindow(hwnd); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (__argc < 7) return 2;
    const std::string mode = __argv[1];
    logPath = __argv[2];
    const int x = std::atoi(__argv[3]), y = std::atoi(__argv[4]);
    const int width = std::atoi(__argv[5]), height = std::atoi(__argv[6]);
    const bool ole = mode == "ole";
    if (ole && FAILED(OleInitialize(nullptr))) return 3;

    WNDCLASSA wc{};
    wc.lpfnWndProc = TargetProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "TarnDropTarget";
    RegisterClassA(&wc);
    // Titled for the test to find only once it takes drops (below).
    HWND window = CreateWindowExA(ole ? 0 : WS_EX_ACCEPTFILES, "TarnDropTarget", "Starting",
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, width, height, nullptr, nullptr, instance,
                                  nullptr);
    if (!window) return 4;
    Target target;
    if (ole && FAILED(RegisterDragDrop(window, &target))) return 5;
    SetWindowTextA(window, "Tarn Drop Target");
    SetTimer(window, 1, 120000, nullptr);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (ole) {
        RevokeDragDrop(window);
        OleUninitialize();
    }
    return 0;
}

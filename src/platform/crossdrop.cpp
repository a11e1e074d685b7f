#include "platform/crossdrop.h"
#include <cstring>

namespace {

// A process handle closed on scope exit.
class ProcessHandle {
public:
    explicit ProcessHandle(DWORD id) : handle_(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, id)) {}
    ~ProcessHandle() { if (handle_) CloseHandle(handle_); }
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;
    HANDLE get() const { return handle_; }
private:
    HANDLE handle_;
};

// Memory committed in another process, given back on scope exit unless kept.
class RemoteBlock {
public:
    RemoteBlock(HANDLE process, size_t size)
        : process_(process), address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}
    ~RemoteBlock() { if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE); }
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;
    void* get() const { return address_; }
    // The receiver owns it now.
    void keep() { address_ = nullptr; }
private:
    HANDLE process_;
    void* address_;
};

// A locked global block, unlocked on scope exit.
class LockedBlock {
public:
    explicit LockedBlock(HGLOBAL block) : block_(block), data_(block ? GlobalLock(block) : nullptr) {}
    ~LockedBlock() { if (data_) GlobalUnlock(block_); }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;
    const void* get() const { return data_; }
private:
    HGLOBAL block_;
    void* data_;
};

}  // namespace

bool IsOwnWindow(HWND window) {
    DWORD process = 0;
    return window && GetWindowThreadProcessId(window, &process) && process == GetCurrentProcessId();
}

bool HasOleDropTarget(HWND window) {
    // OLE keeps the registered target in this property of the window; the
    // property's presence is readable from any process.
    return window && GetPropA(window, "OleDropTargetInterface") != nullptr;
}

bool PostDropToOtherProcess(HWND target, HGLOBAL block, LPARAM lParam) {
    DWORD id = 0;
    if (!target || !GetWindowThreadProcessId(target, &id) || id == 0) return false;
    LockedBlock data(block);
    const size_t size = block ? GlobalSize(block) : 0;
    if (!data.get() || size == 0) return false;
    ProcessHandle process(id);
    if (!process.get()) return false;
    RemoteBlock remote(process.get(), size);
    if (!remote.get()) return false;
    SIZE_T written = 0;
    if (!WriteProcessMemory(process.get(), remote.get(), data.get(), size, &written) || written != size) return false;
    if (!PostMessageA(target, WM_DROPFILES, reinterpret_cast<WPARAM>(remote.get()), lParam)) return false;
    remote.keep();
    return true;
}

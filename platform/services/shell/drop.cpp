// Files dropped on windows: the drop record that WM_DROPFILES carries, and the shell's functions that
// read and free it.
#include "kernel/paths.h"

#include "shellapi.h"
#include "win/kernel.h"
#include "win/user.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// A drop is a global memory block: this header, then the DOS paths, each ended by a zero.
struct DropHeader {
    WORD count;
};

struct LockedDrop {
    explicit LockedDrop(HDROP drop) : handle(drop.value()), header(static_cast<DropHeader*>(GlobalLock(handle))) {}
    ~LockedDrop()
    {
        if (header)
            GlobalUnlock(handle);
    }
    LockedDrop(const LockedDrop&) = delete;
    LockedDrop& operator=(const LockedDrop&) = delete;

    // The index'th name, or null.
    const char* name(UINT index) const
    {
        if (!header || index >= header->count)
            return nullptr;
        const char* p = reinterpret_cast<const char*>(header + 1);
        for (UINT i = 0; i < index; ++i)
            p += std::strlen(p) + 1;
        return p;
    }

    HGLOBAL handle;
    DropHeader* header;
};

} // namespace

namespace user {

// Makes the record of a drop of host files; the receiver frees it with DragFinish. Null when memory runs
// out or no file can be named.
HDROP MakeDrop(const std::vector<std::string>& hostPaths)
{
    std::vector<std::string> names;
    for (const std::string& path : hostPaths) {
        std::string dos = win::kernel::DosPathOf(std::filesystem::path(path));
        if (!dos.empty())
            names.push_back(std::move(dos));
    }
    if (names.empty() || names.size() > 0xFFFF)
        return HDROP{};
    std::size_t size = sizeof(DropHeader) + 1;
    for (const std::string& name : names)
        size += name.size() + 1;
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, static_cast<DWORD>(size));
    if (!block)
        return HDROP{};
    auto* header = static_cast<DropHeader*>(GlobalLock(block));
    if (!header) {
        GlobalFree(block);
        return HDROP{};
    }
    header->count = static_cast<WORD>(names.size());
    char* p = reinterpret_cast<char*>(header + 1);
    for (const std::string& name : names) {
        std::memcpy(p, name.c_str(), name.size() + 1);
        p += name.size() + 1;
    }
    GlobalUnlock(block);
    return HDROP(block.value());
}

} // namespace user

extern "C" {

void DragAcceptFiles(HWND hwnd, BOOL accept)
{
    if (!IsWindow(hwnd))
        return;
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
    const DWORD wanted = accept ? style | WS_EX_ACCEPTFILES : style & ~WS_EX_ACCEPTFILES;
    if (wanted != style)
        SetWindowLong(hwnd, GWL_EXSTYLE, static_cast<LONG>(wanted));
}

UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size)
{
    LockedDrop locked(drop);
    if (!locked.header)
        return 0;
    if (index == 0xFFFF || index == 0xFFFFFFFFu)
        return locked.header->count;
    const char* name = locked.name(index);
    if (!name)
        return 0;
    const UINT length = static_cast<UINT>(std::strlen(name));
    if (!buffer)
        return length;
    if (size == 0)
        return 0;
    // A name longer than the buffer is not cut: the caller gets nothing and the length it needs.
    if (length + 1 > size) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, name, length + 1);
    return length;
}

void DragFinish(HDROP drop)
{
    if (drop)
        GlobalFree(HGLOBAL(drop.value()));
}

} // extern "C"

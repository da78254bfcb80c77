// The clipboard: formats with their data handles in the order they were set, delayed rendering by the
// owner, registered formats, the viewer chain and the desktop's clipboard.
#include "export_guard.h"
#include "user/clipboard_host.h"

#include "host/host.h"

#include "win/gdi.h"
#include "win/kernel.h"
#include "win/user.h"

#include <algorithm>
#include <cstring>

namespace clipboard {
namespace {

struct Entry {
    UINT format = 0;
    HANDLE data;
    bool fromDesktop = false; // another program's, fetched from the host when first asked for
};

struct Clipboard {
    bool open = false;
    HWND opener;
    HWND owner;
    HWND viewer;
    bool changed = false;
    bool rendering = false; // the owner is answering WM_RENDERFORMAT
    std::vector<Entry> entries;
    bool published = false; // we put our formats on the desktop's clipboard and own it
};

Clipboard& State()
{
    static Clipboard clipboard;
    return clipboard;
}

bool IsGdiFormat(UINT format)
{
    return format == CF_BITMAP || format == CF_PALETTE || format == CF_DSPBITMAP ||
           (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST);
}

void FreeData(UINT format, HANDLE data)
{
    if (!data)
        return;
    if (IsGdiFormat(format)) {
        DeleteObject(HGDIOBJ(data.value()));
        return;
    }
    if (format == CF_METAFILEPICT || format == CF_DSPMETAFILEPICT) {
        if (const auto* pict = static_cast<const METAFILEPICT*>(GlobalLock(data))) {
            DeleteMetaFile(pict->hMF);
            GlobalUnlock(data);
        }
    }
    // Private formats (CF_PRIVATEFIRST..CF_PRIVATELAST) are the owner's to free on WM_DESTROYCLIPBOARD.
    if (format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST)
        return;
    GlobalFree(data);
}

Entry* Find(UINT format)
{
    for (Entry& e : State().entries)
        if (e.format == format)
            return &e;
    return nullptr;
}

void DropAll()
{
    for (const Entry& e : State().entries)
        FreeData(e.format, e.data);
    State().entries.clear();
}

HGLOBAL CopyToGlobal(const std::vector<BYTE>& bytes, bool terminate)
{
    const HGLOBAL block =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(bytes.size() + (terminate ? 1 : 0)));
    if (!block)
        return block;
    BYTE* p = static_cast<BYTE*>(GlobalLock(block));
    if (!p) {
        GlobalFree(block);
        return HGLOBAL{};
    }
    if (!bytes.empty())
        std::memcpy(p, bytes.data(), bytes.size());
    if (terminate)
        p[bytes.size()] = 0;
    GlobalUnlock(block);
    return block;
}

bool CopyFromGlobal(HANDLE data, UINT format, std::vector<BYTE>& bytes)
{
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(data));
    if (!p)
        return false;
    const DWORD size = GlobalSize(data);
    std::size_t n = size;
    if (format == CF_TEXT || format == CF_OEMTEXT)
        n = strnlen(reinterpret_cast<const char*>(p), size);
    bytes.assign(p, p + n);
    GlobalUnlock(data);
    return true;
}

// Asks the owner to render a format it announced with a null handle.
void Render(Entry& e)
{
    Clipboard& c = State();
    if (e.data || e.fromDesktop || !c.owner)
        return;
    const UINT format = e.format;
    c.rendering = true;
    SendMessage(c.owner, WM_RENDERFORMAT, static_cast<WPARAM>(format), 0);
    c.rendering = false;
}

HANDLE DataOf(Entry& e)
{
    if (e.fromDesktop && !e.data) {
        host::Host* h = host::Current();
        if (!h)
            return HANDLE{};
        std::vector<BYTE> bytes;
        if (e.format == CF_TEXT) {
            std::string text;
            if (h->clipboardText(text))
                bytes.assign(text.begin(), text.end());
            else
                return HANDLE{};
        } else if (e.format == CF_DIB) {
            if (!h->clipboardDib(bytes))
                return HANDLE{};
        }
        e.data = CopyToGlobal(bytes, e.format == CF_TEXT);
        return e.data;
    }
    if (!e.data) {
        const UINT format = e.format;
        Render(e);
        Entry* again = Find(format); // rendering set the entry anew
        return again ? again->data : HANDLE{};
    }
    return e.data;
}

void TellViewers()
{
    const HWND viewer = State().viewer;
    if (viewer)
        SendMessage(viewer, WM_DRAWCLIPBOARD, 0, 0);
}

// Puts what we hold in CF_TEXT and CF_DIB on the desktop's clipboard. Formats whose rendering is delayed
// stay ours alone: rendering them here would defeat the delay.
void Publish()
{
    Clipboard& c = State();
    host::Host* h = host::Current();
    if (!h)
        return;
    std::string text;
    std::vector<BYTE> dib;
    bool hasText = false, hasDib = false;
    Entry* t = Find(CF_TEXT);
    if (!t)
        t = Find(CF_OEMTEXT);
    if (t && t->data) {
        std::vector<BYTE> bytes;
        const HANDLE data = DataOf(*t);
        if (data && CopyFromGlobal(data, t->format, bytes)) {
            text.assign(bytes.begin(), bytes.end());
            hasText = true;
        }
    }
    if (Entry* d = Find(CF_DIB); d && d->data) {
        const HANDLE data = DataOf(*d);
        hasDib = data && CopyFromGlobal(data, CF_DIB, dib);
    }
    h->publishClipboard(hasText ? &text : nullptr, hasDib ? &dib : nullptr);
    c.published = true;
}

// Another program's text and picture, as the desktop's clipboard offers them now.
void TakeFromDesktop(host::Host& h)
{
    Clipboard& c = State();
    std::string text;
    std::vector<BYTE> dib;
    if (h.clipboardText(text))
        c.entries.push_back(Entry{CF_TEXT, HANDLE{}, true});
    if (h.clipboardDib(dib))
        c.entries.push_back(Entry{CF_DIB, HANDLE{}, true});
}

bool HoldsDesktopEntries()
{
    const auto& entries = State().entries;
    return !entries.empty() &&
           std::all_of(entries.begin(), entries.end(), [](const Entry& e) { return e.fromDesktop; });
}

// CF_TEXT and CF_OEMTEXT hold the same UTF-8 text, so each stands for the other.
UINT Twin(UINT format)
{
    return format == CF_TEXT ? CF_OEMTEXT : format == CF_OEMTEXT ? CF_TEXT : 0;
}

std::vector<UINT> Formats()
{
    std::vector<UINT> formats;
    for (const Entry& e : State().entries)
        formats.push_back(e.format);
    for (const Entry& e : State().entries) {
        const UINT twin = Twin(e.format);
        if (twin && std::find(formats.begin(), formats.end(), twin) == formats.end())
            formats.push_back(twin);
    }
    return formats;
}

} // namespace

// An owner that is gone without the window manager telling us takes its unrendered formats with it.
void ForgetDeadOwner()
{
    Clipboard& c = State();
    if (!c.owner || IsWindow(c.owner))
        return;
    std::erase_if(c.entries, [](const Entry& e) { return !e.data && !e.fromDesktop; });
    c.owner = HWND{};
}

void SyncWithDesktop(bool opening)
{
    Clipboard& c = State();
    ForgetDeadOwner();
    host::Host* h = host::Current();
    if (!h || c.open)
        return;
    if (c.published) {
        if (h->ownsClipboard())
            return;
        // Another program took the desktop's clipboard from us.
        const HWND oldOwner = c.owner;
        c.published = false;
        if (oldOwner)
            SendMessage(oldOwner, WM_DESTROYCLIPBOARD, 0, 0);
        DropAll();
        c.owner = HWND{};
        TakeFromDesktop(*h);
        TellViewers();
        return;
    }
    // Not ours: what the desktop offers now replaces what it offered before. Data already read stays
    // until the next opening of the clipboard, so that a handle a program got stays good till then.
    if (c.entries.empty() || HoldsDesktopEntries()) {
        std::vector<UINT> before;
        for (const Entry& e : c.entries)
            before.push_back(e.format);
        std::vector<Entry> kept = std::move(c.entries);
        c.entries.clear();
        TakeFromDesktop(*h);
        std::vector<UINT> after;
        for (const Entry& e : c.entries)
            after.push_back(e.format);
        if (before == after && !opening) {
            c.entries = std::move(kept);
            return;
        }
        for (const Entry& e : kept)
            FreeData(e.format, e.data);
        if (before != after)
            TellViewers();
    }
}

void WindowDestroyed(HWND hwnd)
{
    Clipboard& c = State();
    if (hwnd && c.owner == hwnd) {
        const bool delayed =
            std::any_of(c.entries.begin(), c.entries.end(), [](const Entry& e) { return !e.data && !e.fromDesktop; });
        if (delayed) {
            c.rendering = true;
            SendMessage(hwnd, WM_RENDERALLFORMATS, 0, 0);
            c.rendering = false;
        }
        // What the owner did not render is gone with it.
        std::erase_if(c.entries, [](const Entry& e) { return !e.data && !e.fromDesktop; });
        c.owner = HWND{};
    }
    if (c.open && hwnd && c.opener == hwnd) {
        c.open = false;
        c.opener = HWND{};
    }
    if (c.viewer == hwnd)
        c.viewer = HWND{};
}

} // namespace clipboard

using clipboard::State;

extern "C" {

BOOL OpenClipboard(HWND hwnd)
{
    return edge::Guarded(
        [&]() -> BOOL {
            auto& c = State();
            if (c.open)
                return FALSE;
            if (hwnd && !IsWindow(hwnd))
                return FALSE;
            clipboard::SyncWithDesktop(true);
            c.open = true;
            c.opener = hwnd;
            c.changed = false;
            return TRUE;
        },
        [] { return FALSE; });
}

BOOL CloseClipboard()
{
    return edge::Guarded(
        [&]() -> BOOL {
            auto& c = State();
            if (!c.open)
                return FALSE;
            c.open = false;
            c.opener = HWND{};
            if (c.changed) {
                c.changed = false;
                clipboard::Publish();
                clipboard::TellViewers();
            }
            return TRUE;
        },
        [] { return FALSE; });
}

BOOL EmptyClipboard()
{
    auto& c = State();
    if (!c.open)
        return FALSE;
    if (c.owner)
        SendMessage(c.owner, WM_DESTROYCLIPBOARD, 0, 0);
    clipboard::DropAll();
    c.owner = c.opener;
    c.changed = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    auto& c = State();
    if (format == 0 || (!c.open && !c.rendering))
        return HANDLE{};
    // A null handle announces a format rendered later, which needs an owner to render it.
    if (!data && !c.owner)
        return HANDLE{};
    if (clipboard::Entry* e = clipboard::Find(format)) {
        if (e->data != data)
            clipboard::FreeData(e->format, e->data);
        e->data = data;
        e->fromDesktop = false;
    } else {
        c.entries.push_back(clipboard::Entry{format, data, false});
    }
    if (!c.rendering)
        c.changed = true;
    return data;
}

HANDLE GetClipboardData(UINT format)
{
    return edge::Guarded(
        [&]() -> HANDLE {
            auto& c = State();
            if (!c.open)
                return HANDLE{};
            clipboard::Entry* e = clipboard::Find(format);
            if (!e) {
                const UINT twin = clipboard::Twin(format);
                clipboard::Entry* other = twin ? clipboard::Find(twin) : nullptr;
                if (!other)
                    return HANDLE{};
                // Make the twin's copy once; it then belongs to the clipboard like any format.
                const HANDLE source = clipboard::DataOf(*other);
                std::vector<BYTE> bytes;
                if (!source || !clipboard::CopyFromGlobal(source, twin, bytes))
                    return HANDLE{};
                const HGLOBAL copy = clipboard::CopyToGlobal(bytes, true);
                if (!copy)
                    return HANDLE{};
                c.entries.push_back(clipboard::Entry{format, copy, false});
                return copy;
            }
            return clipboard::DataOf(*e);
        },
        [] { return HANDLE{}; });
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    return edge::Guarded(
        [&]() -> BOOL {
            clipboard::SyncWithDesktop();
            if (clipboard::Find(format))
                return TRUE;
            const UINT twin = clipboard::Twin(format);
            return twin && clipboard::Find(twin) ? TRUE : FALSE;
        },
        [] { return FALSE; });
}

UINT EnumClipboardFormats(UINT format)
{
    return edge::Guarded(
        [&]() -> UINT {
            if (!State().open)
                return 0;
            const std::vector<UINT> formats = clipboard::Formats();
            if (format == 0)
                return formats.empty() ? 0 : formats.front();
            const auto it = std::find(formats.begin(), formats.end(), format);
            if (it == formats.end() || it + 1 == formats.end())
                return 0;
            return *(it + 1);
        },
        [] { return UINT{0}; });
}

UINT RegisterClipboardFormat(LPCSTR name)
{
    if (!name || !*name)
        return 0;
    const ATOM atom = GlobalAddAtom(name);
    return atom >= 0xC000 ? atom : 0;
}

HWND SetClipboardViewer(HWND hwnd)
{
    auto& c = State();
    const HWND next = c.viewer;
    c.viewer = hwnd;
    if (hwnd)
        SendMessage(hwnd, WM_DRAWCLIPBOARD, 0, 0);
    return next;
}

BOOL ChangeClipboardChain(HWND remove, HWND next)
{
    auto& c = State();
    if (!remove)
        return FALSE;
    if (c.viewer == remove) {
        c.viewer = next;
        return TRUE;
    }
    if (c.viewer)
        SendMessage(c.viewer, WM_CHANGECBCHAIN, remove.value(), MAKELPARAM(next.value(), 0));
    return TRUE;
}

} // extern "C"

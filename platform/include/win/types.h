// Basic types of the Windows 3.1 programming interface that the suite is written against.
// Integers keep their 16-bit-era widths where files, messages or devices depend on them; handles are
// 16-bit table indexes wrapped in distinct types so that a pen cannot be passed where a window is expected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using BOOL = int;
using WPARAM = WORD;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = DWORD;
using ATOM = WORD;
using HFILE = int;

using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;

// A 32-bit handle of the image memory manager; bit 31 marks a failure result.
using MHANDLE = DWORD;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
inline constexpr HFILE HFILE_ERROR = -1;

namespace win {

// A 16-bit handle. `Base` names a more general handle kind that this one converts to implicitly
// (every GDI object handle is also an HGDIOBJ).
template <class Tag, class Base = void>
class Handle {
public:
    constexpr Handle() = default;
    constexpr Handle(std::nullptr_t) {}
    constexpr explicit Handle(WORD value) : value_(value) {}
    constexpr explicit Handle(int value) : value_(static_cast<WORD>(value)) {}
    constexpr explicit Handle(unsigned value) : value_(static_cast<WORD>(value)) {}
    constexpr explicit Handle(long value) : value_(static_cast<WORD>(value)) {}
    constexpr explicit Handle(unsigned long value) : value_(static_cast<WORD>(value)) {}

    constexpr WORD value() const { return value_; }
    constexpr explicit operator bool() const { return value_ != 0; }
    constexpr explicit operator WORD() const { return value_; }
    constexpr explicit operator int() const { return value_; }
    constexpr explicit operator unsigned() const { return value_; }
    constexpr explicit operator long() const { return value_; }
    constexpr explicit operator unsigned long() const { return value_; }
    constexpr explicit operator long long() const { return value_; }

    template <class B = Base, class = std::enable_if_t<!std::is_void_v<B>>>
    constexpr operator B() const
    {
        return B(value_);
    }

    friend constexpr bool operator==(Handle, Handle) = default;
    friend constexpr bool operator==(Handle h, std::nullptr_t) { return h.value_ == 0; }

private:
    WORD value_ = 0;
};

struct HandleTag;
struct GdiObjectTag;
struct WindowTag;
struct DcTag;
struct PenTag;
struct BrushTag;
struct FontTag;
struct BitmapTag;
struct PaletteTag;
struct RegionTag;
struct MenuTag;
struct IconTag;
struct CursorTag;
struct AcceleratorTag;
struct ResourceTag;
struct TaskTag;
struct MetafileTag;
struct HookTag;
struct DropTag;

} // namespace win

using HANDLE = win::Handle<win::HandleTag>;
using HGLOBAL = HANDLE;
using HINSTANCE = HANDLE;
using HMODULE = HANDLE;
using HTASK = win::Handle<win::TaskTag>;
using HRSRC = win::Handle<win::ResourceTag>;
using HGDIOBJ = win::Handle<win::GdiObjectTag>;
using HWND = win::Handle<win::WindowTag>;
using HDC = win::Handle<win::DcTag>;
using HPEN = win::Handle<win::PenTag, HGDIOBJ>;
using HBRUSH = win::Handle<win::BrushTag, HGDIOBJ>;
using HFONT = win::Handle<win::FontTag, HGDIOBJ>;
using HBITMAP = win::Handle<win::BitmapTag, HGDIOBJ>;
using HPALETTE = win::Handle<win::PaletteTag, HGDIOBJ>;
using HRGN = win::Handle<win::RegionTag, HGDIOBJ>;
using HMENU = win::Handle<win::MenuTag>;
using HICON = win::Handle<win::IconTag>;
using HCURSOR = win::Handle<win::CursorTag>;
using HACCEL = win::Handle<win::AcceleratorTag>;
using HMETAFILE = win::Handle<win::MetafileTag>;
using HHOOK = win::Handle<win::HookTag>;
using HDROP = win::Handle<win::DropTag>;

template <class Tag, class Base>
struct std::hash<win::Handle<Tag, Base>> {
    std::size_t operator()(win::Handle<Tag, Base> h) const noexcept { return h.value(); }
};

// Function pointers. A far procedure of unknown type; callers cast it to the type they expect.
// void (*)() is the type the compiler accepts casts to and from without complaint.
using FARPROC = void (*)();
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);
using HOOKPROC = LRESULT (*)(int, WPARAM, LPARAM);

// Points and rectangles in memory use int; the 16-bit forms are for records that reach files or devices.
struct POINT {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
    int cx = 0;
    int cy = 0;
    friend constexpr bool operator==(const SIZE&, const SIZE&) = default;
};

struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend constexpr bool operator==(const RECT&, const RECT&) = default;
};

#pragma pack(push, 1)
struct POINT16 {
    std::int16_t x;
    std::int16_t y;
};
struct RECT16 {
    std::int16_t left;
    std::int16_t top;
    std::int16_t right;
    std::int16_t bottom;
};
#pragma pack(pop)
static_assert(sizeof(POINT16) == 4 && sizeof(RECT16) == 8);

constexpr WORD LOWORD(DWORD l)
{
    return static_cast<WORD>(l & 0xFFFF);
}
constexpr WORD HIWORD(DWORD l)
{
    return static_cast<WORD>((l >> 16) & 0xFFFF);
}
constexpr BYTE LOBYTE(WORD w)
{
    return static_cast<BYTE>(w & 0xFF);
}
constexpr BYTE HIBYTE(WORD w)
{
    return static_cast<BYTE>(w >> 8);
}
constexpr WORD MAKEWORD(BYTE low, BYTE high)
{
    return static_cast<WORD>(low | (high << 8));
}
constexpr DWORD MAKELONG(WORD low, WORD high)
{
    return static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16);
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high)
{
    return static_cast<LPARAM>(MAKELONG(low, high));
}
constexpr LRESULT MAKELRESULT(WORD low, WORD high)
{
    return static_cast<LRESULT>(MAKELONG(low, high));
}

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return static_cast<COLORREF>(r | (g << 8) | (b << 16));
}
constexpr COLORREF PALETTERGB(BYTE r, BYTE g, BYTE b)
{
    return 0x02000000u | RGB(r, g, b);
}
constexpr COLORREF PALETTEINDEX(WORD index)
{
    return 0x01000000u | index;
}
constexpr BYTE GetRValue(COLORREF c)
{
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c)
{
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c)
{
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

// A resource named by number travels in a name pointer whose value is below 0x10000.
inline LPCSTR MAKEINTRESOURCE(WORD id)
{
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
inline bool IS_INTRESOURCE(LPCSTR name)
{
    return reinterpret_cast<std::uintptr_t>(name) < 0x10000;
}
inline WORD RESOURCE_ID(LPCSTR name)
{
    return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
}

// The one test for a failure result of the image memory manager and the libraries built on it.
constexpr bool IsFailure(DWORD result)
{
    return (result & 0x80000000u) != 0;
}

// Versions of the suite's modules, read from their version resources, and the check of the Windows language.
#include "misc.h"

#include <cstring>

namespace {

constexpr char kKey[] = "VS_VERSION_INFO";
// Four bytes of lengths, then the key with its zero: 4 + 16 = 20.
constexpr std::size_t kFixedInfo = 20; // the fixed file information starts here
constexpr std::size_t kFixedFields = 13;

// The version resource of a module, locked for the life of this object.
class VersionResource {
public:
    // When a step fails the members keep their null values, and the readers below then return
    // false or 0, so callers need no check of their own.
    explicit VersionResource(HINSTANCE module)
    {
        const HRSRC found = FindResource(module, MAKEINTRESOURCE(1), RT_VERSION);
        if (!found)
            return;
        size_ = SizeofResource(module, found);
        handle_ = LoadResource(module, found);
        if (handle_)
            bytes_ = static_cast<const BYTE*>(LockResource(handle_));
    }
    ~VersionResource()
    {
        if (handle_)
            FreeResource(handle_);
    }
    // A copy would free the same resource twice.
    VersionResource(const VersionResource&) = delete;
    VersionResource& operator=(const VersionResource&) = delete;

    // True when the resource begins with its key and holds the fixed information.
    bool valid() const
    {
        // The size must reach 20 + 4 * 13 = 72 bytes. The comparison includes the zero that ends
        // the key.
        return bytes_ && size_ >= kFixedInfo + 4 * kFixedFields && std::memcmp(bytes_ + 4, kKey, sizeof kKey) == 0;
    }
    DWORD field(std::size_t i) const
    {
        // Copied bytewise, so the resource need not be aligned. An index of 13 or more gives 0.
        DWORD v = 0;
        if (i < kFixedFields)
            std::memcpy(&v, bytes_ + kFixedInfo + 4 * i, 4);
        return v;
    }
    // The 32-bit value behind the zero-terminated text "Translation", or 0.
    DWORD FindTranslation() const
    {
        constexpr char kText[] = "Translation";
        if (!bytes_ || size_ < sizeof kText + 4)
            return 0;
        // The text takes 12 bytes with its zero and the value 4, so the last start tried is size_
        // - 16 and no read passes the end.
        for (std::size_t i = 0; i + sizeof kText + 4 <= size_; ++i) {
            if (std::memcmp(bytes_ + i, kText, sizeof kText) == 0) {
                DWORD v = 0;
                std::memcpy(&v, bytes_ + i + sizeof kText, 4);
                return v;
            }
        }
        return 0;
    }

private:
    HGLOBAL handle_{};
    const BYTE* bytes_ = nullptr;
    DWORD size_ = 0;
};

constexpr DWORD kMarker = 'V' | ('I' << 8) | ('Q' << 16) | (static_cast<DWORD>('#') << 24);

constexpr char kLanguageWarning[] =
    " The language used by the Windows is not the same as the language used by this application. You can continue "
    "running this application if you select the 'Yes' button. Or you can select the 'No' button to terminal it!";

} // namespace

extern "C" DWORD QIV_MISC_GETINSTANCEVERSION(HINSTANCE module)
{
    const VersionResource version(module);
    // Field 5 is the low half of the product version; modules without the marker there report 0.
    // Field 2 is the high half of the file version.
    if (!version.valid() || version.field(5) != kMarker)
        return 0;
    return version.field(2);
}

// Unlike the function above, this one does not ask for the marker, so it reads any module with a
// valid version resource.
extern "C" DWORD QIV_MISC_GETINSTANCEVERSIONEX(HINSTANCE module, WORD i)
{
    const VersionResource version(module);
    return version.valid() ? version.field(i) : 0;
}

extern "C" DWORD QIV_MISC_GETVERSION()
{
    return QIV_MISC_GETINSTANCEVERSION(misc::Instance());
}

extern "C" WORD QIV_MISC_CHECKWINDOWSLANGUAGE()
{
    // The temporary object releases the resource at the end of the line; the value is already
    // copied.
    const DWORD gdi = VersionResource(GetModuleHandle("GDI")).FindTranslation();
    const DWORD own = VersionResource(misc::Instance()).FindTranslation();
    const WORD gdiLanguage = LOWORD(gdi), ownLanguage = LOWORD(own);
    // The low word is the language. No question is asked when both match, when GDI's is unknown,
    // or when this module is British (0x0809) or American (0x0409) English.
    if ((gdi != 0 && gdiLanguage == ownLanguage) || gdiLanguage == 0 || ownLanguage == 0x0809 || ownLanguage == 0x0409)
        return 1;
    return MessageBox(HWND{}, kLanguageWarning, nullptr, MB_ICONHAND | MB_YESNO) == IDYES ? 1 : 0;
}

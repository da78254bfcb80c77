// Reading version information: the resource of a module file, values found by path, language names.
#include "export_guard.h"
#include "kernel/module_file.h"
#include "kernel/text.h"

#include <ver.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

WORD Word(const BYTE* p)
{
    return WORD(p[0] | (p[1] << 8));
}

std::size_t Padded(std::size_t n)
{
    return (n + 3) & ~std::size_t(3);
}

// One block of the 16-bit layout inside [begin, begin + limit).
struct Block {
    const BYTE* start = nullptr;
    std::size_t length = 0, valueLength = 0;
    std::string_view key;
    const BYTE* value = nullptr;
    const BYTE* children = nullptr;
};

bool ReadBlock(const BYTE* start, std::size_t limit, Block& block)
{
    if (limit < 4)
        return false;
    block.start = start;
    block.length = Word(start);
    block.valueLength = Word(start + 2);
    if (block.length < 4 || block.length > limit)
        return false;
    const char* key = reinterpret_cast<const char*>(start + 4);
    const std::size_t room = block.length - 4;
    const std::size_t keyLength = strnlen(key, room);
    if (keyLength == room)
        return false;
    block.key = std::string_view(key, keyLength);
    const std::size_t valueAt = Padded(4 + keyLength + 1);
    if (valueAt + block.valueLength > block.length)
        return false;
    block.value = start + valueAt;
    block.children = start + Padded(valueAt + block.valueLength);
    return true;
}

bool FindChild(const Block& parent, std::string_view key, Block& child)
{
    const BYTE* end = parent.start + parent.length;
    for (const BYTE* p = parent.children; p < end;) {
        if (!ReadBlock(p, std::size_t(end - p), child))
            return false;
        if (win::kernel::SameNameIgnoringCase(child.key, key))
            return true;
        p += Padded(child.length);
    }
    return false;
}

struct Language {
    WORD id;
    const char* name;
};

constexpr Language kLanguages[] = {
    {0x0000, "Language Neutral"},
    {0x0401, "Arabic"},
    {0x0402, "Bulgarian"},
    {0x0403, "Catalan"},
    {0x0404, "Traditional Chinese"},
    {0x0405, "Czech"},
    {0x0406, "Danish"},
    {0x0407, "German"},
    {0x0408, "Greek"},
    {0x0409, "U.S. English"},
    {0x040A, "Castilian Spanish"},
    {0x040B, "Finnish"},
    {0x040C, "French"},
    {0x040D, "Hebrew"},
    {0x040E, "Hungarian"},
    {0x040F, "Icelandic"},
    {0x0410, "Italian"},
    {0x0411, "Japanese"},
    {0x0412, "Korean"},
    {0x0413, "Dutch"},
    {0x0414, "Norwegian - Bokmal"},
    {0x0415, "Polish"},
    {0x0416, "Brazilian Portuguese"},
    {0x0417, "Rhaeto-Romanic"},
    {0x0418, "Romanian"},
    {0x0419, "Russian"},
    {0x041A, "Croato-Serbian (Latin)"},
    {0x041B, "Slovak"},
    {0x041C, "Albanian"},
    {0x041D, "Swedish"},
    {0x041E, "Thai"},
    {0x041F, "Turkish"},
    {0x0420, "Urdu"},
    {0x0421, "Bahasa"},
    {0x0804, "Simplified Chinese"},
    {0x0807, "Swiss German"},
    {0x0809, "U.K. English"},
    {0x080A, "Mexican Spanish"},
    {0x080C, "Belgian French"},
    {0x0810, "Swiss Italian"},
    {0x0813, "Belgian Dutch"},
    {0x0814, "Norwegian - Nynorsk"},
    {0x0816, "Portuguese"},
    {0x081A, "Serbo-Croatian (Cyrillic)"},
    {0x0C0C, "Canadian French"},
    {0x100C, "Swiss French"},
};

} // namespace

extern "C" DWORD GetFileVersionInfoSize(LPCSTR path, DWORD* handle)
{
    return edge::Guarded(
        [&]() -> DWORD {
            if (handle)
                *handle = 0;
            std::vector<BYTE> resource;
            if (!path || !win::kernel::ReadVersionResource(path, resource))
                return 0;
            return DWORD(resource.size());
        },
        [] { return DWORD{0}; });
}

extern "C" BOOL GetFileVersionInfo(LPCSTR path, DWORD, DWORD size, void* data)
{
    return edge::Guarded(
        [&]() -> BOOL {
            std::vector<BYTE> resource;
            if (!path || !data || !win::kernel::ReadVersionResource(path, resource))
                return FALSE;
            std::memcpy(data, resource.data(), std::min<std::size_t>(size, resource.size()));
            return TRUE;
        },
        [] { return FALSE; });
}

extern "C" BOOL VerQueryValue(const void* data, LPCSTR subBlock, void** buffer, UINT* length)
{
    return edge::Guarded(
        [&]() -> BOOL {
            if (!data || !subBlock || !buffer || !length)
                return FALSE;
            const BYTE* start = static_cast<const BYTE*>(data);
            Block block;
            if (!ReadBlock(start, Word(start), block))
                return FALSE;
            std::string_view path(subBlock);
            while (!path.empty()) {
                while (!path.empty() && path.front() == '\\')
                    path.remove_prefix(1);
                if (path.empty())
                    break;
                const std::size_t slash = path.find('\\');
                Block child;
                if (!FindChild(block, path.substr(0, slash), child))
                    return FALSE;
                block = child;
                path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
            }
            if (block.valueLength == 0)
                return FALSE;
            *buffer = const_cast<BYTE*>(block.value);
            *length = UINT(block.valueLength);
            return TRUE;
        },
        [] { return FALSE; });
}

extern "C" UINT VerLanguageName(UINT language, LPSTR buffer, UINT size)
{
    const char* name = "Unknown language";
    for (const Language& l : kLanguages)
        if (l.id == language)
            name = l.name;
    if (!buffer || size == 0)
        return 0;
    const std::size_t n = std::min<std::size_t>(std::strlen(name), size - 1);
    std::memcpy(buffer, name, n);
    buffer[n] = 0;
    return UINT(n);
}

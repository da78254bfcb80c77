// Finding, loading and locking a module's resources: the tables of its resource files, its embedded
// pictures and its version resource. Names are numbers or texts compared without regard to case; "#12"
// names number 12.
#include "export_guard.h"
#include "kernel/handle_table.h"
#include "kernel/memory.h"
#include "kernel/modules.h"
#include "kernel/paths.h"
#include "kernel/text.h"

#include <win/kernel.h>
#include <win/module.h>

#include <cstdlib>
#include <cstring>
#include <map>

namespace win::kernel {

namespace {

// Looks up records in a module's descriptor and hands out handles for them. FindResource stores a
// Found through HandleFor; LoadResource, SizeofResource and the two record functions start from
// that handle and check that the module still exists before they follow its pointers. LoadResource
// turns the bytes into global memory, on which LockResource and FreeResource then work. LoadString
// takes a way of its own, straight through the string tables without a handle.
// ForgetModuleResources drops the handles of one module.
constexpr WORD kTypeCursor = 1;
constexpr WORD kTypeBitmap = 2;
constexpr WORD kTypeIcon = 3;
constexpr WORD kTypeGroupCursor = 12;
constexpr WORD kTypeGroupIcon = 14;
constexpr WORD kTypeVersion = 16;

// Exactly one of entry, picture and version has to be set: BytesOf tests version, then picture,
// and otherwise follows entry without a check.
struct Found {
    WORD module = 0;
    const ResourceEntry* entry = nullptr;
    const ModulePicture* picture = nullptr;
    bool version = false;
};

struct FoundTable {
    HandleTable<Found> table;
    // Leads from a module and the address of its record to the handle given out before, so finding
    // a resource repeatedly does not fill the table.
    std::map<std::pair<WORD, const void*>, WORD> byTarget;
};

FoundTable& TheFound()
{
    static auto* found = new FoundTable;
    return *found;
}

// A name as the caller gave it: a number, "#number", or a text.
ResourceKey KeyOf(LPCSTR name)
{
    // Has to come first, because a number passed as a name is not a pointer that may be read.
    if (IS_INTRESOURCE(name))
        return ResourceKey(RESOURCE_ID(name));
    if (name[0] == '#') {
        char* end = nullptr;
        // "#12" becomes number 12. "#12a" leaves a character over and "#70000" exceeds 0xFFFF, so
        // both stay texts.
        const unsigned long id = std::strtoul(name + 1, &end, 10);
        if (*end == 0 && id <= 0xFFFF)
            return ResourceKey(static_cast<WORD>(id));
    }
    return ResourceKey(name);
}

// A number and a text do not match, even if the text spells the number.
bool Matches(const ResourceKey& key, const ResourceKey& wanted)
{
    if (key.isNumber() != wanted.isNumber())
        return false;
    return key.isNumber() ? key.id == wanted.id : SameNameIgnoringCase(key.name, wanted.name);
}

// Group icons and cursors are the icon and cursor files themselves here.
bool TypeMatches(const ResourceKey& type, const ResourceKey& wanted)
{
    if (Matches(type, wanted))
        return true;
    if (!type.isNumber() || !wanted.isNumber())
        return false;
    // This works one way only: asking for a group finds the plain icon or cursor, but asking for
    // an icon does not find a record typed as a group.
    return (type.id == kTypeIcon && wanted.id == kTypeGroupIcon) ||
           (type.id == kTypeCursor && wanted.id == kTypeGroupCursor);
}

WORD HandleFor(WORD module, const void* target, Found found)
{
    FoundTable& t = TheFound();
    const auto key = std::make_pair(module, target);
    // The remembered handle is used only while the table still knows it; otherwise a new one takes
    // its place.
    if (auto it = t.byTarget.find(key); it != t.byTarget.end() && t.table.find(it->second))
        return it->second;
    const WORD handle = t.table.add(std::make_unique<Found>(found));
    // A failed add is not remembered, so a later call tries again.
    if (handle)
        t.byTarget[key] = handle;
    return handle;
}

// The bytes a found resource stands for.
std::pair<const void*, std::size_t> BytesOf(const Found& f)
{
    if (f.version) {
        // The module is followed without a check, so callers make sure first that it still exists.
        const Module* module = FindObject<Module>(f.module);
        return {module->descriptor->version, module->descriptor->versionSize};
    }
    if (f.picture) {
        const BYTE* bytes = f.picture->bytes;
        std::size_t size = f.picture->size;
        // A bitmap resource is the packed DIB: the file without its 14-byte file header.
        if (f.picture->type.isNumber() && f.picture->type.id == kTypeBitmap && size >= 14 && bytes[0] == 'B' &&
            bytes[1] == 'M') {
            // Pointer and size move together, so a file of 1078 bytes gives 1064 bytes starting at
            // the DIB header, and SizeofResource agrees with what LoadResource copies.
            bytes += 14;
            size -= 14;
        }
        return {bytes, size};
    }
    const ResourceEntry& e = *f.entry;
    // The meaning of size depends on the kind: a count of records for strings, menus and
    // accelerators, but bytes for raw data. A dialog is a single template, whatever its size field
    // says.
    switch (e.kind) {
    case ResourceKind::Strings: return {e.data, e.size * sizeof(StringResource)};
    case ResourceKind::Dialog: return {e.data, sizeof(DialogTemplate)};
    case ResourceKind::Menu: return {e.data, e.size * sizeof(MenuItemTemplate)};
    case ResourceKind::Accelerators: return {e.data, e.size * sizeof(AcceleratorEntry)};
    case ResourceKind::Raw: return {e.data, e.size};
    }
    return {nullptr, 0};
}

template <class F>
const ResourceEntry* FindEntry(const Module& module, F&& wanted)
{
    const ModuleDescriptor& d = *module.descriptor;
    // The module's lists form a half-open range of pointers; a null start means that it has none.
    // The first entry accepted by the callback ends the search.
    for (const ResourceList* const* list = d.resourcesBegin; list && list != d.resourcesEnd; ++list)
        for (std::size_t i = 0; i < (*list)->count; ++i)
            if (wanted((*list)->entries[i]))
                return &(*list)->entries[i];
    return nullptr;
}

} // namespace

void ForgetModuleResources(WORD module)
{
    FoundTable& t = TheFound();
    // Table and map are cleared in step, and erase supplies the next position because the erased
    // iterator is no longer valid.
    for (auto it = t.byTarget.begin(); it != t.byTarget.end();) {
        if (it->first.first == module) {
            t.table.remove(it->second);
            it = t.byTarget.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace win::kernel

using namespace win::kernel;

HRSRC FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type)
{
    return edge::Guarded(
        [&]() -> HRSRC {
            Module* module = FindModule(instance.value());
            if (!module || !name || !type)
                return {};
            // The key is built from the module's handle and not from the caller's instance value.
            const WORD moduleHandle = ModuleHandleOf(*module);
            const win::ResourceKey wantedName = KeyOf(name);
            const win::ResourceKey wantedType = KeyOf(type);
            const win::ModuleDescriptor& d = *module->descriptor;
            // The version resource is not in the tables and answers only to number 1.
            if (wantedType.isNumber() && wantedType.id == kTypeVersion) {
                if (!d.version || !wantedName.isNumber() || wantedName.id != 1)
                    return {};
                return HRSRC(HandleFor(moduleHandle, d.version, Found{moduleHandle, nullptr, nullptr, true}));
            }
            // Pictures are searched before the resource lists, so a picture wins if both hold the
            // same type and name.
            for (std::size_t i = 0; i < d.pictureCount; ++i) {
                const win::ModulePicture& p = d.pictures[i];
                if (TypeMatches(p.type, wantedType) && Matches(p.name, wantedName))
                    return HRSRC(HandleFor(moduleHandle, &p, Found{moduleHandle, nullptr, &p, false}));
            }
            const win::ResourceEntry* entry = FindEntry(*module, [&](const win::ResourceEntry& e) {
                // String tables are left out here; their texts are reached by id through
                // LoadString.
                return e.kind != win::ResourceKind::Strings && Matches(e.type, wantedType) &&
                       Matches(e.name, wantedName);
            });
            if (!entry)
                return {};
            return HRSRC(HandleFor(moduleHandle, entry, Found{moduleHandle, entry, nullptr, false}));
        },
        [] { return HRSRC{}; });
}

HGLOBAL LoadResource(HINSTANCE, HRSRC resource)
{
    // The instance argument is not needed, since the found record names its module.
    const Found* found = TheFound().table.find(resource.value());
    if (!found || !FindObject<Module>(found->module))
        return {};
    const auto [bytes, size] = BytesOf(*found);
    return GlobalFromBytes(bytes, size);
}

void* LockResource(HGLOBAL resource)
{
    return GlobalLock(resource);
}

BOOL FreeResource(HGLOBAL resource)
{
    // A resource goes with FreeResource however often it was locked: callers lock it, copy what they need
    // and free it without unlocking first.
    while (GlobalFlags(resource) & GMEM_LOCKCOUNT)
        GlobalUnlock(resource);
    // GlobalFree returns null on success, so FALSE means that the resource was freed and TRUE that
    // it was not.
    return GlobalFree(resource) ? TRUE : FALSE;
}

DWORD SizeofResource(HINSTANCE, HRSRC resource)
{
    const Found* found = TheFound().table.find(resource.value());
    if (!found || !FindObject<Module>(found->module))
        return 0;
    return static_cast<DWORD>(BytesOf(*found).second);
}

int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // Emptied before the search, so the caller has a valid empty string when the module or the id
    // is not found.
    buffer[0] = 0;
    Module* module = FindModule(instance.value());
    if (!module)
        return 0;
    const char* text = nullptr;
    // FindEntry serves only to walk the tables: the callback keeps the text itself and returns
    // true to stop, and the entry returned is ignored.
    FindEntry(*module, [&](const win::ResourceEntry& e) {
        if (e.kind != win::ResourceKind::Strings)
            return false;
        const auto* strings = static_cast<const win::StringResource*>(e.data);
        for (std::size_t i = 0; i < e.size; ++i)
            if (strings[i].id == id) {
                text = strings[i].text;
                return true;
            }
        return false;
    });
    if (!text)
        return 0;
    // With size 5, "Hello" is cut to "Hell" and the result is 4, which leaves room for the zero.
    const int length = static_cast<int>(std::min<std::size_t>(std::strlen(text), static_cast<std::size_t>(size - 1)));
    std::memcpy(buffer, text, length);
    buffer[length] = 0;
    return length;
}

// Also null for pictures and the version resource, whose Found has no entry.
const win::ResourceEntry* win::ResourceRecord(HRSRC resource)
{
    const Found* found = TheFound().table.find(resource.value());
    return found && FindObject<Module>(found->module) ? found->entry : nullptr;
}

// Null for a valid handle too, when it stands for something other than a picture.
const win::ModulePicture* win::PictureRecord(HRSRC resource)
{
    const Found* found = TheFound().table.find(resource.value());
    return found && FindObject<Module>(found->module) ? found->picture : nullptr;
}

// Resources written as constexpr C++ tables. A file in resources/<MODULE>/ (which includes <windows.h> for
// the style, menu and accelerator flags) fills records of the kinds below
// and lists them once with PICTORIX_RESOURCES; the module built from it finds them by type and by id or
// case-blind name through FindResource, LoadString, LoadMenu, DialogBox, LoadAccelerators and their kin.
//
//     constexpr win::StringResource kStrings[] = {{IDS_NOMEMORY, "MMS001 Not enough memory."}};
//     constexpr win::DialogItemTemplate kAboutItems[] = {
//         {"STATIC", "Pictorix", IDC_TITLE, 10, 8, 120, 8, SS_CENTER | WS_CHILD | WS_VISIBLE},
//         {"BUTTON", "OK", IDOK, 50, 30, 40, 14, BS_DEFPUSHBUTTON | WS_CHILD | WS_VISIBLE | WS_TABSTOP}};
//     constexpr win::DialogTemplate kAbout{"About", 0, 0, 140, 50, DS_MODALFRAME | WS_POPUP | WS_CAPTION,
//                                          kAboutItems};
//     PICTORIX_RESOURCES(win::Strings(kStrings), win::Dialog("ABOUTBOX", kAbout));
#pragma once

#include <win/types.h>

#include <cstddef>
#include <span>

// Resource types, passed where a type name is expected.
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)

namespace win {

// A resource type or name: a number, or a text compared without regard to case.
struct ResourceKey {
    WORD id = 0;
    const char* name = nullptr;

    constexpr ResourceKey() = default;
    constexpr ResourceKey(WORD number) : id(number) {}
    constexpr ResourceKey(int number) : id(static_cast<WORD>(number)) {}
    constexpr ResourceKey(const char* text) : name(text) {}
    constexpr bool isNumber() const { return name == nullptr; }
};

// One string of a string table.
struct StringResource {
    WORD id;
    const char* text;
};

// One control of a dialog template. Position and size are in dialog units. The class is "BUTTON", "EDIT",
// "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX" or a registered class name. For an icon control the text
// names the icon resource ("#12" for a numbered one).
struct DialogItemTemplate {
    const char* className;
    const char* text;
    WORD id;
    int x, y, cx, cy;
    DWORD style;
    DWORD exStyle = 0;
};

// A dialog template. A menu, a private window class and a font are optional (null: none, the system font).
struct DialogTemplate {
    const char* caption;
    int x, y, cx, cy;
    DWORD style;
    std::span<const DialogItemTemplate> items;
    const char* menu = nullptr;
    const char* className = nullptr;
    const char* faceName = nullptr;
    WORD pointSize = 0;
};

// A menu template is a flat list: an item with MF_POPUP opens a popup whose items follow it, and the last
// item of each level (also of the menu bar) carries MF_END. Separators are {MF_SEPARATOR, 0, nullptr}.
struct MenuItemTemplate {
    UINT flags;
    WORD id;
    const char* text;
};

// One accelerator: flags (FVIRTKEY, FSHIFT, FCONTROL, FALT), a virtual key or a character, and
// the command it sends.
struct AcceleratorEntry {
    BYTE flags;
    WORD key;
    WORD command;
};

enum class ResourceKind : WORD { Strings, Dialog, Menu, Accelerators, Raw };

// A resource record: what it is, its type and name, and its data (a table of the kind above, or bytes).
struct ResourceEntry {
    ResourceKind kind;
    ResourceKey type;
    ResourceKey name;
    const void* data;
    std::size_t size; // entries of a table, or bytes of raw data
};

struct ResourceList {
    const ResourceEntry* entries;
    std::size_t count;
};

constexpr ResourceEntry Strings(std::span<const StringResource> table)
{
    return {ResourceKind::Strings, ResourceKey(WORD(6)), ResourceKey(), table.data(), table.size()};
}
constexpr ResourceEntry Dialog(ResourceKey name, const DialogTemplate& dialog)
{
    return {ResourceKind::Dialog, ResourceKey(WORD(5)), name, &dialog, 1};
}
constexpr ResourceEntry Menu(ResourceKey name, std::span<const MenuItemTemplate> items)
{
    return {ResourceKind::Menu, ResourceKey(WORD(4)), name, items.data(), items.size()};
}
constexpr ResourceEntry Accelerators(ResourceKey name, std::span<const AcceleratorEntry> table)
{
    return {ResourceKind::Accelerators, ResourceKey(WORD(9)), name, table.data(), table.size()};
}
// Bytes of a custom type (or RT_RCDATA, type 10), found with FindResource(module, name, type).
constexpr ResourceEntry RawData(ResourceKey type, ResourceKey name, std::span<const BYTE> bytes)
{
    return {ResourceKind::Raw, type, name, bytes.data(), bytes.size()};
}

} // namespace win

// Lists the resources of one source file; it may appear once in a file. The module that the file is built
// into collects every such list.
#define PICTORIX_RESOURCES(...)                                                                                        \
    namespace {                                                                                                        \
    constexpr ::win::ResourceEntry pictorix_resource_entries_[] = {__VA_ARGS__};                                       \
    constexpr ::win::ResourceList pictorix_resource_list_{                                                             \
        pictorix_resource_entries_, sizeof pictorix_resource_entries_ / sizeof pictorix_resource_entries_[0]};         \
    [[gnu::used, gnu::section("pictorix_resources")]] const ::win::ResourceList* const pictorix_resource_ptr_ =        \
        &pictorix_resource_list_;                                                                                      \
    }

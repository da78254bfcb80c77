// Resources of the test libraries: a string table, a dialog, a menu, accelerators and a custom blob.
#include <windows.h>

namespace {

// Constant tables become the library's resources through the registration at the end, which gives
// each the number or name that FindResource looks up.
constexpr win::StringResource kStrings[] = {
    {1, "KTS001 First string"},
    {2, "Zweite Zeichenkette \xC3\xBC"},
};

constexpr win::DialogItemTemplate kItems[] = {
    {"STATIC", "Name:", 100, 6, 8, 40, 8, 0x50000000},
    {"EDIT", "", 101, 50, 6, 80, 12, 0x50810000},
};
constexpr win::DialogTemplate kDialog{"Test", 0, 0, 140, 40, 0x80C80000, kItems};

// The list is flat and MF_END closes a level: on "E&xit" it ends the "&File" popup, on "&Help" the
// menu itself.
constexpr win::MenuItemTemplate kMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, 10, "&Open..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, 11, "E&xit"},
    {MF_STRING | MF_END, 20, "&Help"},
};

constexpr win::AcceleratorEntry kAccelerators[] = {{FVIRTKEY | FCONTROL, 'O', 10}};

constexpr BYTE kBlob[] = {1, 2, 3, 4, 5};

} // namespace

PICTORIX_RESOURCES(win::Strings(kStrings), win::Dialog("TESTDIALOG", kDialog), win::Menu(7, kMenu),
                   win::Accelerators("KEYS", kAccelerators), win::RawData("PATTERN", 3, kBlob))

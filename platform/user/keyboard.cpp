// The keyboard: a US layout's scan codes, characters and key names, and TranslateMessage, which turns key presses
// into WM_CHAR and WM_SYSCHAR.
#include "export_guard.h"
#include "messages.h"

#include <array>
#include <cctype>
#include <cstring>
#include <string>

namespace user {
namespace {

// One row describes one key. A plain value of 0 marks a key that types nothing, and a null name
// marks a key that is called by its own character, so GetKeyNameText builds that name from plain.
struct KeyInfo {
    BYTE vk;
    BYTE scan;
    bool extended;
    char plain;
    char shifted;
    const char* name;
};

// Virtual keys of the punctuation keys on a US keyboard.
constexpr BYTE kSemicolon = 0xBA, kEquals = 0xBB, kComma = 0xBC, kMinus = 0xBD, kPeriod = 0xBE, kSlash = 0xBF,
               kBackquote = 0xC0, kLeftBracket = 0xDB, kBackslash = 0xDC, kRightBracket = 0xDD, kQuote = 0xDE;

// Row order matters, since both lookups return the first match. Scan code 0x4C stands in two rows
// that are not extended, and VK_CLEAR wins over VK_NUMPAD5 because it comes first. A code that is
// shared by an extended and an ordinary key, such as 0x35 for slash and Num /, is told apart by
// the flag.
constexpr KeyInfo kKeys[] = {
    {VK_ESCAPE, 0x01, false, 27, 27, "Esc"},
    {'1', 0x02, false, '1', '!', nullptr},
    {'2', 0x03, false, '2', '@', nullptr},
    {'3', 0x04, false, '3', '#', nullptr},
    {'4', 0x05, false, '4', '$', nullptr},
    {'5', 0x06, false, '5', '%', nullptr},
    {'6', 0x07, false, '6', '^', nullptr},
    {'7', 0x08, false, '7', '&', nullptr},
    {'8', 0x09, false, '8', '*', nullptr},
    {'9', 0x0A, false, '9', '(', nullptr},
    {'0', 0x0B, false, '0', ')', nullptr},
    {kMinus, 0x0C, false, '-', '_', nullptr},
    {kEquals, 0x0D, false, '=', '+', nullptr},
    {VK_BACK, 0x0E, false, 8, 8, "Backspace"},
    {VK_TAB, 0x0F, false, 9, 9, "Tab"},
    {'Q', 0x10, false, 'q', 'Q', nullptr},
    {'W', 0x11, false, 'w', 'W', nullptr},
    {'E', 0x12, false, 'e', 'E', nullptr},
    {'R', 0x13, false, 'r', 'R', nullptr},
    {'T', 0x14, false, 't', 'T', nullptr},
    {'Y', 0x15, false, 'y', 'Y', nullptr},
    {'U', 0x16, false, 'u', 'U', nullptr},
    {'I', 0x17, false, 'i', 'I', nullptr},
    {'O', 0x18, false, 'o', 'O', nullptr},
    {'P', 0x19, false, 'p', 'P', nullptr},
    {kLeftBracket, 0x1A, false, '[', '{', nullptr},
    {kRightBracket, 0x1B, false, ']', '}', nullptr},
    {VK_RETURN, 0x1C, false, 13, 13, "Enter"},
    {VK_CONTROL, 0x1D, false, 0, 0, "Ctrl"},
    {'A', 0x1E, false, 'a', 'A', nullptr},
    {'S', 0x1F, false, 's', 'S', nullptr},
    {'D', 0x20, false, 'd', 'D', nullptr},
    {'F', 0x21, false, 'f', 'F', nullptr},
    {'G', 0x22, false, 'g', 'G', nullptr},
    {'H', 0x23, false, 'h', 'H', nullptr},
    {'J', 0x24, false, 'j', 'J', nullptr},
    {'K', 0x25, false, 'k', 'K', nullptr},
    {'L', 0x26, false, 'l', 'L', nullptr},
    {kSemicolon, 0x27, false, ';', ':', nullptr},
    {kQuote, 0x28, false, '\'', '"', nullptr},
    {kBackquote, 0x29, false, '`', '~', nullptr},
    {VK_SHIFT, 0x2A, false, 0, 0, "Shift"},
    {kBackslash, 0x2B, false, '\\', '|', nullptr},
    {'Z', 0x2C, false, 'z', 'Z', nullptr},
    {'X', 0x2D, false, 'x', 'X', nullptr},
    {'C', 0x2E, false, 'c', 'C', nullptr},
    {'V', 0x2F, false, 'v', 'V', nullptr},
    {'B', 0x30, false, 'b', 'B', nullptr},
    {'N', 0x31, false, 'n', 'N', nullptr},
    {'M', 0x32, false, 'm', 'M', nullptr},
    {kComma, 0x33, false, ',', '<', nullptr},
    {kPeriod, 0x34, false, '.', '>', nullptr},
    {kSlash, 0x35, false, '/', '?', nullptr},
    {VK_MULTIPLY, 0x37, false, '*', '*', "Num *"},
    {VK_MENU, 0x38, false, 0, 0, "Alt"},
    {VK_SPACE, 0x39, false, ' ', ' ', "Space"},
    {VK_CAPITAL, 0x3A, false, 0, 0, "Caps Lock"},
    {VK_F1, 0x3B, false, 0, 0, "F1"},
    {VK_F2, 0x3C, false, 0, 0, "F2"},
    {VK_F3, 0x3D, false, 0, 0, "F3"},
    {VK_F4, 0x3E, false, 0, 0, "F4"},
    {VK_F5, 0x3F, false, 0, 0, "F5"},
    {VK_F6, 0x40, false, 0, 0, "F6"},
    {VK_F7, 0x41, false, 0, 0, "F7"},
    {VK_F8, 0x42, false, 0, 0, "F8"},
    {VK_F9, 0x43, false, 0, 0, "F9"},
    {VK_F10, 0x44, false, 0, 0, "F10"},
    {VK_NUMLOCK, 0x45, true, 0, 0, "Num Lock"},
    {VK_SCROLL, 0x46, false, 0, 0, "Scroll Lock"},
    {VK_HOME, 0x47, true, 0, 0, "Home"},
    {VK_UP, 0x48, true, 0, 0, "Up"},
    {VK_PRIOR, 0x49, true, 0, 0, "Page Up"},
    {VK_SUBTRACT, 0x4A, false, '-', '-', "Num -"},
    {VK_LEFT, 0x4B, true, 0, 0, "Left"},
    {VK_CLEAR, 0x4C, false, 0, 0, "Num 5"},
    {VK_RIGHT, 0x4D, true, 0, 0, "Right"},
    {VK_ADD, 0x4E, false, '+', '+', "Num +"},
    {VK_END, 0x4F, true, 0, 0, "End"},
    {VK_DOWN, 0x50, true, 0, 0, "Down"},
    {VK_NEXT, 0x51, true, 0, 0, "Page Down"},
    {VK_INSERT, 0x52, true, 0, 0, "Insert"},
    {VK_DELETE, 0x53, true, 0, 0, "Delete"},
    {VK_F11, 0x57, false, 0, 0, "F11"},
    {VK_F12, 0x58, false, 0, 0, "F12"},
    {VK_DIVIDE, 0x35, true, '/', '/', "Num /"},
    {VK_NUMPAD7, 0x47, false, '7', '7', "Num 7"},
    {VK_NUMPAD8, 0x48, false, '8', '8', "Num 8"},
    {VK_NUMPAD9, 0x49, false, '9', '9', "Num 9"},
    {VK_NUMPAD4, 0x4B, false, '4', '4', "Num 4"},
    {VK_NUMPAD6, 0x4D, false, '6', '6', "Num 6"},
    {VK_NUMPAD1, 0x4F, false, '1', '1', "Num 1"},
    {VK_NUMPAD2, 0x50, false, '2', '2', "Num 2"},
    {VK_NUMPAD3, 0x51, false, '3', '3', "Num 3"},
    {VK_NUMPAD0, 0x52, false, '0', '0', "Num 0"},
    {VK_DECIMAL, 0x53, false, '.', '.', "Num Del"},
    {VK_NUMPAD5, 0x4C, false, '5', '5', "Num 5"},
};

// Returns a pointer into the static table, or null for a key without a row. F13 to F24 have none,
// so callers that support them must handle them before coming here.
const KeyInfo* ByVk(UINT vk)
{
    for (const KeyInfo& k : kKeys)
        if (k.vk == vk)
            return &k;
    return nullptr;
}

const KeyInfo* ByScan(UINT scan, bool extended)
{
    // Remembers the first row with the right scan code but the other flag, used only when no exact
    // match turns up. Scan 0x1C with the extended flag has no row of its own and so still finds
    // Enter.
    const KeyInfo* any = nullptr;
    for (const KeyInfo& k : kKeys) {
        if (k.scan != scan)
            continue;
        if (k.extended == extended)
            return &k;
        if (!any)
            any = &k;
    }
    return any;
}

} // namespace

// The virtual key's scan code and whether it is an extended key; the headless host uses this.
int ScanCodeOf(int vk, bool* extended)
{
    // F13 to F24 are computed because their scan codes run without a gap from 0x64: VK_F15 gives
    // 0x64 + 2 = 0x66. MapVirtualKey and GetKeyNameText hold the reverse of this range and must
    // change with it.
    if (vk >= VK_F13 && vk <= VK_F24) {
        if (extended)
            *extended = false;
        return 0x64 + (vk - VK_F13);
    }
    // An unknown key yields scan code 0 and, if asked for, extended = false, so the output is
    // always written when the pointer is given.
    const KeyInfo* k = ByVk(static_cast<UINT>(vk));
    if (extended)
        *extended = k && k->extended;
    return k ? k->scan : 0;
}

} // namespace user

using namespace user;

// The map type picks the direction: 0 turns a virtual key into a scan code, 1 a scan code into a
// virtual key, 2 a virtual key into its unshifted character. In each case 0 means no translation.
UINT MapVirtualKey(UINT code, UINT mapType)
{
    switch (mapType) {
    case 0: return static_cast<UINT>(ScanCodeOf(static_cast<int>(code), nullptr));
    case 1: {
        if (code >= 0x64 && code < 0x64 + 12)
            return VK_F13 + (code - 0x64);
        // The caller gives no extended flag, so the ordinary key is preferred: 0x47 gives
        // VK_NUMPAD7, not VK_HOME. Num Lock, whose only row is extended, is still found through
        // the fallback in ByScan.
        const KeyInfo* k = ByScan(code, false);
        return k ? k->vk : 0;
    }
    case 2: {
        const KeyInfo* k = ByVk(code);
        // Control characters count as no character here, so Esc (27), Tab (9) and Enter (13) give
        // 0 although their rows have a plain value.
        if (!k || !k->plain || k->plain < ' ')
            return 0;
        return static_cast<UINT>(std::toupper(static_cast<unsigned char>(k->plain)));
    }
    default: return 0;
    }
}

// Takes the key data in the layout of a key message's lParam, with the scan code in bits 16 to 23
// and the extended flag in bit 24. Returns the length copied, without the terminator.
int GetKeyNameText(LONG keyData, LPSTR buffer, int size)
{
    return edge::Guarded(
        [&]() -> int {
            // This check also guarantees that size - 1 below is not negative.
            if (!buffer || size <= 0)
                return 0;
            UINT scan = (static_cast<DWORD>(keyData) >> 16) & 0xFF;
            bool extended = (static_cast<DWORD>(keyData) >> 24) & 1;
            std::string name;
            if (scan >= 0x64 && scan < 0x64 + 12) {
                name = "F" + std::to_string(13 + (scan - 0x64));
            } else if (const KeyInfo* k = ByScan(scan, extended)) {
                // Scan 0x10 has no name and becomes "Q"; scan 0x35 becomes "/" or, with the
                // extended flag, "Num /".
                if (k->name)
                    name = k->name;
                else if (k->plain)
                    name = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(k->plain))));
            }
            // A long name is cut to leave room for the terminator: "Backspace" with size 4 becomes
            // "Bac" and returns 3. An unknown key leaves an empty string and returns 0.
            int n = std::min(static_cast<int>(name.size()), size - 1);
            std::memcpy(buffer, name.data(), static_cast<std::size_t>(n));
            buffer[n] = 0;
            return n;
        },
        [] { return 0; });
}

// Returns 1 when a character was stored and 0 when the key makes none. The scan code and the last
// argument are ignored; the result depends on the virtual key and the key state alone.
int ToAscii(UINT virtualKey, UINT, const BYTE* keyState, DWORD* result, UINT)
{
    if (!result)
        return 0;
    // Bit 0x80 of a state byte means held down, bit 0x01 means toggled on. With a null state, all
    // keys read as up and off.
    auto down = [&](int vk) { return keyState && (keyState[vk] & 0x80); };
    auto toggled = [&](int vk) { return keyState && (keyState[vk] & 0x01); };
    bool shift = down(VK_SHIFT);
    bool ctrl = down(VK_CONTROL);
    const KeyInfo* k = ByVk(virtualKey);
    // Keypad digits are answered before Shift and Ctrl are considered, so neither changes them.
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) {
        *result = '0' + (virtualKey - VK_NUMPAD0);
        return 1;
    }
    if (!k || !k->plain)
        return 0;
    char c = shift ? k->shifted : k->plain;
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        // Shift and Caps Lock cancel each other: either alone gives a capital, both together a
        // small letter. Caps Lock affects letters only.
        bool upper = shift != toggled(VK_CAPITAL);
        c = static_cast<char>(upper ? virtualKey : virtualKey + ('a' - 'A'));
        // Ctrl overrides the case and gives the letter's place in the alphabet: Ctrl+C is 3 and
        // Ctrl+M is 13.
        if (ctrl)
            c = static_cast<char>(virtualKey - 'A' + 1);
    } else if (ctrl) {
        // With Ctrl, a key other than a letter types only if it is named in this chain. Esc, Tab
        // and Space keep their usual character, while Ctrl+1 falls through to the last branch and
        // types nothing.
        if (virtualKey == kLeftBracket)
            c = 27;
        else if (virtualKey == kBackslash)
            c = 28;
        else if (virtualKey == kRightBracket)
            c = 29;
        else if (virtualKey == VK_RETURN)
            c = 10;
        else if (virtualKey == VK_BACK)
            c = 127;
        else if (virtualKey != VK_ESCAPE && virtualKey != VK_TAB && virtualKey != VK_SPACE)
            return 0;
    }
    *result = static_cast<BYTE>(c);
    return 1;
}

BOOL TranslateMessage(const MSG* msg)
{
    return edge::Guarded(
        [&]() -> BOOL {
            // Key releases and other messages return FALSE. A key press returns TRUE even if it
            // makes no character, as F1 does.
            if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
                return FALSE;
            BYTE state[256];
            GetKeyboardState(state);
            DWORD ch = 0;
            UINT scan = (static_cast<DWORD>(msg->lParam) >> 16) & 0xFF;
            if (ToAscii(msg->wParam, scan, state, &ch, 0) == 1) {
                Window* w = W(msg->hwnd);
                // The character message is a copy of the key message, so it keeps the same window
                // and lParam; only the message number and wParam are replaced.
                MSG c = *msg;
                c.message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
                c.wParam = static_cast<WPARAM>(ch & 0xFF);
                // If the handle no longer leads to a window, the message goes to the current task
                // instead.
                PostFirst(w ? w->task : CurrentTask(), c);
            }
            return TRUE;
        },
        [] { return FALSE; });
}

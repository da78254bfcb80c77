// The display that shows the screen and feeds it input: a desktop window (qt/) or a scripted stand-in for tests
// (headless/). The window manager is the only caller; it takes input in through poll() and wait(), and hands the
// framebuffer over with present().
#pragma once

#include "win/types.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace host {

enum class EventType {
    KeyDown,    // vk, scan, extended; repeat for auto-repeated presses
    KeyUp,      // vk, scan, extended
    Text,       // text: characters that no key press of ours produces (beyond ASCII)
    MouseMove,  // x, y in screen pixels
    ButtonDown, // button 0 left, 1 right, 2 middle; x, y
    ButtonUp,
    Wheel,     // delta in notches (positive: away from the user); x, y
    Close,     // the user asked to close the host window
    Resize,    // width, height: the screen should take this size
    FocusLost, // the host window lost the keyboard: every key held counts as released
    Drop,      // files (host paths) dropped at x, y
    Clipboard, // another program put something on the desktop's clipboard
};

struct Event {
    EventType type = EventType::MouseMove;
    int vk = 0;
    int scan = 0;
    bool extended = false;
    bool repeat = false;
    int x = 0;
    int y = 0;
    int button = 0;
    int delta = 0;
    int width = 0;
    int height = 0;
    std::string text;
    std::vector<std::string> files;
};

// Cursor shapes that the host can show: 32 x 32, a 1-bit AND mask and a 1-bit XOR mask, rows top-down.
struct CursorImage {
    int hotX = 0;
    int hotY = 0;
    std::vector<BYTE> andMask; // 128 bytes
    std::vector<BYTE> xorMask; // 128 bytes
    bool hidden = false;
};

class Host {
public:
    virtual ~Host() = default;
    // Appends what input arrived, without waiting.
    virtual void poll(std::deque<Event>& events) = 0;
    // True when poll() would find something; cheap enough to call on every message poll.
    virtual bool pending() = 0;
    // Sleeps until input arrives, or at most timeoutMs (negative: no limit). Returns at once when input waits.
    virtual void wait(int timeoutMs) = 0;
    // Shows the screen's damage; the host may defer it to the next frame.
    virtual void present() = 0;
    // Milliseconds since the desktop started.
    virtual DWORD now() = 0;
    virtual void setTitle(const std::string& title) = 0;
    // The main window's icon as 0x00RRGGBB pixels with a mask (1: transparent), rows top-down.
    virtual void setIcon(int width, int height, const std::vector<std::uint32_t>& pixels,
                         const std::vector<BYTE>& transparent) = 0;
    virtual void setCursor(const CursorImage& cursor) = 0;
    // Moves the pointer (SetCursorPos); hosts that cannot move the desktop's pointer remember the position.
    virtual void warpPointer(int x, int y) = 0;

    // The desktop's clipboard. Text is UTF-8; a DIB is a packed DIB (header, colours, bits).
    virtual bool clipboardText(std::string& text) = 0;
    virtual bool clipboardDib(std::vector<BYTE>& dib) = 0;
    // Puts what we own on the desktop clipboard (either may be empty); other programs see it until they replace it.
    virtual void publishClipboard(const std::string* text, const std::vector<BYTE>* dib) = 0;
    // True while the desktop clipboard still holds what we last published.
    virtual bool ownsClipboard() = 0;
};

// The host in use; null before one is installed.
Host* Current();
void Install(std::unique_ptr<Host> host);

// Makes the headless host with a screen of the given size and depth (the default "1024x768x24").
void InstallHeadless(int width, int height, int depth);
// Makes the desktop host; false when no display can be opened. The screen follows the window's size.
bool InstallQt(int& argc, char** argv, int width, int height, int depth);

// Milliseconds of the host's clock (0 without a host).
DWORD Now();

// Installs the headless host, with the screen that PICTORIX_SCREEN names, unless a host is already in use.
void EnsureHost();
bool ParseScreen(const char* text, int& width, int& height, int& depth);

} // namespace host

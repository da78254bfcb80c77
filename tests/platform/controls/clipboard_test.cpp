// The clipboard: formats and their order, registered names, delayed rendering, the owner and the
// viewer chain.
#include "control_fixture.h"

#include <cstring>

using namespace controls_test;

namespace {

// Makes a movable block with the text and its closing zero. It is unlocked before it is handed
// over, and SetClipboardData then owns it, so the tests do not free it.
HGLOBAL Text(const char* text)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(std::strlen(text) + 1));
    std::memcpy(GlobalLock(block), text, std::strlen(text) + 1);
    GlobalUnlock(block);
    return block;
}

std::string Read(HANDLE block)
{
    // The pointer holds only while the block is locked, so the text is copied before the unlock. A
    // lock that fails reads as an empty text.
    const char* p = static_cast<const char*>(GlobalLock(block));
    std::string text = p ? p : "";
    GlobalUnlock(block);
    return text;
}

// A window that records the clipboard messages it gets and renders CF_TEXT when asked.
std::vector<UINT>& Seen()
{
    // One record for the whole program; SetUp empties it so that a test does not see the messages
    // of the one before.
    static std::vector<UINT> seen;
    return seen;
}

// Null means the end of the chain. SetUp clears it, the viewer test sets it, and RecorderProc
// updates it when that neighbour leaves.
HWND g_next; // the next viewer of the recording window

LRESULT RecorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_RENDERFORMAT:
        Seen().push_back(message);
        // The reader already holds the clipboard open while this message is handled, so the data
        // is set without opening or emptying it here.
        SetClipboardData(static_cast<UINT>(wParam), Text("rendered late"));
        return 0;
    case WM_DESTROYCLIPBOARD:
    case WM_DRAWCLIPBOARD:
        Seen().push_back(message);
        // WM_DESTROYCLIPBOARD concerns the owner alone and stops here; WM_DRAWCLIPBOARD has to be
        // passed on, or the viewers further down would miss the change.
        if (message == WM_DRAWCLIPBOARD && g_next)
            SendMessage(g_next, message, wParam, lParam);
        return 0;
    case WM_CHANGECBCHAIN:
        Seen().push_back(message);
        // wParam is the window that leaves and the low word of lParam the one after it. If our
        // neighbour leaves, we link to its successor; otherwise the message goes on to whoever
        // stands before the leaving window.
        if (HWND(wParam) == g_next)
            g_next = HWND(LOWORD(static_cast<DWORD>(lParam)));
        else if (g_next)
            SendMessage(g_next, message, wParam, lParam);
        return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

class ClipboardTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // A window class lasts for the whole program, so it is registered once. The flag takes the
        // result, so a failed try is repeated in the next test.
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc;
            wc.lpfnWndProc = RecorderProc;
            wc.lpszClassName = "ClipboardRecorder";
            registered = RegisterClass(&wc) != 0;
        }
        // A popup without WS_VISIBLE: it can own the clipboard and receive messages without
        // appearing on the screen.
        recorder = CreateWindow("ClipboardRecorder", "", WS_POPUP, 0, 0, 10, 10, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
        Seen().clear();
        g_next = HWND{};
    }
    void TearDown() override
    {
        // The recorder goes first, while the parent still exists; the base class then pumps what
        // is left in the queue.
        DestroyWindow(recorder);
        ControlTest::TearDown();
    }
    HWND recorder;
};

} // namespace

TEST_F(ClipboardTest, FormatsComeBackInTheOrderTheyWereSet)
{
    const UINT mask = RegisterClipboardFormat("QIVMask");
    ASSERT_GE(mask, 0xC000u);
    // Registered names are compared without regard to case, so a second spelling gives the same
    // number.
    EXPECT_EQ(RegisterClipboardFormat("qivmask"), mask);

    ASSERT_TRUE(OpenClipboard(recorder));
    EXPECT_FALSE(OpenClipboard(parent)); // one opener at a time
    ASSERT_TRUE(EmptyClipboard());
    SetClipboardData(CF_DIB, Text("dib"));
    SetClipboardData(mask, Text("mask"));
    SetClipboardData(CF_TEXT, Text("text"));
    std::vector<UINT> formats;
    // Zero asks for the first format and a format for the one after it; zero as the answer ends
    // the loop.
    for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f))
        formats.push_back(f);
    // CF_OEMTEXT was not set by anyone: it is offered because CF_TEXT is there, and comes after
    // the formats that were set.
    EXPECT_EQ(formats, (std::vector<UINT>{CF_DIB, mask, CF_TEXT, CF_OEMTEXT}));
    EXPECT_EQ(Read(GetClipboardData(mask)), "mask");
    EXPECT_EQ(Read(GetClipboardData(CF_OEMTEXT)), "text");
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_FALSE(GetClipboardData(CF_DIB)) << "reading needs an open clipboard";
}

TEST_F(ClipboardTest, DelayedFormatsAreRenderedByTheOwnerWhenRead)
{
    ASSERT_TRUE(OpenClipboard(recorder));
    EmptyClipboard();
    // A null handle is a promise: the format is listed at once, and its data is asked for when
    // somebody reads it.
    SetClipboardData(CF_TEXT, HANDLE{});
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(OpenClipboard(parent));
    // The parent has the clipboard open, yet the recorder is asked to render, because
    // EmptyClipboard made it the owner and opening alone changes no owner.
    EXPECT_EQ(Read(GetClipboardData(CF_TEXT)), "rendered late");
    // A new owner empties the clipboard: the old one hears of it.
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(Seen(), (std::vector<UINT>{WM_RENDERFORMAT, WM_DESTROYCLIPBOARD}));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(ClipboardTest, ViewersHearOfChangesAndLeaveTheChain)
{
    // The call returns the former first viewer and sends the new one WM_DRAWCLIPBOARD at once.
    // g_next is still null then, so that first message goes no further.
    const HWND first = SetClipboardViewer(recorder);
    g_next = first;
    EXPECT_EQ(Seen(), (std::vector<UINT>{WM_DRAWCLIPBOARD}));
    Seen().clear();
    ASSERT_TRUE(OpenClipboard(parent));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, Text("x"));
    CloseClipboard();
    // Emptying and setting are two changes, but viewers are told once for the whole stretch
    // between opening and closing.
    EXPECT_EQ(Seen(), (std::vector<UINT>{WM_DRAWCLIPBOARD}));
    // Another window removed after us is announced to us; removing ourselves gives the chain back.
    Seen().clear();
    ChangeClipboardChain(parent, HWND{});
    EXPECT_EQ(Seen(), (std::vector<UINT>{WM_CHANGECBCHAIN}));
    // The recorder must leave the chain before TearDown destroys it, or the chain would keep a
    // dead window.
    ChangeClipboardChain(recorder, g_next);
}

TEST_F(ClipboardTest, AnOwnerThatIsGoneTakesItsUnrenderedFormatsWithIt)
{
    ASSERT_TRUE(OpenClipboard(recorder));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, HANDLE{});
    CloseClipboard();
    // The recorder renders on WM_RENDERFORMAT only; a promise it never keeps is gone with it.
    DestroyWindow(recorder);
    // TearDown destroys the recorder, so a fresh one takes its place.
    recorder = CreateWindow("ClipboardRecorder", "", WS_POPUP, 0, 0, 10, 10, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

// The frame window: its children and layout, the command dispatcher, the open queue, the clipboard-viewer link
// and the questions asked of every document before the program or all documents close.
#pragma once

#include <windows.h>

inline constexpr char FRAME_CLASS[] = "qivframe";
inline constexpr UINT FRAME_TIMER_ID = 1;
inline constexpr UINT FRAME_TIMER_MS = 700;

extern HMENU hMenuFrame;    // the frame's menu bar
extern int cyStatusBar;     // SM_CYMENU + 6 x SM_CYBORDER
extern int cxVBar, cyHBar;  // SM_CXVSCROLL - 1, SM_CYHSCROLL - 1
extern UINT cfQIVMask;      // clipboard format "QIVMask"
extern RECT rcClientIconic; // the MDI client's client rectangle, kept while the frame is minimised

extern "C" {
LRESULT QIVFRAMEWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT MDICLIENTSUBPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
}

// Runs command id; lParam carries an image handle for the follow-ups of an acquisition or a screen point for
// the commands of the tools box. Returns the command's result where it has one, else 0.
LRESULT DispatchCommand(HWND frame, WORD id, LPARAM lParam);

// Exit and the frame's close: every document is asked, and when all agree the frame is destroyed. A close that
// arrives while other work of the frame is still running is refused with a beep.
void CloseFrame(HWND frame);
// Asks every document (window order) whether it may close; 0 as soon as one answers Cancel, else 1.
BOOL AskSaveAllDocuments();
// Hides the MDI client and destroys every document; the caller shows the client again.
void CloseAllDocuments();
// Sends the message to the documents from the active one on: mode 0 the documents, 2 their children, 1 both.
LRESULT BroadcastToDocuments(UINT message, WPARAM wParam, LPARAM lParam, int mode);

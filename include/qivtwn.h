// QTWNGLUE, the acquisition glue: an application selects a TWAIN source and acquires images from it without
// speaking TWAIN itself. Each acquired image arrives as an image of the image memory manager, sent to the
// requesting window with a message number of the caller's choosing.
//
// While a connection is open the application passes every message of its loop to QIV_TWN_PROCESSMESSAGE first
// and neither translates nor dispatches a message for which it returns TRUE.
#pragma once

#include <windows.h>

#include <cstddef>

#pragma pack(push, 1)

// The request record (caller-owned, read during the call).
struct TWNAPPINFO {
    HWND hwnd;              // owns the connection and receives the images
    char szProductName[34]; // the application's product name
    char szVersion[34];     // the application's version text
    WORD wNotifyMsg;        // message for images and for the end of the connection (QIV_TWN_ACQUIRE only)
    WORD wNotifyParam;      // wParam of that message (QIV_TWN_ACQUIRE only)
};

#pragma pack(pop)

static_assert(sizeof(TWNAPPINFO) == 74);
static_assert(offsetof(TWNAPPINFO, szVersion) == 36 && offsetof(TWNAPPINFO, wNotifyMsg) == 70);

// The reply: for each image the window is sent wNotifyMsg with wParam wNotifyParam and lParam the image's
// MHANDLE, which belongs to the receiver from then on. When the source has asked to be closed and the connection
// is closed, the window is sent wNotifyMsg with wParam TWN_CLOSED and lParam 0.
inline constexpr WORD TWN_CLOSED = 0xFFFF;

// Strings of the library.
inline constexpr WORD IDS_TWN_TWAINDLL = 116; // "TWAIN.DLL"
inline constexpr WORD IDS_TWN_MANUFACTURER = 113;
inline constexpr WORD IDS_TWN_FAMILY = 114;
inline constexpr WORD IDS_TWN_CAPTION = 140;
inline constexpr WORD IDS_TWN_DIBLOCK = 141;
inline constexpr WORD IDS_TWN_DIBINFO = 142;
inline constexpr WORD IDS_TWN_DIBALLOC = 143;
inline constexpr WORD IDS_TWN_BADSIZE = 144;
inline constexpr WORD IDS_TWN_SETUPMEMXFER = 145;
inline constexpr WORD IDS_TWN_IMAGEINFO = 146;
inline constexpr WORD IDS_TWN_ALLOCIMAGE = 147;
inline constexpr WORD IDS_TWN_ALLOCBUFFER = 148;
inline constexpr WORD IDS_TWN_TRANSFER = 149;
inline constexpr WORD IDS_TWN_SOURCEOPEN = 152;
inline constexpr WORD IDS_TWN_OPENFAILED = 153;
inline constexpr WORD IDS_TWN_BADSTRIP = 160;
inline constexpr WORD IDS_TWN_WRITERECT = 161;
inline constexpr WORD IDS_TWN_PLANELOCK = 162;
inline constexpr WORD IDS_TWN_PLANARSTRIP = 163;
inline constexpr WORD IDS_TWN_TOOLARGE = 164;

extern "C" {

// Lets the user choose the source that QIV_TWN_ACQUIRE opens. With a connection open for the window: message
// 152 and the source's window brought to the top (its result). Otherwise 1 (0 when the source manager would not
// close), or -1 (0xFFFF) when the source manager is missing or refuses to open.
WORD QIV_TWN_SELECTSOURCE(TWNAPPINFO* info);

// Opens the chosen source with its own user interface. 1 when a connection is open afterwards (a repeated call
// for a window with a connection only changes the wParam of later replies), 0 on failure (any message shown).
WORD QIV_TWN_ACQUIRE(TWNAPPINFO* info);

// FALSE for a window without a connection; else passes the message to the source and returns TRUE when the
// source consumed it. Transfers and the closing of the connection run inside this call.
BOOL QIV_TWN_PROCESSMESSAGE(HWND hwnd, MSG* msg);

// Closes the window's connection; 0 when it has none, else 1.
WORD QIV_TWN_TERMINATE(HWND hwnd);

} // extern "C"

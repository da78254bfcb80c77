// What the shell calls in the document windows, the tools and the acquisition glue. Each is bound when the
// module that holds it is linked into the program; the shell tests for the ones that may be absent.
#pragma once

#include "qivmms.h"

#include <windows.h>

// File commands and documents
[[gnu::weak]] BOOL OpenFileByName(HWND frame, LPCSTR name);
[[gnu::weak]] BOOL ShowSplash(LPCSTR picture);
[[gnu::weak]] HWND CreateDocumentWindow(LPCSTR name, MHANDLE image);
// Acquisition
[[gnu::weak]] void OnAcquired(WPARAM followUp, LPARAM image);

// The shell's side of these links (neighbours.cpp).
// Frees the print parameter record and the calibration block that it holds.
void FreePrintParameters();
// Ends an open session of the TWAIN glue.
void EndTwainSession(HWND frame);
// Gives the document's view palette the foreground and realises it.
void RealizeDocumentPalette(HWND doc);
// wTool of the tool state: the tool whose option dialog a right click opens.
WPARAM CurrentToolIndex();
// The image information dialog of the dialog library.
void ShowImageInfo(HWND doc);
// The image of a document window.
MHANDLE DocumentImage(HWND doc);
// Makes a decoded image a new document titled name (untitled for null); false when no window was made.
bool OpenDecodedDocument(LPCSTR name, MHANDLE image);

// While an acquisition is open the TWAIN glue sees every message first; true when it took the message.
bool TwainProcessMessage(MSG* msg);
// A default printer is set up and does not print to the null port.
bool PrinterReady();

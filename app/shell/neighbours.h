// What the shell calls in printing, the acquisition glue, the dialog library, the document windows and the
// tools, in the form the shell needs it.
#pragma once

#include "qivmms.h"

#include <windows.h>

// Acquisition: the frame's handling of an image from the TWAIN glue.
void OnAcquired(WPARAM followUp, LPARAM image);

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
// The default printer's record at start-up; File > Print of a document; File > Printer Setup.
void SetUpDefaultPrinter();
void PrintDocument(HWND doc);
void SetUpPrinter(HWND owner);
// A default printer is set up and does not print to the null port.
bool PrinterReady();

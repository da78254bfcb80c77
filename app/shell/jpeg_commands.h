// The JPEG parameter blocks that live for the whole run, and the commands that reach the codec's own dialogs.
#pragma once

#include "qivjpeg.h"

#include <windows.h>

extern JPEGENCPARAM gJpegEncParam; // keeps what the codec's dialogs wrote into it between encodings
extern JPEGDECPARAM gJpegDecParam;
extern HGLOBAL ghJpegQTable; // 128 bytes: the user quantisation tables
extern HGLOBAL ghJpegBands;  // 32 bytes: sixteen spectral bands

inline constexpr BYTE JPEG_DEFAULT_QUALITY = 50;
inline constexpr BYTE JPEG_DEFAULT_SAMPLING = 0x11;

// JpegCommand codes.
inline constexpr int JPEGCMD_OPEN = 1;
inline constexpr int JPEGCMD_SEQUENTIAL = 2;
inline constexpr int JPEGCMD_PROGRESSIVE = 3;
inline constexpr int JPEGCMD_LOSSLESS = 4;
inline constexpr int JPEGCMD_GROUP = 5;

// Sets the defaults of the encoding block; 0 after a message box when a table cannot be made.
BOOL QIV_JPEGInit();
void FreeJpegDefaults();
// Runs one JPEG command; returns the codec's result.
WORD JpegCommand(int code);

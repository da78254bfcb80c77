// The marker layer of the files: the header that every encoder writes before its first scan, scan headers and
// restart markers, and the header parser that every reader runs first.
#pragma once

#include "file_buffer.h"
#include "frame.h"
#include "marker_codes.h"

#include <string_view>

namespace jpeg {

// The product word that marks the suite's own files in COM and APP15 segments.
inline constexpr std::string_view kProductWord = "Tessellan";

// Writes SOI, APP0, COM, DQT (not for lossless), DRI, SOF and DHT at the buffer position (which is the file
// offset 0) and gives the file offset of the three band-summary bytes of the COM segment.
bool WriteJpegHeader(FileBuffer& out, const Frame& frame, std::string_view comText, long& bandSummaryOffset);
// SOS for `ns` consecutive components from id `first`, with the selector bytes 0x00 for component 1 and 0x11
// for components 2 and 3.
bool WriteScanHeader(FileBuffer& out, BYTE ss, BYTE se, BYTE ns, BYTE first);
bool WriteRestartMarker(FileBuffer& out, int n);
// Ends the coded image with EOI and writes out what the buffer still holds; false when the file cannot take it.
bool WriteEndOfImage(FileBuffer& out);

// Whether the two loaded bytes at the position are the marker with this code, or any restart marker.
inline bool AtMarker(const FileBuffer& in, BYTE code)
{
    return in.Peek(0) == marker::kMarker && in.Peek(1) == code;
}
inline bool AtRestart(const FileBuffer& in)
{
    return in.Peek(0) == marker::kMarker && marker::IsRestart(in.Peek(1));
}

// Loads the whole SOS segment at the position (which stays on its marker) and gives its length field. False when
// the position holds no SOS (no message) or the file ends within it (message 10250).
bool LoadScanHeader(FileBuffer& in, long& length, bool quiet = false);

// Reads the markers from the start of the loaded file up to the first SOS (the position is then on it) or, with
// infoOnly, up to the end of the first frame header. Everything of the frame is set anew. Shows its message.
bool ParseJpegHeader(FileBuffer& in, Frame& frame, Services& services, bool infoOnly);

} // namespace jpeg

// The expansion library LZEXPAND: reading files of the distribution disk's compressed format as if they
// were plain. The library is a file that may be absent; programs may load it by name.
#pragma once

#include <win/kernel.h>

inline constexpr int LZERROR_BADINHANDLE = -1;
inline constexpr int LZERROR_BADOUTHANDLE = -2;
inline constexpr int LZERROR_READ = -3;
inline constexpr int LZERROR_WRITE = -4;
inline constexpr int LZERROR_GLOBALLOC = -5;
inline constexpr int LZERROR_BADVALUE = -7;

extern "C" {
// Prepares several copies with CopyLZFile; always 1.
int LZStart();
// Ends what LZStart began.
void LZDone();
// Opens `path` like OpenFile; a file opened for reading is handed to LZInit, so that compressed files
// read expanded. When `path` is not there, its disk name (last character "_") is tried. A handle for
// LZRead and LZClose, or an LZERROR_ value.
HFILE LZOpenFile(LPSTR path, OFSTRUCT* of, UINT mode);
// Takes over the open file `source`: a compressed file is expanded into memory and gets a handle of its
// own; a plain file keeps its handle, rewound. LZERROR_ values on failure (the file stays open then).
HFILE LZInit(HFILE source);
// Reads expanded bytes; the count read or an LZERROR_ value.
int LZRead(HFILE file, void* buffer, int count);
// Closes a handle of LZOpenFile or LZInit and the file under it.
void LZClose(HFILE file);
// Copies the expanded bytes of `source` to the plain file `target`; the bytes written or an LZERROR_ value.
LONG CopyLZFile(HFILE source, HFILE target);
}

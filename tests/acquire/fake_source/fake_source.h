// A data source that tests drive: it offers one transfer mechanism and hands over a small image in a way the
// test chooses, good or faulty, to see what the glue makes of it.
#pragma once

#include <windows.h>

#include <twain.h>

enum FakeMode : WORD {
    FAKE_NATIVE = 1,      // native only: a packed 8-bit DIB of 5 x 3 pixels with a colour table
    FAKE_SHORTROWS = 2,   // memory, gray: 10 rows announced, 6 delivered
    FAKE_PLANAR = 3,      // memory, planar RGB in full-width strips of 2 rows
    FAKE_PLANARSHIFT = 4, // memory, planar RGB with a strip at XOffset 1
    FAKE_OVERRUN = 5,     // memory, gray, a strip whose rows reach past the buffer
    FAKE_BADDIB = 6,      // native, a DIB whose block is smaller than its header says
    FAKE_HUGE = 7,        // memory, gray, 40000 pixels wide: more than a document holds
    FAKE_CLOSEINSIDE = 8, // as FAKE_SHORTROWS, and it asks to be closed while it hands over the last strip
};

extern "C" {
BOOL LibMain(HINSTANCE instance, WORD, LPSTR);
int WEP(int);
TW_UINT16 DS_ENTRY(pTW_IDENTITY origin, TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data);
// Chooses the behaviour of the next opening.
void FAKE_CONFIGURE(WORD mode);
}

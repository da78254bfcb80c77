// A test library that links against KTESTA, to show that entries run in dependency order.
#include "ktestc.h"
#include "ktest.h"

void RecordOrder(char letter);

extern "C" BOOL LibMain(HINSTANCE, WORD, LPSTR)
{
    RecordOrder('C');
    return TRUE;
}

extern "C" int WEP(int)
{
    RecordOrder('c');
    return 1;
}

int KTESTC_IMPORTED_LETTER()
{
    return KTEST_LETTER();
}

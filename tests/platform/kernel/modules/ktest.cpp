// A small library built from this source as KTESTA, KTESTB and KTESTD (whose entry refuses).
#include "ktest.h"

void RecordOrder(char letter);

namespace {
int counter = 0;
int starts = 0;
} // namespace

extern "C" BOOL LibMain(HINSTANCE, WORD, LPSTR)
{
    ++starts;
    RecordOrder(KTEST_LETTER_VALUE);
#ifdef KTEST_REFUSE
    return FALSE; // KTESTD's entry refuses to start
#else
    return TRUE;
#endif
}

extern "C" int WEP(int)
{
    RecordOrder(static_cast<char>(KTEST_LETTER_VALUE - 'A' + 'a'));
    return 1;
}

int KTEST_LETTER()
{
    return KTEST_LETTER_VALUE;
}

int KTEST_COUNT()
{
    return ++counter;
}

int KTEST_STARTS()
{
    return starts;
}

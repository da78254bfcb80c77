// A small library built twice (KTESTA, KTESTB) from this source.
#include "ktest.h"

namespace {
int counter = 0;
int starts = 0;
} // namespace

extern "C" BOOL LibMain(HINSTANCE, WORD, LPSTR)
{
    ++starts;
    return TRUE;
}

extern "C" int WEP(int)
{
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

// A small library built twice (KTESTA, KTESTB) from this source.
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
    return TRUE;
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

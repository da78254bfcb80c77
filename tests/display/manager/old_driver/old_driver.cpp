// A display driver of a version the manager refuses: its status entry answers a value that no real driver
// gives, so that a test sees whether anything of it stays bound.
#include "old_driver.h"

extern "C" int QIV_DSP_GETDSPMSSTATUS(int)
{
    return 777;
}

extern "C" int QIV_DSP_SETDSPMSSTATUS(int, int nValue)
{
    return nValue;
}

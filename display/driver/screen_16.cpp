// The screen class of the driver module built from this file.
#include "driver.h"

dsp::ScreenClass dsp::ThisScreen()
{
    return dsp::kClass16;
}

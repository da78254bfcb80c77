// The two entries of the old driver.
#pragma once

extern "C" int QIV_DSP_GETDSPMSSTATUS(int nStatus);
extern "C" int QIV_DSP_SETDSPMSSTATUS(int nStatus, int nValue);

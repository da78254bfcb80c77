// A test library that carries a menu, an accelerator table and a dialog for the window manager's tests.
#pragma once

#include <win/types.h>

// Command ids of the menu and the accelerators.
inline constexpr WORD UT_OPEN = 10;
inline constexpr WORD UT_SAVE = 11;
inline constexpr WORD UT_RECENT = 12;
inline constexpr WORD UT_ZOOM_IN = 20;
inline constexpr WORD UT_ZOOM_OUT = 21;
inline constexpr WORD UT_HELP = 30;
inline constexpr WORD UT_NAME = 100;
inline constexpr WORD UT_GRAY = 101;

extern "C" int UTEST_VERSION();

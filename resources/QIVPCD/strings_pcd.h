// String ids of QIVPCD.
#pragma once

#include <windows.h>

inline constexpr UINT IDS_PCD_CAPTION = 901;
inline constexpr UINT IDS_PCD_NODRIVE = 908;
inline constexpr UINT IDS_PCD_INSERT = 909;

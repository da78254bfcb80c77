// String ids of the document windows, the file commands and the undo labels. The label of undo code c is string
// UL_STRING_BASE + c; the Undo item's own texts are the shell's.
#pragma once

#include <windows.h>

inline constexpr WORD IDS_UNTITLED = 17;      // "Untitled"
inline constexpr WORD IDS_IMAGETOOLARGE = 41; // an image wider or taller than a view can scroll

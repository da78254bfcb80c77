// The suite's message-text convention: a stored text begins with three letters that are not shown and that
// choose the icon, the buttons with the default button, and the modality of its message box. The common
// services and the libraries that carry their own box read letters one and two alike and differ only in the
// third letter's rule. One source (common/builtin/msgprefix.cpp) built into each library that needs it.
#pragma once

#include <windows.h>

namespace msgprefix {

enum class Modality {
    TaskUnlessSystem, // "S"/"s" system-modal, any other letter task-modal (the common services' boxes)
    ApplUnlessNamed,  // "S"/"s" system-modal, "T"/"t" task-modal, any other letter application-modal
};

// The MessageBox style of a text's prefix. A text shorter than three characters counts as "IOA".
UINT StyleOf(LPCSTR text, Modality modality);

// The text that the box shows: from the fourth character on (empty for a shorter text).
LPCSTR Body(LPCSTR text);

// Shows text under caption with owner (the active window when 0 and useActiveOwner is set). Returns the
// MessageBox result.
int Show(HWND owner, LPCSTR text, LPCSTR caption, Modality modality, bool useActiveOwner);

// The caption part of an application title: the title behind the brand prefix "QUarn QIv " when the title is
// longer than the prefix and begins with it, else empty. Writes into out (room for outSize bytes, at least 1).
void TitleBehindBrand(LPCSTR title, LPSTR out, int outSize);

// The caption "<title behind brand> -- <name>", or name alone when the title part is empty, for the program
// whose task is running. Writes into out (room for outSize bytes).
void BrandCaption(LPCSTR name, LPSTR out, int outSize);

} // namespace msgprefix

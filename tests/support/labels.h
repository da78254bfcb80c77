// Labels that do not show all of their text, and the dialog templates of a module, for tests that look at
// every dialog as the user sees it.
#pragma once

#include <win/resource.h>
#include <win/user.h>

#include <string>
#include <vector>

namespace ui {

// The ids of the dialog's labels whose text does not fit where the control draws it: static text (wrapped at
// its width unless it is a single line), the text beside a check box or radio button, a group box's title and
// a push button's caption. Each is measured as the control draws it, "&" marks included unless the control
// has SS_NOPREFIX.
std::vector<int> ClippedLabels(HWND dialog);

// The names of every dialog template among the module's resources, in the order the module lists them.
std::vector<win::ResourceKey> DialogTemplates(HINSTANCE module);
// A template's name as the resource functions take it.
LPCSTR TemplateName(const win::ResourceKey& key);
// A name to print: "#42" or the text.
std::string Describe(const win::ResourceKey& key);

} // namespace ui

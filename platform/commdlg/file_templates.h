// The built-in templates of the Open and Save As dialogs.
#pragma once

#include "win/resource.h"

namespace commdlg {

const win::DialogTemplate& OpenTemplate();
const win::DialogTemplate& SaveTemplate();
// Open with several names: its file list takes extended selection.
const win::DialogTemplate& MultiOpenTemplate();

} // namespace commdlg

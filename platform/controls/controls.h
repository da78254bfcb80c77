// The standard control classes of the platform.
#pragma once

namespace controls {

// Registers the global classes "STATIC", "BUTTON", "EDIT", "LISTBOX", "COMBOBOX" and "SCROLLBAR".
// The window manager calls it once when it starts; a second call changes nothing.
void RegisterStandardControls();

} // namespace controls

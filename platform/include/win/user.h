// Windows, messages, menus, dialogs, input and the standard controls: the whole interface of the window manager,
// one header a part. Every function that takes a window accepts a dead or null handle and fails harmlessly
// (0, FALSE or nothing).
#pragma once

#include "win/user/clipboard.h"
#include "win/user/controls.h"
#include "win/user/cursors_icons.h"
#include "win/user/dialogs.h"
#include "win/user/help.h"
#include "win/user/hooks.h"
#include "win/user/input.h"
#include "win/user/mdi.h"
#include "win/user/menus.h"
#include "win/user/messages.h"
#include "win/user/owner_draw.h"
#include "win/user/painting.h"
#include "win/user/rect.h"
#include "win/user/scroll_bars.h"
#include "win/user/system.h"
#include "win/user/window.h"

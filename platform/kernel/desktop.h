// The desktop's socket as the scheduler sees it.
#pragma once

#include <win/types.h>

namespace win::kernel {

// Takes the requests of later starts that wait on the socket, and wakes the desktop's task for them.
void PollDesktopSocket();
bool DesktopListening();
// Sleeps until a later start connects or `ms` pass.
void WaitForDesktopSocket(DWORD ms);
// Runs the requests taken so far (on the desktop's task).
void RunDesktopRequests();
WORD DesktopTaskHandle();

} // namespace win::kernel

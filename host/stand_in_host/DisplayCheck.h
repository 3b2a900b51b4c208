#pragma once
// Whether the window can open. Qt aborts with a long text when it finds no display,
// and also when DISPLAY names an X server that cannot be reached (a stale DISPLAY
// after the session that set it ended, or over ssh without forwarding); this says
// why in one line instead.

#include <string>

namespace vazod::host {

// Empty when the window can open (or QT_QPA_PLATFORM chooses the platform);
// otherwise what is missing, for the user.
std::string DisplayProblem();

} // namespace vazod::host

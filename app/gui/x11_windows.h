// Activating another program's top-level window by its title or its process on an X11 desktop
// (through the window manager's client list). Elsewhere, and whenever something fails, nothing
// happens.
#pragma once

#include <string>

namespace tv::gui {

// True when a window with exactly this title was found and asked to become active.
bool ActivateX11WindowByTitle(const std::string& title);
// True when a window of the process with this id was found and asked to become active.
bool ActivateX11WindowOfProcess(long processId);

}  // namespace tv::gui

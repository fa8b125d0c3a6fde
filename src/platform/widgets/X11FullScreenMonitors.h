// The X11 window manager's request (EWMH _NET_WM_FULLSCREEN_MONITORS) to stretch a
// full-screen window over the monitors at the four edges of the desktop.
#pragma once

class QWidget;

namespace vortisma {

// True when the window manager can stretch a full-screen window over several monitors.
bool WindowManagerSpansFullScreen();

// With several monitors, asks the window manager to stretch the full-screen window over all of
// them; does nothing on one monitor, without X11, or when the window manager lacks the request.
void SpanAllMonitors(QWidget* window);

}  // namespace vortisma

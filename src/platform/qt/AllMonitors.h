// A full-screen window over every monitor, not only one: the rectangle of the whole virtual
// desktop, and the window manager's request (EWMH _NET_WM_FULLSCREEN_MONITORS) to stretch a
// full-screen window over the monitors at its four edges.
#pragma once
#include <QList>
#include <QRect>

class QWidget;

namespace vortisma {

// The union of the monitors' rectangles (the primary screen's when there is only one).
QRect AllMonitorsGeometry();

// The indices of the monitors at the top, bottom, left and right edges of the desktop, in
// that order, as _NET_WM_FULLSCREEN_MONITORS wants them.
struct EdgeMonitors {
  int top = 0, bottom = 0, left = 0, right = 0;
};
EdgeMonitors FindEdgeMonitors(const QList<QRect>& monitors);

// True when the window manager can stretch a full-screen window over several monitors.
bool WindowManagerSpansFullScreen();

// With several monitors, asks the window manager to stretch the full-screen window over all of
// them; does nothing on one monitor, without X11, or when the window manager lacks the request.
void SpanAllMonitors(QWidget* window);

}  // namespace vortisma

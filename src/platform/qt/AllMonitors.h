// A full-screen window over every monitor, not only one: the rectangle of the whole virtual
// desktop, and the monitors at its four edges.
#pragma once
#include <QList>
#include <QRect>

namespace vortisma {

// The union of the monitors' rectangles (the primary screen's when there is only one).
QRect AllMonitorsGeometry();

// The indices of the monitors at the top, bottom, left and right edges of the desktop, in
// that order, as _NET_WM_FULLSCREEN_MONITORS wants them.
struct EdgeMonitors {
  int top = 0, bottom = 0, left = 0, right = 0;
};
EdgeMonitors FindEdgeMonitors(const QList<QRect>& monitors);

}  // namespace vortisma

// A full-screen window over every monitor, not only one: the rectangle of the whole virtual
// desktop, the monitors at its four edges, and each monitor's part of a window over them.
#pragma once
#include <QList>
#include <QRect>

#include <string>
#include <vector>

#include "platform/OutputArea.h"

namespace vortisma {

// The logical rectangle of a window that covers the union of the monitors' device pixels
// (the primary screen's when there is only one). On a scaled screen Qt keeps each monitor's
// top-left corner in device pixels and only its size logical, so the union of the logical
// rectangles would reach past the desktop.
QRect AllMonitorsGeometry();

// The indices of the monitors at the top, bottom, left and right edges of the desktop, in
// that order, as _NET_WM_FULLSCREEN_MONITORS wants them.
struct EdgeMonitors {
  int top = 0, bottom = 0, left = 0, right = 0;
};
EdgeMonitors FindEdgeMonitors(const QList<QRect>& monitors);

// A monitor in the display's device pixels.
struct DeviceMonitor {
  QRect device;         // on the X screen (the root window), device pixels
  double scale = 1.0;   // device pixels per logical pixel
  bool primary = false;
  std::string name;
};
// Qt's screens, in their order.
std::vector<DeviceMonitor> DeviceMonitors();

// The monitors that lie wholly inside a window (its rectangle in device pixels), each as an
// area relative to the window's top-left corner; one of them primary (the primary monitor,
// else the first); a monitor over one taken already (a mirror) is left out. Empty when fewer
// than two remain: the window is then one area.
OutputAreas MonitorsInside(const QRect& window, const std::vector<DeviceMonitor>& monitors);

}  // namespace vortisma

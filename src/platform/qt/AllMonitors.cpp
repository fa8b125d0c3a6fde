/*
 * Places one window over all monitors and splits it into an area per monitor. Monitors are
 * measured in the platform's own pixels where Qt gives them; AllMonitorsGeometry converts their
 * union to Qt's logical units, while MonitorsInside only shifts rectangles to the window's corner,
 * so its window must be in device pixels too.
 */
#include "platform/qt/AllMonitors.h"

#include <QGuiApplication>
#include <QScreen>
#include <qpa/qplatformscreen.h>

#include <cmath>

namespace vortisma {

namespace {

QRect DeviceGeometry(const QScreen* s) {
  if (const QPlatformScreen* native = s->handle()) return native->geometry();
  return s->geometry();
}

}  // namespace

QRect AllMonitorsGeometry() {
  const QScreen* home = QGuiApplication::primaryScreen();
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (home == nullptr && !screens.isEmpty()) home = screens.first();
  if (home == nullptr) return {};
  QRect all;
  for (const QScreen* s : screens) all |= DeviceGeometry(s);
  if (all.isEmpty()) return home->geometry();
  // The window belongs to the primary screen: its logical place is measured from that
  // screen's corner at that screen's scale.
  const double scale = home->devicePixelRatio();
  const QPoint nativeCorner = DeviceGeometry(home).topLeft();
  const QPoint logicalCorner = home->geometry().topLeft();
  // Start rounds down and end rounds up, so no edge stays uncovered: at scale 1.5, an end at 3286
  // becomes 2190.67, then 2191.
  auto logical = [scale](int device) { return static_cast<int>(std::floor(device / scale)); };
  auto logicalEnd = [scale](int device) { return static_cast<int>(std::ceil(device / scale)); };
  const int x0 = logical(all.left() - nativeCorner.x()), y0 = logical(all.top() - nativeCorner.y());
  // Left plus width, because QRect's right() is one pixel short of the edge.
  const int x1 = logicalEnd(all.left() + all.width() - nativeCorner.x());
  const int y1 = logicalEnd(all.top() + all.height() - nativeCorner.y());
  return QRect(logicalCorner.x() + x0, logicalCorner.y() + y0, x1 - x0, y1 - y0);
}

// Strict comparisons keep the lowest index on a tie: two equal monitors side by side give 0, 0, 0,
// 1. An empty list gives zeros.
EdgeMonitors FindEdgeMonitors(const QList<QRect>& monitors) {
  EdgeMonitors e;
  for (int i = 1; i < monitors.size(); ++i) {
    if (monitors[i].top() < monitors[e.top].top()) e.top = i;
    if (monitors[i].bottom() > monitors[e.bottom].bottom()) e.bottom = i;
    if (monitors[i].left() < monitors[e.left].left()) e.left = i;
    if (monitors[i].right() > monitors[e.right].right()) e.right = i;
  }
  return e;
}

std::vector<DeviceMonitor> DeviceMonitors() {
  std::vector<DeviceMonitor> monitors;
  const QScreen* primary = QGuiApplication::primaryScreen();
  for (const QScreen* s : QGuiApplication::screens()) {
    monitors.push_back({DeviceGeometry(s), s->devicePixelRatio(), s == primary, s->name().toStdString()});
  }
  return monitors;
}

OutputAreas MonitorsInside(const QRect& window, const std::vector<DeviceMonitor>& monitors) {
  OutputAreas areas;
  bool primary = false;
  for (const DeviceMonitor& m : monitors) {
    // A monitor only partly inside the window gets no area.
    if (m.device.isEmpty() || !window.contains(m.device)) continue;
    // A monitor that shows the same pixels as one taken already (a mirror) is no area of its
    // own: two universes would draw over each other.
    bool overlaps = false;
    for (const OutputArea& a : areas) {
      overlaps = overlaps || QRect(a.rect.x, a.rect.y, a.rect.w, a.rect.h)
                                 .intersects(m.device.translated(-window.topLeft()));
    }
    if (overlaps) continue;
    const QRect r = m.device.translated(-window.topLeft());
    areas.push_back({{r.x(), r.y(), r.width(), r.height()}, m.scale, m.primary, m.name});
    primary = primary || m.primary;
  }
  // A single area is no split, so the result is empty.
  if (areas.size() < 2) return {};
  // The primary may have been skipped as outside or overlapping; the first area then takes its
  // role, so a non-empty result has a primary.
  if (!primary) areas.front().primary = true;
  return areas;
}

}  // namespace vortisma

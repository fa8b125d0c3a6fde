#include "platform/widgets/AllMonitors.h"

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

// A logical length that Qt takes to `device` pixels at the factor (it rounds length x factor),
// or the shortest one that covers them.
int LogicalLength(int device, double factor) {
  int n = static_cast<int>(std::floor(device / factor));
  while (static_cast<int>(std::lround(n * factor)) < device) ++n;
  return n;
}

// The logical rectangle that Qt, placing a window through `screen`, takes to the device
// rectangle `device`; empty when no logical one does exactly.
QRect LogicalThrough(const QScreen* screen, const QRect& device) {
  const double f = screen->devicePixelRatio();
  const QPoint origin = screen->geometry().topLeft();  // the same in logical and device pixels
  const QPoint offset = device.topLeft() - origin;
  const QPoint logical(static_cast<int>(std::lround(offset.x() / f)),
                       static_cast<int>(std::lround(offset.y() / f)));
  if (QPoint(static_cast<int>(std::lround(logical.x() * f)),
             static_cast<int>(std::lround(logical.y() * f))) != offset) {
    return {};
  }
  return QRect(origin + logical, QSize(LogicalLength(device.width(), f), LogicalLength(device.height(), f)));
}

// The screen Qt places a top-level window through when its geometry is set to r while it is
// on `current`: the screen under r's centre, else one that r reaches into.
const QScreen* PlacingScreen(const QScreen* current, const QRect& r) {
  if (current->geometry().contains(r.center())) return current;
  const QScreen* fallback = current;
  for (const QScreen* s : current->virtualSiblings()) {
    if (s->geometry().contains(r.center())) return s;
    if (s->geometry().intersects(r)) fallback = s;
  }
  return fallback;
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
  // Qt keeps each screen's top-left corner in device pixels and only its size logical, and
  // maps a window's geometry through the screen it lands on: the rectangle is measured from
  // the screen that Qt will place it through (the primary one, where the window starts, if
  // it can).
  QList<const QScreen*> order{home};
  for (const QScreen* s : screens) {
    if (s != home) order << s;
  }
  for (const QScreen* s : order) {
    const QRect r = LogicalThrough(s, all);
    if (!r.isEmpty() && PlacingScreen(home, r) == s) return r;
  }
  // No exact one (fractional scales that differ): from the primary screen, covering it all.
  const double scale = home->devicePixelRatio();
  const QPoint corner = home->geometry().topLeft();
  auto logical = [scale](int device) { return static_cast<int>(std::floor(device / scale)); };
  auto logicalEnd = [scale](int device) { return static_cast<int>(std::ceil(device / scale)); };
  const int x0 = logical(all.left() - corner.x()), y0 = logical(all.top() - corner.y());
  const int x1 = logicalEnd(all.left() + all.width() - corner.x());
  const int y1 = logicalEnd(all.top() + all.height() - corner.y());
  return QRect(corner.x() + x0, corner.y() + y0, x1 - x0, y1 - y0);
}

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
  if (areas.size() < 2) return {};
  if (!primary) areas.front().primary = true;
  return areas;
}

}  // namespace vortisma

/*
 * Works out the geometry that the full-screen windows and the universes are laid out by. Monitor
 * positions are made relative to the desktop or to a window's origin, since Qt's may be negative.
 * UniverseAreas then picks the window's own areas, Qt's screens or a single area over the whole
 * drawing.
 */
#include "screen/qt/OutputArrangement.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/widgets/FrameBufferWidget.h"

namespace vortisma {

QList<QScreen*> Monitors() {
  QList<QScreen*> monitors = QGuiApplication::screens();
  monitors.removeIf([](const QScreen* screen) { return screen->geometry().isEmpty(); });
  return monitors;
}

std::vector<MonitorPart> DesktopParts(const QList<QScreen*>& monitors, QRect& desktop) {
  desktop = QRect();
  // The union has to be complete before any part is computed, as its top-left corner is the origin
  // of them all.
  for (const QScreen* screen : monitors) desktop |= screen->geometry();
  std::vector<MonitorPart> parts;
  for (QScreen* screen : monitors) {
    // With monitors at x = -1920 and x = 0, the desktop starts at -1920 and the parts at 0 and
    // 1920.
    parts.push_back({screen, QRect(screen->geometry().topLeft() - desktop.topLeft(),
                                   screen->geometry().size())});
  }
  return parts;
}

OutputAreas ScreenAreas(const QPoint& origin, const QSize& frameSize) {
  const QRect frame(QPoint(), frameSize);
  OutputAreas areas;
  for (QScreen* screen : QGuiApplication::screens()) {
    // Clipped to the frame: a 1920 wide screen at x = 1920 in a 3000 wide frame keeps 1080.
    const QRect r = screen->geometry().translated(-origin) & frame;
    if (r.isEmpty()) continue;
    areas.push_back(OutputArea{{r.x(), r.y(), r.width(), r.height()}, 1.0,
                               screen == QGuiApplication::primaryScreen(),
                               screen->name().toStdString()});
  }
  return areas;
}

OutputAreas UniverseAreas(const FrameBufferWidget& window, bool windowMode, bool oneUniverse) {
  const PixelRect whole{0, 0, window.DrawWidth(), window.DrawHeight()};
  OutputAreas areas;
  if (!windowMode && !oneUniverse) {
    areas = window.Areas();
    // Where Qt paints the frame, the monitors are Qt's screens.
    if (areas.size() < 2 && !window.ShowsStraight()) {
      areas = ScreenAreas(window.geometry().topLeft(), QSize(whole.w, whole.h));
    }
  }
  if (areas.size() == 1) {
    // One monitor: its universe over all of the drawing, under the monitor's name, so that it
    // goes on when a second one comes.
    areas.front().rect = whole;
    // The one area left may belong to a screen that isn't Qt's primary.
    areas.front().primary = true;
  } else if (areas.empty()) {
    // Also reached when no screen overlaps the frame, so the result is never empty.
    areas = {OutputArea{whole, window.DeviceScale(), true, windowMode ? "window" : "all"}};
  }
  return areas;
}

}  // namespace vortisma

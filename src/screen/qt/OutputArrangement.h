// How the animation covers the outputs: which monitors there are, where each is in the
// desktop (for a full-screen window on each), and which areas of the frame get a universe
// each.
#pragma once
#include <QList>
#include <QRect>

#include <vector>

#include "platform/OutputArea.h"

class QScreen;

namespace vortisma {

class FrameBufferWidget;

// The monitors there are. With none (every one unplugged, switched away or off) Qt on Wayland
// keeps a screen of no size in their place, which is no monitor to cover.
QList<QScreen*> Monitors();

// A monitor and its place in the desktop, relative to the desktop's top-left corner.
struct MonitorPart {
  QScreen* screen = nullptr;
  QRect part;
};
// Each monitor's part, in their order; `desktop` becomes the rectangle they cover together.
std::vector<MonitorPart> DesktopParts(const QList<QScreen*>& monitors, QRect& desktop);

// Qt's screens in a window that Qt paints, which covers the desktop: each screen's part of
// the window's frame (`frame` pixels, the window at `origin`), the primary screen primary.
OutputAreas ScreenAreas(const QPoint& origin, const QSize& frame);

// The areas of the window's frame that get a universe each: the window's outputs (Qt's screens
// where Qt paints it), one over all of the drawing for a single monitor (under its name, so
// that it goes on when a second one comes), or one for the window or for the whole frame when
// one universe is to span every output.
OutputAreas UniverseAreas(const FrameBufferWidget& window, bool windowMode, bool oneUniverse);

}  // namespace vortisma

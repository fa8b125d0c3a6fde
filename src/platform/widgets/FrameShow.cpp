/*
 * Converts rectangles between logical and device pixels for the shows. Both directions round
 * outward, so a rectangle taken there and back may come out larger.
 */
#include "platform/widgets/FrameShow.h"

#include <QScreen>
#include <QWidget>

#include <cmath>

namespace vortisma {

OutputArea WholeDrawingOf(const QWidget& widget, const QSize& drawing, double scale) {
  OutputArea area;
  area.rect = {0, 0, drawing.width(), drawing.height()};
  area.scale = scale;
  area.primary = true;
  if (const QScreen* s = widget.screen()) area.name = s->name().toStdString();
  return area;
}

// The edges are rounded, not the size: x 1, width 1 at scale 1.5 spans 1.5 to 3, giving x 1, width
// 2.
QRect ToDevice(const QRect& r, double scale) {
  if (scale == 1.0) return r;
  const int x0 = static_cast<int>(std::floor(r.x() * scale));
  const int y0 = static_cast<int>(std::floor(r.y() * scale));
  const int x1 = static_cast<int>(std::ceil((r.x() + r.width()) * scale));
  const int y1 = static_cast<int>(std::ceil((r.y() + r.height()) * scale));
  return QRect(x0, y0, x1 - x0, y1 - y0);
}

// At scale 1.5, x 3, width 2 spans 2 to 3.33, giving x 2, width 2.
QRect ToLogical(const PixelRect& r, double scale) {
  if (scale == 1.0) return QRect(r.x, r.y, r.w, r.h);
  const int x0 = static_cast<int>(std::floor(r.x / scale));
  const int y0 = static_cast<int>(std::floor(r.y / scale));
  const int x1 = static_cast<int>(std::ceil((r.x + r.w) / scale));
  const int y1 = static_cast<int>(std::ceil((r.y + r.h) / scale));
  return QRect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace vortisma

/*
 * Shows the frame through a QImage laid over its pixels. Fit sizes the frame and lays the image
 * anew, Present turns the changed rectangles into an update of the widget, and the paint event
 * that follows reaches Restore, which draws from the image. Before the first Fit the image is null
 * and Restore paints black.
 */
#include "platform/widgets/BackingStoreShow.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <cmath>

namespace vortisma {

void BackingStoreShow::Fit(FrameBuffer& frame) {
  const QSize size = DeviceSize();
  const double scale = Scale();
  if (frame.Width() == size.width() && frame.Height() == size.height() && !image_.isNull() &&
      image_.devicePixelRatio() == scale) {
    return;
  }
  frame.Resize(size.width(), size.height());
  FitImage(frame, scale);
}

void BackingStoreShow::FitImage(FrameBuffer& frame, double scale) {
  // The image copies nothing and points into the frame, so it must be made again after a Resize.
  image_ = QImage(reinterpret_cast<uchar*>(frame.Data()), frame.Width(), frame.Height(),
                  frame.BytesPerLine(), QImage::Format_RGB32);
  image_.setDevicePixelRatio(scale);
}

double BackingStoreShow::Scale() const { return widget_.devicePixelRatioF(); }

QSize BackingStoreShow::DeviceSize() const {
  const double scale = Scale();
  // 801 logical pixels at scale 1.25 make 1001.25, so 1001 device pixels.
  return QSize(static_cast<int>(std::lround(widget_.width() * scale)),
               static_cast<int>(std::lround(widget_.height() * scale)));
}

OutputAreas BackingStoreShow::Areas(const FrameBuffer& /*frame*/) const {
  return {WholeDrawingOf(widget_, DrawingSize(), Scale())};
}

void BackingStoreShow::Clear(FrameBuffer& frame) {
  frame.Clear();
  widget_.update();
}

void BackingStoreShow::Present(FrameBuffer& frame) {
  rects_.clear();
  const bool all = frame.Dirty().All();
  frame.Dirty().Take(rects_, kMaxRects);
  if (all) {
    widget_.update();
    return;
  }
  if (rects_.empty()) return;
  const double scale = image_.devicePixelRatio();
  QRegion region;
  for (const PixelRect& r : rects_) region += ToLogical(r, scale);
  widget_.update(region);
}

void BackingStoreShow::ShowLabel(FrameBuffer& /*frame*/, QWidget* label, bool shown) {
  // isHidden is the label's own state; isVisible would also be false while the window is not
  // shown.
  if (label->isHidden() == shown) label->setVisible(shown);
}

bool BackingStoreShow::LabelShown(const QWidget* label) const { return !label->isHidden(); }

void BackingStoreShow::Restore(FrameBuffer& /*frame*/, const QRegion& region) {
  QPainter p(&widget_);
  // The image's pixels are device pixels: each goes to one pixel of the backing store.
  const double scale = image_.isNull() ? 1.0 : image_.devicePixelRatio();
  const QRect covered(QPoint(0, 0), image_.deviceIndependentSize().toSize());
  for (const QRect& dirty : region) {
    if (!image_.isNull()) {
      const QRect source = ToDevice(dirty, scale);
      // The target is the widened source divided by the scale, not dirty itself, which keeps
      // pixels one to one: x 1, width 1 at scale 1.5 reads device pixels 1 and 2 and draws them at
      // 0.67, width 1.33.
      p.drawImage(QRectF(source.x() / scale, source.y() / scale, source.width() / scale,
                         source.height() / scale),
                  image_, QRectF(source));
    }
    // The widget may have grown since the last Fit.
    if (!covered.contains(dirty)) {
      const QRegion rest = QRegion(dirty) - QRegion(covered);
      for (const QRect& r : rest) p.fillRect(r, Qt::black);
    }
  }
}

}  // namespace vortisma

#include "platform/qt/FrameBufferWidget.h"

#include <QPaintEvent>
#include <QPainter>

namespace vortisma {

FrameBufferWidget::FrameBufferWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
}

void FrameBufferWidget::FitBufferToWidget() {
  if (frame_.Width() == width() && frame_.Height() == height()) return;
  frame_.Resize(width(), height());
  image_ = QImage(reinterpret_cast<uchar*>(frame_.Data()), frame_.Width(), frame_.Height(),
                  frame_.BytesPerLine(), QImage::Format_RGB32);
}

void FrameBufferWidget::ClearDrawing() {
  frame_.Clear();
  update();
}

void FrameBufferWidget::Present() {
  rects_.clear();
  const bool all = frame_.Dirty().All();
  frame_.Dirty().Take(rects_, kMaxRects);
  if (all) {
    update();
    return;
  }
  if (rects_.empty()) return;
  QRegion region;
  for (const PixelRect& r : rects_) region += QRect(r.x, r.y, r.w, r.h);
  update(region);
}

void FrameBufferWidget::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect covered(0, 0, image_.width(), image_.height());
  for (const QRect& dirty : event->region()) {
    if (!image_.isNull()) p.drawImage(dirty.topLeft(), image_, dirty);
    if (!covered.contains(dirty)) {
      const QRegion rest = QRegion(dirty) - QRegion(covered);
      for (const QRect& r : rest) p.fillRect(r, Qt::black);
    }
  }
}

}  // namespace vortisma

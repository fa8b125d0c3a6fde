/*
 * Paints from the retained image, so a repaint needs no redrawing by the owner. A resize keeps the
 * old picture and passes the new size to the canvas.
 */
#include "about/CanvasBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace vortisma {

CanvasBox::CanvasBox(QWidget* parent) : QWidget(parent) {
  // Qt no longer erases the background, so paintEvent must cover the whole dirty area, including
  // any part outside the image.
  setAttribute(Qt::WA_OpaquePaintEvent);
  canvas_.Resize(width(), height(), false);
}

void CanvasBox::SetBackColor(uint32_t colour) { canvas_.SetBackColor(colour); }

void CanvasBox::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect dirty = event->rect();
  const QImage& image = canvas_.Image();
  if (!image.isNull()) p.drawImage(dirty.topLeft(), image, dirty);
  const QRegion rest = QRegion(dirty) - QRegion(image.rect());
  for (const QRect& r : rest) p.fillRect(r, ToQColor(canvas_.BackColor()));
}

void CanvasBox::resizeEvent(QResizeEvent* event) {
  canvas_.Resize(width(), height(), true);
  QWidget::resizeEvent(event);
}

void CanvasBox::mouseDoubleClickEvent(QMouseEvent* event) {
  emit DoubleClicked();
  QWidget::mouseDoubleClickEvent(event);
}

}  // namespace vortisma

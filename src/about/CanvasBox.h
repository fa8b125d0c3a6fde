// A picture box: a widget showing a canvas, which follows the widget's size and keeps what
// was drawn. The owner draws into Box() and calls update() when a frame is ready.
#pragma once
#include <QWidget>

#include "about/Canvas.h"

namespace vortisma {

class CanvasBox : public QWidget {
  Q_OBJECT
 public:
  explicit CanvasBox(QWidget* parent = nullptr);

  Canvas& Box() { return canvas_; }
  const Canvas& Box() const { return canvas_; }
  // The background colour, both of the canvas and of any part the canvas does not cover.
  void SetBackColor(uint32_t colour);

 signals:
  void DoubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  Canvas canvas_;
};

}  // namespace vortisma

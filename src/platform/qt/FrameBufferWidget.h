// A widget that shows a frame buffer: the picture box the engine draws into. The buffer
// follows the widget's size when asked to (at the start of a run), never in between, so
// that nothing drawn is lost to a resize; it is shown at every Present.
#pragma once
#include <QImage>
#include <QWidget>

#include "platform/DrawingTarget.h"
#include "platform/FrameBuffer.h"

namespace vortisma {

class FrameBufferWidget : public QWidget, public DrawingTarget {
  Q_OBJECT
 public:
  explicit FrameBufferWidget(QWidget* parent = nullptr);

  // Resizes the buffer to the widget's size (clearing it) when they differ.
  void FitBufferToWidget();

  Surface& DrawSurface() override { return frame_; }
  int32_t DrawWidth() const override { return width(); }
  int32_t DrawHeight() const override { return height(); }
  void ClearDrawing() override;
  void Present() override { update(); }

  FrameBuffer& Frame() { return frame_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  FrameBuffer frame_;
  QImage image_;  // shares frame_'s pixels
};

}  // namespace vortisma

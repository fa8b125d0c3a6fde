// A widget that shows a frame buffer: the picture box the engine draws into. The buffer
// follows the widget's size when asked to (at the start of a run), never in between, so
// that nothing drawn is lost to a resize; at every Present the widget repaints only the
// rectangles that changed (the labels over them with them).
#pragma once
#include <QImage>
#include <QWidget>

#include <vector>

#include "platform/DrawingTarget.h"
#include "platform/FrameBuffer.h"
#include "platform/PixelRect.h"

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
  void Present() override;

  FrameBuffer& Frame() { return frame_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Most rectangles one Present repaints; more are joined into fewer, larger ones.
  static constexpr std::size_t kMaxRects = 400;

  FrameBuffer frame_;
  QImage image_;  // shares frame_'s pixels
  std::vector<PixelRect> rects_;
};

}  // namespace vortisma

// A widget that shows a frame buffer: the picture box the engine draws into. The buffer
// follows the widget's size when asked to (at the start of a run), never in between, so
// that nothing drawn is lost to a resize; at every Present only the rectangles that changed
// are shown again (the labels over them with them). A top-level widget on X11 may show its
// frames straight in its own window, so that Qt keeps no second copy of the picture.
#pragma once
#include <QImage>
#include <QWidget>

#include <memory>
#include <vector>

#include "platform/DrawingTarget.h"
#include "platform/FrameBuffer.h"
#include "platform/PixelRect.h"

namespace vortisma {

class X11WidgetWindow;

class FrameBufferWidget : public QWidget, public DrawingTarget {
  Q_OBJECT
 public:
  enum class Showing {
    ThroughQt,         // Qt paints the changed rectangles into its backing store
    StraightToWindow,  // on X11, for a top-level widget: the frame is the image the X server
                       // reads; elsewhere the same as ThroughQt
  };
  explicit FrameBufferWidget(QWidget* parent = nullptr, Showing showing = Showing::ThroughQt);
  ~FrameBufferWidget() override;

  // Resizes the buffer to the widget's size (clearing it) when they differ.
  void FitBufferToWidget();

  Surface& DrawSurface() override { return frame_; }
  int32_t DrawWidth() const override { return width(); }
  int32_t DrawHeight() const override { return height(); }
  void ClearDrawing() override;
  void Present() override;
  void AwaitPresented() override;

  FrameBuffer& Frame() { return frame_; }
  // Whether the frames go straight to the window (no backing store of Qt's).
  bool ShowsStraight() const { return x11_ != nullptr; }
  // Frames presented so far.
  long FramesShown() const { return framesShown_; }

  // Child widgets shown over the picture (labels), in the order they are painted. Through
  // Qt they are ordinary children; straight to the window Qt never shows them, and they are
  // painted over the picture wherever it is shown again. Call LabelChanged after changing a
  // label's text, style or place.
  void AddLabel(QWidget* label);
  void ShowLabel(QWidget* label, bool shown);
  bool LabelShown(const QWidget* label) const;
  void LabelChanged(QWidget* label);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  QPaintEngine* paintEngine() const override;

 private:
  // Most rectangles one Present repaints; more are joined into fewer, larger ones.
  static constexpr std::size_t kMaxRects = 400;

  FrameBuffer frame_;
  QImage image_;  // shares frame_'s pixels
  std::vector<PixelRect> rects_;
  std::unique_ptr<X11WidgetWindow> x11_;  // after frame_: it lets go of the frame's pixels first
  long framesShown_ = 0;
};

}  // namespace vortisma

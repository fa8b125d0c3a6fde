// A widget that shows a frame buffer: the picture box the engine draws into. The buffer
// follows the widget's size when asked to (at the start of a run), never in between, so
// that nothing drawn is lost to a resize; at every Present only the rectangles that changed
// are shown again (the labels over them with them). A top-level widget on X11 may show its
// frames straight in its own window, so that Qt keeps no second copy of the picture. How the
// frames reach the screen is the FrameShow chosen when the widget is made.
#pragma once
#include <QWidget>

#include <memory>
#include <vector>

#include "platform/DrawingTarget.h"
#include "platform/FrameBuffer.h"
#include "platform/OutputArea.h"
#include "platform/PixelRect.h"
#include "platform/widgets/FrameShow.h"
#include "platform/widgets/WaylandWindowShow.h"

namespace vortisma {

class WaylandLayerShow;
class WaylandShow;

class FrameBufferWidget : public QWidget, public DrawingTarget {
  Q_OBJECT
 public:
  enum class Showing {
    ThroughQt,         // Qt paints the changed rectangles into its backing store
    StraightToWindow,  // for a top-level widget on X11 (the frame is the image the X server
                       // reads) and on Wayland (the frame goes to shared-memory buffers of
                       // our own); elsewhere the same as ThroughQt
  };
  explicit FrameBufferWidget(QWidget* parent = nullptr, Showing showing = Showing::ThroughQt);
  ~FrameBufferWidget() override;

  // Resizes the buffer to the widget's size in device pixels (clearing it) when they differ.
  void FitBufferToWidget();

  Surface& DrawSurface() override { return frame_; }
  // The drawing's size: the widget's in device pixels (one star is one pixel of the screen).
  int32_t DrawWidth() const override { return DrawingSize().width(); }
  int32_t DrawHeight() const override { return DrawingSize().height(); }
  // Device pixels per logical pixel of the window (Qt's geometry, the labels' places and the
  // pointer's positions are logical).
  double DeviceScale() const;
  // The monitors' parts of the drawing, in its device pixels, with their scales: one per
  // monitor when the window covers two or more of them wholly (a full-screen window over
  // several monitors on X11), one per output's window or surface on Wayland, else one, the
  // whole drawing.
  OutputAreas Areas() const;
  void ClearDrawing() override;
  void Present() override;
  void AwaitPresented() override;

  FrameBuffer& Frame() { return frame_; }
  // Whether the frames go straight to the window (no backing store of Qt's).
  bool ShowsStraight() const { return show_->Straight(); }
  // On Wayland: Qt paints this window after all (its decorations are drawn by the program,
  // around the picture, so Qt must paint the window for them to show); off again goes back
  // to the buffers of our own.
  void PaintThroughQt(bool on);

  // On Wayland: the frame spans several windows (one per output), each showing its part;
  // the drawing area is the frame that holds them all in device pixels, not this widget's
  // size. Each part is the window's place in the desktop (logical pixels, as QScreen's
  // geometry, relative to the desktop's top-left corner; `desktop` is the desktop's logical
  // size); its area in the frame is its size at its output's scale. An empty list goes back
  // to this widget alone, at its size in device pixels.
  using OutputPart = WaylandWindowShow::OutputPart;
  void ShowOnWindows(const std::vector<OutputPart>& outputs, const QSize& desktop);
  // On Wayland: the windows ask the compositor to hold its shortcuts back while they have
  // the keyboard (the screen saver's full-screen windows).
  void InhibitShortcuts(bool on);
  // On Wayland: the windows asked for that, and the compositor has not agreed yet.
  bool ShortcutsAwaited() const;
  // A point of one of the windows that show the frame (logical, window-local) in the frame's
  // device pixels.
  QPointF PointInFrame(const QWidget* window, QPointF local) const;
  // On Wayland: the frame goes to the layer-shell surfaces instead of any window.
  void ShowOnLayers(std::unique_ptr<WaylandLayerShow> layers);
  // Puts a layer surface on every output; the drawing area becomes the desktop they cover.
  bool ArrangeLayers();
  WaylandLayerShow* Layers() const;
  // Commits made on Wayland surfaces so far.
  long WaylandCommits() const;
  // Some Wayland surface has not shown its last commit yet.
  bool WaylandPending() const;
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
  QSize DrawingSize() const { return show_->DrawingSize(); }
  // The Wayland windows' show, while it is the way (not the layer surfaces, not X11).
  WaylandWindowShow* WaylandWindows() const;

  FrameBuffer frame_;
  std::unique_ptr<FrameShow> show_;  // after frame_: it lets go of the frame's pixels first
  std::vector<QWidget*> labels_;
  long framesShown_ = 0;
};

}  // namespace vortisma

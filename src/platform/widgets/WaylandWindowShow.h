// Qt's windows on Wayland, each showing its part of one frame on its own surface through
// buffers of our own: the top-level widget's window alone, or one full-screen window on each
// output. Where the program draws the window's decorations itself, Qt paints the window after
// all (BackingStoreShow), so that they show around the picture.
#pragma once
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>

#include <memory>
#include <vector>

#include "platform/widgets/BackingStoreShow.h"
#include "platform/widgets/WaylandShow.h"

namespace vortisma {

class WaylandConnection;

class WaylandWindowShow final : public QObject, public WaylandShow {
 public:
  // Null unless Qt runs on Wayland. `widget` is the top-level widget whose frame is shown.
  static std::unique_ptr<WaylandWindowShow> Open(QWidget& widget);
  ~WaylandWindowShow() override;

  // A window and its place in the desktop (logical pixels, as QScreen's geometry, relative
  // to the desktop's top-left corner).
  struct OutputPart {
    QWidget* window = nullptr;
    QRect part;
  };
  // The frame spans these windows (one per output), each showing its part: the drawing is
  // the frame that holds them all in device pixels (`desktop`, the desktop's logical size,
  // until they are known), each window's area its size at its output's scale. The first
  // window, or the one on Qt's primary screen, is primary. An empty list goes back to the
  // widget alone, at its size in device pixels.
  void ShowOn(const std::vector<OutputPart>& outputs, const QSize& desktop);
  // On: Qt paints the widget's window (its decorations are drawn by the program, around the
  // picture); off again goes back to the buffers of our own.
  void PaintThroughQt(FrameBuffer& frame, bool on);

  using WaylandShow::Fit;
  void Fit(FrameBuffer& frame) override;
  QSize DrawingSize() const override;
  double Scale() const override;
  OutputAreas Areas(const FrameBuffer& frame) const override;
  void Clear(FrameBuffer& frame) override;
  void Present(FrameBuffer& frame) override;
  void AddLabel(QWidget* label) override;
  void ShowLabel(FrameBuffer& frame, QWidget* label, bool shown) override;
  bool LabelShown(const QWidget* label) const override;
  void LabelChanged(FrameBuffer& frame, QWidget* label) override;
  void Restore(FrameBuffer& frame, const QRegion& region) override;
  bool Straight() const override { return !qtPaints_; }

  // The frame that holds every window's area, in device pixels.
  QSize FrameSize() const;
  // Device pixels per logical pixel of the window's output.
  double ScaleOf(const QWidget* window) const;
  // A point of the window (logical, window-local) in the frame; as it is for a window that
  // shows no part.
  QPointF PointInFrame(const QWidget* window, QPointF local) const override;
  bool Pending() const override;
  // While on, each window asks the compositor to hold its keyboard shortcuts back while it
  // has the keyboard (the screen saver's windows).
  void InhibitShortcuts(bool on);
  // The compositor holds its shortcuts back for one of the windows.
  bool ShortcutsInhibited() const;
  // The windows asked for it and the compositor has agreed for none of them yet.
  bool ShortcutsAwaited() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void Changed(const std::vector<PixelRect>& rects) override;
  void ChangedAll() override;
  long Show(const Picture& picture) override;

 private:
  struct Bound;
  WaylandWindowShow(QWidget& widget, std::unique_ptr<WaylandConnection> connection);
  // The windows that show the frame, and where each is: each shows its area of the frame
  // (DeviceLayout), at the scale of its output.
  void SetOutputs(const std::vector<OutputPart>& outputs);
  // Lays the windows' areas out again at their outputs' scales.
  void LayOut();
  // Each window's area in the frame.
  OutputAreas WindowAreas() const;

  QWidget& widget_;
  std::unique_ptr<WaylandConnection> connection_;
  std::vector<std::unique_ptr<Bound>> outputs_;
  bool relayout_ = false;  // a window went to another output, or an output changed scale
  bool inhibitShortcuts_ = false;
  BackingStoreShow qt_;              // while Qt paints the window
  bool qtPaints_ = false;
  std::vector<QWidget*> labels_;
  bool ownWindowOnly_ = true;        // the widget's window alone, at its size
  QRect shownPart_;                  // the part the widget alone shows
  QSize drawingSize_;                // invalid: the widget's size
};

}  // namespace vortisma

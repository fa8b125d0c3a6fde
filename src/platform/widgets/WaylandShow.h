// Shows a frame buffer on Wayland surfaces without Qt's backing store: the frame's changed
// rectangles, the labels' boxes over them, go to each surface's part of the picture through
// shared-memory buffers (SurfacePresenter). Two kinds: Qt's own windows (full-screen on each
// output, or one ordinary window), and the saver's layer-shell surfaces. The frame is in
// device pixels: on a scaled output a frame pixel is one pixel of the screen, and the labels
// are drawn at the scale of the output they are on.
#pragma once
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/FrameBuffer.h"
#include "platform/OutputArea.h"
#include "platform/widgets/LabelBoxes.h"

class QSocketNotifier;
class QWidget;

namespace vortisma {

class SurfacePresenter;
class WaylandConnection;
class WaylandLayerScreens;

class WaylandShow {
 public:
  virtual ~WaylandShow() = default;

  // Makes the frame width x height device pixels (black, wholly changed) unless it is that
  // already.
  void Fit(FrameBuffer& frame, int32_t width, int32_t height);
  // Where each output's pixels lie in the frame, and at what scale; the labels are on the
  // primary one.
  virtual OutputAreas Areas() const = 0;
  double LabelScale() const { return labels_.Scale(); }
  // Shows what changed in the frame since the last Present, and the labels over it.
  void Present(FrameBuffer& frame);

  void AddLabel(QWidget* label) { labels_.Add(label); }
  void ShowLabel(FrameBuffer& frame, QWidget* label, bool shown) { labels_.Show(frame, label, shown); }
  bool LabelShown(const QWidget* label) const { return labels_.Shown(label); }
  void LabelChanged(FrameBuffer& frame, QWidget* label) { labels_.Changed(frame, label); }

  long Commits() const { return commits_; }
  // Some surface has not shown its last commit yet.
  virtual bool Pending() const = 0;

 protected:
  virtual void Changed(const std::vector<PixelRect>& rects) = 0;
  virtual void ChangedAll() = 0;
  // Commits what the surfaces ready for it need; the number of commits.
  virtual long Show(const Picture& picture) = 0;
  // The labels are drawn at the primary output's scale.
  void LabelsOn(const OutputAreas& areas);

 private:
  LabelBoxes labels_;
  std::vector<PixelRect> rects_;
  long commits_ = 0;
};

// Qt's windows on Wayland: each shows its part of the frame on its own surface.
class WaylandWidgetShow final : public QObject, public WaylandShow {
 public:
  // Null unless Qt runs on Wayland.
  static std::unique_ptr<WaylandWidgetShow> Open();
  ~WaylandWidgetShow() override;

  struct Output {
    QWidget* window = nullptr;
    QRect part;  // in the desktop's layout, logical pixels: the window's place and size
  };
  // The windows that show the frame, and where each is: each shows its area of the frame
  // (DeviceLayout), at the scale of its output. The first window, or the one on Qt's primary
  // screen, is primary.
  void SetOutputs(const std::vector<Output>& outputs);
  // The frame that holds every window's area, in device pixels.
  QSize FrameSize() const;
  OutputAreas Areas() const override;
  // Device pixels per logical pixel of the window's output.
  double ScaleOf(const QWidget* window) const;
  // A point of the window (logical, window-local) in the frame; as it is for a window that
  // shows no part.
  QPointF ToFrame(const QWidget* window, QPointF local) const;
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
  explicit WaylandWidgetShow(std::unique_ptr<WaylandConnection> connection);
  // Lays the windows' areas out again at their outputs' scales.
  void LayOut();

  std::unique_ptr<WaylandConnection> connection_;
  std::vector<std::unique_ptr<Bound>> outputs_;
  bool relayout_ = false;  // a window went to another output, or an output changed scale
  bool inhibitShortcuts_ = false;
};

// The saver's overlay-layer surfaces on every output, on a connection of their own, with
// their input.
class WaylandLayerShow final : public WaylandShow {
 public:
  // Null, with a one-line reason, when the compositor offers no layer shell.
  static std::unique_ptr<WaylandLayerShow> Open(std::string& reason);
  ~WaylandLayerShow() override;

  // A surface on every output; false when none could be had.
  bool Arrange();
  // The frame that holds every output's area, in device pixels, at 0,0.
  QRect Bounds() const;
  OutputAreas Areas() const override;
  WaylandLayerScreens& Screens() { return *screens_; }
  bool Pending() const override;

  // The connection broke (the compositor went away).
  std::function<void()> onBroken;

 protected:
  void Changed(const std::vector<PixelRect>& rects) override;
  void ChangedAll() override;
  long Show(const Picture& picture) override;

 private:
  explicit WaylandLayerShow(std::unique_ptr<WaylandLayerScreens> screens);

  std::unique_ptr<WaylandLayerScreens> screens_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace vortisma

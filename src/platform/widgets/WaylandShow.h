// Shows a frame buffer on Wayland surfaces without Qt's backing store: the frame's changed
// rectangles, the labels' boxes over them, go to each surface's part of the picture through
// shared-memory buffers (SurfacePresenter). Two kinds: Qt's own windows (WaylandWindowShow)
// and the saver's layer-shell surfaces (WaylandLayerShow). The frame is in device pixels: on
// a scaled output a frame pixel is one pixel of the screen, and the labels are drawn at the
// scale of the output they are on.
#pragma once
#include <vector>

#include "platform/FrameBuffer.h"
#include "platform/OutputArea.h"
#include "platform/widgets/FrameShow.h"
#include "platform/widgets/LabelBoxes.h"

class QWidget;

namespace vortisma {

class WaylandShow : public FrameShow {
 public:
  using FrameShow::Fit;
  // Makes the frame width x height device pixels (black, wholly changed) unless it is that
  // already.
  void Fit(FrameBuffer& frame, int32_t width, int32_t height);
  double Scale() const override { return labels_.Scale(); }
  double LabelScale() const { return labels_.Scale(); }
  void Clear(FrameBuffer& frame) override { frame.Clear(); }
  // Shows what changed in the frame since the last Present, and the labels over it.
  void Present(FrameBuffer& frame) override;
  // The compositor keeps what was committed: nothing is lost to show again.
  void Restore(FrameBuffer& /*frame*/, const QRegion& /*region*/) override {}
  bool Straight() const override { return true; }
  // The surfaces' input comes in the frame's pixels already.
  QPointF PointInFrame(const QWidget* /*window*/, QPointF local) const override { return local; }

  void AddLabel(QWidget* label) override { labels_.Add(label); }
  void ShowLabel(FrameBuffer& frame, QWidget* label, bool shown) override {
    labels_.Show(frame, label, shown);
  }
  bool LabelShown(const QWidget* label) const override { return labels_.Shown(label); }
  void LabelChanged(FrameBuffer& frame, QWidget* label) override { labels_.Changed(frame, label); }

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

}  // namespace vortisma

// Shows a widget's frame buffer through Qt: the changed rectangles are painted into Qt's
// backing store (the frame's pixels are device pixels, one to each pixel of the store), and
// the labels are the widget's ordinary children.
#pragma once
#include <QImage>

#include <vector>

#include "platform/widgets/FrameShow.h"

namespace vortisma {

class BackingStoreShow final : public FrameShow {
 public:
  explicit BackingStoreShow(QWidget& widget) : widget_(widget) {}

  void Fit(FrameBuffer& frame) override;
  QSize DrawingSize() const override { return DeviceSize(); }
  double Scale() const override;
  OutputAreas Areas(const FrameBuffer& frame) const override;
  void Clear(FrameBuffer& frame) override;
  void Present(FrameBuffer& frame) override;
  void AddLabel(QWidget* /*label*/) override {}
  void ShowLabel(FrameBuffer& frame, QWidget* label, bool shown) override;
  bool LabelShown(const QWidget* label) const override;
  // A label repaints itself and what was under it.
  void LabelChanged(FrameBuffer& /*frame*/, QWidget* /*label*/) override {}
  // Paints the region from the frame (black past it): call from the widget's paint event.
  void Restore(FrameBuffer& frame, const QRegion& region) override;
  bool Straight() const override { return false; }

  // The image shows the frame at `scale` device pixels per logical pixel.
  void FitImage(FrameBuffer& frame, double scale);
  // The widget's size in device pixels.
  QSize DeviceSize() const;

 private:
  // Most rectangles one Present repaints; more are joined into fewer, larger ones.
  static constexpr std::size_t kMaxRects = 400;

  QWidget& widget_;
  QImage image_;  // shares the frame's pixels
  std::vector<PixelRect> rects_;
};

}  // namespace vortisma

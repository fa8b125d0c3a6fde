// The saver's overlay-layer surfaces on every output, on a connection of their own, with
// their input: each shows its output's part of the frame.
#pragma once
#include <QRect>

#include <functional>
#include <memory>
#include <string>

#include "platform/widgets/WaylandShow.h"

class QSocketNotifier;

namespace vortisma {

class WaylandLayerScreens;

class WaylandLayerShow final : public WaylandShow {
 public:
  // Null, with a one-line reason, when the compositor offers no layer shell.
  static std::unique_ptr<WaylandLayerShow> Open(std::string& reason);
  ~WaylandLayerShow() override;

  // A surface on every output; false when none could be had. The drawing becomes the
  // desktop they cover.
  bool Arrange();
  // The frame that holds every output's area, in device pixels, at 0,0.
  QRect Bounds() const;
  using WaylandShow::Fit;
  void Fit(FrameBuffer& frame) override;
  QSize DrawingSize() const override { return drawingSize_; }
  OutputAreas Areas() const;
  OutputAreas Areas(const FrameBuffer& /*frame*/) const override { return Areas(); }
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
  QSize drawingSize_{0, 0};  // the desktop the surfaces cover, as last arranged
};

}  // namespace vortisma

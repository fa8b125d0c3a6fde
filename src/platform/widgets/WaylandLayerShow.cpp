/*
 * Passes the frame's changes on to the layer surfaces and takes the drawing's size from them.
 * Arrange comes before Fit: it stores the size Fit gives the frame, which is 0 x 0 until then.
 * Compositor events are handled from the socket notifier and again whenever Pending is asked.
 */
#include "platform/widgets/WaylandLayerShow.h"

#include <QObject>
#include <QSocketNotifier>

#include "platform/wayland/WaylandLayerScreens.h"

namespace vortisma {

std::unique_ptr<WaylandLayerShow> WaylandLayerShow::Open(std::string& reason) {
  std::unique_ptr<WaylandLayerScreens> screens = WaylandLayerScreens::Open(reason);
  if (!screens) return nullptr;
  return std::unique_ptr<WaylandLayerShow>(new WaylandLayerShow(std::move(screens)));
}

WaylandLayerShow::WaylandLayerShow(std::unique_ptr<WaylandLayerScreens> screens)
    : screens_(std::move(screens)) {
  // The compositor's events wake the event loop; they are read and handled at once.
  notifier_ = std::make_unique<QSocketNotifier>(screens_->Fd(), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
    if (!screens_->Dispatch()) {
      // A broken connection can leave its descriptor readable for good, and the notifier would
      // then fire without end.
      notifier_->setEnabled(false);
      if (onBroken) onBroken();
    }
  });
}

WaylandLayerShow::~WaylandLayerShow() = default;

bool WaylandLayerShow::Arrange() {
  const bool arranged = screens_->Arrange();
  // Done even when Arrange failed, so the scale and size follow the areas the screens report now.
  LabelsOn(screens_->Areas());
  drawingSize_ = Bounds().size();
  return arranged;
}

QRect WaylandLayerShow::Bounds() const {
  const PixelRect& b = screens_->Bounds();
  return QRect(b.x, b.y, b.w, b.h);
}

void WaylandLayerShow::Fit(FrameBuffer& frame) {
  Fit(frame, drawingSize_.width(), drawingSize_.height());
}

OutputAreas WaylandLayerShow::Areas() const { return screens_->Areas(); }

bool WaylandLayerShow::Pending() const {
  screens_->Dispatch();
  return screens_->Pending();
}

void WaylandLayerShow::Changed(const std::vector<PixelRect>& rects) { screens_->Changed(rects); }

void WaylandLayerShow::ChangedAll() { screens_->ChangedAll(); }

long WaylandLayerShow::Show(const Picture& picture) {
  // The base class adds up what each call returns, so only this call's share of the count goes
  // back.
  const long before = screens_->Commits();
  screens_->Show(picture);
  return screens_->Commits() - before;
}

}  // namespace vortisma

/*
 * Takes the frame's changes, lets the labels add the boxes they composed, then hands both to the
 * surfaces through the hooks a subclass fills in.
 */
#include "platform/widgets/WaylandShow.h"

namespace vortisma {

namespace {

// Past this many rectangles a frame is shown as a few larger ones.
constexpr std::size_t kMaxRects = 4000;

}  // namespace

void WaylandShow::LabelsOn(const OutputAreas& areas) {
  for (const OutputArea& a : areas) {
    if (a.primary) labels_.SetScale(a.scale);
  }
}

void WaylandShow::Fit(FrameBuffer& frame, int32_t width, int32_t height) {
  if (frame.Width() == width && frame.Height() == height) return;
  frame.Resize(width, height);
  // The labels' images were copied from the old frame's pixels.
  labels_.Invalidate();
  ChangedAll();
}

void WaylandShow::Present(FrameBuffer& frame) {
  rects_.clear();
  const bool all = frame.Dirty().All();
  frame.Dirty().Take(rects_, kMaxRects);
  // Before the hooks below, since it appends the composed boxes to rects_.
  labels_.Refresh(frame, rects_, all);
  if (all) {
    ChangedAll();
  } else {
    Changed(rects_);
  }
  const Picture picture{frame.Data(), frame.Width(), frame.Width(), frame.Height(), &labels_.Boxes()};
  commits_ += Show(picture);
}

}  // namespace vortisma

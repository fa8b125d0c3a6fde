// The drawing target of one output's universe: its area of the frame that spans the
// outputs, in the area's own coordinates. The output that shows the labels hands the label
// calls on to the window, moved to where its area lies; the others have no labels. Showing
// the frame is the window's business: the universes take turns drawing, then it is shown once.
#pragma once
#include "platform/DrawingTarget.h"
#include "platform/FrameView.h"
#include "platform/OutputArea.h"

namespace vortisma {

class AreaTarget final : public DrawingTarget {
 public:
  AreaTarget(FrameBuffer& frame, DrawingTarget& window) : view_(frame), window_(window) {}

  void SetArea(const OutputArea& area) {
    area_ = area;
    view_.SetArea(area.rect);
  }
  const OutputArea& Area() const { return area_; }
  // Whether the labels are shown over this area.
  void SetLabels(bool on) { labels_ = on; }
  bool Labels() const { return labels_; }

  Surface& DrawSurface() override { return view_; }
  int32_t DrawWidth() const override { return view_.Width(); }
  int32_t DrawHeight() const override { return view_.Height(); }
  void ClearDrawing() override {
    window_.AwaitPresented();
    view_.Clear();
  }

  void SetMessageCaption(const std::string& caption) override {
    if (labels_) window_.SetMessageCaption(caption);
  }
  void PlaceMessage(int32_t left, int32_t width) override {
    if (labels_) window_.PlaceMessage(area_.rect.x + left, width);
  }
  int32_t InfoHeight() const override { return labels_ ? window_.InfoHeight() : 0; }
  void ShowInfo(const std::string& caption, uint32_t colour, int32_t left, int32_t top,
                int32_t width) override {
    if (labels_) window_.ShowInfo(caption, colour, area_.rect.x + left, area_.rect.y + top, width);
  }
  void HideInfo() override {
    if (labels_) window_.HideInfo();
  }

 private:
  FrameView view_;
  DrawingTarget& window_;
  OutputArea area_;
  bool labels_ = false;
};

}  // namespace vortisma

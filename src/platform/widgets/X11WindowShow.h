// Shows a top-level widget's frame buffer straight in the widget's own X11 window, so that Qt
// keeps no second, frame-sized copy of the picture: the frame is the image the X server reads
// (X11Presenter, over a connection of its own), and the labels over the picture (child
// widgets kept hidden from Qt) are painted by Qt into images of their own size, over the
// picture under them, and put into the window again only when they change or a frame sent
// new pixels under them. One of the ways a frame buffer widget shows its frames (FrameShow).
#pragma once
#include <QImage>
#include <QRect>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/FrameBuffer.h"
#include "platform/widgets/FrameShow.h"
#include "platform/widgets/LabelBoxes.h"
#include "platform/x11/X11Presenter.h"

class QWidget;

namespace vortisma {

class X11WindowShow final : public FrameShow {
 public:
  // A connection to the X server Qt shows its windows on, for the top-level widget's own
  // window; null on any other platform or when the server cannot be reached.
  static std::unique_ptr<X11WindowShow> Open(QWidget& widget);
  ~X11WindowShow() override;
  X11WindowShow(const X11WindowShow&) = delete;
  X11WindowShow& operator=(const X11WindowShow&) = delete;

  // The frame is the image of the widget's window, its size in device pixels; kept as it is
  // when neither changed since the last fit. The labels are drawn at the widget's scale.
  void Fit(FrameBuffer& frame) override;
  // The native window's size, as the X server has it.
  QSize DrawingSize() const override;
  double Scale() const override;
  // The monitors wholly inside the window, in the X server's pixels, as far as the frame
  // reaches; else the whole drawing.
  OutputAreas Areas(const FrameBuffer& frame) const override;
  void Clear(FrameBuffer& frame) override;
  // Sends what changed in the frame, then the labels that need it, and flushes.
  void Present(FrameBuffer& frame) override;
  void AwaitRead() override { presenter_.AwaitRead(); }
  // The window lost these parts: shown again at once, for a run that waits (a dialog open
  // over it) shows no new frame.
  void Restore(FrameBuffer& frame, const QRegion& region) override;
  // The widget's window was made anew: the frame is fitted to it again (and starts black).
  void WindowChanged(FrameBuffer& frame) override;
  bool Straight() const override { return true; }

  void AddLabel(QWidget* label) override;
  void ShowLabel(FrameBuffer& frame, QWidget* label, bool shown) override;
  bool LabelShown(const QWidget* label) const override;
  // The label's text, style or place changed: where it was is shown again, then the label.
  void LabelChanged(FrameBuffer& frame, QWidget* label) override;

  bool SharedMemory() const { return presenter_.SharedMemory(); }

 private:
  X11WindowShow(void* display, QWidget& widget) : widget_(widget), display_(display) {}
  // Makes the frame width x height device pixels (black, wholly changed) as the image of
  // window `window`; keeps it as it is when neither changed since the last fit. The labels
  // are drawn at `scale` device pixels per logical pixel of their geometry.
  void FitWindow(FrameBuffer& frame, unsigned long window, int32_t width, int32_t height,
                 double scale);
  // The window lost the part r (device pixels) of its picture: the frame there is sent
  // again with the next Present, black where the window reaches past the frame, and the
  // labels over it.
  void RestoreDevice(FrameBuffer& frame, const QRect& r);
  void DrawLabels(const FrameBuffer& frame);
  void PutBox(const PictureBox& box);

  QWidget& widget_;
  void* display_ = nullptr;  // Display*, this object's own connection
  unsigned long window_ = 0;
  void* visual_ = nullptr;   // Visual* of the window
  int depth_ = 0;
  void* gc_ = nullptr;       // GC for the labels and the black outside the frame
  bool fitted_ = false;
  X11Presenter presenter_;
  LabelBoxes labels_;
  std::vector<PixelRect> sent_;      // what the last frame sent, and the boxes put over it
  std::vector<uint32_t> converted_;  // the box in the window's pixel layout, when it differs
};

}  // namespace vortisma

// Shows a top-level widget's frame buffer straight in the widget's own X11 window, so that Qt
// keeps no second, frame-sized copy of the picture: the frame is the image the X server reads
// (X11Presenter, over a connection of its own), and the labels over the picture (child
// widgets kept hidden from Qt) are painted by Qt into images of their own size, over the
// picture under them, and put into the window again only when they change or a frame sent
// picture under them.
#pragma once
#include <QImage>
#include <QRect>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/FrameBuffer.h"
#include "platform/widgets/LabelBoxes.h"
#include "platform/x11/X11Presenter.h"

class QWidget;

namespace vortisma {

class X11WidgetWindow {
 public:
  // A connection to the X server Qt shows its windows on; null on any other platform or
  // when the server cannot be reached.
  static std::unique_ptr<X11WidgetWindow> Open();
  ~X11WidgetWindow();
  X11WidgetWindow(const X11WidgetWindow&) = delete;
  X11WidgetWindow& operator=(const X11WidgetWindow&) = delete;

  // Makes the frame width x height device pixels (black, wholly changed) as the image of
  // window `window`; keeps the frame as it is when neither changed since the last fit. The
  // labels are drawn at `scale` device pixels per logical pixel of their geometry.
  void Fit(FrameBuffer& frame, unsigned long window, int32_t width, int32_t height,
           double scale = 1.0);
  // The widget's window was made anew: the frame is fitted to it again (and starts black).
  void WindowChanged(FrameBuffer& frame, unsigned long window);
  // Sends what changed in the frame, then the labels that need it, and flushes.
  void Present(FrameBuffer& frame);
  // Returns when the server has read what was sent (before the frame is written again).
  void AwaitRead() { presenter_.AwaitRead(); }
  // The window lost the part r (device pixels) of its picture (exposed, uncovered): the frame
  // there is sent again with the next Present, black where the window reaches past the
  // frame, and the labels over it.
  void Restore(FrameBuffer& frame, const QRect& r);

  // The labels, in the order they are painted (later ones over earlier ones).
  void AddLabel(QWidget* label);
  void ShowLabel(FrameBuffer& frame, QWidget* label, bool shown);
  bool LabelShown(const QWidget* label) const;
  // The label's text, style or place changed: where it was is shown again, then the label.
  void LabelChanged(FrameBuffer& frame, QWidget* label);

  bool SharedMemory() const { return presenter_.SharedMemory(); }

 private:
  explicit X11WidgetWindow(void* display) : display_(display) {}
  void DrawLabels(const FrameBuffer& frame);
  void PutBox(const PictureBox& box);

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

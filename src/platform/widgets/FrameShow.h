// One way of showing a widget's frame buffer on the screen: the widget's own X11 window
// (X11WindowShow), Qt's windows on Wayland with buffers of our own (WaylandWindowShow), the
// saver's layer surfaces (WaylandLayerShow), or Qt's backing store (BackingStoreShow). The
// frame is in device pixels; the widget and its labels are laid out in logical ones.
#pragma once
#include <QPointF>
#include <QRect>
#include <QSize>

#include "platform/FrameBuffer.h"
#include "platform/OutputArea.h"
#include "platform/PixelRect.h"

class QRegion;
class QWidget;

namespace vortisma {

class FrameShow {
 public:
  virtual ~FrameShow() = default;

  // Makes the frame the drawing's size (black, wholly changed) unless it is that already.
  virtual void Fit(FrameBuffer& frame) = 0;
  // The drawing's size in device pixels: one star is one pixel of the screen.
  virtual QSize DrawingSize() const = 0;
  // Device pixels per logical pixel where the labels are shown.
  virtual double Scale() const = 0;
  // Where each monitor's or output's pixels lie in the frame, and at what scale.
  virtual OutputAreas Areas(const FrameBuffer& frame) const = 0;
  // Clears the frame once the screen has read what it was last shown.
  virtual void Clear(FrameBuffer& frame) = 0;
  // Shows what changed in the frame since the last Present, with the labels over it.
  virtual void Present(FrameBuffer& frame) = 0;
  // Returns when the screen has read what was presented (before the frame is written again).
  virtual void AwaitRead() {}

  // The labels over the picture, in the order they are painted (later ones over earlier
  // ones). Call LabelChanged after changing a label's text, style or place.
  virtual void AddLabel(QWidget* label) = 0;
  virtual void ShowLabel(FrameBuffer& frame, QWidget* label, bool shown) = 0;
  virtual bool LabelShown(const QWidget* label) const = 0;
  virtual void LabelChanged(FrameBuffer& frame, QWidget* label) = 0;

  // The window lost `region` (logical pixels) of its picture (mapped, exposed, uncovered):
  // it is shown again at once.
  virtual void Restore(FrameBuffer& frame, const QRegion& region) = 0;
  // A point of one of the windows showing the frame (logical, window-local) in the frame.
  virtual QPointF PointInFrame(const QWidget* /*window*/, QPointF local) const {
    return local * Scale();
  }
  // Qt made the widget's native window anew.
  virtual void WindowChanged(FrameBuffer& /*frame*/) {}
  // The frames go to the window without Qt's backing store: Qt paints nothing of the widget.
  virtual bool Straight() const = 0;
};

// The whole drawing as one area, under the name of the widget's screen.
OutputArea WholeDrawingOf(const QWidget& widget, const QSize& drawing, double scale);
// The device pixels a logical rectangle touches.
QRect ToDevice(const QRect& logical, double scale);
// The logical pixels a device rectangle touches.
QRect ToLogical(const PixelRect& device, double scale);

}  // namespace vortisma

// The labels over a picture that Qt does not paint itself (their window shows its frames
// without Qt's backing store): each shown label has the image of its box, the picture under
// it with every shown label that reaches into it painted over, composed again only when the
// label changed or the picture under it did. On a scaled screen the labels' geometry is in
// logical pixels and their boxes in the frame's device pixels: a label is drawn at the
// screen's scale, crisp, never a small picture enlarged.
#pragma once
#include <QImage>
#include <QRect>

#include <vector>

#include "platform/FrameBuffer.h"
#include "platform/PixelRect.h"
#include "platform/Picture.h"

class QWidget;

namespace vortisma {

class LabelBoxes {
 public:
  // The labels, in the order they are painted (later ones over earlier ones). Qt never shows
  // them; a label counts as shown unless it was hidden on purpose.
  void Add(QWidget* label);
  // Device pixels per logical pixel (1 unless the screen is scaled); every box is composed
  // again.
  void SetScale(double scale);
  double Scale() const { return scale_; }
  // The label's box in the frame: its geometry at the scale.
  QRect BoxOf(const QWidget* label) const;
  void Show(FrameBuffer& frame, QWidget* label, bool shown);
  bool Shown(const QWidget* label) const;
  // The label's text, style or place changed: where it was shows the picture again, and
  // the label is composed anew.
  void Changed(FrameBuffer& frame, QWidget* label);
  // Every box is to be composed again (the frame was made anew).
  void Invalidate();
  // The window lost the part r of its picture: the boxes shown there are composed again.
  void Touch(const QRect& r);
  // Where the label's box was last composed (empty: nowhere).
  QRect Drawn(const QWidget* label) const;

  // rects: what changed in the frame this time (all: everything). Composes the boxes that
  // need it and adds them to rects.
  void Refresh(const FrameBuffer& frame, std::vector<PixelRect>& rects, bool all);
  // The shown labels' boxes, over the picture.
  const std::vector<PictureBox>& Boxes() const { return boxes_; }
  // Which of Boxes() the last Refresh composed anew.
  const std::vector<std::size_t>& Composed() const { return composed_; }

 private:
  struct Label {
    QWidget* widget = nullptr;
    bool shown = false;
    bool stale = true;
    QRect drawn;   // the box its image was composed for
    QImage image;  // RGB32, the frame's pixel layout
  };
  Label* Find(const QWidget* label);
  void Compose(const FrameBuffer& frame, Label& l, const QRect& box);

  std::vector<Label> labels_;
  double scale_ = 1.0;
  std::vector<PictureBox> boxes_;
  std::vector<std::size_t> composed_;
};

}  // namespace vortisma

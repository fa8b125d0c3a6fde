/*
 * Keeps for each shown label an opaque image of its box, the frame's pixels with the labels
 * painted over, and hands these out as boxes to lay over the picture. Changed, Invalidate and
 * Touch only leave marks; Refresh weighs those marks and the frame's changed rectangles, and has
 * Compose redo the images that need it. The boxes point into the labels' own images, so they hold
 * until a later Refresh composes those images again.
 */
#include "platform/widgets/LabelBoxes.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <cmath>
#include <cstring>

namespace vortisma {

namespace {

// Whether one of the first n rectangles reaches into the box.
bool Reaches(const std::vector<PixelRect>& rects, std::size_t n, const QRect& box) {
  for (std::size_t i = 0; i < n; ++i) {
    const PixelRect& r = rects[i];
    if (box.intersects(QRect(r.x, r.y, r.w, r.h))) return true;
  }
  return false;
}

}  // namespace

LabelBoxes::Label* LabelBoxes::Find(const QWidget* label) {
  for (Label& l : labels_) {
    if (l.widget == label) return &l;
  }
  return nullptr;
}

void LabelBoxes::Add(QWidget* label) {
  if (Find(label) != nullptr) return;
  // Read before hide(), which sets both the attribute and the hidden state. A label never shown or
  // hidden by a call is hidden to Qt as well, but lacks the attribute and so counts as shown.
  const bool shown = !(label->testAttribute(Qt::WA_WState_ExplicitShowHide) && label->isHidden());
  label->hide();
  Label l;
  l.widget = label;
  l.shown = shown;
  labels_.push_back(l);
}

void LabelBoxes::SetScale(double scale) {
  // Written as a negation so that NaN is turned away along with zero and negative scales.
  if (!(scale > 0) || scale == scale_) return;
  scale_ = scale;
  Invalidate();
}

QRect LabelBoxes::BoxOf(const QWidget* label) const {
  const QRect g = label->geometry();
  if (scale_ == 1.0) return g;
  // Edges rounded, not the size: boxes that touch at logical pixels touch at device pixels.
  const int x0 = static_cast<int>(std::lround(g.x() * scale_));
  const int y0 = static_cast<int>(std::lround(g.y() * scale_));
  // At 1.5, a label at x 1, 1 wide, spans 2 to 3 and its neighbour at x 2 starts at 3; a width
  // rounded by itself would be 2 and overlap it.
  const int x1 = static_cast<int>(std::lround((g.x() + g.width()) * scale_));
  const int y1 = static_cast<int>(std::lround((g.y() + g.height()) * scale_));
  return QRect(x0, y0, x1 - x0, y1 - y0);
}

bool LabelBoxes::Shown(const QWidget* label) const {
  for (const Label& l : labels_) {
    if (l.widget == label) return l.shown;
  }
  return false;
}

void LabelBoxes::Show(FrameBuffer& frame, QWidget* label, bool shown) {
  Label* l = Find(label);
  if (l == nullptr || l->shown == shown) return;
  l->shown = shown;
  Changed(frame, label);
}

void LabelBoxes::Changed(FrameBuffer& frame, QWidget* label) {
  Label* l = Find(label);
  if (l == nullptr) return;
  if (!l->drawn.isEmpty()) {
    // The mark also reaches other labels: Refresh composes again the boxes this rectangle touches,
    // which had this label painted in.
    frame.Dirty().MarkRect({l->drawn.x(), l->drawn.y(), l->drawn.width(), l->drawn.height()});
  }
  l->drawn = QRect();
  l->stale = true;
}

void LabelBoxes::Invalidate() {
  for (Label& l : labels_) {
    l.stale = true;
    l.drawn = QRect();
  }
}

void LabelBoxes::Touch(const QRect& r) {
  for (Label& l : labels_) {
    if (l.drawn.intersects(r)) l.stale = true;
  }
}

QRect LabelBoxes::Drawn(const QWidget* label) const {
  for (const Label& l : labels_) {
    if (l.widget == label) return l.drawn;
  }
  return {};
}

void LabelBoxes::Compose(const FrameBuffer& frame, Label& l, const QRect& box) {
  if (l.image.size() != box.size()) l.image = QImage(box.size(), QImage::Format_RGB32);
  l.image.fill(Qt::black);
  // What of the box lies outside the frame stays black; a box wholly outside gives an empty
  // rectangle and no rows to copy.
  const QRect picture = box & QRect(0, 0, frame.Width(), frame.Height());
  for (int y = picture.top(); y <= picture.bottom(); ++y) {
    std::memcpy(l.image.scanLine(y - box.y()) + (picture.x() - box.x()) * 4,
                frame.Data() + static_cast<std::size_t>(y) * frame.Width() + picture.x(),
                static_cast<std::size_t>(picture.width()) * 4);
  }
  for (const Label& other : labels_) {
    const QRect g = BoxOf(other.widget);
    if (!other.shown || !g.intersects(box)) continue;
    if (scale_ == 1.0) {
      other.widget->render(&l.image, g.topLeft() - box.topLeft(), QRegion(),
                           QWidget::DrawChildren);
      continue;
    }
    // Painted at the scale: the text's outlines are drawn at device pixels, from where Qt
    // would paint the label (at a fractional scale between two device pixels).
    QPainter painter(&l.image);
    // The shift is in device pixels, so it comes before the scaling. At 1.5 a label at x 1 belongs
    // at 1.5 and its box starts at 2: the painter moves by -0.5.
    painter.translate(QPointF(other.widget->geometry().topLeft()) * scale_ - QPointF(box.topLeft()));
    painter.scale(scale_, scale_);
    other.widget->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  }
  l.drawn = box;
  l.stale = false;
}

void LabelBoxes::Refresh(const FrameBuffer& frame, std::vector<PixelRect>& rects, bool all) {
  boxes_.clear();
  composed_.clear();
  const std::size_t changed = rects.size();
  for (Label& l : labels_) {
    if (!l.shown) continue;
    const QRect box = BoxOf(l.widget);
    if (box.isEmpty()) continue;
    if (all || l.stale || box != l.drawn || Reaches(rects, changed, box)) {
      Compose(frame, l, box);
      rects.push_back({box.x(), box.y(), box.width(), box.height()});
      // The index of the entry pushed just below.
      composed_.push_back(boxes_.size());
    }
    boxes_.push_back({{box.x(), box.y(), box.width(), box.height()},
                      reinterpret_cast<const uint32_t*>(l.image.constBits()),
                      static_cast<int32_t>(l.image.bytesPerLine() / 4)});
  }
}

}  // namespace vortisma

#include "dialogs/ProfileGraph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <cmath>

namespace vortisma {

namespace {

constexpr float kPi = 3.1415927f;

// An elliptic arc: horizontal radius r and vertical r x aspect when the aspect is below 1,
// else vertical r and horizontal r / aspect; traced counter-clockwise on the screen (y grows
// downwards) from `from` to `to`.
void Arc(QPainter& p, double cx, double cy, double r, double aspect, double from, double to) {
  const double rx = aspect < 1 ? r : r / aspect;
  const double ry = aspect < 1 ? r * aspect : r;
  QPainterPath path;
  const int steps = 64;
  for (int i = 0; i <= steps; ++i) {
    const double t = from + (to - from) * i / steps;
    const QPointF pt(cx + rx * std::cos(t), cy - ry * std::sin(t));
    if (i == 0) path.moveTo(pt); else path.lineTo(pt);
  }
  p.drawPath(path);
}

void Ellipse(QPainter& p, double cx, double cy, double r, double aspect) {
  Arc(p, cx, cy, r, aspect, 0, 2 * static_cast<double>(kPi));
}

}  // namespace

ProfileGraph::ProfileGraph(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setLineWidth(1);
  setFocusPolicy(Qt::StrongFocus);  // it carries a help topic, which F1 shows when focused
}

void ProfileGraph::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  DrawProfileGraph(profile_);
}

void ProfileGraph::DrawProfileGraph(int16_t profile) {
  profile_ = profile;
  const QRect inner = contentsRect();
  picture_ = QImage(inner.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  picture_.fill(palette().color(QPalette::Button));
  QPainter p(&picture_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(palette().color(QPalette::ButtonText), 2));
  const double W = inner.width(), H = inner.height();
  const double ratio = static_cast<float>(H / W);
  const double pi = kPi, quarter = static_cast<double>(kPi / 4), half = static_cast<double>(kPi / 2),
               threeHalves = static_cast<double>(3 * kPi / 2);
  switch (profile) {
    case 0:  // Standard
      Arc(p, 0, 1.28 * H, 0.5 * W, 2.5 * ratio, quarter, half);
      Arc(p, 0.75 * W, 0.35 * H, 0.4 * W, ratio, pi, threeHalves);
      Arc(p, 0.75 * W, H, 0.25 * W, ratio, 0, half);
      break;
    case 1:  // Top-Like
      Arc(p, 0, 0.25 * H, 0.1 * W, ratio * 0.25 / 0.1, 0, half);
      Arc(p, 0.75 * W, 0.25 * H, 0.65 * W, ratio * 0.5 / 0.65, pi, threeHalves);
      Arc(p, 0.75 * W, H, 0.25 * W, ratio, 0, half);
      break;
    case 2: Ellipse(p, 0, H, W, ratio); break;       // Spherical
    case 3: p.drawLine(QPointF(0, 0), QPointF(W, H)); break;  // Conical
    case 4: Ellipse(p, W, 0, W, ratio); break;       // Hyperbolic
    case 5: Ellipse(p, 0, 0, W, ratio); break;       // Outer-Hyperbolic
    case 6: Ellipse(p, W, H, W, ratio); break;       // Inner-Hyperbolic
    default: break;
  }
  update();
}

void ProfileGraph::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter p(this);
  p.drawImage(contentsRect().topLeft(), picture_);
}

}  // namespace vortisma

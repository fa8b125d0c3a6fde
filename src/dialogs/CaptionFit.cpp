#include "dialogs/CaptionFit.h"

#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace vortisma {

namespace {

int Scaled(int v, double factor) { return static_cast<int>(std::lround(v * factor)); }

// Where a label's text has to end: its own right edge, or the left edge of a control that
// starts inside it on the same row, whichever comes first.
int TextLimit(const QLabel* label) {
  const QRect box = label->geometry();
  int limit = box.right() + 1;
  for (const QObject* o : label->parentWidget()->children()) {
    const auto* other = qobject_cast<const QWidget*>(o);
    if (other == nullptr || other == label || other->isWindow()) continue;
    if (qobject_cast<const QLabel*>(other) != nullptr || qobject_cast<const QGroupBox*>(other) != nullptr) continue;
    const QRect g = other->geometry();
    if (g.bottom() < box.top() || g.top() > box.bottom() || g.left() <= box.left()) continue;
    limit = std::min(limit, g.left());
  }
  return limit;
}

}  // namespace

double CaptionGrowth(const QWidget* form, int gapPixels) {
  double growth = 1.0;
  for (const QLabel* label : form->findChildren<QLabel*>()) {
    if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText) continue;
    const int inset = label->contentsRect().left() + label->margin();
    const int available = TextLimit(label) - label->x() - inset;
    if (available <= 0) continue;
    int widest = 0;
    for (const QString& line : label->text().split(QLatin1Char('\n'))) {
      widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    }
    // One pixel more for the rounding of the grown positions.
    growth = std::max(growth, static_cast<double>(widest + gapPixels + 1) / available);
  }
  return growth;
}

void GrowLayout(QWidget* form, double factor) {
  for (QObject* child : form->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (w == nullptr || w->isWindow()) continue;
    const QRect g = w->geometry();
    const int left = Scaled(g.left(), factor), top = Scaled(g.top(), factor);
    w->setGeometry(left, top, Scaled(g.left() + g.width(), factor) - left,
                   Scaled(g.top() + g.height(), factor) - top);
    GrowLayout(w, factor);
  }
}

}  // namespace vortisma

/*
 * Unites the screens' rectangles into one desktop, and finds in one pass which monitor reaches
 * furthest towards each edge.
 */
#include "platform/qt/AllMonitors.h"

#include <QGuiApplication>
#include <QScreen>

namespace vortisma {

QRect AllMonitorsGeometry() {
  QRect all;
  for (const QScreen* s : QGuiApplication::screens()) all |= s->geometry();
  if (all.isEmpty()) {
    if (const QScreen* s = QGuiApplication::primaryScreen()) return s->geometry();
  }
  return all;
}

EdgeMonitors FindEdgeMonitors(const QList<QRect>& monitors) {
  EdgeMonitors e;
  // Monitor 0 is the first candidate for every edge, and strict comparisons keep the earlier one
  // on a tie; an empty list gives zeros.
  for (int i = 1; i < monitors.size(); ++i) {
    if (monitors[i].top() < monitors[e.top].top()) e.top = i;
    if (monitors[i].bottom() > monitors[e.bottom].bottom()) e.bottom = i;
    if (monitors[i].left() < monitors[e.left].left()) e.left = i;
    if (monitors[i].right() > monitors[e.right].right()) e.right = i;
  }
  return e;
}

}  // namespace vortisma

/*
 * Chooses by Qt platform name: the transparent picture on Wayland, Qt's own blank cursor
 * everywhere else.
 */
#include "screen/qt/BlankPointer.h"

#include <QGuiApplication>
#include <QPixmap>

namespace vortisma {

QCursor BlankPointer() {
  if (QGuiApplication::platformName() != QLatin1String("wayland")) return QCursor(Qt::BlankCursor);
  QPixmap transparent(32, 32);
  transparent.fill(Qt::transparent);
  return QCursor(transparent, 0, 0);
}

}  // namespace vortisma

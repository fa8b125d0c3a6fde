/*
 * Builds a frameless full-screen widget on a given screen and passes its input to the callbacks
 * its owner sets; an event whose callback is unset is dropped.
 */
#include "screen/qt/OutputWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "screen/qt/BlankPointer.h"

namespace vortisma {

OutputWindow::OutputWindow(QScreen* screen, bool stayOnTop) : QWidget(nullptr) {
  Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
  if (stayOnTop) flags |= Qt::WindowStaysOnTopHint;
  setWindowFlags(flags);
  // Its frames come from the animation window's presenter, never from Qt's painting.
  setAttribute(Qt::WA_PaintOnScreen);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // Without tracking, Qt sends move events only while a button is held, and onMove would miss
  // plain pointer movement.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(BlankPointer());
  setGeometry(screen->geometry());
  winId();  // the native window exists: its screen can be set
  windowHandle()->setScreen(screen);
  showFullScreen();
}

void OutputWindow::keyPressEvent(QKeyEvent* event) {
  if (onKey) onKey(event);
}

void OutputWindow::mousePressEvent(QMouseEvent* event) {
  if (onPress) onPress(this, event->button(), event->globalPosition());
}

void OutputWindow::mouseMoveEvent(QMouseEvent* event) {
  if (onMove) onMove(event->position());
}

void OutputWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open, so a close request does no more than call onClose.
  event->ignore();
  if (onClose) onClose();
}

}  // namespace vortisma

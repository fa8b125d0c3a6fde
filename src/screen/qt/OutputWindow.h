// One more full-screen window of the animation, on an output the main window does not cover
// (Wayland gives every output a window of its own): it shows its part of the frame and hands
// every key, click and movement to the animation window.
#pragma once
#include <QWidget>

#include <functional>

class QKeyEvent;
class QMouseEvent;

namespace vortisma {

class OutputWindow final : public QWidget {
 public:
  OutputWindow(QScreen* screen, bool stayOnTop);

  std::function<void(QKeyEvent*)> onKey;
  // globalPos: where on the desktop, as the menu that may open there wants it.
  std::function<void(QWidget* window, Qt::MouseButton button, QPointF globalPos)> onPress;
  std::function<void(QPointF local)> onMove;  // where in this window, logical pixels
  std::function<void()> onClose;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  QPaintEngine* paintEngine() const override { return nullptr; }
  void paintEvent(QPaintEvent*) override {}
};

}  // namespace vortisma

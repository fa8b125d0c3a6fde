// The small graph of a galaxy or universe profile's cross-section beside the profile list:
// elliptic arcs and a line drawn 2 pixels wide in the button text colour on the button face.
#pragma once
#include <QImage>
#include <QFrame>
#include <cstdint>

namespace vortisma {

class ProfileGraph final : public QFrame {
 public:
  explicit ProfileGraph(QWidget* parent = nullptr);

  // Clears the graph and draws profile 0..6; any other value leaves it clear.
  void DrawProfileGraph(int16_t profile);
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage picture_;  // retained: the drawing survives repaints
  int16_t profile_ = -1;
};

}  // namespace vortisma

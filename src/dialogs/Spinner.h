// A spinner: a pair of up and down arrow buttons beside a field, holding a whole number
// between two bounds that each click moves by a step.
#pragma once
#include <QToolButton>
#include <QWidget>

#include <cstdint>

namespace vortisma {

class Spinner final : public QWidget {
  Q_OBJECT
 public:
  explicit Spinner(QWidget* parent = nullptr);

  // New bounds and step; a value outside the new bounds moves to the nearer one.
  void SetBounds(int16_t low, int16_t high, int16_t step);
  // Takes the value when it lies within the bounds and tells Change when it differs from the
  // one held; a value outside the bounds is refused (false) and the spinner keeps its own.
  bool SetValue(int value);

  int16_t Value() const { return value_; }
  int16_t Low() const { return low_; }
  int16_t High() const { return high_; }
  int16_t Step() const { return step_; }
  QToolButton* UpArrow() const { return up_; }
  QToolButton* DownArrow() const { return down_; }

 Q_SIGNALS:
  void Change(int value);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A click moves by the step, never past a bound.
  void StepBy(int delta);

  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
  int16_t value_ = 0;
  int16_t low_ = 0;
  int16_t high_ = 0;
  int16_t step_ = 1;
};

}  // namespace vortisma

/*
 * Two stacked arrow buttons step a bounded value and report it through Change. Clicks and outside
 * calls both go through SetValue, so the bounds and the signal are handled in one place.
 */
#include "dialogs/Spinner.h"

#include <algorithm>

namespace vortisma {

Spinner::Spinner(QWidget* parent) : QWidget(parent) {
  // Clicking the arrows leaves the focus in the field beside them.
  setFocusPolicy(Qt::NoFocus);
  const auto makeArrow = [this](Qt::ArrowType type) {
    auto* arrow = new QToolButton(this);
    arrow->setArrowType(type);
    arrow->setAutoRepeat(true);
    arrow->setFocusPolicy(Qt::NoFocus);
    return arrow;
  };
  up_ = makeArrow(Qt::UpArrow);
  down_ = makeArrow(Qt::DownArrow);
  connect(up_, &QToolButton::clicked, this, [this] { StepBy(step_); });
  connect(down_, &QToolButton::clicked, this, [this] { StepBy(-step_); });
}

void Spinner::SetBounds(int16_t low, int16_t high, int16_t step) {
  low_ = low;
  // std::clamp needs low to be no greater than high, so a reversed pair collapses to low.
  high_ = std::max(low, high);
  step_ = step;
  value_ = std::clamp(value_, low_, high_);
}

bool Spinner::SetValue(int value) {
  if (value < low_ || value > high_) return false;
  // An unchanged value emits nothing, which ends the loop in which the field's text sets the
  // spinner and the spinner sets the text.
  if (value == value_) return true;
  value_ = static_cast<int16_t>(value);
  emit Change(value_);
  return true;
}

// With high 99 and step 5, a click at 97 stops at 99 instead of being refused.
void Spinner::StepBy(int delta) { SetValue(std::clamp<int>(value_ + delta, low_, high_)); }

void Spinner::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}

}  // namespace vortisma

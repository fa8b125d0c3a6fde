/*
 * Showing or activating the form queues one zero-delay call, which runs Form_Activate from the
 * event loop. Closing raises StopRequested, so that a loop inside that call can end. Both private
 * flags are set and never cleared, so one object serves one showing.
 */
#include "about/AboutForm.h"

#include <QEvent>
#include <QTimer>
#include <cmath>

namespace vortisma {

AboutForm::AboutForm(SaverContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint), ctx_(ctx) {
  setModal(true);
}

void AboutForm::done(int result) {
  closing_ = true;
  ctx_.flags.StopRequested = true;
  QDialog::done(result);
}

// Keeps the result of an earlier close: a second done would replace Accepted with Rejected.
void AboutForm::CloseUnlessClosing() {
  if (!closing_) done(QDialog::Rejected);
}

int AboutForm::TwipsToPixelsX(double twips) const {
  // A scale below 1 counts as 1, which avoids dividing by zero. At 15 twips per pixel, 6204 twips
  // are 413.6 and become 414.
  return static_cast<int>(std::nearbyint(twips / std::max<int>(1, ctx_.TwipsPerPixelX)));
}
int AboutForm::TwipsToPixelsY(double twips) const {
  return static_cast<int>(std::nearbyint(twips / std::max<int>(1, ctx_.TwipsPerPixelY)));
}
QRect AboutForm::TwipsRect(int left, int top, int width, int height) const {
  return QRect(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height));
}

void AboutForm::QueueActivation() {
  if (activationQueued_) return;
  activationQueued_ = true;
  // Run outside the window system's own handling of the activation: the handler loops
  // until the form closes.
  QTimer::singleShot(0, this, [this] {
    if (!closing_) Form_Activate();
  });
}

bool AboutForm::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) QueueActivation();
  return QDialog::event(e);
}

void AboutForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  QueueActivation();
}

}  // namespace vortisma

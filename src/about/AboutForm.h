// What the welcome and credits screens share as modal forms: sizes given in twips, the
// animation started once, in the first activation, and a close that always stops the
// animation running inside that activation before the form goes away.
#pragma once
#include <QDialog>

#include "screen/SaverContext.h"

namespace vortisma {

class AboutForm : public QDialog {
  Q_OBJECT
 public:
  AboutForm(SaverContext& ctx, QWidget* parent);

  // The form has been asked to close (OK, Enter, Escape, the window's close, or a stop
  // that ended its animation).
  bool Closing() const { return closing_; }

  // Every way of closing comes here: the running animation is told to stop at its next
  // frame wait, and the modal loop ends once the activation handler has returned.
  void done(int result) override;

 protected:
  // Runs on the first activation (or first showing, where the window system activates
  // nothing); the form's animation runs inside it.
  virtual void Form_Activate() = 0;
  // After the animation has returned: a form that nobody closed (a stop from elsewhere)
  // closes now.
  void CloseUnlessClosing();

  QRect TwipsRect(int left, int top, int width, int height) const;
  int TwipsToPixelsX(double twips) const;
  int TwipsToPixelsY(double twips) const;

  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

  SaverContext& ctx_;

 private:
  void QueueActivation();
  bool closing_ = false;
  bool activationQueued_ = false;
};

}  // namespace vortisma

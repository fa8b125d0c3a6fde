/*
 * Switches a window's stacking hints in installed mode, touching them only when they have to
 * change.
 */
#include "screen/qt/Topmost.h"

#include "engine/RunFlags.h"

namespace vortisma {

void SetTopmost(QWidget* form, bool onTop, int16_t runMode) {
  if (runMode != RunModeInstalled || form == nullptr) return;
  // A created window whose hint already matches skips the flag change and so is not hidden and
  // shown again.
  if (form->testAttribute(Qt::WA_WState_Created) &&
      form->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) {
    if (onTop) form->raise();
    return;
  }
  const bool visible = form->isVisible();
  form->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  form->setWindowFlag(Qt::WindowStaysOnBottomHint, !onTop);
  if (visible) form->show();  // changing the flags hides a shown window
  if (onTop) form->raise();
}

}  // namespace vortisma

#include "screen/qt/Topmost.h"

#include <QWindow>

#include "engine/RunFlags.h"

namespace vortisma {

void SetTopmost(QWidget* form, bool onTop, int16_t runMode) {
  if (runMode != RunModeInstalled || form == nullptr) return;
  const auto withHint = [onTop](Qt::WindowFlags flags) {
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    flags.setFlag(Qt::WindowStaysOnBottomHint, !onTop);
    return flags;
  };
  const Qt::WindowFlags flags = withHint(form->windowFlags());
  if (QWindow* window = form->windowHandle()) {
    // The window exists (and may be shown, a dialog in its modal loop): it is told in place.
    // QWidget::setWindowFlags would hide it to change them, and a hidden dialog's modal
    // loop ends.
    window->setFlags(withHint(window->flags()));
    form->overrideWindowFlags(flags);
  } else {
    form->setWindowFlags(flags);  // nothing shown yet: the flags go with the window when it is made
  }
  if (onTop && form->isVisible()) form->raise();
}

}  // namespace vortisma

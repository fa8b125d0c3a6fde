#include "dialogs/SelectOnFocusEdit.h"

#include <QFocusEvent>
#include <QTimer>

#include "dialogs/FormUtilities.h"

namespace vortisma {

void SelectOnFocusEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  SelectActiveText();
  // A click that gives the focus places the caret after this event; select again once the
  // click has landed, so that typing replaces the value however the field was entered.
  if (event->reason() == Qt::MouseFocusReason) {
    QTimer::singleShot(0, this, [this] {
      if (hasFocus()) SelectActiveText();
    });
  }
}

}  // namespace vortisma

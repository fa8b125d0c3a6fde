#include "dialogs/SelectOnFocusEdit.h"

#include "dialogs/FormUtilities.h"

namespace vortisma {

void SelectOnFocusEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  SelectActiveText();
}

}  // namespace vortisma

/*
 * Holds stateless helpers for dialogs, apart from OnEveryChoice, whose two signal handlers share a
 * flag that lives as long as their connections.
 */
#include "dialogs/FormUtilities.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

#include <memory>

namespace vortisma {

void CenterForm(QWidget* form) {
  if (form == nullptr || form->isMinimized() || form->isMaximized() || form->isFullScreen()) return;
  QScreen* screen = form->screen() != nullptr ? form->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  const QSize size = form->frameGeometry().size();
  // Adding the screen's origin keeps the form on its own monitor; on a 1920 pixel wide screen a
  // 448 pixel frame starts 736 pixels in.
  form->move(area.x() + static_cast<int>((area.width() - size.width()) * 0.5),
             area.y() + static_cast<int>((area.height() - size.height()) * 0.5));
}

void SelectActiveText() {
  auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (field == nullptr || field->isReadOnly()) return;
  field->setSelection(0, static_cast<int>(field->text().size()));
}

void SelectListIndex(QComboBox* list, int index) {
  if (list != nullptr && index >= 0 && index < list->count()) list->setCurrentIndex(index);
}

// The callback can receive -1, which Qt reports when the list loses its selection, for example on
// being cleared.
void OnEveryChoice(QComboBox* list, std::function<void(int)> chosen) {
  // A choice of the user that changes the selection raises both signals, the change first;
  // the change marks itself until control returns to the event loop so that it is not applied
  // twice.
  auto changed = std::make_shared<bool>(false);
  QObject::connect(list, &QComboBox::currentIndexChanged, list, [list, changed, chosen](int i) {
    *changed = true;
    // A change made by code raises no activated signal, so the mark must clear itself or the
    // user's next choice would be swallowed.
    QTimer::singleShot(0, list, [changed] { *changed = false; });
    chosen(i);
  });
  QObject::connect(list, &QComboBox::activated, list, [changed, chosen](int i) {
    if (*changed) {
      *changed = false;
      return;
    }
    chosen(i);
  });
}

// Qt stacks override pointers; one call with false removes them all, however many calls with true
// came before.
void ShowBusyPointer(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
  }
}

}  // namespace vortisma

#include "dialogs/FormUtilities.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

namespace vortisma {

void CenterForm(QWidget* form) {
  if (form == nullptr || form->isMinimized() || form->isMaximized() || form->isFullScreen()) return;
  QScreen* screen = form->screen() != nullptr ? form->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  const QSize size = form->frameGeometry().size();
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

void ShowBusyPointer(bool busy) {
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
  }
}

}  // namespace vortisma

/*
 * Applies the numeric entry rules to Qt fields: it passes text and key codes to the checks, writes
 * back a corrected text, and marks a refused key by setting its code to 0, which NumericField
 * takes as the order to drop the key.
 */
#include "dialogs/NumericEditing.h"

#include <QApplication>

namespace vortisma {

void ValidateNumericText(QLineEdit* field, int16_t kind, float low, float high) {
  if (field == nullptr) return;
  if (const auto text = ValidatedNumericText(field->text().toStdString(), kind, low, high)) {
    field->setText(QString::fromStdString(*text));
  }
}

void FilterDigitKey(int16_t& keyAscii) {
  if (DigitKeyAccepted(keyAscii)) return;
  keyAscii = 0;
  QApplication::beep();
}

void FilterDecimalKey(const QLineEdit* field, int16_t& keyAscii) {
  const std::string text = field != nullptr ? field->text().toStdString() : std::string();
  const std::string selected = field != nullptr ? field->selectedText().toStdString() : std::string();
  if (DecimalKeyAccepted(text, selected, keyAscii)) return;
  keyAscii = 0;
  QApplication::beep();
}

int TypedKeyCode(const QKeyEvent& event) {
  const int key = event.key();
  switch (key) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
      return -1;
    default:
      break;
  }
  const auto mods = event.modifiers();
  // Ctrl together with Alt is left out because AltGr arrives that way on Windows and types
  // ordinary characters. Ctrl+C gives 67 - 65 + 1 = 3.
  if (mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::AltModifier) && key >= Qt::Key_A &&
      key <= Qt::Key_Z) {
    return key - Qt::Key_A + 1;
  }
  const QString text = event.text();
  if (text.isEmpty()) return -1;
  const char16_t c = text.front().unicode();
  if (c == 0x7f) return -1;  // some keyboards' Delete
  // Capped at 32767 because NumericField casts the code to int16_t, where a larger one could turn
  // negative.
  return c < 0x7fff ? static_cast<int>(c) : 0x7fff;
}

}  // namespace vortisma

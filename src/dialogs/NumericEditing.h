// The shared routines of the numeric fields, on Qt fields: the clamp when a field is left and
// the two typed-character filters, which beep when they refuse a character.
#pragma once
#include <QKeyEvent>
#include <QLineEdit>

#include <cstdint>

#include "dialogs/model/NumericEntry.h"

namespace vortisma {

// Rewrites the field's text with its value clamped into [low, high] as the kind says; a text
// whose value does not fit the kind, or an unknown kind, stays as it is.
void ValidateNumericText(QLineEdit* field, int16_t kind, float low, float high);

// Let a typed digit or backspace through; anything else becomes 0, with a beep.
void FilterDigitKey(int16_t& keyAscii);
// As FilterDigitKey, and one decimal point, judged by the field's text and selection.
void FilterDecimalKey(const QLineEdit* field, int16_t& keyAscii);

// The character code a key press types as the filters see it: backspace 8, Ctrl with a letter
// its control code (Ctrl+V 22), a printable character its code. -1 for keys that type nothing
// for a field (arrows, Delete, function keys) and for Enter, Escape and Tab, which belong to
// the dialog.
int TypedKeyCode(const QKeyEvent& event);

}  // namespace vortisma

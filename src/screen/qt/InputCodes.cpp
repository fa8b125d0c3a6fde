/*
 * Translates key and button codes from two sources, Qt events and Linux input, into one set, so
 * that the same input rules serve both; what the rules don't tell apart falls to 255 or Other.
 */
#include "screen/qt/InputCodes.h"

namespace vortisma {

namespace {

// Linux input codes of the keys and buttons the rules tell apart.
constexpr uint32_t kInputEscape = 1, kInputF5 = 63;
constexpr uint32_t kInputLeft = 0x110, kInputRight = 0x111, kInputMiddle = 0x112;

}  // namespace

int KeyCodeOfQtKey(int key) {
  switch (key) {
    case Qt::Key_Escape: return kKeyEscape;
    case Qt::Key_F5: return kKeyF5;
    default: break;
  }
  // Qt numbers its non-character keys from 0x01000000 up, so Key_A passes as 65 while Key_Shift
  // becomes 255, as do zero and negative values.
  const int code = key > 0 && key < 0x01000000 ? key : 255;
  // A character whose code equals one of the two special codes would otherwise pass for that key.
  return code == kKeyEscape || code == kKeyF5 ? 255 : code;
}

MouseButton ButtonOfQt(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::Other;
  }
}

int KeyCodeOfInput(uint32_t key) {
  if (key == kInputEscape) return kKeyEscape;
  if (key == kInputF5) return kKeyF5;
  return 255;
}

MouseButton ButtonOfInput(uint32_t button) {
  switch (button) {
    case kInputLeft: return MouseButton::Left;
    case kInputRight: return MouseButton::Right;
    case kInputMiddle: return MouseButton::Middle;
    default: return MouseButton::Other;
  }
}

}  // namespace vortisma

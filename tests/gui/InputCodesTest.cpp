#include "screen/qt/InputCodes.h"

#include <gtest/gtest.h>

namespace vortisma {
namespace {

// The codes the input rules tell apart; a key whose own code is one of theirs (27 or 116) is
// any other key, as are keys that are no characters.
TEST(InputCodes, QtKeys) {
  struct Case { int key; int code; };
  const Case cases[] = {
      {Qt::Key_Escape, kKeyEscape}, {Qt::Key_F5, kKeyF5},  {Qt::Key_A, 'A'},
      {Qt::Key_Space, ' '},         {0x74, 255},           {0x1B, 255},
      {Qt::Key_F4, 255},            {Qt::Key_Shift, 255},  {0, 255},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyCodeOfQtKey(c.key), c.code) << std::hex << c.key;
}

TEST(InputCodes, LinuxInputKeys) {
  struct Case { uint32_t key; int code; };
  const Case cases[] = {{1, kKeyEscape}, {63, kKeyF5}, {30, 255}, {62, 255}, {0, 255}};
  for (const auto& c : cases) EXPECT_EQ(KeyCodeOfInput(c.key), c.code) << c.key;
}

TEST(InputCodes, Buttons) {
  struct Case { Qt::MouseButton qt; uint32_t input; MouseButton button; };
  const Case cases[] = {
      {Qt::LeftButton, 0x110, MouseButton::Left},
      {Qt::RightButton, 0x111, MouseButton::Right},
      {Qt::MiddleButton, 0x112, MouseButton::Middle},
      {Qt::BackButton, 0x113, MouseButton::Other},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ButtonOfQt(c.qt), c.button) << c.qt;
    EXPECT_EQ(ButtonOfInput(c.input), c.button) << c.input;
  }
}

}  // namespace
}  // namespace vortisma

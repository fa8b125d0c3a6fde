// The keys and buttons of Qt's events and of the layer surfaces' input (Linux input codes) as
// the codes the input rules tell apart: Escape and F5, any other key, and the mouse buttons.
#pragma once
#include <Qt>

#include <cstdint>

#include "screen/InputRules.h"

namespace vortisma {

// A Qt key: Escape and F5 as the rules know them; a character key as its character's code
// unless that is one of theirs; any other key as 255.
int KeyCodeOfQtKey(int key);
MouseButton ButtonOfQt(Qt::MouseButton button);

// A Linux input code: Escape and F5 as the rules know them; any other key as 255.
int KeyCodeOfInput(uint32_t key);
MouseButton ButtonOfInput(uint32_t button);

}  // namespace vortisma

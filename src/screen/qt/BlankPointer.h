// The pointer of the full-screen animation: nothing shows of it. A picture of 32 x 32
// transparent pixels, which every window system shows as no pointer at all (Qt's own blank
// cursor leaves a Wayland compositor's last pointer image in place).
#pragma once
#include <QCursor>

namespace vortisma {

QCursor BlankPointer();

}  // namespace vortisma

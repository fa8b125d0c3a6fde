// Keeps a window above all others while the program runs from an install directory without
// /S; in every other mode it does nothing.
#pragma once
#include <QWidget>
#include <cstdint>

namespace vortisma {

void SetTopmost(QWidget* form, bool onTop, int16_t runMode);

}  // namespace vortisma

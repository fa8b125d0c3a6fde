// Showing the welcome and about screen. Start-up shows it before the first run's animation
// without the credits button; the Properties dialog's Help > About shows it with the button.
#pragma once
#include <QWidget>

#include "screen/SaverContext.h"

namespace vortisma {

// Shows frmWelcome modally (over parent, when given) and returns when it has closed. The
// galaxy types are as they were before; StopRequested is left set, as the screen leaves it.
void ShowWelcome(SaverContext& ctx, bool showCredits, QWidget* parent = nullptr);

}  // namespace vortisma

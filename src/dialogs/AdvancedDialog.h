// Opening the Advanced settings dialog.
#pragma once
#include <QWidget>

#include "screen/SaverContext.h"

namespace vortisma {

// Shows frmAdvanced modally (over `owner` when given) and returns when it has closed; F1
// shows the help topics of its controls.
void ShowAdvancedDialog(SaverContext& ctx, QWidget* owner = nullptr);

}  // namespace vortisma

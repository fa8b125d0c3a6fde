// Opening the password dialog (the /A switch).
#pragma once
#include <QWidget>

#include "screen/SaverContext.h"

namespace vortisma {

// Shows frmPassChange modally and returns when it has closed. It sets no password and
// changes no setting.
void ShowPassChangeDialog(SaverContext& ctx, QWidget* owner = nullptr);

}  // namespace vortisma

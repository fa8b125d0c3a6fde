/*
 * Builds the form on the stack and blocks in exec until it closes.
 */
#include "dialogs/PassChangeDialog.h"

#include "dialogs/frmPassChange.h"

namespace vortisma {

void ShowPassChangeDialog(SaverContext& ctx, QWidget* owner) {
  frmPassChange form(ctx, owner);
  form.exec();
}

}  // namespace vortisma

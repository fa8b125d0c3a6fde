/*
 * Hands the credits choice to a local form, then shows it modally.
 */
#include "about/Welcome.h"

#include "about/frmWelcome.h"

namespace vortisma {

void ShowWelcome(SaverContext& ctx, bool showCredits, QWidget* parent) {
  frmWelcome form(ctx, parent);
  form.FormLet(showCredits);
  form.ShowModal();
}

}  // namespace vortisma

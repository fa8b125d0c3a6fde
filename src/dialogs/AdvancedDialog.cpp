/*
 * Runs the form on the stack, so its help callback's reference to ctx stays valid.
 */
#include "dialogs/AdvancedDialog.h"

#include "dialogs/HelpTopics.h"
#include "dialogs/frmAdvanced.h"

namespace vortisma {

void ShowAdvancedDialog(SaverContext& ctx, QWidget* owner) {
  frmAdvanced form(ctx, [&ctx](int contextId) { ShowHelpTopic(ctx, contextId); }, owner);
  form.exec();
}

}  // namespace vortisma

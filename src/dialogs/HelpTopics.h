// Help topics of the dialogs: the context number a control carries, F1 on the focused
// control, and the hook through which a dialog asks for a topic of the help file.
#pragma once
#include <QWidget>

#include <functional>

#include "screen/SaverContext.h"

namespace vortisma {

// Shows the topic with this context number; the dialogs take one so that tests can see
// which topic was asked for.
using HelpHook = std::function<void(int contextId)>;

// The context number of a control; 0 when it carries none.
void SetHelpContextId(QWidget* control, int contextId);
int HelpContextId(const QWidget* control);

// F1 on the focused control: asks the hook for the control's topic. False, and nothing asked,
// when the control carries no topic or there is no hook.
bool ShowHelpForControl(const QWidget* focused, const HelpHook& showHelp);

// Shows a topic of the program's help file (ctx.HelpFileName). There is no help viewer yet,
// so for now this shows nothing.
void ShowHelpTopic(SaverContext& ctx, int contextId);

}  // namespace vortisma

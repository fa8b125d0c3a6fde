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

// The topic numbers of the help menu's Contents and Search.
inline constexpr int kHelpContentsTopic = 0;
inline constexpr int kHelpSearch = -1;

class HelpViewer;

// Shows a topic of the program's help in the help window of the active window and returns at
// once: the help window is not modal, so the dialog can be used beside it. It closes with the
// window it belongs to.
HelpViewer* ShowHelpTopic(SaverContext& ctx, int contextId);

}  // namespace vortisma

#include "dialogs/HelpTopics.h"

#include <QApplication>
#include <QVariant>

#include "dialogs/HelpContents.h"
#include "dialogs/HelpViewer.h"

namespace vortisma {
namespace {

constexpr const char* kHelpContextProperty = "helpContextId";

}  // namespace

void SetHelpContextId(QWidget* control, int contextId) {
  if (control != nullptr) control->setProperty(kHelpContextProperty, contextId);
}

int HelpContextId(const QWidget* control) {
  if (control == nullptr) return 0;
  bool ok = false;
  const int id = control->property(kHelpContextProperty).toInt(&ok);
  return ok ? id : 0;
}

bool ShowHelpForControl(const QWidget* focused, const HelpHook& showHelp) {
  const int id = HelpContextId(focused);
  if (id <= 0 || !showHelp) return false;
  showHelp(id);
  return true;
}

void ShowHelpTopic(SaverContext& ctx, int contextId) {
  (void)ctx;
  HelpViewer viewer(QApplication::activeWindow());
  viewer.ShowTopic(contextId);
  if (contextId == kHelpSearch) viewer.searchField->setFocus();
  viewer.exec();
}

}  // namespace vortisma

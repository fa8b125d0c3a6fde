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

HelpViewer* ShowHelpTopic(SaverContext& ctx, int contextId) {
  (void)ctx;
  // The help window sits beside the window that asked for it, which stays usable; that
  // window keeps one help window, shown again for every topic, and closes it with itself.
  QWidget* owner = QApplication::activeModalWidget();
  if (owner == nullptr) owner = QApplication::activeWindow();
  if (auto* shown = qobject_cast<HelpViewer*>(owner)) owner = shown->parentWidget();
  HelpViewer* viewer =
      owner != nullptr ? owner->findChild<HelpViewer*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  if (viewer == nullptr) {
    viewer = new HelpViewer(owner);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
  }
  viewer->ShowTopic(contextId);
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
  if (contextId == kHelpSearch) viewer->searchField->setFocus();
  return viewer;
}

}  // namespace vortisma

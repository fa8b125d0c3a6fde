#include "windowmodes/SettingsMessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "platform/TerminationSignals.h"
#include "platform/qt/QtSettingsBackend.h"

namespace vortisma {

void ShowSettingsMessageBox(const std::string& message) {
  QtSettingsBackend::ShowMessage(message);
  // The program is ending on a signal: no box may hold it up, the line above says it all.
  if (TerminationSignals::Arrived()) return;
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return;
  // Plain text: file names and stored texts are never read as markup.
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Vortisma"), QString::fromStdString(message),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace vortisma

/*
 * Runs gsettings as a child process and parses its standard output.
 */
#include "idle/GnomeIdleDelay.h"

#include <QProcess>
#include <QStringList>

#include "settings/IdleSettings.h"

namespace vortisma {

std::optional<int64_t> ReadGnomeIdleDelay() {
  QProcess gsettings;
  gsettings.setProcessChannelMode(QProcess::SeparateChannels);
  gsettings.start(QStringLiteral("gsettings"),
                  {QStringLiteral("get"), QString::fromLatin1(kGnomeSessionSchema),
                   QString::fromLatin1(kGnomeIdleDelayKey)});
  // Blocks the caller for up to three seconds; a gsettings that cannot be started fails here too.
  if (!gsettings.waitForFinished(3000) || gsettings.exitStatus() != QProcess::NormalExit ||
      gsettings.exitCode() != 0) {
    // After a timeout the child may still be running, so it is ended and reaped before the
    // QProcess is destroyed.
    gsettings.kill();
    gsettings.waitForFinished(1000);
    return std::nullopt;
  }
  return ParseGSettingsIdleDelay(gsettings.readAllStandardOutput().toStdString());
}

}  // namespace vortisma

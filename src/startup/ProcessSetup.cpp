/*
 * Brings a new process to its starting state, before a mode draws: names for Qt, flags, run mode
 * and lookup tables.
 */
#include "startup/ProcessSetup.h"

#include <QCoreApplication>
#include <QString>

#include "engine/LookupTables.h"
#include "startup/CommandLine.h"

namespace vortisma {

void SetApplicationNames() {
  QCoreApplication::setApplicationName(QStringLiteral("Vortisma"));
  QCoreApplication::setOrganizationName(QStringLiteral("Mirandel"));
}

void PrepareProcess(SaverContext& ctx, const InstallPaths& paths) {
  ctx.flags.ExitRequested = false;
  ctx.flags.FirstRun = false;
  ctx.flags.PreviewStopRequested = false;
  // A match with either directory gives RunModeInstalled; RunPreviewMode replaces the value
  // afterwards.
  ctx.flags.RunMode =
      InstalledRunMode(paths.programDir, paths.GetSystemPath(true), paths.GetSystemPath(false));

  BuildTrigTables();
  BuildHueTable();
  BuildColorRamp();

  ctx.HelpFileName = "Vortisma10.hlp";
}

}  // namespace vortisma

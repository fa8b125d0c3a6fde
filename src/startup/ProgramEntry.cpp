/*
 * Parses the arguments once, then hands the process to a single mode whose result becomes the exit
 * status. Help, version, usage errors and the idle watcher finish inside the switch. What is left
 * either goes to the window module with the raw arguments or, for the hack and the still preview,
 * carries on here.
 */
#include "startup/ProgramEntry.h"

#include <cstdio>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "platform/StandardDescriptors.h"
#include "platform/qt/QtEventPump.h"
#include "startup/CommandLine.h"
#include "startup/HostModes.h"
#include "startup/ProcessSetup.h"
#include "startup/ProgramOptions.h"
#include "startup/SaverProcess.h"
#include "startup/WindowModule.h"

namespace vortisma {

int Main(int argc, char** argv) {
  OpenClosedStandardDescriptors();
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  const ProgramOptions options = ParseProgramOptions(args);
  switch (options.mode) {
    case ProgramMode::Help:
      std::fputs(HelpText().c_str(), stdout);
      return 0;
    case ProgramMode::Version:
      std::fputs(VersionText().c_str(), stdout);
      return 0;
    case ProgramMode::Error:
      std::fprintf(stderr, "vortisma: %s\n%s", options.error.c_str(), UsageText().c_str());
      return 2;
    case ProgramMode::Idle:
      return RunIdleModule(argc, argv);
    case ProgramMode::Snapshot:
    case ProgramMode::Hack:
    case ProgramMode::Switches:
      break;
  }

  // --import is ruled out first because a path can look like a switch: "/pictures/a.txt" begins
  // with "/p" and would classify as a preview.
  const bool preview =
      !options.importTemplate && options.mode == ProgramMode::Switches &&
      ClassifyCommandLine(options.command) == CommandKind::Preview;
  if (options.mode != ProgramMode::Hack && !preview) return RunWindowModule(argc, argv);

  // No window of our own: no toolkit display connection, no single-instance rule.
  QCoreApplication app(argc, argv);
  SetApplicationNames();
  // applicationDirPath needs the application object made above, so this can't move before it.
  const InstallPaths paths =
      DiscoverInstallPaths(QCoreApplication::applicationDirPath().toStdString());
  if (options.mode == ProgramMode::Hack) return RunHackMode(options, paths);
  QtEventPump pump;
  SaverProcess process(pump);
  PrepareProcess(process.ctx, paths);
  return RunPreviewMode(process.ctx, PreviewWindowIdText(options.command));
}

}  // namespace vortisma

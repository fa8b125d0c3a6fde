#include "windowmodes/WindowModes.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QScreen>
#include <QSocketNotifier>

#include "about/WelcomeScreen.h"
#include "common/Rounding.h"
#include "dialogs/AdvancedDialog.h"
#include "dialogs/PassChangeDialog.h"
#include "dialogs/PropertiesDialog.h"
#include "platform/TerminationSignals.h"
#include "platform/qt/QtEventPump.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/widgets/DisplayLoss.h"
#include "platform/widgets/SingleInstance.h"
#include "platform/x11/X11Display.h"
#include "screen/qt/AnimationWindow.h"
#include "settings/FirstRun.h"
#include "settings/TemplateFile.h"
#include "startup/CommandLine.h"
#include "startup/HostModes.h"
#include "startup/ProcessSetup.h"
#include "startup/ProgramOptions.h"
#include "startup/SaverProcess.h"
#include "windowmodes/SettingsMessageBox.h"
#include "windowmodes/SnapshotMode.h"

namespace vortisma {

namespace {

int16_t TwipsPerPixel(double logicalDpi) {
  if (!(logicalDpi > 0)) return 15;
  return ToInt16(1440.0 / logicalDpi).value_or(15);
}

// Qt's platform, chosen as Qt would: QT_QPA_PLATFORM wins; otherwise Wayland where
// WAYLAND_DISPLAY names a compositor that answers, else X11 through DISPLAY. Qt's platforms
// abort when they cannot connect, and wait for ever on a compositor that accepts the
// connection but never answers: say so in one line instead, naming what was tried. Other
// platforms given by name (offscreen) are Qt's to judge. A termination signal while the
// compositor is awaited ends the program quietly (false, with the signal received).
bool ChoosePlatform() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  std::string reason;
  if (platform.startsWith("wayland")) {
    TerminationSignals::Install();
    const RoundtripResult reached = ReachWayland(reason);
    if (reached == RoundtripResult::Answered) return true;
    if (reached == RoundtripResult::Interrupted) return false;
  } else if (!platform.isEmpty() && !platform.startsWith("xcb")) {
    return true;
  } else if (!platform.isEmpty()) {
    if (CanOpenDisplay(reason)) return true;
  } else {
    const bool waylandNamed = !qgetenv("WAYLAND_DISPLAY").isEmpty();
    std::string waylandReason;
    if (waylandNamed) {
      TerminationSignals::Install();
      const RoundtripResult reached = ReachWayland(waylandReason);
      if (reached == RoundtripResult::Answered) {
        qputenv("QT_QPA_PLATFORM", "wayland");
        return true;
      }
      if (reached == RoundtripResult::Interrupted) return false;
    }
    if (CanOpenDisplay(reason)) {
      qputenv("QT_QPA_PLATFORM", "xcb");
      return true;
    }
    if (waylandNamed) reason += ", and " + waylandReason;
  }
  std::fprintf(stderr, "vortisma: %s\n", reason.c_str());
  return false;
}

// The display one interactive copy runs per: the Wayland compositor's or the X display.
QString DisplayName() {
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    return name.isEmpty() ? QStringLiteral("wayland-0") : QString::fromLocal8Bit(name);
  }
  return QString::fromLocal8Bit(qgetenv("DISPLAY"));
}

// A termination signal ends the interactive modes as their own Exit would: every loop stops,
// every window closes (the animation window saves its placement as it does on Escape),
// whatever is open. Every modal loop running (a dialog's, a message box's, one inside
// another) returns, and none that a window opens from now on waits: the program unwinds
// through its usual ends at once.
void EndOnTerminationSignal(SaverContext& ctx, QObject* owner) {
  if (!TerminationSignals::Install()) return;
  auto* notifier = new QSocketNotifier(TerminationSignals::ReadFd(), QSocketNotifier::Read, owner);
  QObject::connect(notifier, &QSocketNotifier::activated, owner, [&ctx] {
    if (!TerminationSignals::Received()) return;
    ctx.flags.ExitRequested = true;
    ctx.flags.StopRequested = true;
    ctx.flags.PreviewStopRequested = true;
    // First, so that a window asking something as it closes does not wait for an answer.
    QCoreApplication::exit(0);
    QApplication::closeAllWindows();
  });
}

}  // namespace

void FirstRunTest(SaverContext& ctx) {
  if (IsFirstRun(ctx.store)) {
    ctx.flags.FirstRun = true;
    ShowWelcome(ctx, false);
  }
}

void ShowPropsDialog(SaverContext& ctx) {
  PropertiesDialog form(ctx, QApplication::activeWindow());
  form.ShowAdvanced = [&ctx, &form] { ShowAdvancedDialog(ctx, &form); };
  form.ShowAbout = [&ctx, &form] { ShowWelcome(ctx, true, &form); };
  form.exec();
  // A close by the title bar asks a running preview to stop; none runs any more.
  ctx.flags.PreviewStopRequested = false;
}

void ShowAnimationWindow(SaverContext& ctx) {
  if (ctx.flags.ExitRequested) return;  // a termination signal came first
  ctx.flags.StopRequested = false;
  if (ctx.flags.RunMode == RunModeInstalled) SetScreenSaverRunning(ctx, true);
  AnimationWindow screen(ctx);
  screen.ShowModal();
}

void TakeScreenMetrics(SaverContext& ctx) {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    ctx.TwipsPerPixelX = TwipsPerPixel(screen->logicalDotsPerInchX());
    ctx.TwipsPerPixelY = TwipsPerPixel(screen->logicalDotsPerInchY());
  }
}

int DispatchCommandLine(SaverContext& ctx, const std::string& cmd, bool importTemplate) {
  switch (importTemplate ? CommandKind::ImportTemplate : ClassifyCommandLine(cmd)) {
    case CommandKind::Preview:
      return RunPreviewMode(ctx, PreviewWindowIdText(cmd));
    case CommandKind::Saver:
      if (ctx.flags.RunMode == RunModeInstalled) {
        ctx.flags.RunMode = RunModeSaver;
      } else {
        FirstRunTest(ctx);
      }
      ShowAnimationWindow(ctx);
      return 0;
    case CommandKind::ImportTemplate:
      ImportTemplate(ctx.store, ctx.galaxyTypes, cmd);
      QApplication::beep();
      ShowAnimationWindow(ctx);
      return 0;
    case CommandKind::Configure:
      ctx.ShowPropsDialog();
      return 0;
    case CommandKind::Password:
      ShowPassChangeDialog(ctx);
      return 0;
    case CommandKind::Animation:
      FirstRunTest(ctx);
      ShowAnimationWindow(ctx);
      return 0;
  }
  return 0;
}

int RunWindowModes(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  const ProgramOptions options = ParseProgramOptions(args);
  if (options.mode == ProgramMode::Snapshot) {
    // Off screen: no toolkit display connection, no single-instance rule.
    QCoreApplication app(argc, argv);
    SetApplicationNames();
    return RunSnapshotMode(
        options, DiscoverInstallPaths(QCoreApplication::applicationDirPath().toStdString()));
  }

  if (!ChoosePlatform()) return TerminationSignals::Received() ? 0 : 1;
  QApplication app(argc, argv);
  SetApplicationNames();
  QApplication::setQuitOnLastWindowClosed(false);
  WatchForDisplayLoss();
  // From here a termination signal is noted (and acted on once the first event loop runs):
  // none may end the process by default while it holds its lock.
  TerminationSignals::Install();

  // The installed screen saver (/S from an install directory, as an idle daemon starts it)
  // covers the screen whatever interactive copy is open, and leaves that copy's lock alone; it
  // runs once per display itself: a second saver has nothing to add and ends.
  const InstallPaths paths =
      DiscoverInstallPaths(QCoreApplication::applicationDirPath().toStdString());
  const bool saver = !options.importTemplate &&
                     ClassifyCommandLine(options.command) == CommandKind::Saver &&
                     InstalledRunMode(paths.programDir, paths.GetSystemPath(true),
                                      paths.GetSystemPath(false)) == RunModeInstalled;
  SingleInstance instance(saver ? QStringLiteral("vortisma-saver") : QStringLiteral("vortisma"),
                          DisplayName(), !saver);
  if (instance.AnotherIsRunning()) {
    instance.ActivatePreviousInstance();
    return 0;
  }
  QObject::connect(&instance, &SingleInstance::activationRequested, &RaiseTopWindow);

  QtEventPump pump;
  SaverProcess process(pump);
  process.backend.Show = &ShowSettingsMessageBox;
  SaverContext& ctx = process.ctx;
  EndOnTerminationSignal(ctx, &instance);

  ctx.ShowPropsDialog = [&ctx] { ShowPropsDialog(ctx); };

  PrepareProcess(ctx, paths);
  TakeScreenMetrics(ctx);
  return DispatchCommandLine(ctx, options.command, options.importTemplate);
}

}  // namespace vortisma

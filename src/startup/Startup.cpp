/*
 * Starts the program: sets up Qt, hands over to a copy that is already running, or else builds the
 * clock, event pump, settings store and context and runs the one mode the command line asks for.
 * Main passes the context by reference to DispatchCommandLine, which resets the flags, decides the
 * run mode and builds the lookup tables before it branches. The modes share that context, and the
 * process ends with status 0 once the chosen one returns.
 */
#include "startup/Startup.h"

#include <QApplication>
#include <QScreen>

#include "common/Rounding.h"
#include "engine/LookupTables.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtSettingsBackend.h"
#include "platform/qt/SingleInstance.h"
#include "platform/qt/X11ForeignWindow.h"
#include "about/Welcome.h"
#include "dialogs/AdvancedDialog.h"
#include "dialogs/PassChangeDialog.h"
#include "dialogs/frmProps.h"
#include "screen/qt/frmScreen.h"
#include "settings/TemplateFile.h"
#include "startup/CommandLine.h"
#include "universe/GalaxyPreview.h"

namespace vortisma {

namespace {

// An inch has 1440 twips, so 96 dpi gives 15 and 120 dpi gives 12. The negated test also catches
// NaN, and 15 is used again when the quotient does not fit 16 bits.
int16_t TwipsPerPixel(double logicalDpi) {
  if (!(logicalDpi > 0)) return 15;
  return ToInt16(1440.0 / logicalDpi).value_or(15);
}

}  // namespace

// The default -1 marks a missing value, so a stored -1 counts as a first run too.
void FirstRunTest(SaverContext& ctx) {
  if (ctx.store.RegReadInteger(kAppKey, "General", "AnimationType", -1) == -1) {
    ctx.flags.FirstRun = true;
    ShowWelcome(ctx, false);
  }
}

void ShowPropsDialog(SaverContext& ctx) {
  frmProps form(ctx, QApplication::activeWindow());
  // The callbacks hold references to the local form, which works because exec() blocks until the
  // dialog closes.
  form.ShowAdvanced = [&ctx, &form] { ShowAdvancedDialog(ctx, &form); };
  form.ShowAbout = [&ctx, &form] { ShowWelcome(ctx, true, &form); };
  form.exec();
  // A close by the title bar asks a running preview to stop; none runs any more.
  ctx.flags.PreviewStopRequested = false;
}

void ShowSaverPreview(SaverContext& ctx, uint32_t windowId) {
  X11ForeignWindow window;
  if (!window.Open(windowId)) return;  // no such window: nothing to draw into
  FrameBuffer frame(window.Width(), window.Height());
  ctx.view.ScreenWidth = window.Width();
  ctx.view.ScreenHeight = window.Height();
  EngineContext engine{ctx.view, ctx.display, ctx.universe, ctx.galaxyTypes, ctx.rnd};
  RenderSaverPreview(engine, frame, ctx.pump);
  window.Put(frame);
  // The view outlives the local frame, so it must not keep a pointer to it.
  ctx.view.DrawDC = nullptr;
}

void ShowScreen(SaverContext& ctx) {
  ctx.flags.StopRequested = false;
  // The Saver command has already changed RunModeInstalled to RunModeSaver, so this concerns the
  // template import and the plain animation.
  if (ctx.flags.RunMode == RunModeInstalled) SetScreenSaverRunning(ctx, true);
  frmScreen screen(ctx);
  screen.ShowModal();
}

void DispatchCommandLine(SaverContext& ctx, const std::string& cmd, const InstallPaths& paths) {
  ctx.flags.ExitRequested = false;
  ctx.flags.FirstRun = false;
  ctx.flags.PreviewStopRequested = false;
  ctx.flags.RunMode =
      InstalledRunMode(paths.programDir, paths.GetSystemPath(true), paths.GetSystemPath(false));

  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    ctx.TwipsPerPixelX = TwipsPerPixel(screen->logicalDotsPerInchX());
    ctx.TwipsPerPixelY = TwipsPerPixel(screen->logicalDotsPerInchY());
  }

  // The tables must be built before the switch: the preview, for one, reads HueTable and
  // ColorRamp.
  BuildTrigTables();
  BuildHueTable();
  BuildColorRamp();

  ctx.HelpFileName = "Vortisma10.hlp";

  switch (ClassifyCommandLine(cmd)) {
    case CommandKind::Preview:
      ctx.flags.RunMode = RunModePreview;
      ShowSaverPreview(ctx, PreviewHandle(cmd));
      return;
    case CommandKind::Saver:
      if (ctx.flags.RunMode == RunModeInstalled) {
        ctx.flags.RunMode = RunModeSaver;
      } else {
        FirstRunTest(ctx);
      }
      ShowScreen(ctx);
      return;
    case CommandKind::ImportTemplate:
      ImportTemplate(ctx.store, ctx.galaxyTypes, cmd);
      QApplication::beep();
      ShowScreen(ctx);
      return;
    case CommandKind::Configure:
      ctx.ShowPropsDialog();
      return;
    case CommandKind::Password:
      ShowPassChangeDialog(ctx);
      return;
    case CommandKind::Animation:
      FirstRunTest(ctx);
      ShowScreen(ctx);
      return;
  }
}

int Main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vortisma"));
  QApplication::setOrganizationName(QStringLiteral("Mirandel"));
  // The welcome window can close before the animation window opens, and by default Qt would take
  // the closing of the last window as a request to quit.
  QApplication::setQuitOnLastWindowClosed(false);

  SingleInstance instance(QStringLiteral("vortisma"));
  if (instance.AnotherIsRunning()) {
    instance.ActivatePreviousInstance();
    return 0;
  }
  QObject::connect(&instance, &SingleInstance::activationRequested, &RaiseTopWindow);

  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);

  SteadyClock clock;
  QtEventPump pump;
  QtSettingsBackend backend;
  SettingsStore store(backend);
  SaverContext ctx(clock, pump, store);

  // Must be set before the dispatch, whose Configure case calls it.
  ctx.ShowPropsDialog = [&ctx] { ShowPropsDialog(ctx); };

  InstallPaths paths;
  paths.programDir = QCoreApplication::applicationDirPath().toStdString();
  DispatchCommandLine(ctx, JoinArguments(args), paths);
  return 0;
}

}  // namespace vortisma

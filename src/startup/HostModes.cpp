/*
 * Runs the two modes that draw into a window the program does not own, each returning the
 * process's exit status. Both turn text into a window id, open that window and give up with status
 * 1 and a printed reason if either step fails. The preview then renders one frame and copies it
 * over, while the hack hands control to RunHack, with the window's stop callback raising flags in
 * the shared context.
 */
#include "startup/HostModes.h"

#include <cstdio>
#include <cstdlib>

#include "platform/TerminationSignals.h"
#include "platform/x11/X11ForeignWindow.h"
#include "platform/x11/X11HostWindow.h"
#include "screen/HackRun.h"
#include "startup/ProcessSetup.h"
#include "startup/SaverProcess.h"
#include "universe/GalaxyPreview.h"

namespace vortisma {

namespace {

int Refuse(const std::string& reason) {
  std::fprintf(stderr, "vortisma: %s\n", reason.c_str());
  return 1;
}

}  // namespace

int RunPreviewMode(SaverContext& ctx, const std::string& idText) {
  // Replaces the mode PrepareProcess chose, so this has to run after it.
  ctx.flags.RunMode = RunModePreview;
  const std::optional<uint32_t> id = ParseWindowId(idText);
  if (!id) return Refuse("bad window id '" + idText + "'");
  X11ForeignWindow window;
  std::string reason;
  if (!window.Open(*id, reason)) return Refuse(reason);
  // The still picture's own frame and its view of it, at the window's size.
  FrameBuffer frame(window.Width(), window.Height());
  ViewState view;
  view.ScreenWidth = window.Width();
  view.ScreenHeight = window.Height();
  EngineContext engine{view, ctx.display, ctx.universe, ctx.galaxyTypes, ctx.rnd};
  RenderSaverPreview(engine, frame, ctx.pump);
  if (!window.Put(frame)) return Refuse("the window went away while drawing");
  return 0;
}

int RunHackMode(const ProgramOptions& options, const InstallPaths& paths) {
  // Stays 0 when no id is named, which stands for the root window; ParseWindowId refuses 0, so a
  // parsed id can't mean that by accident.
  uint32_t id = 0;
  if (!options.windowId.empty()) {
    const std::optional<uint32_t> given = ParseWindowId(options.windowId);
    if (!given) return Refuse("bad window id '" + options.windowId + "'");
    id = *given;
  } else if (const char* host = std::getenv("XSCREENSAVER_WINDOW"); host != nullptr && *host != 0) {
    const std::optional<uint32_t> given = ParseWindowId(host);
    if (!given) return Refuse(std::string("bad window id in XSCREENSAVER_WINDOW: '") + host + "'");
    id = *given;
  }
  TerminationSignals::Install();
  X11HostWindow window;
  if (const std::string reason = window.Open(id); !reason.empty()) return Refuse(reason);
  window.ShowFrameRate(options.fps);

  SaverProcess process(window);
  SaverContext& ctx = process.ctx;
  PrepareProcess(ctx, paths);
  // Set after PrepareProcess, since that clears the flags raised here. A plain stop raises one
  // flag, a termination both.
  window.onStop = [&ctx](bool terminate) {
    ctx.flags.StopRequested = true;
    if (terminate) ctx.flags.ExitRequested = true;
  };
  RunHack(ctx, window, HackOptions{options.overrides, options.seed});
  return 0;
}

}  // namespace vortisma

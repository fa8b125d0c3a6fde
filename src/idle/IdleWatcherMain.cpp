/*
 * Sets up the idle watcher process and runs it until a signal or a lost connection ends it. The
 * order matters: the session lock is taken first, then an idle source is chosen, then the
 * inhibitors are gathered, because the watcher receives all of them when it is built. The stored
 * settings are then applied once and again at each change of their file. The callbacks share the
 * local status, which holds the exit code and also marks that the end has begun.
 */
#include "idle/IdleWatcherMain.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>

#include "idle/GnomeIdleDelay.h"
#include "idle/GnomeSessionInhibitors.h"
#include "idle/IdleWatcher.h"
#include "idle/MutterIdleSource.h"
#include "idle/SaverChild.h"
#include "idle/ScreenSaverService.h"
#include "idle/SessionBus.h"
#include "idle/SessionLock.h"
#include "idle/SettingsFileWatch.h"
#include "idle/WaylandIdleSource.h"
#include "idle/X11IdleSource.h"
#include "platform/TerminationSignals.h"
#include "platform/qt/QtSettingsBackend.h"
#include "settings/IdleSettings.h"
#include "startup/ProcessSetup.h"

namespace vortisma {

namespace {

void Say(const std::string& line) { std::fprintf(stderr, "vortisma: %s\n", line.c_str()); }

// A variable set to an empty string counts as not set.
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

IdleSettings LoadStoredIdleSettings() {
  QtSettingsBackend backend;
  SettingsStore store(backend);
  return LoadIdleSettings(store);
}

// The session's source of idle times, or the exit status when there is none to use.
struct ChosenSource {
  // A null source with status 0 means there is nothing to do and is no error.
  std::unique_ptr<IdleSource> source;
  int status = 0;
};

// Tries GNOME, then Wayland, then X11. The bus may be null, which skips the steps that need it.
ChosenSource ChooseSource(const QDBusConnection* bus) {
  ChosenSource chosen;
  // GNOME first, on Wayland and on X11 alike: mutter offers its clients no idle protocol.
  if (bus != nullptr) chosen.source = OpenMutterIdleSource(*bus);
  if (chosen.source) return chosen;
  std::string why;
  // Asked before DISPLAY because a Wayland session with Xwayland sets both. A failure here does
  // not fall back to X11.
  if (Set("WAYLAND_DISPLAY")) {
    chosen.source = OpenWaylandIdleSource(why);
  } else if (Set("DISPLAY")) {
    std::string host = X11ScreenSaverHost();
    if (host.empty() && bus != nullptr) host = BusScreenSaverHost(*bus);
    if (!host.empty()) {
      // Two programs starting savers in one session would get in each other's way, so this ends
      // with status 0 and no source.
      Say(host + " starts the screen saver in this session; the idle watcher leaves it to it");
      return chosen;
    }
    chosen.source = OpenX11IdleSource(why);
  } else {
    why = "no display to watch: neither WAYLAND_DISPLAY nor DISPLAY is set";
  }
  if (!chosen.source) {
    Say(why);
    chosen.status = 1;
  }
  return chosen;
}

}  // namespace

int RunIdleWatcher(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  SetApplicationNames();
  TerminationSignals::Install();
  // Signals arrive as a readable descriptor, so the quitting runs in the event loop and not inside
  // a signal handler.
  QSocketNotifier signalPipe(TerminationSignals::ReadFd(), QSocketNotifier::Read);
  QObject::connect(&signalPipe, &QSocketNotifier::activated, &app, [] {
    TerminationSignals::Received();
    QCoreApplication::exit(0);
  });

  SessionLock lock;
  std::string why;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // Taken before anything is opened on the display or the bus, so a second watcher leaves without
  // side effects there. The lock object lives until this function returns.
  switch (lock.Take(SessionLock::PathFor(runtime ? runtime : "", SessionLock::SessionName()), why)) {
    case SessionLock::Result::Taken:
      break;
    case SessionLock::Result::HeldByAnother:
      Say("an idle watcher already runs in this session");
      return 0;
    case SessionLock::Result::Failed:
      Say("cannot take the idle watcher's lock: " + why);
      return 1;
  }

  QDBusConnection sessionBus = QDBusConnection::sessionBus();
  // Null stands for no session bus from here on; the watcher can still run on a Wayland or X11
  // source without it.
  const QDBusConnection* bus = sessionBus.isConnected() ? &sessionBus : nullptr;
  ChosenSource chosen = ChooseSource(bus);
  if (!chosen.source) return chosen.status;
  IdleSource& source = *chosen.source;
  const bool onGnome = source.Name() == "org.gnome.Mutter.IdleMonitor";

  // Holds plain pointers; service and gnomeSession own the objects and are declared before the
  // watcher, so they are destroyed after it.
  std::vector<IdleInhibitors*> inhibitors;
  std::unique_ptr<ScreenSaverService> service;
  std::unique_ptr<IdleInhibitors> gnomeSession;
  if (bus != nullptr) {
    std::string note;
    service = ScreenSaverService::Offer(*bus, note);
    if (service) {
      inhibitors.push_back(service.get());
    } else if (!note.empty()) {
      Say(note);
    }
    gnomeSession = OpenGnomeSessionInhibitors(*bus);
    if (gnomeSession) inhibitors.push_back(gnomeSession.get());
  }

  SaverChild saver(QCoreApplication::applicationFilePath().toStdString());
  IdleWatcher watcher(source, saver, inhibitors, Say);
  int status = 0;
  // Records the code as well as asking the loop to exit, because an exit asked for before exec()
  // has no effect.
  const auto end = [&status](int code) {
    status = code;
    QCoreApplication::exit(code);
  };
  // The bus going may be told twice (by the bus and by a source on it): one line.
  source.onLost = [&](const std::string& line) {
    if (status != 0) return;
    Say(line + "; the idle watcher ends");
    end(1);
  };
  if (bus != nullptr) {
    WatchBusLoss(*bus, [&] {
      if (status != 0) return;
      Say("the session bus went away; the idle watcher ends");
      end(1);
    });
  }
  // Connected only now because both callbacks refer to the watcher and the saver, which did not
  // exist when the service was offered.
  if (service) {
    service->onUserActivity = [&watcher] { watcher.RestartWait(); };
    service->saverShowing = [&saver] { return saver.Running(); };
  }

  // GNOME blanks the screen by itself at its own idle delay; said once for each wait.
  std::string blanksFirst;
  // Runs at the start and after each change of the settings file. On GNOME with the switch on it
  // also runs gsettings, which can block for some seconds.
  const auto apply = [&] {
    const IdleSettings settings = LoadStoredIdleSettings();
    watcher.Apply(settings);
    if (!onGnome || !settings.startWhenIdle) return;
    const std::optional<int64_t> delay = ReadGnomeIdleDelay();
    const std::string text = delay ? GnomeBlanksFirstText(*delay, IdleWaitMs(settings)) : "";
    // Repeated only when the text differs from the last one. An empty text is remembered too, so a
    // warning that went away and came back is said again.
    if (!text.empty() && text != blanksFirst) Say(text);
    blanksFirst = text;
  };
  apply();
  SettingsFileWatch settingsWatch(QtSettingsBackend::FileName(kAppKey), apply);

  // A loss reported during the setup has already set status; entering the loop then would leave
  // the process running without its source or bus.
  const int exitCode = status != 0 ? status : app.exec();
  // However the loop ended, a saver still showing is ended with the watcher.
  saver.Stop();
  return exitCode;
}

}  // namespace vortisma

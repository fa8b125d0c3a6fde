// The X server's screen saver as the idle watcher's source, on a private Xvfb each: the wait
// set on the server and the user's settings put back, idle and active, the server's own saver
// kept away while the watcher's saver shows or an inhibitor holds, the server going away, and
// the xscreensaver daemon found by the window it marks.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <signal.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/scrnsaver.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "idle/X11IdleSource.h"
#include "x11/XvfbServer.h"

namespace vortisma {
namespace {

using testing::XvfbServer;

// Runs the event loop until `done` holds (true) or `ms` have passed (false).
bool RunUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  QEventLoop loop;
  QTimer tick;  // looks at `done` again every 20 ms
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    if (done() || clock.elapsed() >= ms) loop.quit();
  });
  tick.start(20);
  if (!done()) loop.exec();
  return done();
}
void RunFor(int ms) { RunUntil([] { return false; }, ms); }

// The server's screen-saver settings: timeout, interval, prefer blanking, allow exposures.
using SaverSettings = std::tuple<int, int, int, int>;
const SaverSettings kUserSettings{600, 30, DontPreferBlanking, AllowExposures};

// Another client of the server: the user's settings, what the server's saver does (each time it
// turns on, as any client listening sees it), the user's input.
class Observer {
 public:
  explicit Observer(const std::string& name) : display_(XOpenDisplay(name.c_str())) {
    if (display_ == nullptr) return;
    int error = 0;
    XScreenSaverQueryExtension(display_, &eventBase_, &error);
    XScreenSaverSelectInput(display_, DefaultRootWindow(display_), ScreenSaverNotifyMask);
    Set(kUserSettings);
  }
  ~Observer() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  Display* display() const { return display_; }

  void Set(const SaverSettings& s) {
    XSetScreenSaver(display_, std::get<0>(s), std::get<1>(s), std::get<2>(s), std::get<3>(s));
    XSync(display_, False);
  }
  // The settings once the server has had what the source sent (its own connection's requests
  // may reach the server after this one's); the last seen when they never become `expected`.
  SaverSettings SettingsBecome(const SaverSettings& expected) {
    SaverSettings seen;
    RunUntil([&] { return (seen = Settings()) == expected; }, 1000);
    return seen;
  }
  SaverSettings Settings() const {
    int timeout = 0, interval = 0, blanking = 0, exposures = 0;
    XGetScreenSaver(display_, &timeout, &interval, &blanking, &exposures);
    return {timeout, interval, blanking, exposures};
  }
  // How many times the server's saver has turned on so far.
  int Ons() {
    XSync(display_, False);
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
      if (event.type == eventBase_ + ScreenSaverNotify &&
          reinterpret_cast<XScreenSaverNotifyEvent&>(event).state == ScreenSaverOn) {
        ++ons_;
      }
    }
    return ons_;
  }
  bool ServerSaverOn() const {
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    XScreenSaverQueryInfo(display_, DefaultRootWindow(display_), info);
    const bool on = info->state == ScreenSaverOn;
    XFree(info);
    return on;
  }
  // The server is about to be killed: this connection goes quietly (Xlib would end the process).
  void LetGo() {
    XSetIOErrorExitHandler(display_, [](Display*, void*) {}, nullptr);
  }
  // As the server's timeout does.
  void Activate() {
    XForceScreenSaver(display_, ScreenSaverActive);
    XSync(display_, False);
  }
  // As a key press does to the server's saver.
  void Input() {
    XResetScreenSaver(display_);
    XSync(display_, False);
  }

 private:
  Display* display_;
  int eventBase_ = 0;
  int ons_ = 0;
};

class X11IdleSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(server_.Display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", server_.Display().c_str(), 1);
    observer_ = std::make_unique<Observer>(server_.Display());
    ASSERT_NE(observer_->display(), nullptr);
    std::string why;
    source_ = OpenX11IdleSource(why);
    ASSERT_TRUE(source_) << why;
    source_->onIdle = [this] {
      ++idles_;
      // As the watcher does when it starts its saver.
      if (showOnIdle_) source_->SetSaverShowing(true);
    };
    source_->onActive = [this] { ++actives_; };
    source_->onLost = [this](const std::string& line) {
      ++losses_;
      lostLine_ = line;
    };
  }

  XvfbServer server_{"320x240x24"};
  std::unique_ptr<Observer> observer_;
  std::unique_ptr<IdleSource> source_;
  bool showOnIdle_ = false;
  int idles_ = 0;
  int actives_ = 0;
  int losses_ = 0;
  std::string lostLine_;
};

TEST_F(X11IdleSourceTest, TheWaitIsTheServersTimeoutInWholeSecondsWithTheUsersBlankingKept) {
  struct Case {
    int64_t waitMs;
    int seconds;
  } cases[] = {{3000, 3}, {1500, 2}, {1001, 2}, {1000, 1}, {200, 1}, {0, 1}, {600000, 600},
               {int64_t{1} << 40, 32767}};
  for (const Case& c : cases) {
    source_->Arm(c.waitMs);
    const SaverSettings armed{c.seconds, 0, DontPreferBlanking, AllowExposures};
    EXPECT_EQ(observer_->SettingsBecome(armed), armed) << c.waitMs << " ms";
  }
  // Arming again while armed keeps the user's settings saved, not the watcher's own.
  source_->Disarm();
  EXPECT_EQ(observer_->SettingsBecome(kUserSettings), kUserSettings);
}

TEST_F(X11IdleSourceTest, IdleAfterTheWaitActiveAtInput) {
  QElapsedTimer clock;
  clock.start();
  source_->Arm(1000);
  ASSERT_TRUE(RunUntil([&] { return idles_ == 1; }, 4000)) << "no idle";
  EXPECT_GE(clock.elapsed(), 900);
  EXPECT_EQ(actives_, 0);
  observer_->Input();
  ASSERT_TRUE(RunUntil([&] { return actives_ == 1; }, 2000)) << "no active after input";
  EXPECT_EQ(idles_, 1);
}

TEST_F(X11IdleSourceTest, ArmingCountsTheWaitFromNow) {
  source_->Arm(2000);
  RunFor(1500);
  source_->Arm(2000);  // a wait restarted 1.5 s in
  EXPECT_FALSE(RunUntil([&] { return idles_ > 0; }, 1500)) << "idle counted from the first Arm";
  EXPECT_TRUE(RunUntil([&] { return idles_ > 0; }, 2000));
}

TEST_F(X11IdleSourceTest, AnIdleOfTheWaitBeforeIsDropped) {
  source_->Arm(5000);
  observer_->SettingsBecome({5, 0, DontPreferBlanking, AllowExposures});
  RunFor(200);            // the source listens by now
  observer_->Activate();  // the server's saver on, just before a new wait (new settings)
  source_->Arm(5000);
  RunFor(1000);
  EXPECT_EQ(idles_, 0);
}

TEST_F(X11IdleSourceTest, WhileTheSaverShowsTheServersOwnSaverStaysAway) {
  showOnIdle_ = true;
  source_->Arm(1000);
  ASSERT_TRUE(RunUntil([&] { return idles_ == 1; }, 4000));
  RunFor(3500);  // three waits and more with the saver showing
  EXPECT_EQ(idles_, 1);
  EXPECT_EQ(observer_->Ons(), 1) << "the server's saver came over the watcher's";
  EXPECT_FALSE(observer_->ServerSaverOn());
  // The saver ended: the next wait brings the next idle.
  source_->SetSaverShowing(false);
  source_->Arm(1000);
  EXPECT_TRUE(RunUntil([&] { return idles_ == 2; }, 4000));
}

TEST_F(X11IdleSourceTest, WhileInhibitedNoIdleUntilLetGo) {
  source_->SetInhibited(true);
  source_->Arm(1000);
  RunFor(2500);
  EXPECT_EQ(idles_, 0);
  EXPECT_EQ(observer_->Ons(), 0);
  source_->SetInhibited(false);
  EXPECT_TRUE(RunUntil([&] { return idles_ == 1; }, 4000)) << "no idle after the inhibitor let go";
}

TEST_F(X11IdleSourceTest, DisarmPutsTheUsersSettingsBackAndStopsTheIdle) {
  source_->Arm(1000);
  source_->Disarm();
  EXPECT_EQ(observer_->SettingsBecome(kUserSettings), kUserSettings);
  // The user changes them meanwhile: the next wait puts those back.
  const SaverSettings changed{300, 0, PreferBlanking, DontAllowExposures};
  observer_->Set(changed);
  source_->Arm(1000);
  const SaverSettings armed{1, 0, PreferBlanking, DontAllowExposures};
  EXPECT_EQ(observer_->SettingsBecome(armed), armed);
  source_->Disarm();
  EXPECT_EQ(observer_->SettingsBecome(changed), changed);
  // Even where the server's saver turns on, a source that does not wait says nothing.
  observer_->Set({1, 0, DontPreferBlanking, AllowExposures});
  RunFor(2000);
  EXPECT_GE(observer_->Ons(), 1);
  EXPECT_EQ(idles_, 0);
}

TEST_F(X11IdleSourceTest, EndingWhileTheSaverShowsPutsTheUsersSettingsBack) {
  showOnIdle_ = true;
  source_->Arm(1000);
  ASSERT_TRUE(RunUntil([&] { return idles_ == 1; }, 4000));
  source_.reset();
  EXPECT_EQ(observer_->SettingsBecome(kUserSettings), kUserSettings);
}

TEST_F(X11IdleSourceTest, TheServerGoneIsLostOnce) {
  source_->Arm(1000);
  observer_->LetGo();
  kill(server_.Pid(), SIGKILL);
  ASSERT_TRUE(RunUntil([&] { return losses_ > 0; }, 3000)) << "the loss went unseen";
  EXPECT_EQ(lostLine_, "the X server went away");
  source_->Arm(1000);
  source_->SetSaverShowing(true);
  RunFor(300);
  EXPECT_EQ(losses_, 1);
  EXPECT_EQ(idles_, 0);
  source_.reset();  // frees the dead connection without a word
}

TEST(X11IdleSourceOpen, NoDisplayOrNoExtensionIsNullWithTheReason) {
  XvfbServer bare("320x240x24", "MIT-SCREEN-SAVER");
  ASSERT_FALSE(bare.Display().empty()) << "Xvfb did not start";
  struct Case {
    std::string display;
    std::string why;
  } cases[] = {{":65000", "cannot open display \":65000\""},
               {bare.Display(), "the X server has no screen-saver extension (MIT-SCREEN-SAVER) "
                                "to say when the session is idle"}};
  for (const Case& c : cases) {
    setenv("DISPLAY", c.display.c_str(), 1);
    std::string why;
    EXPECT_EQ(OpenX11IdleSource(why), nullptr) << c.display;
    EXPECT_EQ(why, c.why);
  }
}

// xscreensaver runs where a child of the root window carries _SCREENSAVER_VERSION, xautolock
// where one is of the class xautolock; the properties they leave on the root window stay after
// they end and say nothing.
TEST(X11ScreenSaverHostTest, HostsAreFoundByTheirWindows) {
  enum class Mark { Nowhere, OnAChild, OnTheRoot, OnAnUnmappedChild, XAutoLockClass, OtherClass };
  struct Case {
    Mark mark;
    const char* host;
  } cases[] = {{Mark::Nowhere, ""},
               {Mark::OnAChild, "xscreensaver"},
               {Mark::OnTheRoot, ""},
               {Mark::OnAnUnmappedChild, "xscreensaver"},
               {Mark::XAutoLockClass, "xautolock"},
               {Mark::OtherClass, ""}};
  for (const Case& c : cases) {
    XvfbServer server("320x240x24");
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", server.Display().c_str(), 1);
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    // Windows of the test's own beside the mark, as on a desktop.
    for (int i = 0; i < 3; ++i) {
      XMapWindow(d, XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0));
    }
    const Atom version = XInternAtom(d, "_SCREENSAVER_VERSION", False);
    const unsigned char kVersion[] = "6.06";
    Window marked = 0;
    switch (c.mark) {
      case Mark::Nowhere:
        break;
      case Mark::OnTheRoot:
        marked = DefaultRootWindow(d);
        break;
      case Mark::OnAChild:
      case Mark::OnAnUnmappedChild:
        marked = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        if (c.mark == Mark::OnAChild) XMapWindow(d, marked);
        break;
      case Mark::XAutoLockClass:
      case Mark::OtherClass: {
        const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        char name[] = "xautolock", other[] = "xterm", klass[] = "Xautolock";
        XClassHint hint{c.mark == Mark::XAutoLockClass ? name : other, klass};
        XSetClassHint(d, w, &hint);
        break;
      }
    }
    if (marked != 0) {
      XChangeProperty(d, marked, version, XA_STRING, 8, PropModeReplace, kVersion, 4);
    }
    XSync(d, False);
    EXPECT_EQ(X11ScreenSaverHost(), c.host) << static_cast<int>(c.mark);
    XCloseDisplay(d);
  }
}

}  // namespace
}  // namespace vortisma

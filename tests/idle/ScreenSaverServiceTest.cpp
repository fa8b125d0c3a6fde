// org.freedesktop.ScreenSaver as the idle watcher offers it, on a bus of the test's own:
// programs hold the screen awake with cookies of their own, let go with UnInhibit or by
// leaving the bus, and a name someone else owns is left to them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <fstream>

#include "idle/InhibitCookies.h"
#include "idle/PrivateBus.h"
#include "idle/ScreenSaverService.h"

namespace vortisma {
namespace {

using testing::CallScreenSaver;
using testing::Eventually;
using testing::PrivateBus;

class ScreenSaverServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (bus_.Address().isEmpty()) GTEST_SKIP() << bus_.Why().toStdString();
    watcherSide_ = bus_.Connect();
    ASSERT_TRUE(watcherSide_.isConnected()) << watcherSide_.lastError().message().toStdString();
  }
  void TearDown() override { service_.reset(); }

  void Offer() {
    std::string note;
    service_ = ScreenSaverService::Offer(watcherSide_, note);
    ASSERT_NE(service_, nullptr) << note;
    service_->onChanged = [this] { changes_.push_back(service_->Held()); };
  }

  // The cookie Inhibit gave `caller`; 0 (a failed expectation) when it gave an error.
  uint32_t Inhibit(const QDBusConnection& caller, const QString& path = "/org/freedesktop/ScreenSaver") {
    const QDBusMessage reply = CallScreenSaver(caller, "Inhibit", {"player", "playing a video"}, path);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toUInt() : 0;
  }
  QDBusMessage UnInhibit(const QDBusConnection& caller, uint32_t cookie,
                         const QString& path = "/org/freedesktop/ScreenSaver") {
    return CallScreenSaver(caller, "UnInhibit", {QVariant::fromValue(cookie)}, path);
  }

  PrivateBus bus_;
  QDBusConnection watcherSide_{QString()};
  std::unique_ptr<ScreenSaverService> service_;
  std::vector<bool> changes_;  // Held() at each onChanged
};

// Players call at either path; the cookie each gets lets go of what it held.
TEST_F(ScreenSaverServiceTest, InhibitHoldsUntilUnInhibitAtEitherPath) {
  Offer();
  QDBusConnection player = bus_.Connect();
  for (const QString path : {"/org/freedesktop/ScreenSaver", "/ScreenSaver"}) {
    SCOPED_TRACE(path.toStdString());
    changes_.clear();
    const uint32_t cookie = Inhibit(player, path);
    EXPECT_NE(cookie, 0u);
    EXPECT_TRUE(service_->Held());
    const QDBusMessage reply = UnInhibit(player, cookie, path);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_FALSE(service_->Held());
    EXPECT_EQ(changes_, (std::vector<bool>{true, false}));
  }
}

// Two programs: each cookie is its caller's; the screen stays awake while either holds one,
// and onChanged comes only when that changes.
TEST_F(ScreenSaverServiceTest, CookiesArePerCaller) {
  Offer();
  QDBusConnection video = bus_.Connect();
  QDBusConnection browser = bus_.Connect();
  const uint32_t videoCookie = Inhibit(video);
  const uint32_t secondVideoCookie = Inhibit(video);
  const uint32_t browserCookie = Inhibit(browser);
  EXPECT_NE(videoCookie, secondVideoCookie);
  EXPECT_NE(videoCookie, browserCookie);
  EXPECT_NE(secondVideoCookie, browserCookie);

  const QDBusMessage theft = UnInhibit(browser, videoCookie);
  EXPECT_EQ(theft.type(), QDBusMessage::ErrorMessage);
  EXPECT_EQ(theft.errorName().toStdString(), "org.freedesktop.DBus.Error.InvalidArgs");
  EXPECT_EQ(UnInhibit(video, 12345678).type(), QDBusMessage::ErrorMessage);

  EXPECT_EQ(UnInhibit(video, videoCookie).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(UnInhibit(video, videoCookie).type(), QDBusMessage::ErrorMessage) << "let go twice";
  EXPECT_EQ(UnInhibit(video, secondVideoCookie).type(), QDBusMessage::ReplyMessage);
  EXPECT_TRUE(service_->Held()) << "the browser's cookie still holds";
  EXPECT_EQ(UnInhibit(browser, browserCookie).type(), QDBusMessage::ReplyMessage);
  EXPECT_FALSE(service_->Held());
  EXPECT_EQ(changes_, (std::vector<bool>{true, false}));
}

// A program that ends without UnInhibit (it crashed, it was killed) lets go of all it held;
// the others' cookies stay.
TEST_F(ScreenSaverServiceTest, CallerLeavingTheBusLetsGo) {
  Offer();
  QDBusConnection crashing = bus_.Connect();
  QDBusConnection staying = bus_.Connect();
  Inhibit(crashing);
  Inhibit(crashing);
  const uint32_t kept = Inhibit(staying);
  PrivateBus::Leave(crashing);
  testing::RunEvents(300);
  EXPECT_TRUE(service_->Held()) << "the staying program's cookie was lost with the other's";
  EXPECT_EQ(UnInhibit(staying, kept).type(), QDBusMessage::ReplyMessage);
  EXPECT_FALSE(service_->Held()) << "the program that left still holds";

  QDBusConnection leaving = bus_.Connect();
  Inhibit(leaving);
  changes_.clear();
  PrivateBus::Leave(leaving);
  EXPECT_TRUE(Eventually([&] { return !service_->Held(); }));
  EXPECT_EQ(changes_, (std::vector<bool>{false}));
}

// A program gone before its Inhibit is answered (it sent the call without waiting and ended)
// holds nothing: the service hears of it although it left before the service watched it.
TEST_F(ScreenSaverServiceTest, CallerGoneBeforeItsCallIsAnsweredHoldsNothing) {
  Offer();
  QDBusConnection hasty = bus_.Connect();
  QDBusMessage call = QDBusMessage::createMethodCall(
      "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver", "Inhibit");
  call.setArguments({"player", "playing"});
  ASSERT_TRUE(hasty.send(call));
  PrivateBus::Leave(hasty);
  ASSERT_TRUE(Eventually([&] { return !changes_.empty(); })) << "the call never came";
  EXPECT_TRUE(Eventually([&] { return !service_->Held(); })) << "the gone program's cookie holds on";
  EXPECT_EQ(changes_, (std::vector<bool>{true, false}));
}

// A program that inhibits without end is refused past the limit; the others are not.
TEST_F(ScreenSaverServiceTest, InhibitorsOfOneCallerAreBounded) {
  Offer();
  QDBusConnection greedy = bus_.Connect();
  uint32_t last = 0;
  for (std::size_t i = 0; i < InhibitCookies::kPerCallerLimit; ++i) last = Inhibit(greedy);
  const QDBusMessage refused = CallScreenSaver(greedy, "Inhibit", {"greedy", "again"});
  EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
  EXPECT_EQ(refused.errorName().toStdString(), "org.freedesktop.DBus.Error.LimitsExceeded");

  QDBusConnection other = bus_.Connect();
  EXPECT_NE(Inhibit(other), 0u);
  EXPECT_EQ(UnInhibit(greedy, last).type(), QDBusMessage::ReplyMessage);
  EXPECT_NE(Inhibit(greedy), 0u) << "one let go makes room for one";
}

// SimulateUserActivity is passed on; GetActive says whether the watcher's saver shows.
TEST_F(ScreenSaverServiceTest, UserActivityAndActive) {
  Offer();
  QDBusConnection player = bus_.Connect();
  int activity = 0;
  service_->onUserActivity = [&] { ++activity; };
  EXPECT_EQ(CallScreenSaver(player, "SimulateUserActivity").type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(CallScreenSaver(player, "SimulateUserActivity", {}, "/ScreenSaver").type(),
            QDBusMessage::ReplyMessage);
  EXPECT_EQ(activity, 2);

  const auto active = [&] {
    const QDBusMessage reply = CallScreenSaver(player, "GetActive");
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    return reply.arguments().value(0).toBool();
  };
  EXPECT_FALSE(active()) << "nobody said whether the saver shows";
  bool showing = true;
  service_->saverShowing = [&] { return showing; };
  EXPECT_TRUE(active());
  showing = false;
  EXPECT_FALSE(active());
}

// Where another program owns the name (KDE's or GNOME's session), it is theirs: no service,
// and the note says whose it is. A service that ends gives the name back.
TEST_F(ScreenSaverServiceTest, NameOwnedByAnotherIsLeftToIt) {
  QDBusConnection desktop = bus_.Connect();
  ASSERT_TRUE(desktop.registerService("org.freedesktop.ScreenSaver"));
  std::string note;
  EXPECT_EQ(ScreenSaverService::Offer(watcherSide_, note), nullptr);
  std::string command;
  std::getline(std::ifstream("/proc/" + std::to_string(getpid()) + "/comm"), command);
  EXPECT_NE(note.find("org.freedesktop.ScreenSaver belongs to " + command), std::string::npos) << note;
  EXPECT_EQ(desktop.interface()->serviceOwner("org.freedesktop.ScreenSaver").value(), desktop.baseService())
      << "the name changed hands";

  ASSERT_TRUE(desktop.unregisterService("org.freedesktop.ScreenSaver"));
  Offer();
  EXPECT_EQ(desktop.interface()->serviceOwner("org.freedesktop.ScreenSaver").value(), watcherSide_.baseService());
  service_.reset();
  EXPECT_TRUE(desktop.registerService("org.freedesktop.ScreenSaver")) << "the name was not given back";
}

}  // namespace
}  // namespace vortisma

/*
 * Runs an IdleWatcher against three fakes, so no desktop, timer or saver process is needed. Tests
 * push events in through the fakes' callbacks (`onIdle`, `onEnded`, `onChanged`) and read back
 * what the watcher asked for: waits armed, starts tried, flags set, lines logged. The fakes set
 * none of those callbacks themselves, so a test makes its watcher before it fires an event. They
 * belong to the fixture and thus outlive the watcher, a local of each test.
 */
#include "idle/IdleWatcher.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace vortisma {
namespace {

// A source that records what it is asked and lets the test say when the session is idle.
class ScriptedSource final : public IdleSource {
 public:
  std::string Name() const override { return "scripted"; }
  void Arm(int64_t waitMs) override { arms.push_back(waitMs); }
  void Disarm() override { ++disarms; }
  void SetInhibited(bool held) override { inhibited = held; }
  void SetSaverShowing(bool showing) override { saverShowing = showing; }
  // Checks neither `arms` nor `disarms`, so a test can also deliver an idle event after the wait
  // was called off.
  void GoIdle() { onIdle(); }

  std::vector<int64_t> arms;
  int disarms = 0;
  bool inhibited = false;
  bool saverShowing = false;
};

class ScriptedSaver final : public SaverStarter {
 public:
  bool Start(std::string& why) override {
    // Counted before the refusal, so `starts` holds attempts, not successes.
    ++starts;
    if (refuse) {
      why = "no such file";
      return false;
    }
    running = true;
    return true;
  }
  bool Running() const override { return running; }
  void Stop() override { running = false; }
  // `running` falls before the callback, so a watcher that asks `Running()` while handling the end
  // sees the saver gone. Nothing requires a running saver here: a test may report an end at any
  // time.
  void End(bool crashed, int status) {
    running = false;
    onEnded({crashed, status});
  }
  int starts = 0;
  bool running = false;
  bool refuse = false;
};

class HeldInhibitors final : public IdleInhibitors {
 public:
  bool Held() const override { return held; }
  // Stores the new state first, since the callback carries no value and the listener has to read
  // `Held()`.
  void Set(bool h) {
    held = h;
    onChanged();
  }
  bool held = false;
};

class IdleWatcherTest : public ::testing::Test {
 protected:
  // The inhibitors go in by address, so later changes to `player` and `session` reach the watcher.
  IdleWatcher Make() {
    return IdleWatcher(source, saver, {&player, &session},
                       [this](const std::string& line) { lines.push_back(line); });
  }
  ScriptedSource source;
  ScriptedSaver saver;
  HeldInhibitors player, session;
  std::vector<std::string> lines;
};

// Ten minutes, which the source gets as milliseconds: 10 * 60 * 1000 = 600000.
constexpr IdleSettings kOn{true, 10};

TEST_F(IdleWatcherTest, IdleStartsTheSaverOnceUntilItEnds) {
  IdleWatcher watcher = Make();
  watcher.Apply(kOn);
  ASSERT_EQ(source.arms, std::vector<int64_t>{600000});
  source.GoIdle();
  EXPECT_EQ(saver.starts, 1);
  EXPECT_TRUE(source.saverShowing);
  source.GoIdle();  // still showing: not a second one
  EXPECT_EQ(saver.starts, 1);
  saver.End(false, 0);
  EXPECT_FALSE(source.saverShowing);
  EXPECT_EQ(source.arms.size(), 2u);  // waits again from its end
  source.GoIdle();
  EXPECT_EQ(saver.starts, 2);
}

TEST_F(IdleWatcherTest, OffItNeitherWaitsNorStarts) {
  IdleWatcher watcher = Make();
  watcher.Apply({false, 10});
  EXPECT_TRUE(source.arms.empty());
  EXPECT_FALSE(watcher.Waiting());
  watcher.Apply(kOn);
  watcher.Apply({false, 10});
  EXPECT_EQ(source.disarms, 1);
  source.GoIdle();  // a late event of the wait just ended
  EXPECT_EQ(saver.starts, 0);
  // One line for each of the three `Apply` calls; the late idle event adds none.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("off"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "the screen saver starts after 10 minutes of idle time (scripted)");
}

TEST_F(IdleWatcherTest, ChangedSettingsStartANewWaitAndTheSameOnesDoNot) {
  IdleWatcher watcher = Make();
  watcher.Apply(kOn);
  watcher.Apply(kOn);
  EXPECT_EQ(source.arms.size(), 1u);
  // 0.05 minutes * 60000 = 3000 ms. As a float, 0.05 lies slightly above its decimal value, so
  // dropping the fraction still gives 3000.
  watcher.Apply({true, 0.05f});
  EXPECT_EQ(source.arms, (std::vector<int64_t>{600000, 3000}));
  // Off and on again with the wait unchanged: waits again too.
  watcher.Apply({false, 0.05f});
  watcher.Apply({true, 0.05f});
  EXPECT_EQ(source.arms, (std::vector<int64_t>{600000, 3000, 3000}));
}

TEST_F(IdleWatcherTest, AnyHeldInhibitorKeepsTheSaverAwayAndTheLastReleaseWaitsAgain) {
  IdleWatcher watcher = Make();
  watcher.Apply(kOn);
  player.Set(true);
  EXPECT_TRUE(source.inhibited);
  session.Set(true);
  source.GoIdle();
  EXPECT_EQ(saver.starts, 0);
  // Counts the idle event just refused while both inhibitors held.
  EXPECT_EQ(watcher.RefusedStarts(), 1);
  player.Set(false);  // the session's still holds
  EXPECT_TRUE(source.inhibited);
  EXPECT_EQ(source.arms.size(), 1u);
  source.GoIdle();
  EXPECT_EQ(saver.starts, 0);
  session.Set(false);
  EXPECT_FALSE(source.inhibited);
  EXPECT_EQ(source.arms.size(), 2u);  // idle from the release on
  source.GoIdle();
  EXPECT_EQ(saver.starts, 1);
}

TEST_F(IdleWatcherTest, AnInhibitorHeldAtTheStartIsToldToTheSource) {
  // Set directly rather than with `Set`, as no watcher is listening yet: the constructor itself
  // has to read `Held()`.
  session.held = true;
  IdleWatcher watcher = Make();
  EXPECT_TRUE(source.inhibited);
  watcher.Apply(kOn);
  source.GoIdle();
  EXPECT_EQ(saver.starts, 0);
}

TEST_F(IdleWatcherTest, ASaverThatCrashedOrFailedIsSaidAndStartsAtTheNextIdle) {
  IdleWatcher watcher = Make();
  watcher.Apply(kOn);
  // Drops the line `Apply` logged, so the saver's end is `lines[0]`.
  lines.clear();
  source.GoIdle();
  saver.End(true, SIGKILL);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "the screen saver ended with signal 9 (Killed); it starts again at the next "
                      "idle time");
  saver.End(false, 1);
  EXPECT_EQ(lines.back(), "the screen saver ended with status 1; it starts again at the next idle time");
  source.GoIdle();
  EXPECT_EQ(saver.starts, 2);
  saver.End(false, 0);
  // From here `Start` returns false with a reason, which the watcher must put in its line, and the
  // source must not be told that a saver shows.
  saver.refuse = true;
  source.GoIdle();
  EXPECT_EQ(lines.back(), "cannot start the screen saver: no such file");
  EXPECT_FALSE(source.saverShowing);
}

TEST_F(IdleWatcherTest, SimulatedActivityWaitsAgainOnlyWhileWaiting) {
  IdleWatcher watcher = Make();
  watcher.RestartWait();
  EXPECT_TRUE(source.arms.empty());
  watcher.Apply({true, 1});
  watcher.RestartWait();
  // The first 60000 comes from `Apply`, the second from the restart after it; the restart before
  // any settings armed nothing.
  EXPECT_EQ(source.arms, (std::vector<int64_t>{60000, 60000}));
}

}  // namespace
}  // namespace vortisma

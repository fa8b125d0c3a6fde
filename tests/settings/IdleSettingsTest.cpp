/*
 * Follows the idle-start settings from stored text to a wait in milliseconds and on to the
 * sentences shown to the user. The store tests put text into a memory backend, load it through a
 * SettingsStore and pass the result to IdleWaitMs; the remaining tests call the text functions
 * directly. In the loops each case gets its own backend and store, so one case's value cannot leak
 * into the next.
 */
#include "settings/IdleSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/MemorySettingsBackend.h"

namespace vortisma {
namespace {

using testing::MemorySettingsBackend;

TEST(IdleSettings, AreOffWithTenMinutesUntilStoredAndReadBackAsStored) {
  MemorySettingsBackend backend;
  SettingsStore store(backend);
  const IdleSettings missing = LoadIdleSettings(store);
  EXPECT_FALSE(missing.startWhenIdle);
  EXPECT_EQ(IdleWaitMs(missing), 600000);

  ASSERT_TRUE(SaveIdleSettings(store, {true, 25}));
  EXPECT_EQ(backend.Get("Idle", "StartWhenIdle"), "1");
  EXPECT_EQ(backend.Get("Idle", "IdleMinutes"), "25");
  const IdleSettings stored = LoadIdleSettings(store);
  EXPECT_TRUE(stored.startWhenIdle);
  EXPECT_EQ(IdleWaitMs(stored), 25 * 60000);
}

TEST(IdleSettings, TheWaitIsKeptBetweenOneSecondAndTheDialogsLongest) {
  struct Case {
    const char* stored;
    int64_t waitMs;
  };
  // Minutes times 60000: 0.05 gives 3000. 0.001 would be 60 ms and is raised to 1000, and 9999 is
  // cut to 720 minutes, 43200000. Zero, negative and non-numeric texts go to the ten-minute
  // default instead of the nearest limit.
  const Case cases[] = {
      {"10", 600000},  {"0.05", 3000},    {"0.001", 1000},  {"0", 600000},
      {"-3", 600000},  {"720", 43200000}, {"9999", 43200000}, {"ten", 600000},
      {"1.5", 90000},
  };
  for (const Case& c : cases) {
    MemorySettingsBackend backend;
    backend.Set("Idle", "IdleMinutes", c.stored);
    SettingsStore store(backend);
    EXPECT_EQ(IdleWaitMs(LoadIdleSettings(store)), c.waitMs) << c.stored;
  }
  // NaN compares false with both limits, so comparisons alone would let it through.
  EXPECT_EQ(IdleWaitMs({true, std::nanf("")}), 600000);
}

TEST(IdleSettings, OnlyAStoredOneTurnsItOn) {
  for (const char* text : {"0", "", "yes", "true", "2"}) {
    MemorySettingsBackend backend;
    backend.Set("Idle", "StartWhenIdle", text);
    SettingsStore store(backend);
    EXPECT_FALSE(LoadIdleSettings(store).startWhenIdle) << text;
  }
}

TEST(IdleSettings, WaitsAreSaidInMinutesOrSeconds) {
  EXPECT_EQ(WaitText(600000), "10 minutes");
  EXPECT_EQ(WaitText(60000), "1 minute");
  EXPECT_EQ(WaitText(3000), "3 seconds");
  EXPECT_EQ(WaitText(1000), "1 second");
  // Not a whole number of minutes, so it is worded in seconds, not rounded.
  EXPECT_EQ(WaitText(90000), "90 seconds");
}

TEST(IdleSettings, GnomesIdleDelayIsReadFromWhatGSettingsPrints) {
  EXPECT_EQ(ParseGSettingsIdleDelay("uint32 300\n"), 300);
  EXPECT_EQ(ParseGSettingsIdleDelay("uint32 0"), 0);
  EXPECT_EQ(ParseGSettingsIdleDelay("900"), 900);
  // Words after the number spoil the whole text: "5 minutes" is not read as 5.
  for (const char* bad : {"", "uint32 ", "uint32 -5", "uint32 5 minutes",
                          "No such schema \xe2\x80\x9corg.gnome.desktop.session\xe2\x80\x9d"}) {
    EXPECT_EQ(ParseGSettingsIdleDelay(bad), std::nullopt) << bad;
  }
}

TEST(IdleSettings, GnomeBlankingFirstIsSaidOnlyWhenItComesNoLaterThanTheSaver) {
  EXPECT_EQ(GnomeBlanksFirstText(300, 600000),
            "GNOME turns the screen off after 5 minutes (Settings, Power, Screen Blank), before "
            "the screen saver's 10 minutes: make that delay longer for the screen saver to be "
            "seen.");
  EXPECT_NE(GnomeBlanksFirstText(600, 600000), "");  // the same moment: GNOME wins
  EXPECT_EQ(GnomeBlanksFirstText(601, 600000), "");
  EXPECT_EQ(GnomeBlanksFirstText(0, 600000), "");  // GNOME never blanks
}

}  // namespace
}  // namespace vortisma

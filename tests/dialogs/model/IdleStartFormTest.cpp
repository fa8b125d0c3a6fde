// The "Start When Idle" dialog as values: the minutes shown for a stored wait and stored for
// a typed text, a stored fraction kept when the minutes are left alone, which desktops count
// as GNOME's, and the note on GNOME's blanking delay.
#include "dialogs/model/IdleStartForm.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace vortisma {
namespace {

TEST(IdleStartForm, TheFieldShowsTheStoredWaitRoundedWithinItsRange) {
  const struct {
    float stored;
    int shown;
  } cases[] = {
      {10, 10},     {2.4f, 2},    {2.5f, 3},  {0.2f, 1},  // a few seconds: one minute
      {720, 720},   {719.6f, 720}, {1e6f, 720},
      {0, 10},      {-3, 10},     {std::numeric_limits<float>::quiet_NaN(), 10},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownIdleMinutes(c.stored), c.shown) << c.stored;
}

TEST(IdleStartForm, TheTypedTextGivesWholeMinutesWithinTheRange) {
  const struct {
    const char* text;
    int minutes;
  } cases[] = {
      {"15", 15}, {"0005", 5}, {" 7", 7},     {"12x", 12}, {"0", 1},
      {"721", 720}, {"99999999999999999999", 720}, {"", 10}, {"abc", 10}, {"-5", 10},
  };
  for (const auto& c : cases) EXPECT_EQ(IdleMinutesOfText(c.text), c.minutes) << c.text;
}

TEST(IdleStartForm, AStoredFractionStaysUnlessTheMinutesWereChanged) {
  const IdleSettings loaded{.startWhenIdle = false, .waitMinutes = 2.5f};
  const IdleSettings untouched = IdleSettingsToSave(loaded, true, 3);
  EXPECT_TRUE(untouched.startWhenIdle);
  EXPECT_EQ(untouched.waitMinutes, 2.5f);
  const IdleSettings changed = IdleSettingsToSave(loaded, false, 4);
  EXPECT_FALSE(changed.startWhenIdle);
  EXPECT_EQ(changed.waitMinutes, 4.0f);
  // A wait beyond the range stays as stored too while the field shows its bound.
  EXPECT_EQ(IdleSettingsToSave({true, 5000}, true, 720).waitMinutes, 5000.0f);
}

TEST(IdleStartForm, GnomeIsToldByTheCurrentDesktopOrAskedWhenItSaysNothing) {
  const struct {
    std::optional<std::string_view> desktop;
    std::optional<bool> gnome;
  } cases[] = {
      {"GNOME", true},   {"ubuntu:GNOME", true}, {"GNOME-Classic:GNOME", true},
      {"Budgie:GNOME", true}, {"KDE", false}, {"sway", false}, {"XFCE", false},
      {"", std::nullopt}, {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DesktopIsGnome(c.desktop), c.gnome) << c.desktop.value_or("(unset)");
  }
}

TEST(IdleStartForm, TheGnomeNoteShowsWhenGnomeBlanksNoLaterThanTheSaverStarts) {
  const struct {
    const char* answer;
    int minutes;
    bool note;
  } cases[] = {
      {"uint32 300\n", 10, true},  // GNOME's default, before the saver's default
      {"uint32 600\n", 10, true},  // at the same time: GNOME still blanks first
      {"uint32 660\n", 10, false},
      {"uint32 300\n", 4, false},
      {"uint32 0\n", 10, false},   // never blanks
      {"", 10, false},
      {"No such schema “org.gnome.desktop.session”\n", 10, false},
  };
  for (const auto& c : cases) {
    const std::string note = IdleDialogGnomeNote(c.answer, c.minutes);
    EXPECT_EQ(!note.empty(), c.note) << c.answer << " " << c.minutes << ": " << note;
  }
  EXPECT_NE(IdleDialogGnomeNote("uint32 300", 10).find("after 5 minutes"), std::string::npos);
  EXPECT_NE(IdleDialogGnomeNote("uint32 300", 10).find("screen saver's 10 minutes"),
            std::string::npos);
}

}  // namespace
}  // namespace vortisma

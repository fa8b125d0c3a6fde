// The welcome screen driven offscreen: it opens, runs its theme show and closes at once
// however it is dismissed, with the galaxy types as they were; the credits button follows
// FormLet; the credits come and go while the show moves on.
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "about/WelcomeScreen.h"
#include "about/CreditsScreen.h"
#include "engine/GradientSteps.h"
#include "gui/AboutTestSupport.h"
#include "platform/qt/QtEventPump.h"
#include "settings/GalaxyThemes.h"
#include "universe/GalaxyPreview.h"

namespace vortisma {
namespace {

using testing::AboutFixture;
using testing::ExpectSameGalaxyTypes;
using testing::ShowingForm;

// The fixture's probe is called with a running pass number from inside ShowWelcome, which returns
// only once the screen has closed. A test therefore sets its probe first, acts on the screen from
// there and checks the outcome after the call.
struct WelcomeScreenTest : AboutFixture {
  // Types as the Properties dialog might have left them: edited, in setting units.
  void EditTypes() {
    // These values differ from the themes, so a show that failed to put the user's types back
    // would be noticed in the comparison at the end.
    ctx.galaxyTypes[3].Name = "Edited in the dialog";
    ctx.galaxyTypes[3].Radius = 123;
    ctx.galaxyTypes[0].Profile = 2;
  }
};

// One way of closing the screen, run from inside a pass while a preview is being drawn.
struct DismissCase {
  const char* name;
  std::function<void(WelcomeScreen&, SaverContext&)> dismiss;
};

class WelcomeDismiss : public WelcomeScreenTest, public ::testing::WithParamInterface<DismissCase> {};

TEST_P(WelcomeDismiss, ClosesAtOnceStopsTheShowAndRestoresTheGalaxyTypes) {
  EditTypes();
  const GalaxyTypes before = ctx.galaxyTypes;
  int dismissedAt = 0, lastPass = 0;
  bool sawShowRunning = false;
  std::string shownName;
  // The pass number is recorded before the early return, so that passes after the dismissal still
  // count. Waiting until pass 40 lets the show get going, and a nonzero dismissedAt keeps the
  // screen from being dismissed twice.
  probe = [&](int pass) {
    lastPass = pass;
    if (dismissedAt != 0 || pass < 40) return;
    WelcomeScreen* form = ShowingForm<WelcomeScreen>();
    ASSERT_NE(form, nullptr);
    sawShowRunning = form->ThemeShowRunning();
    shownName = ctx.galaxyTypes[3].Name;  // the themes stand in while the show runs
    dismissedAt = pass;
    GetParam().dismiss(*form, ctx);
  };
  ShowWelcome(ctx, false);

  EXPECT_TRUE(sawShowRunning);
  // GalaxyThemeName counts from 1 and the types from 0, so slot 3 carries the name of theme 4
  // instead of the edited one.
  EXPECT_EQ(shownName, GalaxyThemeName(4));
  EXPECT_EQ(ShowingForm<WelcomeScreen>(), nullptr);
  EXPECT_TRUE(ctx.flags.StopRequested);
  // The running preview ended at its next frame wait: no further frames were waited for.
  EXPECT_LE(lastPass - dismissedAt, 1);
  ExpectSameGalaxyTypes(ctx.galaxyTypes, before);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, WelcomeDismiss,
    ::testing::Values(
        DismissCase{"OkButton", [](WelcomeScreen& f, SaverContext&) { f.cmdDismiss->click(); }},
        DismissCase{"Enter", [](WelcomeScreen& f, SaverContext&) { QTest::keyClick(&f, Qt::Key_Return); }},
        DismissCase{"Escape", [](WelcomeScreen& f, SaverContext&) { QTest::keyClick(&f, Qt::Key_Escape); }},
        DismissCase{"WindowClose", [](WelcomeScreen& f, SaverContext&) { f.close(); }},
        DismissCase{"StopRequested", [](WelcomeScreen&, SaverContext& c) { c.flags.StopRequested = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameter is the flag handed to ShowWelcome: true asks for the credits button, false leaves
// it out.
class WelcomeCreditsButton : public WelcomeScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WelcomeCreditsButton, IsShownExactlyWhenFormLetAskedForIt) {
  // The expectations sit inside the probe and would be skipped silently if pass 5 never came, so
  // this flag proves that they ran.
  bool checked = false;
  probe = [&](int pass) {
    if (pass != 5) return;
    WelcomeScreen* form = ShowingForm<WelcomeScreen>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->cmdCredits->isVisible(), GetParam());
    EXPECT_TRUE(form->cmdDismiss->isVisible());
    checked = true;
    // Without this click ShowWelcome would not return.
    form->cmdDismiss->click();
  };
  ShowWelcome(ctx, GetParam());
  EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(FirstRunAndAbout, WelcomeCreditsButton, ::testing::Bool());

TEST_F(WelcomeScreenTest, ShowsTheThemesInOrderEachForFiveHundredFrames) {
  // Fake time at the first frame wait of each theme shown.
  std::vector<std::pair<int16_t, uint32_t>> starts;
  probe = [&](int) {
    WelcomeScreen* form = ShowingForm<WelcomeScreen>();
    if (form == nullptr || !form->ThemeShowRunning()) return;
    const int16_t shown = static_cast<int16_t>((form->ThemeIndex));
    // Only a change of theme adds an entry, so each one holds the fake time at which that theme
    // was first seen waiting for a frame.
    if (starts.empty() || starts.back().first != shown) starts.emplace_back(shown, clock.now);
    // Eighteen starts cover all sixteen themes and the wrap: entries 16 and 17 must be themes 0
    // and 1 again. The last theme is cut short, but only the times between starts are compared.
    if (starts.size() == 18) form->cmdDismiss->click();
  };
  ShowWelcome(ctx, false);

  ASSERT_EQ(starts.size(), 18u);
  for (std::size_t k = 0; k < starts.size(); ++k) {
    EXPECT_EQ(starts[k].first, static_cast<int16_t>(k % 16)) << "showing " << k;
    if (k == 0) continue;
    // 500 frames of 32 ms; the last one ends the preview without waiting.
    EXPECT_EQ(starts[k].second - starts[k - 1].second, static_cast<uint32_t>((kPreviewFrameCap - 1) * 32))
        << "theme " << starts[k - 1].first;
  }
}

TEST_F(WelcomeScreenTest, PaintsTheRadialGradientInsideASixPixelFourColourFrame) {
  bool checked = false;
  probe = [&](int pass) {
    if (pass != 3) return;
    WelcomeScreen* form = ShowingForm<WelcomeScreen>();
    ASSERT_NE(form, nullptr);
    const Canvas& c = form->FormCanvas();
    const int w = c.PixelWidth(), h = c.PixelHeight(), mx = w / 2, my = h / 2;
    ASSERT_EQ(w, 448);
    struct Probe { int x, y; uint32_t colour; };
    // Each side is probed at its outermost and its innermost pixel, 0 and 5, which pins the width
    // at six. The two corners fix the painting order: the top colour wins over the left one, the
    // bottom colour over the right one.
    const Probe edges[] = {
        {0, my, Rgb(96, 64, 255)},      {5, my, Rgb(96, 64, 255)},      // left
        {mx, 0, Rgb(255, 32, 128)},     {mx, 5, Rgb(255, 32, 128)},     // top
        {w - 1, my, Rgb(64, 128, 192)}, {w - 6, my, Rgb(64, 128, 192)}, // right
        {mx, h - 1, Rgb(64, 160, 160)}, {mx, h - 6, Rgb(64, 160, 160)}, // bottom
        {0, 0, Rgb(255, 32, 128)},      {w - 1, h - 1, Rgb(64, 160, 160)},
    };
    for (const Probe& p : edges) EXPECT_EQ(c.PixelAt(p.x, p.y), p.colour) << p.x << "," << p.y;
    // Inside the frame: the discs, centred at (840, 660) twips, blend towards dark red.
    GradientColours colours(Rgb(0, 32, 128), Rgb(128, 0, 0), 24);
    // The gradient has 24 steps, numbered 0 to 23. Step 0 is the colour farthest from the centre,
    // and the loop leaves step 23, the innermost disc, in last.
    uint32_t step0 = colours.Step(0), last = 0;
    for (int16_t i = 1; i < 24; ++i) last = colours.Step(i);
    // At 15 twips to the pixel, (840, 660) is pixel (56, 44). The pixels at w - 7 and at 6 are the
    // first ones inside the frame, so they must already show the gradient.
    EXPECT_EQ(c.PixelAt(56, 44), last);
    EXPECT_EQ(c.PixelAt(w - 7, h - 7), step0);
    EXPECT_NE(c.PixelAt(6, my), Rgb(96, 64, 255));
    checked = true;
    form->cmdDismiss->click();
  };
  ShowWelcome(ctx, false);
  EXPECT_TRUE(checked);
}

TEST_F(WelcomeScreenTest, LabelsCarryTheirTextsWithShadowsOffsetDownAndRight) {
  WelcomeScreen form(ctx);
  // The form is never shown here; loading it by hand is enough to fill in and place the labels.
  form.Form_Load();
  struct Pair { QLabel* main; QLabel* shadow; QPoint offset; const char* text; };
  // Each row names a label, its shadow and the shadow's offset in pixels. A null text means that
  // the wording is left open and only has to be present and equal in both labels.
  const Pair pairs[] = {
      {form.lblSpecial[0], form.lblSpecial[1], {3, 2}, "Vortisma"},
      {form.lblModule[0], form.lblModule[1], {2, 2}, "3D Dotweave"},
      {form.lblVersion[0], form.lblVersion[1], {2, 1}, "Version 1.0"},
      {form.lblContact[0], form.lblContact[1], {2, 1}, "Contact the Program Author for Information:"},
      {form.lblAddress[0], form.lblAddress[1], {2, 1}, nullptr},
      {form.lblAddress[2], form.lblAddress[3], {2, 1}, nullptr},
      {form.lblPrompt[0], form.lblPrompt[1], {2, 1}, nullptr},
      {form.lblCopy[0], form.lblCopy[1], {2, 1}, nullptr},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.main->objectName().toStdString());
    EXPECT_FALSE(p.main->text().isEmpty());
    EXPECT_EQ(p.shadow->text(), p.main->text());
    if (p.text != nullptr) {
      EXPECT_EQ(p.main->text(), QString::fromUtf8(p.text));
    }
    EXPECT_EQ(p.shadow->pos(), p.main->pos() + p.offset);
    // A shadow in the same colour would blur the text instead of setting it off.
    EXPECT_NE(p.main->palette().color(QPalette::WindowText), p.shadow->palette().color(QPalette::WindowText));
  }
  EXPECT_EQ(form.lblPrompt[0]->size(), QSize(220, 16));  // 3300 x 240 twips
  EXPECT_EQ(form.lblPrompt[1]->size(), QSize(220, 16));
  EXPECT_TRUE(form.lblCopy[0]->text().startsWith(QString::fromUtf8("\xC2\xA9")));
  // Exactly one newline, so the text takes two lines.
  EXPECT_EQ(form.lblCopy[0]->text().count(QLatin1Char('\n')), 1);
}

TEST_F(WelcomeScreenTest, CreditsComeAndGoWhileTheShowMovesOnToTheNextTheme) {
  EditTypes();
  const GalaxyTypes before = ctx.galaxyTypes;
  // The probe goes through two rounds: open the credits, let them draw three frames, close them,
  // then wait for the next theme. A round is finished when themeAfterCredits has as many entries
  // as creditsShown; after the second one the welcome screen is dismissed.
  int creditsShown = 0, passesWaiting = 0;
  int16_t themeAtCredits = -1;
  std::vector<int16_t> themeAfterCredits;
  bool backgroundRepainted = false, stopClearedAfterCredits = false;
  probe = [&](int pass) {
    WelcomeScreen* form = ShowingForm<WelcomeScreen>();
    // The credits run inside the click further down, so the probe is entered again while that
    // outer call is still waiting. This branch has to come first, or the nested passes would act
    // on the welcome screen behind the credits.
    if (CreditsScreen* credits = ShowingForm<CreditsScreen>()) {
      if (credits->FramesDrawn >= 3) credits->cmdDismiss->click();
      return;
    }
    if (form == nullptr || pass < 30 || !form->ThemeShowRunning()) return;
    if (creditsShown < 2 && static_cast<int>(themeAfterCredits.size()) == creditsShown) {
      themeAtCredits = form->ThemeIndex;
      form->FormCanvas().Clear();  // so that a repaint shows
      ++creditsShown;
      form->cmdCredits->click();  // runs the credits screen inside this pass
      // Back from the credits, the stop flag must be clear again; left set, it would end the
      // welcome screen as well, just as the StopRequested case above does.
      stopClearedAfterCredits = !ctx.flags.StopRequested;
      // Pixel (0, 100) lies in the left frame and (100, 100) in the gradient. After the Clear
      // above, both can have these colours only if the frame and the inside were painted again.
      backgroundRepainted = form->FormCanvas().PixelAt(0, 100) == Rgb(96, 64, 255) &&
                            form->FormCanvas().PixelAt(100, 100) != form->FormCanvas().BackColor();
      return;
    }
    if (static_cast<int>(themeAfterCredits.size()) < creditsShown) {
      // The interrupted preview ends at its frame wait, long before its 500 frames are up.
      if (form->ThemeIndex == themeAtCredits) {
        // At most nine passes per round may still show the old theme. A preview that ran to its
        // end would need hundreds.
        EXPECT_LT(++passesWaiting, 10);
        return;
      }
      passesWaiting = 0;
      themeAfterCredits.push_back(form->ThemeIndex);
      // The show moves on rather than starting the interrupted theme again; after theme 15 it
      // wraps to 0.
      EXPECT_EQ(form->ThemeIndex, (themeAtCredits + 1) % 16);
      return;
    }
    form->cmdDismiss->click();
  };
  ShowWelcome(ctx, true);

  EXPECT_EQ(creditsShown, 2);
  EXPECT_EQ(themeAfterCredits.size(), 2u);
  EXPECT_TRUE(stopClearedAfterCredits);
  EXPECT_TRUE(backgroundRepainted);
  EXPECT_EQ(ShowingForm<CreditsScreen>(), nullptr);
  ExpectSameGalaxyTypes(ctx.galaxyTypes, before);
}

// With the real event loop and clock: the screen paints, animates and closes from a timer.
TEST(WelcomeScreenLive, ClosesOnItsButtonFromTheEventLoop) {
  testing::BuildTablesOnce();
  // No fixture here: the clock, pump and store are real or built on the spot. They are declared
  // before the context that is given them, so they are destroyed after it.
  SteadyClock clock;
  QtEventPump pump;
  testing::MemorySettingsBackend backend;
  SettingsStore store(backend);
  SaverContext ctx(clock, pump, store);
  LoadGalaxyTypes(store, ctx.galaxyTypes);
  const GalaxyTypes before = ctx.galaxyTypes;

  bool pressed = false, forced = false;
  long litPixels = 0;
  QTimer press, guard;
  press.setSingleShot(true);
  guard.setSingleShot(true);
  // Both timers fire from within ShowWelcome, which shows that its pump handles real events. The
  // lit pixels are counted before the click, while the form is certain to exist.
  QObject::connect(&press, &QTimer::timeout, [&] {
    if (WelcomeScreen* form = ShowingForm<WelcomeScreen>()) {
      litPixels = form->picMRDL->Frame().CountLit();
      pressed = true;
      form->cmdDismiss->click();
    }
  });
  // If the button press does not close the screen, the stop flag ends it after 20 seconds, and
  // forced turns that into a failure instead of a hang.
  QObject::connect(&guard, &QTimer::timeout, [&] {
    forced = true;
    ctx.flags.StopRequested = true;
  });
  press.start(400);
  guard.start(20000);
  ShowWelcome(ctx, true);

  EXPECT_TRUE(pressed);
  EXPECT_FALSE(forced);
  // The 400 ms before the press give the preview time to draw its first frames.
  EXPECT_GT(litPixels, 50);  // the galaxy was being drawn in the box
  ExpectSameGalaxyTypes(ctx.galaxyTypes, before);
}

}  // namespace
}  // namespace vortisma

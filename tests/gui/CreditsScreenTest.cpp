// The credits screen driven offscreen: it opens, scrolls its sheet over the star field and
// closes at once however it is dismissed; resizing restarts the field; the title block is
// centred and the items start at the margin.
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "about/GradientFill.h"
#include "about/CreditsScreen.h"
#include "engine/LookupTables.h"
#include "gui/AboutTestSupport.h"
#include "screen/CreditsText.h"

namespace vortisma {
namespace {

using testing::AboutFixture;
using testing::ShowingForm;

struct CreditsScreenTest : AboutFixture {
  // Shows the credits with the welcome screen's parameters; `step` runs at every event pass
  // while the form is showing and may close it.
  void Run(const std::function<void(CreditsScreen&, int pass)>& step, float scroll = 2.0f, int16_t stars = 100) {
    probe = [&](int pass) {
      if (CreditsScreen* form = ShowingForm<CreditsScreen>()) step(*form, pass);
    };
    CreditsScreen form(ctx);
    form.FormLet(stars, 0.006f, scroll, WelcomeCreditLines());
    form.ShowModal();
    ranFrames = form.FramesDrawn;
    EXPECT_EQ(ShowingForm<CreditsScreen>(), nullptr);
  }
  int64_t ranFrames = 0;
};

struct DismissCase {
  const char* name;
  std::function<void(CreditsScreen&, SaverContext&)> dismiss;
};

class CreditsDismiss : public CreditsScreenTest, public ::testing::WithParamInterface<DismissCase> {};

TEST_P(CreditsDismiss, ClosesAtOnceAndLeavesTheStopSet) {
  int64_t framesAtDismiss = -1;
  Run([&](CreditsScreen& form, int) {
    if (framesAtDismiss >= 0 || form.FramesDrawn < 5) return;
    framesAtDismiss = form.FramesDrawn;
    GetParam().dismiss(form, ctx);
  });
  EXPECT_EQ(ranFrames, framesAtDismiss);  // no frame after the dismissal
  EXPECT_TRUE(ctx.flags.StopRequested);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, CreditsDismiss,
    ::testing::Values(
        DismissCase{"OkButton", [](CreditsScreen& f, SaverContext&) { f.cmdDismiss->click(); }},
        DismissCase{"Enter", [](CreditsScreen& f, SaverContext&) { QTest::keyClick(&f, Qt::Key_Enter); }},
        DismissCase{"Escape", [](CreditsScreen& f, SaverContext&) { QTest::keyClick(&f, Qt::Key_Escape); }},
        DismissCase{"WindowClose", [](CreditsScreen& f, SaverContext&) { f.close(); }},
        DismissCase{"StopRequested", [](CreditsScreen&, SaverContext& c) { c.flags.StopRequested = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreditsScreenTest, TheSheetRisesTwoPixelsAFrameAndWrapsToTheBottomOfItsWindow) {
  float startTop = 0;
  int checks = 0;
  bool wrapped = false;
  int previousY = 0;
  Run([&](CreditsScreen& form, int) {
    const int frame = static_cast<int>(form.FramesDrawn);  // waiting at the end of this frame
    if (frame == 1) startTop = form.CreditsTop;
    if (frame >= 1 && frame <= 20) {
      EXPECT_EQ(form.picCredits->y(), static_cast<int>(std::lround(startTop - 2.0f * (frame - 1))));
      ++checks;
    }
    if (frame > 1 && form.picCredits->y() > previousY) {
      // Only once the whole sheet has gone above the window.
      EXPECT_LT(previousY, -form.picCredits->height() + 2);
      EXPECT_EQ(form.picCredits->y(), form.picFrame->height() - 10);
      wrapped = true;
      form.cmdDismiss->click();
    }
    previousY = form.picCredits->y();
  });
  EXPECT_GE(checks, 20);
  EXPECT_TRUE(wrapped);
}

TEST_F(CreditsScreenTest, LaysOutItsWindowAndButtonAndRestartsTheFieldOnResize) {
  auto expectLayout = [](CreditsScreen& form, QSize client) {
    EXPECT_EQ(form.picField->geometry(), QRect(QPoint(0, 0), client));
    EXPECT_EQ(form.picFrame->geometry(),
              QRect((client.width() - form.picFrame->width()) / 2, 45, form.picFrame->width(), client.height() - 90));
    EXPECT_EQ(form.cmdDismiss->x(), static_cast<int>(std::nearbyint((client.width() - form.cmdDismiss->width()) * 0.5)));
    EXPECT_EQ(form.cmdDismiss->y(), static_cast<int>(std::lround(client.height() - 1.25 * form.cmdDismiss->height())));
  };
  enum { Loaded, Resized, Shrunk, Done } stage = Loaded;
  int restarts = 0, frameWidth = 0;
  int64_t framesAtResize = 0;
  Run([&](CreditsScreen& form, int) {
    if (form.FramesDrawn < 3 || stage == Done) return;
    // The field restarts after the frame in which the resize came.
    const bool settled = form.FramesDrawn >= framesAtResize + 2;
    switch (stage) {
      case Loaded:
        EXPECT_EQ(form.size(), QSize(509, 428));  // 7632 x 6420 twips
        expectLayout(form, form.size());
        EXPECT_GE(form.picFrame->width(), 240);
        EXPECT_EQ(form.picCredits->width(), form.picFrame->width());
        frameWidth = form.picFrame->width();
        restarts = form.FieldRestarts;
        framesAtResize = form.FramesDrawn;
        form.resize(640, 500);
        stage = Resized;
        break;
      case Resized:
        if (!settled) return;
        EXPECT_EQ(form.FieldRestarts, restarts + 1);
        expectLayout(form, QSize(640, 500));
        EXPECT_EQ(form.picFrame->width(), frameWidth);
        EXPECT_EQ(form.picField->Box().PixelWidth(), 640);
        restarts = form.FieldRestarts;
        framesAtResize = form.FramesDrawn;
        form.resize(200, 150);  // too small: nothing changes
        stage = Shrunk;
        break;
      case Shrunk:
        if (!settled) return;
        EXPECT_EQ(form.FieldRestarts, restarts);
        expectLayout(form, QSize(640, 500));
        stage = Done;
        form.cmdDismiss->click();
        break;
      case Done:
        break;
    }
  });
  EXPECT_EQ(stage, Done);
}

TEST_F(CreditsScreenTest, StarsAreDotsCombinedByExclusiveOrWithTheGradient) {
  long differing = -1;
  Run([&](CreditsScreen& form, int) {
    if (form.FramesDrawn != 1 || differing >= 0) return;
    // The same gradient on a canvas of the same size, without stars.
    const Canvas& field = form.picField->Box();
    Canvas plain;
    plain.Resize(field.PixelWidth(), field.PixelHeight(), false);
    plain.SetScale(-1, -1, 1, 1);
    GradientFill(plain, Rgb(0, 0, 48), Rgb(160, 0, 0), 24, 2);
    differing = 0;
    for (int y = 0; y < field.PixelHeight(); ++y) {
      for (int x = 0; x < field.PixelWidth(); ++x) {
        const uint32_t p = field.PixelAt(x, y), q = plain.PixelAt(x, y);
        if (p == q) continue;
        ++differing;
        EXPECT_EQ(p, q ^ 0xFFFFFFu) << x << "," << y;  // white by exclusive or
      }
    }
    form.cmdDismiss->click();
  });
  // After one frame the 101 stars are still single pixels (two may cancel out); the dots
  // they were erased from are gone.
  EXPECT_LE(differing, 101);
  EXPECT_GE(differing, 90);
}

TEST_F(CreditsScreenTest, TheTitleBlockIsCentredAndTheItemsStartAtTheMargin) {
  bool checked = false;
  Run([&](CreditsScreen& form, int) {
    if (checked) return;
    checked = true;
    const Canvas& sheet = form.picCredits->Box();
    // The columns holding a colour within a band of rows.
    auto columns = [&](int top, int bottom, uint32_t colour) {
      std::pair<int, int> span{sheet.PixelWidth(), -1};
      for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < sheet.PixelWidth(); ++x) {
          if (sheet.PixelAt(x, y) != colour) continue;
          span.first = std::min(span.first, x);
          span.second = std::max(span.second, x);
        }
      }
      return span;
    };
    const auto title = columns(0, 45, Rgb(0, 255, 0));
    ASSERT_GE(title.second, 0);
    EXPECT_NEAR((title.first + title.second) / 2.0, sheet.PixelWidth() / 2.0, 3.0);
    const auto items = columns(150, sheet.PixelHeight(), Rgb(0, 255, 255));
    ASSERT_GE(items.second, 0);
    EXPECT_GE(items.first, 5);
    EXPECT_LE(items.first, 10);
    EXPECT_GT(form.CreditsHeight, 45 * 12.0f);  // every line of the sheet made it grow
    form.cmdDismiss->click();
  });
  EXPECT_TRUE(checked);
}

TEST_F(CreditsScreenTest, EveryLineFitsTheSheet) {
  // No line's text, nor its shadow, reaches the sheet's right edge.
  bool checked = false;
  Run([&](CreditsScreen& form, int) {
    if (checked) return;
    checked = true;
    const Canvas& sheet = form.picCredits->Box();
    const uint32_t text[] = {Rgb(0, 255, 0), Rgb(0, 128, 0), Rgb(0, 255, 255), Rgb(0, 128, 128)};
    int rightmost = -1;
    for (int y = 0; y < sheet.PixelHeight(); ++y) {
      for (int x = 0; x < sheet.PixelWidth(); ++x) {
        if (std::find(std::begin(text), std::end(text), sheet.PixelAt(x, y)) != std::end(text)) {
          rightmost = std::max(rightmost, x);
        }
      }
    }
    ASSERT_GE(rightmost, 0);
    EXPECT_LT(rightmost, sheet.PixelWidth() - 3) << "a line is cut at the right edge";
    form.cmdDismiss->click();
  });
  EXPECT_TRUE(checked);
}

TEST_F(CreditsScreenTest, ADoubleClickOnTheStarsTogglesMaximised) {
  std::vector<bool> states;
  Run([&](CreditsScreen& form, int) {
    if (form.FramesDrawn < 2) return;
    emit form.picField->DoubleClicked();
    states.push_back(form.isMaximized());
    emit form.picField->DoubleClicked();
    states.push_back(form.isMaximized());
    form.cmdDismiss->click();
  });
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(CreditsScreenTest, TheStarCountIsClamped) {
  for (const auto& [asked, stars] : {std::pair<int16_t, int>{5, 11}, {500, 201}, {100, 101}}) {
    int counted = 0;
    Run([&](CreditsScreen& form, int) {
      counted = form.StarCount();
      form.cmdDismiss->click();
    }, 2.0f, asked);
    EXPECT_EQ(counted, stars) << asked;
  }
}

}  // namespace
}  // namespace vortisma

// Keeping an installed copy's windows on top: every dialog and screen that asks for it at its
// first activation is, one event pass later, still shown and modal in the same native window,
// marked (for the window system too) to stay above the others in an installed copy only, and
// it still answers keys: Escape closes it and its modal show returns then, not before.
#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "about/WelcomeScreen.h"
#include "about/CreditsScreen.h"
#include "dialogs/AdvancedDialog.h"
#include "dialogs/IdleStartDialog.h"
#include "dialogs/PassChangeDialog.h"
#include "engine/RunFlags.h"
#include "screen/CreditsText.h"
#include "screen/qt/Topmost.h"
#include "settings/GalaxyTypeTable.h"
#include "windowmodes/WindowModes.h"
#include "gui/AboutTestSupport.h"

namespace vortisma {
namespace {

struct ModalWindowCase {
  const char* name;
  const char* title;  // its caption (the about screens have none)
  std::function<void(SaverContext&)> show;  // returns when the window has closed
};

void PrintTo(const ModalWindowCase& window, std::ostream* os) { *os << window.name; }

void ShowCredits(SaverContext& ctx) {
  CreditsScreen form(ctx);
  form.FormLet(100, 0.006f, 2.0f, WelcomeCreditLines());
  form.ShowModal();
}

const ModalWindowCase kModalWindows[] = {
    {"Properties", "Galaxy Properties", [](SaverContext& c) { ShowPropsDialog(c); }},
    {"Advanced", "Galaxy Advanced Settings", [](SaverContext& c) { ShowAdvancedDialog(c); }},
    {"IdleStart", "Start When Idle", [](SaverContext& c) { ShowIdleStartDialog(c); }},
    {"Password", "Change Password", [](SaverContext& c) { ShowPassChangeDialog(c); }},
    {"Welcome", "", [](SaverContext& c) { ShowWelcome(c, true); }},
    {"Credits", "", ShowCredits},
};

class FirstActivation : public testing::AboutFixture,
                        public ::testing::WithParamInterface<std::tuple<ModalWindowCase, int16_t>> {
 protected:
  // What was seen of the modal window one pass after its first activation.
  struct Seen {
    bool stillModal = false, visible = false, sameNativeWindow = false;
    bool onTop = false, windowSystemOnTop = false, windowSystemOnBottom = false;
    QString title;
  };

  // Hands on the activations of modal windows, before the windows themselves handle them.
  struct ActivationWatch : QObject {
    bool eventFilter(QObject* target, QEvent* event) override {
      if (event->type() == QEvent::WindowActivate && target == QApplication::activeModalWidget()) {
        onActivate(static_cast<QWidget*>(target));
      }
      return false;
    }
    std::function<void(QWidget*)> onActivate;
  };

  void Activated(QWidget* modal) {
    if (phase != Phase::Waiting) return;
    form = modal;
    nativeWindow = modal->internalWinId();
    phase = Phase::Activated;
  }

  // Runs at every pass of the dialogs' event loop (a timer) and of the screens' animations
  // (the pump, which runs only inside a screen's first activation).
  void Step(bool insideAnimation) {
    QWidget* modal = QApplication::activeModalWidget();
    if (insideAnimation && modal != nullptr) Activated(modal);
    if (phase != Phase::Activated) return;
    phase = Phase::Answered;
    seen.stillModal = modal == form;
    seen.visible = form->isVisible();
    seen.sameNativeWindow = form->internalWinId() == nativeWindow;
    seen.onTop = form->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (const QWindow* w = form->windowHandle()) {
      seen.windowSystemOnTop = w->flags().testFlag(Qt::WindowStaysOnTopHint);
      seen.windowSystemOnBottom = w->flags().testFlag(Qt::WindowStaysOnBottomHint);
    }
    seen.title = form->windowTitle();
    escapeSent = true;
    QTest::keyClick(form, Qt::Key_Escape);
  }

  enum class Phase { Waiting, Activated, Answered } phase = Phase::Waiting;
  QWidget* form = nullptr;
  WId nativeWindow = 0;
  Seen seen;
  bool escapeSent = false;
  ActivationWatch watch;
};

TEST_P(FirstActivation, LeavesTheWindowShownModalAndAnswering) {
  const auto& [window, runMode] = GetParam();
  ctx.flags.RunMode = runMode;
  watch.onActivate = [this](QWidget* modal) { Activated(modal); };
  qApp->installEventFilter(&watch);
  probe = [this](int) { Step(true); };
  QTimer passes;
  QObject::connect(&passes, &QTimer::timeout, [this] { Step(false); });
  passes.start(5);
  // A safety net so that a window that does not close cannot hang the test.
  bool closedBySafety = false;
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [&] {
    closedBySafety = true;
    ctx.flags.StopRequested = true;
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
  safety.start(10000);

  window.show(ctx);
  passes.stop();
  qApp->removeEventFilter(&watch);

  ASSERT_NE(form, nullptr) << "the window was never activated";
  ASSERT_TRUE(escapeSent) << "the window closed before the event pass after its first activation";
  EXPECT_TRUE(seen.stillModal);
  EXPECT_TRUE(seen.visible);
  EXPECT_TRUE(seen.sameNativeWindow) << "the native window was made again";
  EXPECT_EQ(seen.title, window.title);
  const bool installed = runMode == RunModeInstalled;
  EXPECT_EQ(seen.onTop, installed);
  EXPECT_EQ(seen.windowSystemOnTop, installed) << "the window system was not told";
  EXPECT_FALSE(seen.windowSystemOnBottom);
  EXPECT_FALSE(closedBySafety) << "Escape did not close it";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWindow, FirstActivation,
    ::testing::Combine(::testing::ValuesIn(kModalWindows),
                       ::testing::Values(int16_t{RunModeNormal}, int16_t{RunModeInstalled})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == RunModeInstalled ? "Installed" : "Normal");
    });

// Taking the hint back off (the bottom instead) reaches the window system too, again without
// making the native window anew; a shown window stays shown.
TEST(Topmost, SwitchesAShownWindowBothWaysInPlace) {
  QWidget form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const WId native = form.internalWinId();
  for (const bool onTop : {true, false, true}) {
    SetTopmost(&form, onTop, RunModeInstalled);
    EXPECT_TRUE(form.isVisible()) << onTop;
    EXPECT_EQ(form.internalWinId(), native) << onTop;
    EXPECT_EQ(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    EXPECT_EQ(form.windowFlags().testFlag(Qt::WindowStaysOnBottomHint), !onTop);
    EXPECT_EQ(form.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    EXPECT_EQ(form.windowHandle()->flags().testFlag(Qt::WindowStaysOnBottomHint), !onTop);
  }
  for (const int16_t mode : {int16_t{RunModeNormal}, int16_t{RunModeSaver}, int16_t{RunModePreview}}) {
    SetTopmost(&form, false, mode);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "changed in mode " << mode;
  }
}

}  // namespace
}  // namespace vortisma

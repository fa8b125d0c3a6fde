// The Advanced settings dialog on an in-memory store: what it shows, what OK, Defaults,
// Cancel and Escape write, the clamp when the delay field is left, F1 and the first
// activation.
#include "dialogs/AdvancedDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/NumericField.h"
#include "support/FakePlatform.h"
#include "support/MemorySettingsBackend.h"

namespace vortisma {
namespace {

using testing::FakeClock;
using testing::FakeEventPump;
using testing::MemorySettingsBackend;

class AdvancedDialogTest : public ::testing::Test {
 protected:
  // Opens the dialog without blocking and waits until it is the active window.
  void Open() {
    form = std::make_unique<AdvancedDialog>(ctx, [this](int id) { helpTopics.push_back(id); });
    form->open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    delay = form->findChild<NumericField*>("txtAdv(0)");
    resize = form->findChild<QCheckBox*>("chkResize");
    ASSERT_NE(delay, nullptr);
    ASSERT_NE(resize, nullptr);
  }
  QPushButton* Button(const char* name) { return form->findChild<QPushButton*>(name); }
  std::optional<std::string> Stored(const char* name) { return backend.Get("Advanced", name); }

  MemorySettingsBackend backend;
  SettingsStore store{backend};
  FakeClock clock;
  FakeEventPump pump{clock};
  SaverContext ctx{clock, pump, store};
  std::vector<int> helpTopics;
  std::unique_ptr<AdvancedDialog> form;
  NumericField* delay = nullptr;
  QCheckBox* resize = nullptr;
};

TEST_F(AdvancedDialogTest, ShowsItsCaptionsAndButtons) {
  Open();
  EXPECT_EQ(form->windowTitle(), "Galaxy Advanced Settings");
  EXPECT_TRUE(form->isModal());
  EXPECT_EQ(form->findChild<QLabel*>("lblAdv(0)")->text(), "Delay in Milliseconds (0 - 999):");
  EXPECT_EQ(resize->text(), "Window can be Resized");
  EXPECT_EQ(Button("cmdOK")->text(), "OK");
  EXPECT_TRUE(Button("cmdOK")->isDefault());
  EXPECT_EQ(Button("cmdDefaults")->text(), "Defaults");
  EXPECT_EQ(Button("cmdDismiss")->text(), "Cancel");
  EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  // The delay field has the focus, with its text selected.
  EXPECT_EQ(QApplication::focusWidget(), delay);
  EXPECT_EQ(delay->selectedText(), "25");
}

TEST_F(AdvancedDialogTest, LoadShowsTheStoredTextsOrTheDefaults) {
  const struct {
    const char* storedDelay;  // nullptr: missing
    const char* storedResize;
    const char* text;
    bool ticked;
  } cases[] = {
      {nullptr, nullptr, "25", false},
      {"007", "1", "007", true},  // shown unchanged until the field is left
      {"40", "yes", "40", false},
      // Beyond the field's bounds the nearer bound; no number at all, the default the
      // animation uses instead.
      {"1000", "2", "999", false},
      {"-5", "0", "0", false},
      {"1e10", "0", "0", false},  // beyond 32 bits: read as 0
      {"zwei", "0", "25", false},
      {"", "0", "25", false},
  };
  for (const auto& c : cases) {
    backend.values.clear();
    if (c.storedDelay != nullptr) backend.Set("Advanced", "Adv_TimeDelay", c.storedDelay);
    if (c.storedResize != nullptr) backend.Set("Advanced", "Adv_WindowResize", c.storedResize);
    Open();
    EXPECT_EQ(delay->text().toStdString(), c.text) << (c.storedDelay ? c.storedDelay : "missing");
    EXPECT_EQ(resize->isChecked(), c.ticked) << (c.storedResize ? c.storedResize : "missing");
    form.reset();
  }
}

TEST_F(AdvancedDialogTest, TheSpinnerIsSetBeforeTheValueAndFollowsIt) {
  backend.Set("Advanced", "Adv_TimeDelay", "120");
  Open();
  Spinner* spinner = form->findChild<Spinner*>("spnAdv(0)");
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->Low(), 0);
  EXPECT_EQ(spinner->High(), 999);
  EXPECT_EQ(spinner->Step(), 10);
  EXPECT_EQ(spinner->Value(), 120);
  QTest::mouseClick(spinner->UpArrow(), Qt::LeftButton);
  EXPECT_EQ(delay->text(), "130");
  QTest::keyClick(delay, Qt::Key_Down);
  QTest::keyClick(delay, Qt::Key_Down);
  EXPECT_EQ(delay->text(), "110");
  EXPECT_EQ(spinner->Value(), 110);
}

TEST_F(AdvancedDialogTest, OkWritesTheFieldsTextAndTheBox) {
  Open();
  QTest::keyClicks(delay, "40");
  QTest::mouseClick(resize, Qt::LeftButton);
  QTest::mouseClick(Button("cmdOK"), Qt::LeftButton);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Stored("Adv_TimeDelay"), "40");
  EXPECT_EQ(Stored("Adv_WindowResize"), "1");
}

TEST_F(AdvancedDialogTest, EnterInTheFieldSavesItAsTypedAndTabClampsItFirst) {
  // Enter leaves the focus in the field: the empty text is written as it is.
  Open();
  delay->clear();
  QTest::keyClick(delay, Qt::Key_Return);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(Stored("Adv_TimeDelay"), "");
  EXPECT_EQ(Stored("Adv_WindowResize"), "0");

  // Tab leaves the field, which writes its clamped value; OK then saves that.
  backend.values.clear();
  Open();
  delay->clear();
  QTest::keyClick(delay, Qt::Key_Tab);
  EXPECT_EQ(delay->text(), "0");
  QTest::mouseClick(Button("cmdOK"), Qt::LeftButton);
  EXPECT_EQ(Stored("Adv_TimeDelay"), "0");

  // Clicking OK takes the focus from the field, which clamps it before the save.
  Open();
  QTest::keyClicks(delay, "007");
  QTest::mouseClick(Button("cmdOK"), Qt::LeftButton);
  EXPECT_EQ(Stored("Adv_TimeDelay"), "7");
}

TEST_F(AdvancedDialogTest, AnUntickedValueOtherThanOneIsWrittenAsZero) {
  backend.Set("Advanced", "Adv_WindowResize", "yes");
  backend.Set("Advanced", "Adv_TimeDelay", "007");
  Open();
  QTest::keyClick(form.get(), Qt::Key_Return);
  EXPECT_EQ(Stored("Adv_WindowResize"), "0");
  EXPECT_EQ(Stored("Adv_TimeDelay"), "007");
}

TEST_F(AdvancedDialogTest, DefaultsChangeOnlyTheControls) {
  backend.Set("Advanced", "Adv_TimeDelay", "300");
  backend.Set("Advanced", "Adv_WindowResize", "1");
  Open();
  const int writes = backend.writes;
  QTest::mouseClick(Button("cmdDefaults"), Qt::LeftButton);
  EXPECT_EQ(delay->text(), "25");
  EXPECT_EQ(form->findChild<Spinner*>("spnAdv(0)")->Value(), 25);
  EXPECT_FALSE(resize->isChecked());
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(backend.writes, writes);
  QTest::mouseClick(Button("cmdOK"), Qt::LeftButton);
  EXPECT_EQ(Stored("Adv_TimeDelay"), "25");
  EXPECT_EQ(Stored("Adv_WindowResize"), "0");
}

TEST_F(AdvancedDialogTest, CancelAndEscapeWriteNothing) {
  backend.Set("Advanced", "Adv_TimeDelay", "300");
  const auto before = backend.values;
  for (const bool escape : {false, true}) {
    Open();
    QTest::keyClicks(delay, "5");
    QTest::mouseClick(Button("cmdDefaults"), Qt::LeftButton);
    QTest::mouseClick(resize, Qt::LeftButton);
    if (escape) {
      QTest::keyClick(delay, Qt::Key_Escape);
    } else {
      QTest::mouseClick(Button("cmdDismiss"), Qt::LeftButton);
    }
    EXPECT_EQ(form->result(), QDialog::Rejected) << escape;
    EXPECT_FALSE(form->isVisible()) << escape;
    EXPECT_EQ(backend.writes, 0) << escape;
    EXPECT_EQ(backend.values, before) << escape;
  }
}

TEST_F(AdvancedDialogTest, F1AsksForTheTopicOfTheFocusedControl) {
  Open();
  QTest::keyClick(delay, Qt::Key_F1);
  resize->setFocus();
  QTest::keyClick(resize, Qt::Key_F1);
  Button("cmdOK")->setFocus();
  QTest::keyClick(Button("cmdOK"), Qt::Key_F1);  // carries no topic
  EXPECT_EQ(helpTopics, (std::vector<int>{400, 440}));
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(delay->text(), "25");
}

TEST_F(AdvancedDialogTest, FirstActivationKeepsAnInstalledCopyOnTop) {
  for (const int16_t mode : {int16_t{RunModeNormal}, int16_t{RunModeInstalled}}) {
    ctx.flags.RunMode = mode;
    Open();
    EXPECT_EQ(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint), mode == RunModeInstalled)
        << mode;
    EXPECT_TRUE(form->isVisible()) << mode;
    form.reset();
  }
}

// The modal show returns when the dialog closes; an installed copy's on-top switch at the
// first activation does not end it early.
TEST_F(AdvancedDialogTest, ShowAdvancedDialogRunsModallyUntilClosed) {
  ctx.flags.RunMode = RunModeInstalled;
  bool sawDialog = false;
  // The keys come in an event pass of the dialog's own loop after the first activation: one
  // that its end would not reach.
  const auto typeDelay = [&] {
    auto* shown = qobject_cast<AdvancedDialog*>(QApplication::activeModalWidget());
    if (shown == nullptr) return;
    sawDialog = shown->isVisible();
    auto* field = shown->findChild<NumericField*>("txtAdv(0)");
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "60");
    QTest::keyClick(field, Qt::Key_Return);
  };
  QTimer::singleShot(0, [&] {
    auto* shown = qobject_cast<AdvancedDialog*>(QApplication::activeModalWidget());
    if (shown == nullptr) return;
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
    QTimer::singleShot(20, typeDelay);
  });
  // A safety net so that a dialog that did not close cannot hang the test.
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [] {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
  safety.start(5000);
  ShowAdvancedDialog(ctx);
  EXPECT_TRUE(sawDialog);
  EXPECT_EQ(Stored("Adv_TimeDelay"), "60");
  EXPECT_TRUE(safety.isActive());
}

}  // namespace
}  // namespace vortisma

// The password dialog: a notice and OK in view, password fields out of view that echo "*",
// and nothing stored whichever way it closes.
#include "dialogs/PassChangeDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "support/FakePlatform.h"
#include "support/MemorySettingsBackend.h"

namespace vortisma {
namespace {

using testing::FakeClock;
using testing::FakeEventPump;
using testing::MemorySettingsBackend;

// The members are built in the order written and destroyed in reverse: ctx is made from clock,
// pump and store, and form from ctx, so form has to stay below them. newPass and confirm belong to
// the form's widget tree, so they are valid only while that form exists.
class PassChangeDialogTest : public ::testing::Test {
 protected:
  // May be called again within one test: each call builds a new dialog, drops the previous one and
  // looks both fields up afresh. The function returns void because the ASSERT macros need it.
  void Open() {
    form = std::make_unique<PassChangeDialog>(ctx);
    // QDialog::open() returns at once, unlike exec(), so the test can go on to type and click.
    form->open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    newPass = form->findChild<QLineEdit*>("txtNewPass");
    confirm = form->findChild<QLineEdit*>("txtConfirm");
    ASSERT_NE(newPass, nullptr);
    ASSERT_NE(confirm, nullptr);
  }
  QPushButton* Button(const char* name) { return form->findChild<QPushButton*>(name); }
  // Goes by geometry, not by isVisible(): the widget's whole rectangle, in the form's coordinates,
  // must lie inside the form. A widget that is partly cut off counts as out of view.
  bool InView(const QWidget* w) const {
    return form->rect().contains(QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size()));
  }
  // Tabs from OK to the new-password field, as the keyboard is the only way there.
  void TabToNewPassword() {
    // Each Tab goes to whichever widget has the focus by then. The limit of five presses ends the
    // loop if the field is never reached, and the assertion after it then fails.
    for (int i = 0; i < 5 && QApplication::focusWidget() != newPass; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), newPass);
  }

  MemorySettingsBackend backend;
  SettingsStore store{backend};
  FakeClock clock;
  FakeEventPump pump{clock};
  SaverContext ctx{clock, pump, store};
  std::unique_ptr<PassChangeDialog> form;
  QLineEdit* newPass = nullptr;
  QLineEdit* confirm = nullptr;
};

TEST_F(PassChangeDialogTest, ShowsTheNoticeAndOkOnly) {
  Open();
  EXPECT_EQ(form->windowTitle(), "Change Password");
  EXPECT_TRUE(form->isModal());
  EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  auto* notice = form->findChild<QLabel*>("lblPass");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->text(), "Password validation may be added in a future release.");
  EXPECT_TRUE(InView(notice));
  EXPECT_EQ(Button("cmdOK")->text(), "OK");
  EXPECT_TRUE(Button("cmdOK")->isDefault());
  EXPECT_TRUE(InView(Button("cmdOK")));
  // The focus starts on OK, which is where TabToNewPassword begins its walk.
  EXPECT_EQ(QApplication::focusWidget(), Button("cmdOK"));
  // The rest of the layout lies below the visible strip.
  EXPECT_EQ(Button("cmdCancel")->text(), "Cancel");
  EXPECT_FALSE(InView(Button("cmdCancel")));
  EXPECT_FALSE(InView(newPass));
  EXPECT_FALSE(InView(form->findChild<QWidget*>("chkPass")));
}

TEST_F(PassChangeDialogTest, PasswordFieldsEchoStarsAndTakeFifteenCharacters) {
  Open();
  TabToNewPassword();
  QTest::keyClicks(newPass, "secret");
  EXPECT_EQ(newPass->echoMode(), QLineEdit::Password);
  EXPECT_EQ(newPass->displayText(), "******");
  QTest::keyClick(newPass, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), confirm);
  QTest::keyClicks(confirm, "abcdefghijklmnopqrst");
  // Twenty letters are typed, a to t, and the last five find no room.
  EXPECT_EQ(confirm->text().size(), 15);
  EXPECT_EQ(confirm->displayText(), QString(15, '*'));
  // Coming back selects the whole password, so typing replaces it.
  QTest::keyClick(confirm, Qt::Key_Backtab);
  // Six is the length of "secret", typed into this field earlier.
  EXPECT_EQ(newPass->selectedText().size(), 6);
}

TEST_F(PassChangeDialogTest, ClosingStoresNothingAndForgetsWhatWasTyped) {
  struct Close {
    const char* how;
    QDialog::DialogCode result;
  };
  // All rounds share one backend and its write count is not reset, so a write in one round fails
  // the later rounds as well.
  for (const Close c : {Close{"ok", QDialog::Accepted}, Close{"enter", QDialog::Accepted},
                        Close{"escape", QDialog::Rejected}}) {
    Open();
    TabToNewPassword();
    QTest::keyClicks(newPass, "secret");
    QTest::keyClick(newPass, Qt::Key_Tab);
    QTest::keyClicks(confirm, "secret");
    const std::string how = c.how;
    if (how == "ok") {
      QTest::mouseClick(Button("cmdOK"), Qt::LeftButton);
    } else {
      // The line edit passes both keys on to the dialog: Return presses the default button and
      // Escape rejects.
      QTest::keyClick(confirm, how == "enter" ? Qt::Key_Return : Qt::Key_Escape);
    }
    EXPECT_FALSE(form->isVisible()) << how;
    EXPECT_EQ(form->result(), c.result) << how;
    EXPECT_EQ(backend.writes, 0) << how;
    EXPECT_TRUE(backend.values.empty()) << how;
    // A closed dialog is hidden but not yet destroyed, so the field pointers can still be read
    // here.
    EXPECT_TRUE(newPass->text().isEmpty()) << how;
    EXPECT_TRUE(confirm->text().isEmpty()) << how;
  }
}

TEST_F(PassChangeDialogTest, ShowPassChangeDialogReturnsWhenEscapeClosesIt) {
  bool sawDialog = false;
  // ShowPassChangeDialog blocks until the dialog closes, so the Escape is queued beforehand and
  // runs in the dialog's own event loop.
  QTimer::singleShot(0, [&] {
    auto* shown = qobject_cast<PassChangeDialog*>(QApplication::activeModalWidget());
    if (shown == nullptr) return;
    sawDialog = QTest::qWaitForWindowActive(shown);
    QTest::keyClick(shown, Qt::Key_Escape);
  });
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [] {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
  safety.start(5000);
  ShowPassChangeDialog(ctx);
  EXPECT_TRUE(sawDialog);
  // Still active means that the five-second fallback never fired, so it was Escape that closed the
  // dialog.
  EXPECT_TRUE(safety.isActive());
  EXPECT_EQ(backend.writes, 0);
}

}  // namespace
}  // namespace vortisma

// The "Start When Idle" dialog on an in-memory store: what it shows for stored and missing
// values, what OK, Cancel and Escape write, GNOME's note as the minutes change, the question
// put to gsettings, and the Properties dialog's Edit menu item that opens it.
#include "dialogs/IdleStartDialog.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <sys/stat.h>

#include "dialogs/PropertiesDialog.h"
#include "support/EngineWorld.h"
#include "support/FakePlatform.h"
#include "support/MemorySettingsBackend.h"
#include "support/TempDir.h"

namespace vortisma {
namespace {

using testing::FakeClock;
using testing::FakeEventPump;
using testing::MemorySettingsBackend;

// Sets an environment variable (nothing: unsets it) for one test.
class ScopedEnv {
 public:
  // Keeps a copy of the old value, because the pointer from getenv may no longer hold it after
  // setenv. The name is kept as a bare pointer, so it must outlive the object, as the string
  // literals used here do.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // A variable that was absent before is removed again, not left behind as an empty string. Nested
  // objects undo their changes in reverse order.
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// form is declared last because it is built from ctx, which in turn is built from the members
// above it; it is therefore also destroyed first.
class IdleStartDialogTest : public ::testing::Test {
 protected:
  void Open() {
    form = std::make_unique<IdleStartDialog>(ctx);
    form->open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  // Reads the backend directly, past the SettingsStore, so that the tests compare the text exactly
  // as it was stored.
  std::optional<std::string> Stored(const char* name) { return backend.Get("Idle", name); }

  MemorySettingsBackend backend;
  SettingsStore store{backend};
  FakeClock clock;
  FakeEventPump pump{clock};
  SaverContext ctx{clock, pump, store};
  std::unique_ptr<IdleStartDialog> form;
};

TEST_F(IdleStartDialogTest, AnEmptyStoreShowsTheDefaults) {
  Open();
  EXPECT_EQ(form->windowTitle(), "Start When Idle");
  EXPECT_TRUE(form->isModal());
  EXPECT_EQ(form->chkStart->text(), "&Start the screen saver when the session has been idle for");
  EXPECT_FALSE(form->chkStart->isChecked());
  EXPECT_EQ(form->txtMinutes->text(), "10");
  EXPECT_EQ(form->spnMinutes->Value(), 10);
  EXPECT_EQ(form->spnMinutes->Low(), 1);
  EXPECT_EQ(form->spnMinutes->High(), 720);
  EXPECT_EQ(form->lblMinutes->text(), "&minutes");
  EXPECT_EQ(form->lblMinutes->buddy(), form->txtMinutes);
  EXPECT_TRUE(form->lblWatcher->text().contains("autostart entry on GNOME, KDE Plasma, Xfce"));
  EXPECT_TRUE(form->lblWatcher->text().contains("\"exec vortisma --idle\""));
  // GNOME's note stays hidden until an answer with a delay has arrived.
  EXPECT_FALSE(form->lblGnome->isVisible());
  EXPECT_TRUE(form->cmdOK->isDefault());
  EXPECT_EQ(form->cmdDismiss->text(), "Cancel");
  EXPECT_EQ(QApplication::focusWidget(), form->chkStart);
  // The watcher's line fits beside the buttons, inside the form.
  EXPECT_LE(form->lblWatcher->geometry().right(), form->cmdOK->geometry().left());
  EXPECT_LE(form->lblWatcher->geometry().bottom(), form->height());
  // The height the wrapped text needs at the label's width must not exceed the label's own height,
  // or its last lines would be cut off.
  EXPECT_LE(form->lblWatcher->heightForWidth(form->lblWatcher->width()),
            form->lblWatcher->height());
  // Showing the defaults does not store them.
  EXPECT_EQ(backend.writes, 0);
}

TEST_F(IdleStartDialogTest, StoredValuesAreShownInWholeMinutes) {
  // Stored minutes are rounded and then brought into 1 to 720: 2.5 shows as 3, 0.1 rounds to 0 and
  // is raised to 1, and 5000 is lowered to 720. Text that is no number gives the default 10, and
  // "yes" does not tick the box.
  const struct {
    const char* start;
    const char* minutes;
    bool ticked;
    const char* shown;
  } cases[] = {
      {"1", "25", true, "25"},   {"0", "2.5", false, "3"}, {"1", "0.1", true, "1"},
      {"1", "5000", true, "720"}, {"yes", "many", false, "10"},
  };
  for (const auto& c : cases) {
    backend.Set("Idle", "StartWhenIdle", c.start);
    backend.Set("Idle", "IdleMinutes", c.minutes);
    // This dialog is never opened, so the stored values must already be in place once the
    // constructor returns.
    IdleStartDialog dialog(ctx);
    EXPECT_EQ(dialog.chkStart->isChecked(), c.ticked) << c.start;
    EXPECT_EQ(dialog.txtMinutes->text(), c.shown) << c.minutes;
    EXPECT_EQ(dialog.spnMinutes->Value(), QString(c.shown).toInt()) << c.minutes;
  }
}

TEST_F(IdleStartDialogTest, OkStoresTheCheckBoxAndTheMinutesTyped) {
  const struct {
    bool tick;
    const char* typed;  // nullptr: the field left as shown
    const char* start;
    const char* minutes;
  } cases[] = {
      {true, "25", "1", "25"},
      {false, "0", "0", "1"},      // OK clamps what the field holds, even while it has the focus
      {true, "999", "1", "720"},
      {true, "", "1", "10"},
      {true, nullptr, "1", "2.5"},  // the stored fraction, not the minutes it was shown as
  };
  for (const auto& c : cases) {
    backend.values.clear();
    // 2.5 is shown as 3, which lets the untouched case tell whether OK keeps the stored text or
    // writes back the rounded number.
    backend.Set("Idle", "IdleMinutes", "2.5");
    Open();
    form->chkStart->setChecked(c.tick);
    if (c.typed != nullptr) {
      form->txtMinutes->setFocus();
      form->txtMinutes->selectAll();
      // Needed for the case with empty text: typing nothing would leave the selected minutes in
      // place, so they are deleted first.
      QTest::keyClick(form->txtMinutes, Qt::Key_Backspace);
      QTest::keyClicks(form->txtMinutes, c.typed);
    }
    // The focus is on the minutes field or, in the untouched case, on the check box. From either
    // one Return has to reach the default button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(form->result(), QDialog::Accepted) << c.typed;
    EXPECT_EQ(Stored("StartWhenIdle"), c.start) << (c.typed ? c.typed : "(untouched)");
    EXPECT_EQ(Stored("IdleMinutes"), c.minutes) << (c.typed ? c.typed : "(untouched)");
  }
}

TEST_F(IdleStartDialogTest, LeavingTheFieldBringsItIntoTheRange) {
  for (const auto& [typed, shown] :
       {std::pair{"0", "1"}, std::pair{"999", "720"}, std::pair{"30", "30"}}) {
    Open();
    form->txtMinutes->setFocus();
    form->txtMinutes->selectAll();
    QTest::keyClicks(form->txtMinutes, typed);
    // Tab takes the focus away, and that alone corrects the field: 0 becomes 1, 999 becomes 720,
    // and 30 stays as typed.
    QTest::keyClick(form->txtMinutes, Qt::Key_Tab);
    EXPECT_EQ(form->txtMinutes->text(), shown) << typed;
    // The correction changes only what is shown; storing is left to OK.
    EXPECT_EQ(backend.writes, 0);
  }
}

TEST_F(IdleStartDialogTest, CancelAndEscapeStoreNothing) {
  for (const bool escape : {false, true}) {
    backend.values.clear();
    backend.Set("Idle", "StartWhenIdle", "0");
    backend.Set("Idle", "IdleMinutes", "30");
    // Taken after the two values are set up, so that only writes made by the dialog can change the
    // count.
    const int writes = backend.writes;
    Open();
    form->chkStart->setChecked(true);
    form->txtMinutes->setText(QStringLiteral("5"));
    if (escape) {
      QTest::keyClick(form.get(), Qt::Key_Escape);
    } else {
      form->cmdDismiss->click();
    }
    EXPECT_EQ(form->result(), QDialog::Rejected) << escape;
    EXPECT_FALSE(form->isVisible()) << escape;
    EXPECT_EQ(backend.writes, writes) << escape;
    EXPECT_EQ(Stored("StartWhenIdle"), "0") << escape;
    EXPECT_EQ(Stored("IdleMinutes"), "30") << escape;
  }
}

TEST_F(IdleStartDialogTest, TheGnomeNoteFollowsTheMinutes) {
  Open();
  // The form grows to make room for the note and must return to exactly this height when the note
  // goes.
  const int plainHeight = form->height();
  // The text is what gsettings prints, with its type name and line end, and the delay is in
  // seconds: 300 is 5 minutes. The note shows while that delay is not zero and not longer than the
  // saver's minutes, and 5 is within the default 10.
  form->SetGnomeIdleDelay(QStringLiteral("uint32 300\n"));
  EXPECT_TRUE(form->lblGnome->isVisible());
  EXPECT_TRUE(form->lblGnome->text().contains("after 5 minutes"))
      << form->lblGnome->text().toStdString();
  EXPECT_TRUE(form->lblGnome->text().contains("screen saver's 10 minutes"));
  EXPECT_GT(form->height(), plainHeight);
  EXPECT_LE(form->lblGnome->geometry().bottom(), form->height());
  EXPECT_LE(form->lblGnome->heightForWidth(form->lblGnome->width()), form->lblGnome->height());
  // 4 minutes is less than GNOME's 5, so the note and its extra height go.
  form->txtMinutes->setText(QStringLiteral("4"));  // the saver now starts first
  EXPECT_FALSE(form->lblGnome->isVisible());
  EXPECT_EQ(form->height(), plainHeight);
  form->spnMinutes->UpArrow()->click();  // 5 minutes: GNOME blanks at the same time
  EXPECT_EQ(form->txtMinutes->text(), "5");
  EXPECT_TRUE(form->lblGnome->isVisible());
  EXPECT_TRUE(form->lblGnome->text().contains("screen saver's 5 minutes"));
  form->SetGnomeIdleDelay(QStringLiteral("uint32 0\n"));  // GNOME never blanks
  EXPECT_FALSE(form->lblGnome->isVisible());
  // An answer that holds no delay, such as an error message, must not bring the note back.
  form->SetGnomeIdleDelay(QStringLiteral("No such schema\n"));
  EXPECT_FALSE(form->lblGnome->isVisible());
}

TEST_F(IdleStartDialogTest, GsettingsIsAskedOnGnomeAndWhereTheDesktopIsUnknown) {
  testing::TempDir dir;
  const std::string args = dir.File("args");
  const std::string script = dir.File("gsettings");
  testing::WriteTextFile(script, "#!/bin/sh\necho \"$@\" > '" + args + "'\necho 'uint32 120'\n");
  ::chmod(script.c_str(), 0755);
  const ScopedEnv path("PATH", dir.Path().string() + ":" + std::getenv("PATH"));
  const struct {
    std::optional<std::string> desktop;
    bool asked;
  } cases[] = {{"ubuntu:GNOME", true}, {std::nullopt, true}, {"KDE", false}};
  for (const auto& c : cases) {
    const ScopedEnv desktop("XDG_CURRENT_DESKTOP", c.desktop);
    // Removes the arguments saved by the previous round, so that the file read below must come
    // from this one.
    std::filesystem::remove(args);
    Open();
    form->AskGnomeIdleDelay();
    // The process is a child of the form from the moment of asking, so whether the question was
    // put can be seen before there is an answer.
    const auto asking = form->findChildren<QProcess*>();
    EXPECT_EQ(asking.size(), c.asked ? 1 : 0) << c.desktop.value_or("(unset)");
    if (!c.asked) continue;
    // qWaitFor keeps the event loop running, which the answer needs in order to arrive. 120
    // seconds is 2 minutes, within the default 10, so the note must show.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->lblGnome->isVisible(); }, 5000));
    EXPECT_TRUE(form->lblGnome->text().contains("after 2 minutes"));
    EXPECT_EQ(testing::ReadTextFile(args), "get org.gnome.desktop.session idle-delay\n");
    form->reject();
  }
}

TEST_F(IdleStartDialogTest, ClosingItBeforeGsettingsIsHeardIsSafe) {
  // gsettings has answered and ended, but the dialog goes before it has heard the answer.
  testing::TempDir dir;
  const std::string ended = dir.File("ended");
  const std::string script = dir.File("gsettings");
  // The marker file is made after the answer is printed, so once it exists the answer is already
  // on its way to the dialog.
  testing::WriteTextFile(script, "#!/bin/sh\necho 'uint32 120'\n: > '" + ended + "'\n");
  ::chmod(script.c_str(), 0755);
  const ScopedEnv path("PATH", dir.Path().string() + ":" + std::getenv("PATH"));
  const ScopedEnv desktop("XDG_CURRENT_DESKTOP", "GNOME");
  Open();
  form->AskGnomeIdleDelay();
  ASSERT_EQ(form->findChildren<QProcess*>().size(), 1);
  // Without running the event loop, so that the answer stays unread.
  for (int i = 0; i < 500 && !std::filesystem::exists(ended); ++i) {
    // At most 500 waits of 10 ms, so a script that never runs delays the test by about five
    // seconds and cannot hang it.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the shell's exit after it
  form->reject();
  form.reset();
  // Runs the event loop once the dialog is gone, so that anything still queued for it would be
  // delivered now, inside this test.
  QTest::qWait(10);
}

TEST_F(IdleStartDialogTest, TheEditMenuOpensItAfterTheAdvancedSettings) {
  testing::BuildTablesOnce();
  const ScopedEnv desktop("XDG_CURRENT_DESKTOP", "none");  // no gsettings run
  backend.Set("General", "AnimationType", "0");
  backend.Set("Idle", "IdleMinutes", "45");
  PropertiesDialog props(ctx);
  // Replaces the warning hook with one that does nothing, so that a warning cannot interrupt the
  // test.
  props.ShowWarning = [](const QString&) {};
  props.show();
  QStringList items;
  // Separators are listed as "-" and so keep their place in the order. The positions used below
  // follow from this list: 2 is the advanced settings and 3 is the idle dialog.
  for (QAction* action : props.mnuEdit->actions()) {
    items << (action->isSeparator() ? QStringLiteral("-") : action->text());
  }
  EXPECT_EQ(items, (QStringList{"&Reset Properties", "-", "&Advanced Settings...",
                                "Start When &Idle..."}));
  bool advanced = false;
  // The hook only records the call, so triggering the item does not open the real advanced dialog.
  props.ShowAdvanced = [&] { advanced = true; };
  props.mnuEdit->actions()[2]->trigger();
  EXPECT_TRUE(advanced);

  QString shownMinutes;
  QWidget* owner = nullptr;
  // Queued before the menu item is triggered, because the trigger blocks while the dialog is open;
  // the lambda runs inside the dialog's event loop and closes it.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<IdleStartDialog*>(QApplication::activeModalWidget());
    // If another widget or none is modal, the variables keep their initial values and the checks
    // at the end fail.
    if (dialog == nullptr) return;
    shownMinutes = dialog->txtMinutes->text();
    owner = dialog->parentWidget();
    dialog->cmdDismiss->click();
  });
  props.mnuEdit->actions()[3]->trigger();  // returns once the dialog has closed
  EXPECT_EQ(shownMinutes, "45");
  // The dialog has closed by now, so its parent was noted while it was open; here only the
  // pointers are compared.
  EXPECT_EQ(owner, &props);
}

}  // namespace
}  // namespace vortisma

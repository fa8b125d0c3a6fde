#include "dialogs/PropertiesDialog.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>

#include "engine/LookupTables.h"
#include "support/EngineWorld.h"
#include "support/FakePlatform.h"
#include "support/MemorySettingsBackend.h"
#include "support/TempDir.h"

namespace vortisma {
namespace {

using testing::FakeClock;
using testing::FakeEventPump;
using testing::MemorySettingsBackend;

struct PropsDialogFixture : ::testing::Test {
  FakeClock clock;
  FakeEventPump pump{clock};
  MemorySettingsBackend backend;
  SettingsStore store{backend};
  SaverContext ctx{clock, pump, store};
  QStringList warnings;

  static void SetUpTestSuite() { testing::BuildTablesOnce(); }
  std::unique_ptr<PropertiesDialog> Open() {
    auto form = std::make_unique<PropertiesDialog>(ctx);
    form->ShowWarning = [this](const QString& text) { warnings << text; };
    form->AskYesNo = [](const QString&) { return true; };
    form->show();
    return form;
  }
  std::string Get(const char* section, const char* name) {
    return backend.Get(section, name).value_or("<missing>");
  }
};

TEST_F(PropsDialogFixture, TheFirstOpeningStoresTheFactorySettingsEvenWhenCancelled) {
  ctx.flags.FirstRun = true;
  auto form = Open();
  EXPECT_FALSE(ctx.flags.FirstRun);
  EXPECT_EQ(Get("General", "AnimationType"), "0");
  EXPECT_EQ(Get("Universe\\Galaxy0", "_UniGalName"), "Classical Galaxy");
  EXPECT_EQ(form->lstUniGalaxy->count(), 16);
  // The list line is the name padded with spaces, a tab and the percent. The padding stays in the
  // name field too, while the stored name above has none.
  EXPECT_EQ(form->lstUniGalaxy->item(0)->text(), QStringLiteral("Classical Galaxy       \t10"));
  EXPECT_EQ(form->txtUniGalName->text(), QStringLiteral("Classical Galaxy       "));
  EXPECT_TRUE(form->fraAni[1]->isVisible());
  EXPECT_FALSE(form->fraAni[0]->isVisible());
  form->cmdDismiss->click();
  EXPECT_EQ(Get("Universe", "Universe_Stars"), "2400");
}

TEST_F(PropsDialogFixture, AcceptSavesWhatCancelDiscards) {
  // The store starts with this one entry, so anything that opening or cancelling added would show:
  // Universe_Stars must still be missing after the first round.
  backend.Set("General", "AnimationType", "0");
  {
    auto form = Open();
    form->txtUni[0]->setText(QStringLiteral("5000"));
    form->txtMessage->setText(QStringLiteral("  Away  "));
    form->cmdDismiss->click();
  }
  EXPECT_EQ(Get("Universe", "Universe_Stars"), "<missing>");
  auto form = Open();
  // The second dialog shows the default for the missing entry, not the 5000 typed into the
  // cancelled one.
  EXPECT_EQ(form->txtUni[0]->text(), QStringLiteral("2400"));
  form->txtUni[0]->setText(QStringLiteral("5000"));
  form->txtMessage->setText(QStringLiteral("  Away  "));
  form->cmdAccept->click();
  EXPECT_EQ(Get("Universe", "Universe_Stars"), "5000");
  EXPECT_EQ(Get("General", "LockMessage"), "Away");
  EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(PropsDialogFixture, EditingATypeAndReturningWithEscape) {
  auto form = Open();
  form->lstUniGalaxy->setCurrentRow(2);
  form->cmdGalProps->click();
  ASSERT_TRUE(form->EditingGalaxyType());
  EXPECT_TRUE(form->fraAni[0]->isVisible());
  EXPECT_EQ(form->fraAni[0]->title(), QStringLiteral("Galaxy:  Spherical Blob         "));
  // While a type's page is open the dialog cannot be dismissed or its file menu used; the way back
  // is to the universe panel.
  EXPECT_FALSE(form->cmdDismiss->isEnabled());
  EXPECT_FALSE(form->mnuFile->isEnabled());
  EXPECT_EQ(form->txtGalaxy[0]->text(), QStringLiteral("225"));
  // Galaxy theme 1 fills the page from its columns 1, 3 and 7.
  form->cboGalaxyTheme->setCurrentIndex(1);
  EXPECT_EQ(form->txtGalaxy[0]->text(), QStringLiteral("200"));
  EXPECT_EQ(form->txtGalaxy[2]->text(), QStringLiteral("300"));
  EXPECT_EQ(form->txtGalaxy[3]->text(), QStringLiteral("2000"));
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_FALSE(form->EditingGalaxyType());
  EXPECT_TRUE(form->isVisible()) << "Escape returns to the universe panel, it does not close";
  // Leaving the page puts its fields into the context's type 2, while the store keeps the old 225
  // until Accept.
  EXPECT_EQ(ctx.galaxyTypes[2].Radius, 200.0f);
  EXPECT_EQ(ctx.galaxyTypes[2].ColorMult, 2000.0f);
  EXPECT_EQ(Get("Universe\\Galaxy2", "Galaxy_Radius"), "225") << "nothing stored before Accept";
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(PropsDialogFixture, StoredValuesTheControlsCannotShowAreMadeShowable) {
  // What the animation uses is shown, and Accept saves it: a profile index beyond the list
  // selects the nearer end, a number beyond a field's bounds the bound, a text that is no
  // number the default; a fraction in a field with a spinner takes the spinner's integer form.
  backend.Set("General", "AnimationType", "0");
  backend.Set("General", "PixelSize", "zwei");
  backend.Set("General", "FocalLength", "-2");
  backend.Set("Universe", "Universe_Stars", "-5");
  backend.Set("Universe", "Universe_Profile", "99");
  backend.Set("Universe", "Universe_STrail", "2.5");
  auto form = Open();
  EXPECT_EQ(form->txtPixelSize->text(), QStringLiteral("1"));
  EXPECT_EQ(form->txtFocalLen->text(), QStringLiteral("0.01"));
  EXPECT_EQ(form->txtUni[0]->text(), QStringLiteral("10"));
  EXPECT_EQ(form->cboUniProfile->currentIndex(), 6);
  EXPECT_EQ(form->txtUni[2]->text(), QStringLiteral("2"));
  form->cmdAccept->click();
  EXPECT_EQ(Get("General", "PixelSize"), "1");
  EXPECT_EQ(Get("General", "FocalLength"), "0.01");
  EXPECT_EQ(Get("Universe", "Universe_Stars"), "10");
  EXPECT_EQ(Get("Universe", "Universe_Profile"), "6");
  EXPECT_EQ(Get("Universe", "Universe_STrail"), "2");

  // The same from a template, over a dialog that shows profile 3 and a trail of 7.
  testing::TempDir dir;
  testing::WriteTextFile(dir.File("odd.vtm"),
                         "[Universe]\nUniverse_Profile=-5\nUniverse_STrail=12.5\nUniverse_Stars=zwei\n");
  form = Open();
  form->cboUniProfile->setCurrentIndex(3);
  form->txtUni[2]->setText(QStringLiteral("7"));
  form->ChooseTemplate = [&](bool, const QString&) { return QString::fromStdString(dir.File("odd.vtm")); };
  form->Run(PropertiesCommand::OpenTemplate);
  EXPECT_EQ(form->cboUniProfile->currentIndex(), 0);
  EXPECT_EQ(form->txtUni[2]->text(), QStringLiteral("12"));
  EXPECT_EQ(form->txtUni[0]->text(), QStringLiteral("2400"));
}

TEST_F(PropsDialogFixture, CommitClampsThePercentAndKeepsTheTypedName) {
  auto form = Open();
  form->lstUniGalaxy->setCurrentRow(4);
  form->txtUniGalName->setText(QStringLiteral("   "));
  form->txtUniGalPct->setText(QStringLiteral("250"));
  form->cmdGalCommit->click();
  EXPECT_EQ(form->txtUniGalPct->text(), QStringLiteral("100"));
  EXPECT_EQ(ctx.galaxyTypes[4].Percent, 100);
  // The committed name is trimmed, so three spaces become an empty name in the context, while the
  // list line keeps them as typed.
  EXPECT_EQ(ctx.galaxyTypes[4].Name, "");
  EXPECT_EQ(form->lstUniGalaxy->item(4)->text(), QStringLiteral("   \t100"));
}

// Chooses entry n of a list as a user does, in its open popup, even when it is already the
// selected entry.
void ChooseInPopup(QComboBox* list, int n) {
  // Setting the index from code would not do: for the entry already selected it changes nothing
  // and sends no signal, whereas a click in the popup activates the entry again.
  list->showPopup();
  QAbstractItemView* view = list->view();
  // Waits for the popup to be on screen, so that the entry's rectangle is laid out before it is
  // clicked. A failure here leaves only this helper; the calling test goes on.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  const QRect entry = view->visualRect(view->model()->index(n, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
  QCoreApplication::processEvents();
}

TEST_F(PropsDialogFixture, WithoutASelectionTheButtonsWarnOrDoNothing) {
  // The selection is gone either by code or by a Ctrl+click on the highlighted entry, which
  // leaves that entry the current one.
  for (const bool byCtrlClick : {false, true}) {
    SCOPED_TRACE(byCtrlClick ? "Ctrl+click" : "no current row");
    // The fixture lasts for both rounds, so the first round's warnings would otherwise be counted
    // in the second.
    warnings.clear();
    auto form = Open();
    form->lstUniGalaxy->setCurrentRow(3);
    if (byCtrlClick) {
      QWidget* viewport = form->lstUniGalaxy->viewport();
      const QRect entry = form->lstUniGalaxy->visualItemRect(form->lstUniGalaxy->item(3));
      QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, entry.center());
      // Confirms the trap: the current row is still 3 with nothing selected, so a button that
      // looked only at the current row would act on that type.
      ASSERT_EQ(form->lstUniGalaxy->currentRow(), 3);
      ASSERT_TRUE(form->lstUniGalaxy->selectedItems().isEmpty());
    } else {
      form->lstUniGalaxy->setCurrentRow(-1);
    }
    const auto before = ctx.galaxyTypes;
    const QString line = form->lstUniGalaxy->item(3)->text();
    form->txtUniGalPct->setText(QStringLiteral("55"));
    int previewFrames = 0;  // a preview that starts anyway is stopped, and counted
    // The click below does not return while a preview runs, so a wrongly started one has to be
    // stopped from inside. The fifth pass clicks the button again, and the count shows that it
    // happened.
    pump.onPass = [&](int) {
      if (++previewFrames == 5) form->cmdGalPreview->click();
    };
    form->cmdGalPreview->click();
    pump.onPass = nullptr;
    EXPECT_EQ(previewFrames, 0);
    form->cmdGalProps->click();
    form->cmdGalCommit->click();
    // Three buttons were clicked but just two warnings are expected, in this order.
    EXPECT_EQ(warnings, (QStringList{QStringLiteral("Please select a Galaxy Type."),
                                      QStringLiteral("Please select a Galaxy Profile.")}));
    EXPECT_FALSE(form->EditingGalaxyType());
    EXPECT_TRUE(form->cmdAccept->isEnabled()) << "no preview ran";
    EXPECT_EQ(ctx.galaxyTypes[3].Percent, before[3].Percent);
    EXPECT_EQ(form->lstUniGalaxy->item(3)->text(), line);
  }
}

TEST_F(PropsDialogFixture, ChoosingTheShownThemeAppliesItAgain) {
  auto form = Open();
  form->lstUniGalaxy->setCurrentRow(2);
  form->cmdGalProps->click();
  ChooseInPopup(form->cboGalaxyTheme, 1);
  EXPECT_EQ(form->txtGalaxy[0]->text(), QStringLiteral("200"));
  // Spoils the field so that the second choice of the same theme has something visible to put
  // right.
  form->txtGalaxy[0]->setText(QStringLiteral("999"));
  ChooseInPopup(form->cboGalaxyTheme, 1);
  EXPECT_EQ(form->txtGalaxy[0]->text(), QStringLiteral("200")) << "the same theme chosen again";

  // Another type opens with no theme shown, and the theme used for the last one applies.
  QTest::keyClick(form.get(), Qt::Key_Escape);
  form->lstUniGalaxy->setCurrentRow(4);
  form->cmdGalProps->click();
  EXPECT_EQ(form->cboGalaxyTheme->currentIndex(), 0);
  // The type's own radius must differ from 200, or the check after choosing the theme would prove
  // nothing.
  ASSERT_NE(form->txtGalaxy[0]->text(), QStringLiteral("200"));
  ChooseInPopup(form->cboGalaxyTheme, 1);
  EXPECT_EQ(form->txtGalaxy[0]->text(), QStringLiteral("200"));
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_EQ(ctx.galaxyTypes[4].Radius, 200.0f);

  // The universe theme likewise, and each choice stores the galaxy themes as the types.
  ChooseInPopup(form->cboUniTheme, 2);
  const QString stars = form->txtUni[0]->text();
  form->txtUni[0]->setText(QStringLiteral("11"));
  // Plants a radius straight in the store. It must be overwritten by the choice of theme alone, as
  // Accept is not clicked in this test.
  backend.Set("Universe\\Galaxy4", "Galaxy_Radius", "1");
  ChooseInPopup(form->cboUniTheme, 2);
  EXPECT_EQ(form->txtUni[0]->text(), stars);
  EXPECT_NE(Get("Universe\\Galaxy4", "Galaxy_Radius"), "1");
}

TEST_F(PropsDialogFixture, F1InTheClickedPreviewShowsItsTopic) {
  auto form = Open();
  std::vector<int> shown;
  form->ShowHelp = [&](int id) { shown.push_back(id); };
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  // The click is what gives the preview the focus, and the key press then goes to the focused
  // widget.
  QTest::mouseClick(form->picPreview, Qt::LeftButton);
  ASSERT_TRUE(form->picPreview->hasFocus());
  QTest::keyClick(form->picPreview, Qt::Key_F1);
  // Exactly one call is expected, so a key handled by both the preview and the dialog around it
  // would fail.
  EXPECT_EQ(shown, std::vector<int>{295});
}

TEST_F(PropsDialogFixture, ALongGalaxyNameLeavesItsPercentInView) {
  // A line of the list drawn at the list's width shows its percent even after a name of the
  // longest kind (30 characters): the line with one percent looks different from the same
  // line with another.
  auto form = Open();
  QListWidget* list = form->lstUniGalaxy;
  // Paints one line with the list's own delegate into an image, so that two texts can be compared
  // pixel by pixel. Outside the view nobody fills in the style option, so the rectangle and font
  // are set by hand, and the text is set first because the line's height is asked for afterwards.
  const auto drawn = [&](const QString& line) {
    list->item(1)->setText(line);
    const QModelIndex index = list->model()->index(1, 0);
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = QRect(0, 0, list->viewport()->width(), list->visualItemRect(list->item(1)).height());
    option.font = list->font();
    option.fontMetrics = QFontMetrics(list->font());
    QImage image(option.rect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    list->itemDelegate()->paint(&painter, option, index);
    return image;
  };
  // The columns in which two lines differ only by their percent: the percent's place.
  const auto percentColumns = [&](const QString& name) {
    // Both digits differ between 10 and 77, so the differing columns reach across the whole
    // number.
    const QImage a = drawn(name + QStringLiteral("\t10")), b = drawn(name + QStringLiteral("\t77"));
    int first = -1, last = -1;
    for (int x = 0; x < a.width(); ++x) {
      for (int y = 0; y < a.height(); ++y) {
        if (a.pixel(x, y) != b.pixel(x, y)) {
          if (first < 0) first = x;
          last = x;
          // One differing pixel is enough to mark the column. Columns are visited from left to
          // right, so first is set once and last ends at the rightmost; both stay -1 if the
          // percent is not drawn at all.
          break;
        }
      }
    }
    return std::pair{first, last};
  };
  const int width = list->viewport()->width();
  const auto [shortFirst, shortLast] = percentColumns(QStringLiteral("Spiral"));
  const auto [longFirst, longLast] = percentColumns(QString(30, QLatin1Char('W')));
  ASSERT_GE(shortFirst, 0) << "a short name shows its percent";
  ASSERT_GE(longFirst, 0) << "a long name shows its percent";
  // The percent stands in the same column after a long name as after a short one, inside the
  // line and clear of its right edge.
  EXPECT_EQ(longFirst, shortFirst);
  EXPECT_EQ(longLast, shortLast);
  // At least the line's last column must stay free of the percent.
  EXPECT_LT(longLast, width - 1);
  EXPECT_GT(longFirst, width / 2);
}

TEST_F(PropsDialogFixture, TheLivePreviewRunsUntilStoppedAndEnablesEverythingAgain) {
  auto form = Open();
  form->lstUniGalaxy->setCurrentRow(0);
  int frames = 0;
  pump.onPass = [&](int) {
    // Runs inside the preview's loop, while the click below is still waiting. Accept is locked for
    // that time, but the preview button stays usable because it is also the way to stop.
    if (++frames == 20) {
      EXPECT_FALSE(form->cmdAccept->isEnabled());
      EXPECT_TRUE(form->cmdGalPreview->isEnabled());
      form->SetPreviewRunning(false);  // what Stop or Escape does during the preview
    }
  };
  form->cmdGalPreview->click();
  // The hook refers to locals of this test and the pump outlives them, so it is taken out once the
  // preview has ended.
  pump.onPass = nullptr;
  // At least 20, not exactly 20, since the loop may make another pass before it notices the stop.
  EXPECT_GE(frames, 20);
  EXPECT_FALSE(ctx.flags.PreviewStopRequested) << "the loop clears the flag when it stops";
  EXPECT_TRUE(form->cmdAccept->isEnabled());
  EXPECT_GT(form->picPreview->Frame().CountLit(), 50);
  // The type's values are in other units while the preview runs; the radius must read 200 again
  // afterwards.
  EXPECT_EQ(ctx.galaxyTypes[0].Radius, 200.0f) << "back in setting units";
}

TEST_F(PropsDialogFixture, ExitAndTemplates) {
  testing::TempDir dir;
  auto form = Open();
  int asked = 0;
  form->ChooseTemplate = [&](bool open, const QString&) {
    ++asked;
    return open ? QString() : QString::fromStdString(dir.File("mine.vtm"));
  };
  form->Run(PropertiesCommand::SaveTemplate);  // Save Template without a file asks for one
  form->Run(PropertiesCommand::SaveTemplate);  // and then writes to it without asking
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(form->CurrentTemplateFile(), dir.File("mine.vtm"));
  EXPECT_NE(testing::ReadTextFile(dir.File("mine.vtm")).find("Module=3D Dotweave"), std::string::npos);
  form->Run(PropertiesCommand::OpenTemplate);  // a cancelled chooser changes nothing
  EXPECT_EQ(form->CurrentTemplateFile(), dir.File("mine.vtm"));
  form->txtUni[0]->setText(QStringLiteral("777"));
  form->Run(PropertiesCommand::Exit);
  EXPECT_TRUE(ctx.flags.ExitRequested);
  EXPECT_FALSE(form->isVisible());
  EXPECT_NE(Get("Universe", "Universe_Stars"), "777");
}

TEST_F(PropsDialogFixture, ResetPropertiesWritesTheAdvancedValuesAtOnce) {
  backend.Set("General", "AnimationType", "0");
  backend.Set("Advanced", "Adv_TimeDelay", "90");
  backend.Set("General", "PixelSize", "5");
  auto form = Open();
  form->Run(PropertiesCommand::ResetProperties);
  EXPECT_EQ(form->txtPixelSize->text(), QStringLiteral("1"));
  EXPECT_EQ(Get("Advanced", "Adv_TimeDelay"), "25");
  form->cmdDismiss->click();
  EXPECT_EQ(Get("General", "PixelSize"), "5");
}

}  // namespace
}  // namespace vortisma

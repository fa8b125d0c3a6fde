/*
 * Checks the help from both ends: the topic numbers carried by the controls of two dialogs, and
 * the window that shows the topics. A number leads to a page through HelpPage, and the viewer's
 * search field narrows a result list whose current row decides the page shown. ShowHelpTopic is
 * tested for reusing one window, which must stay usable beside a modal owner and be destroyed with
 * it. The tests that depend on focus or on the active window wait for activation before they go
 * on.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "dialogs/AdvancedDialog.h"
#include "dialogs/HelpContents.h"
#include "dialogs/HelpTopics.h"
#include "dialogs/HelpViewer.h"
#include "dialogs/PropertiesDialog.h"
#include "support/EngineWorld.h"
#include "support/FakePlatform.h"
#include "support/MemorySettingsBackend.h"

namespace vortisma {
namespace {

TEST(Help, EveryControlThatCarriesATopicNumberHasItsTopic) {
  testing::BuildTablesOnce();
  testing::FakeClock clock;
  testing::FakeEventPump pump(clock);
  testing::MemorySettingsBackend backend;
  SettingsStore store(backend);
  SaverContext ctx(clock, pump, store);
  PropertiesDialog props(ctx);
  AdvancedDialog advanced(ctx, {});
  // Counts the controls that were really checked. Without the lower bound at the end, the test
  // would also pass if no control carried a number.
  int carried = 0;
  for (QWidget* form : {static_cast<QWidget*>(&props), static_cast<QWidget*>(&advanced)}) {
    for (QWidget* w : form->findChildren<QWidget*>()) {
      const int id = HelpContextId(w);
      if (id <= 0) continue;
      ++carried;
      EXPECT_NE(FindHelpTopic(id), nullptr) << "topic " << id << " of " << w->metaObject()->className();
      // Tests the click bit alone: Qt::StrongFocus contains it, while Qt::TabFocus does not.
      EXPECT_TRUE(w->focusPolicy() & Qt::ClickFocus) << "F1 cannot reach topic " << id;
    }
  }
  EXPECT_GT(carried, 60);
}

TEST(Help, TopicsContentsAndSearch) {
  EXPECT_TRUE(HelpPage(6015).contains(QStringLiteral("Radius")));
  EXPECT_TRUE(HelpPage(0).contains(QStringLiteral("href=\"topic:9430\"")));
  EXPECT_EQ(HelpPage(0), HelpPage(123456)) << "an unknown number shows the contents";
  HelpViewer viewer;
  const int all = viewer.results->count();
  EXPECT_EQ(all, static_cast<int>(HelpTopicTexts().size()));
  // Two words in mixed case must narrow the list without emptying it, so matching cannot depend on
  // the case typed.
  viewer.searchField->setText(QStringLiteral("comet PARTICLES"));
  EXPECT_GT(viewer.results->count(), 0);
  EXPECT_LT(viewer.results->count(), all);
  // Making a row current is enough to load its page; no click or Enter is sent.
  viewer.results->setCurrentRow(0);
  EXPECT_TRUE(viewer.page->toPlainText().contains(QStringLiteral("particle"), Qt::CaseInsensitive));
  viewer.searchField->setText(QStringLiteral("nothing-like-this"));
  EXPECT_EQ(viewer.results->count(), 0);
}

TEST(Help, TheHelpWindowIsNotModalAndServesEveryTopicOfItsOwner) {
  testing::FakeClock clock;
  testing::FakeEventPump pump(clock);
  testing::MemorySettingsBackend backend;
  SettingsStore store(backend);
  SaverContext ctx(clock, pump, store);
  auto owner = std::make_unique<QDialog>();
  owner->open();  // a modal dialog, as the Properties dialog is
  owner->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(owner.get()));
  // Should the help window hold the program in a loop of its own, close it from there.
  QTimer::singleShot(2000, [] {
    if (auto* w = qobject_cast<HelpViewer*>(QApplication::activeModalWidget())) w->close();
  });
  HelpViewer* viewer = ShowHelpTopic(ctx, 6015);
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible()) << "the help window stays open beside its owner";
  EXPECT_FALSE(viewer->isModal());
  // The owner is still the active modal widget, so the help window is usable although a modal
  // dialog is open.
  EXPECT_EQ(QApplication::activeModalWidget(), owner.get());
  EXPECT_TRUE(viewer->page->toPlainText().contains(QStringLiteral("Radius")));
  // Gives the activation back to the owner, so that the second request is made from there, as the
  // first was.
  owner->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(owner.get()));
  EXPECT_EQ(ShowHelpTopic(ctx, 9430), viewer) << "one help window, shown again";
  EXPECT_EQ(owner->findChildren<HelpViewer*>().size(), 1);
  // A QPointer turns null when its object is destroyed, which the plain viewer pointer could not
  // show.
  const QPointer<HelpViewer> kept(viewer);
  owner.reset();
  EXPECT_TRUE(kept.isNull()) << "the help window closes with its owner";
}

TEST(Help, DownAndEnterInTheSearchFieldReachTheResults) {
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) {
    SCOPED_TRACE(key == Qt::Key_Down ? "Down" : "Enter");
    HelpViewer viewer;
    viewer.show();
    viewer.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
    // Starts on the contents page, so that finding the first result's page later proves that the
    // key changed it.
    viewer.ShowTopic(kHelpContentsTopic);
    viewer.searchField->setFocus();
    QTest::keyClicks(viewer.searchField, QStringLiteral("comet"));
    ASSERT_GT(viewer.results->count(), 0);
    QTest::keyClick(viewer.searchField, key);
    EXPECT_TRUE(viewer.isVisible()) << "Enter does not close the help window";
    EXPECT_EQ(viewer.results->currentRow(), 0);
    // Each row keeps its topic number in the item's user data.
    const int first = viewer.results->item(0)->data(Qt::UserRole).toInt();
    // The expected page goes through a second browser, so both texts have had the same conversion
    // from HTML to plain text.
    QTextBrowser expected;
    expected.setHtml(HelpPage(first));
    EXPECT_EQ(viewer.page->toPlainText().toStdString(), expected.toPlainText().toStdString());
    // Where the focus goes is checked for Down only; for Enter the test asks just for the row, the
    // page and the open window.
    if (key == Qt::Key_Down) {
      EXPECT_TRUE(viewer.results->hasFocus());
    }
  }
}

}  // namespace
}  // namespace vortisma

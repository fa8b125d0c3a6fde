/*
 * Drives the template chooser without a user: the tests fill in its controls, call cmdOK_Click and
 * check the accepted path, the warnings and what is left on disk. The fixture gives each test an
 * empty folder and holds the remembered place, which outlives the single dialog. Opening demands
 * an existing file, while saving completes the name and checks that a file can be created there.
 */
#include "dialogs/TemplateChooserDialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/TempDir.h"

namespace vortisma {
namespace {

using testing::TempDir;

// Descriptions and patterns alternate between the bars, so these four parts make two entries in
// cboTypes and two matching ones in cboFilter.
const QString kFilter = QStringLiteral("Galaxy Templates (*.vtm)|*.vtm|All Files (*.*)|*.*");

// The dialogs write the place they were left in back to lastDrive and lastDir, so these must
// outlive every form a test opens. Warnings are collected in a list instead of being shown, since
// a message box would wait for a user.
struct ChooserFixture : ::testing::Test {
  TempDir dir;
  QString root = QString::fromStdString(dir.Path().string());
  std::string lastDrive, lastDir;
  QStringList warnings;

  std::unique_ptr<TemplateChooserDialog> Open(bool bOpen) {
    auto form = std::make_unique<TemplateChooserDialog>(lastDrive, lastDir);
    form->ShowWarning = [this](const QString& text) { warnings << text; };
    form->FormLet(bOpen, QStringLiteral("Select Galaxy Template"), kFilter);
    form->show();
    // Going to the root comes last, so it overrides whatever remembered place the dialog opened
    // in.
    form->SetDirPath(root);
    return form;
  }
  void Touch(const QString& name) {
    QFile f(root + QStringLiteral("/") + name);
    // A failed ASSERT leaves only this helper; the calling test still goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
};

TEST_F(ChooserFixture, TypeListsComeInPairsAndFilterTheFiles) {
  Touch(QStringLiteral("a.vtm"));
  Touch(QStringLiteral("b.txt"));
  auto form = Open(true);
  ASSERT_EQ(form->cboTypes->count(), 2);
  EXPECT_EQ(form->cboTypes->itemText(0), QStringLiteral("Galaxy Templates (*.vtm)"));
  EXPECT_EQ(form->cboTypes->itemText(1), QStringLiteral("All Files (*.*)"));
  EXPECT_EQ(form->cboFilter->itemText(0), QStringLiteral("*.vtm"));
  EXPECT_EQ(form->cboFilter->itemText(1), QStringLiteral("*.*"));
  EXPECT_EQ(form->filTemp->count(), 1);
  // Choosing the second type swaps the pattern to "*.*", and the list refills at once: a.vtm alone
  // before, a.vtm and b.txt after.
  form->cboTypes->setCurrentIndex(1);
  EXPECT_EQ(form->filTemp->count(), 2);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Select Galaxy Template"));
}

TEST_F(ChooserFixture, OpeningNeedsAnExistingFile) {
  Touch(QStringLiteral("mine.vtm"));
  auto form = Open(true);
  form->txtFile->setText(QStringLiteral("elsewhere.vtm"));
  form->cmdOK_Click();
  EXPECT_FALSE(form->Accepted());
  EXPECT_EQ(warnings, QStringList{QStringLiteral("Please select an existing file.")});
  // The refused form is still usable, so the second attempt goes through the same dialog.
  form->txtFile->setText(QStringLiteral("mine.vtm"));
  form->cmdOK_Click();
  EXPECT_TRUE(form->Accepted());
  EXPECT_EQ(form->FullFileName(), root + QStringLiteral("/mine.vtm"));
  EXPECT_EQ(lastDir, root.toStdString()) << "the place is remembered for the next time";
}

TEST_F(ChooserFixture, SavingAddsTheExtensionToANameWithoutADot) {
  struct Case { const char* typed; const char* expected; };
  // Any dot in the typed name counts as an extension, so "my.theme" stays as typed. A relative
  // folder is kept and resolved against the current one, which is why "sub" has to exist before
  // the loop.
  const Case cases[] = {{"mytheme", "/mytheme.vtm"}, {"my.theme", "/my.theme"}, {"sub/theme", "/sub/theme.vtm"}};
  QDir(root).mkdir(QStringLiteral("sub"));
  for (const auto& c : cases) {
    auto form = Open(false);
    form->txtFile->setText(QString::fromUtf8(c.typed));
    form->cmdOK_Click();
    ASSERT_TRUE(form->Accepted()) << c.typed;
    EXPECT_EQ(form->FullFileName(), root + QString::fromUtf8(c.expected));
  }
  EXPECT_TRUE(warnings.isEmpty());
  EXPECT_EQ(QDir(root).entryList(QDir::Files | QDir::Hidden).size(), 0) << "the probe leaves nothing";
}

// A name that names no file would save a hidden ".vtm": it is refused as an invalid name,
// the chooser stays open and nothing is written.
TEST_F(ChooserFixture, SavingWithoutAFileNameIsRefused) {
  QDir(root).mkdir(QStringLiteral("sub"));
  for (const char* typed : {"", "   ", "sub/", "sub/  ", ".", ".."}) {
    // The fixture's list grows over the whole test; without clearing it, the second name would
    // already see two warnings.
    warnings.clear();
    auto form = Open(false);
    form->txtFile->setText(QString::fromUtf8(typed));
    form->cmdOK_Click();
    EXPECT_FALSE(form->Accepted()) << '"' << typed << '"';
    EXPECT_TRUE(form->isVisible()) << '"' << typed << '"';
    EXPECT_EQ(warnings, QStringList{QStringLiteral("Please enter a valid path and file.")}) << '"' << typed << '"';
  }
  EXPECT_EQ(QDir(root).entryList(QDir::Files | QDir::Hidden).size(), 0);
  // "sub/" and "sub/  " would leave their file in here rather than in the root, so both folders
  // are checked.
  EXPECT_EQ(QDir(root + QStringLiteral("/sub")).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(ChooserFixture, SavingIntoAMissingDirectoryIsRefused) {
  auto form = Open(false);
  form->txtFile->setText(QStringLiteral("no/such/dir/theme"));
  form->cmdOK_Click();
  EXPECT_FALSE(form->Accepted());
  EXPECT_EQ(warnings, QStringList{QStringLiteral("Please enter a valid path and file.")});
}

TEST_F(ChooserFixture, TheProbeLeavesAnExistingFileOfItsNameAlone) {
  // The planted file is named like the path asked about plus a "0". Its content is read back, not
  // just its existence, because a probe that opened it for writing would leave it there but empty.
  Touch(QStringLiteral("theme.vtm0"));
  QFile keep(root + QStringLiteral("/theme.vtm0"));
  ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
  keep.write("precious");
  keep.close();
  EXPECT_TRUE(CanCreateFileAt(root + QStringLiteral("/theme.vtm")));
  ASSERT_TRUE(keep.open(QIODevice::ReadOnly));
  EXPECT_EQ(keep.readAll(), QByteArray("precious"));
}

TEST_F(ChooserFixture, TheSecondChooserOpensWhereTheFirstWasLeft) {
  QDir(root).mkdir(QStringLiteral("sub"));
  {
    auto form = Open(true);
    form->SetDirPath(root + QStringLiteral("/sub"));
    form->reject();
  }
  // Built by hand because Open would move it to the root and hide where it started. The first
  // chooser was cancelled, so the place is remembered without an accepted file.
  TemplateChooserDialog second(lastDrive, lastDir);
  second.FormLet(true, QStringLiteral("x"), kFilter);
  second.show();
  EXPECT_EQ(second.DirPath(), root + QStringLiteral("/sub"));
}

}  // namespace
}  // namespace vortisma

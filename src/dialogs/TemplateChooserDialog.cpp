/*
 * Runs a small modal file chooser built from linked drive, folder, type and file lists and a name
 * field. The constructor places the controls and starts in the current directory; the first show
 * then moves to the caller's remembered drive and directory and fills the type lists from the text
 * FormLet stored, so FormLet has to run before exec. A change of drive, folder or type refills the
 * file list, and the result is dirPath_ joined with the text of the name field. Accept records
 * that result, and done writes drive and directory back through the caller's references, which
 * must outlive the dialog.
 */
#include "dialogs/TemplateChooserDialog.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStorageInfo>
#include <QTimer>

#include <cmath>

#include "dialogs/CaptionFit.h"
#include "dialogs/FormUtilities.h"
#include "dialogs/TwipsScale.h"
#include "platform/qt/QtText.h"

namespace vortisma {

namespace {

// With this scale 120 twips become 8 pixels, before any growth for the font.
constexpr int kTwipsPerPixel = 15;

// Whether the typed name, whose last part is the file's own name, names a file at all: not an
// empty or blank name, nor "." or "..", nor a folder path ending in "/".
bool NamesAFile(const QString& typed) {
  // Without a slash lastIndexOf gives -1, so mid(0) takes the whole text; "sub/" leaves an empty
  // name and is refused.
  const QString name = typed.mid(typed.lastIndexOf(u'/') + 1).trimmed();
  return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..");
}

}  // namespace

// Answers by creating a real file beside path and removing it, so a missing folder fails as well
// as a write-protected one. The file at path itself is not opened: true says that its folder takes
// new files.
bool CanCreateFileAt(const QString& path) {
  // The probe is the path followed by "0"; a file of that name that exists already is left
  // alone and another free name beside it is tried.
  for (int i = 0; i < 100; ++i) {
    // For "a/b" the names tried are "a/b0", "a/b01", "a/b02" and so on up to "a/b099".
    const QString probe = path + QStringLiteral("0") + (i == 0 ? QString() : QString::number(i));
    if (QFileInfo::exists(probe)) continue;
    QFile file(probe);
    // NewOnly makes open fail if the name was taken after the check above, so a file that appears
    // in between is not emptied.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    file.close();
    file.remove();
    return true;
  }
  return false;
}

TemplateChooserDialog::TemplateChooserDialog(std::string& lastDrive, std::string& lastDir, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lastDrive_(lastDrive),
      lastDir_(lastDir) {
  setWindowTitle(QStringLiteral("Select Template File"));
  // The layout grows with the dialog font, and further where a caption needs it.
  const TwipsScale tw(kTwipsPerPixel, kTwipsPerPixel, font());
  const auto Twips = [&tw](int left, int top, int width, int height) {
    return tw.Rect(left, top, width, height);
  };
  setModal(true);
  ShowWarning = [this](const QString& text) {
    QMessageBox::warning(this, QStringLiteral("Vortisma"), text);
  };

  auto* lblDriveDir = new QLabel(QStringLiteral("Drive / Directory:"), this);
  lblDriveDir->setGeometry(Twips(120, 60, 2112, 216));
  drvTemp = new QComboBox(this);
  drvTemp->setGeometry(Twips(120, 300, 2112, 288));
  dirTemp = new QListWidget(this);
  dirTemp->setGeometry(Twips(120, 660, 2112, 1800));
  auto* lblTypes = new QLabel(QStringLiteral("List Files of Type:"), this);
  lblTypes->setGeometry(Twips(2340, 60, 2712, 216));
  cboTypes = new QComboBox(this);
  cboTypes->setGeometry(Twips(2340, 300, 2712, 288));
  filTemp = new QListWidget(this);
  filTemp->setGeometry(Twips(2340, 660, 2712, 1800));
  auto* lblFilename = new QLabel(QStringLiteral("File name:"), this);
  lblFilename->setGeometry(Twips(120, 2556, 912, 216));
  txtFile = new QLineEdit(this);
  txtFile->setGeometry(Twips(1020, 2520, 4032, 288));
  txtFile->setMaxLength(100);
  auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setGeometry(Twips(5220, 300, 972, 324));
  cmdOK->setDefault(true);
  auto* cmdDismiss = new QPushButton(QStringLiteral("Cancel"), this);
  cmdDismiss->setGeometry(Twips(5220, 720, 972, 324));
  cboFilter = new QComboBox(this);
  cboFilter->setGeometry(Twips(5220, 1140, 972, 288));
  // Measured once the controls exist. The window gets the same factor as the controls, because tw
  // does not know of this second growth: a width of 420 pixels with a growth of 1.2 becomes 504.
  const double growth = CaptionGrowth(this, 3);
  if (growth > 1.0) GrowLayout(this, growth);
  const QSize size = tw.Size(6300, 2868);
  setFixedSize(static_cast<int>(std::lround(size.width() * growth)),
               static_cast<int>(std::lround(size.height() * growth)));
  // Kept hidden: it holds the pattern that belongs to the entry of cboTypes with the same index.
  cboFilter->hide();

  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (volume.isValid() && volume.isReady()) drvTemp->addItem(volume.rootPath());
  }
  // Adds the root when the volume list lacks it, so that the lookup in the next line finds an
  // entry.
  if (drvTemp->findText(QStringLiteral("/")) < 0) drvTemp->insertItem(0, QStringLiteral("/"));
  drvTemp->setCurrentIndex(drvTemp->findText(QStringLiteral("/")));

  // textActivated comes only from the user's choice, so setCurrentIndex in Form_Load does not
  // change the directory by itself.
  connect(drvTemp, &QComboBox::textActivated, this, [this](const QString& drive) { SetDirPath(drive); });
  // The full path is in the row's data, since the label may be a bare name or "..". SetDirPath
  // deletes this item when it refills the list, so the path is taken out of it first.
  connect(dirTemp, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    SetDirPath(item->data(Qt::UserRole).toString());
  });
  connect(cboTypes, &QComboBox::currentIndexChanged, this, [this](int) { RefreshFiles(); });
  connect(filTemp, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    txtFile->setText(item->text());
  });
  connect(filTemp, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    txtFile->setText(item->text());
    filTemp_DblClick();
  });
  connect(cmdOK, &QPushButton::clicked, this, &TemplateChooserDialog::cmdOK_Click);
  connect(cmdDismiss, &QPushButton::clicked, this, &QDialog::reject);
  txtFile->installEventFilter(this);
  SetDirPath(QDir::currentPath());
}

void TemplateChooserDialog::FormLet(bool bOpen, const QString& sTitle, const QString& sTypes) {
  bOpen_ = bOpen;
  setWindowTitle(sTitle);
  sTypes_ = sTypes;
  accepted_ = false;
  fullFileName_.clear();
}

bool TemplateChooserDialog::eventFilter(QObject* watched, QEvent* event) {
  // Focusing the file name selects all of it (after the click that focused it has landed).
  if (watched == txtFile && event->type() == QEvent::FocusIn) {
    // The field is the timer's context object, so the call is dropped if the field is gone before
    // it runs.
    QTimer::singleShot(0, txtFile, [] { SelectActiveText(); });
  }
  return QDialog::eventFilter(watched, event);
}

void TemplateChooserDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog can get more than one show event; loading again would throw away the user's place.
  if (!loaded_) Form_Load();
}

// Applies the drive first and the directory second, so the directory wins when it still exists. If
// it is gone, the drive's root stays, and if neither can be used, the directory set by the
// constructor does.
void TemplateChooserDialog::Form_Load() {
  loaded_ = true;
  CenterForm(this);
  if (!lastDrive_.empty()) {
    const int i = drvTemp->findText(FromUtf8(lastDrive_));
    if (i >= 0) drvTemp->setCurrentIndex(i);
    SetDirPath(FromUtf8(lastDrive_));
  }
  if (!lastDir_.empty()) SetDirPath(FromUtf8(lastDir_));
  FillTypeLists();
}

// Splits the stored text at its bars, descriptions and patterns in turn: "A|*.a|B|*.b" puts A and
// B in cboTypes and *.a and *.b in cboFilter, so that equal indexes belong together.
void TemplateChooserDialog::FillTypeLists() {
  cboTypes->clear();
  cboFilter->clear();
  // The added bar closes the last piece, so the loop needs no special case for it.
  const QString types = sTypes_ + QStringLiteral("|");
  bool description = true;
  qsizetype position = 0;
  while (position < types.size()) {
    const qsizetype bar = types.indexOf(u'|', position);
    if (bar < 0) break;
    const QString piece = types.mid(position, bar - position);
    (description ? cboTypes : cboFilter)->addItem(piece);
    description = !description;
    position = bar + 1;
  }
  if (cboTypes->count() > 0) cboTypes->setCurrentIndex(0);
  // Needed although index changes refresh too: adding the first description already moved the
  // index to 0, before its pattern was in cboFilter, and setting 0 again sends no signal.
  RefreshFiles();
}

void TemplateChooserDialog::SetDirPath(const QString& path) {
  const QFileInfo info(path);
  // Anything that is not a directory is ignored, and the lists stay as they are.
  if (!info.isDir()) return;
  dirPath_ = QDir::cleanPath(info.absoluteFilePath());
  RefreshDirectories();
  RefreshFiles();
}

void TemplateChooserDialog::RefreshDirectories() {
  dirTemp->clear();
  QDir dir(dirPath_);
  const auto add = [this](const QString& label, const QString& target) {
    auto* item = new QListWidgetItem(label, dirTemp);
    item->setData(Qt::UserRole, target);
  };
  // The first row is the directory itself, so activating it reads the folder again.
  add(dirPath_, dirPath_);
  if (!dir.isRoot()) add(QStringLiteral(".."), QDir::cleanPath(dirPath_ + QStringLiteral("/..")));
  for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    add(sub, dir.filePath(sub));
  }
  dirTemp->setCurrentRow(0);
}

void TemplateChooserDialog::RefreshFiles() {
  filTemp->clear();
  const int i = cboTypes->currentIndex();
  // A missing type or a type without a pattern shows all files.
  const QString pattern = i >= 0 && i < cboFilter->count() ? cboFilter->itemText(i) : QStringLiteral("*");
  QDir dir(dirPath_);
  // Qt would match "*.*" only against names with a dot, so it becomes "*". Other patterns may be
  // joined by semicolons: "*.a;*.b" lists both kinds.
  const QStringList patterns = pattern == QStringLiteral("*.*") ? QStringList{QStringLiteral("*")}
                                                                 : pattern.split(u';', Qt::SkipEmptyParts);
  dir.setNameFilters(patterns);
  filTemp->addItems(dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

QString TemplateChooserDialog::JoinedPath() const {
  // The root already ends in a slash; "/" and "x" give "/x", not "//x".
  const QString separator = dirPath_.endsWith(u'/') ? QString() : QStringLiteral("/");
  return dirPath_ + separator + txtFile->text();
}

void TemplateChooserDialog::Accept(const QString& path) {
  accepted_ = true;
  fullFileName_ = path;
  accept();
}

// Opening takes only an existing file; saving takes a new or an existing name and writes nothing
// itself. After a refusal the dialog stays open with the focus on the name.
void TemplateChooserDialog::cmdOK_Click() {
  QString path = JoinedPath();
  if (bOpen_) {
    if (QFileInfo(path).isFile()) {
      Accept(path);
      return;
    }
    ShowWarning(QStringLiteral("Please select an existing file."));
  } else {
    // A name of nothing but spaces (or none at all) would save a hidden ".vtm".
    if (NamesAFile(txtFile->text()) && CanCreateFileAt(path)) {
      if (!path.contains(u'.')) path += QStringLiteral(".vtm");
      Accept(path);
      return;
    }
    ShowWarning(QStringLiteral("Please enter a valid path and file."));
  }
  txtFile->setFocus();
}

// The double-click handler puts the row's name in txtFile before this call, because JoinedPath
// reads it from there.
void TemplateChooserDialog::filTemp_DblClick() { Accept(JoinedPath()); }

void TemplateChooserDialog::done(int result) {
  // However it closes, the next chooser starts where this one was left.
  lastDrive_ = drvTemp->currentText().toStdString();
  lastDir_ = dirPath_.toStdString();
  QDialog::done(result);
}

QString ChooseTemplateFile(std::string& lastDrive, std::string& lastDir, bool bOpen,
                           const QString& sTitle, const QString& sTypes, QWidget* parent) {
  TemplateChooserDialog form(lastDrive, lastDir, parent);
  form.FormLet(bOpen, sTitle, sTypes);
  form.exec();
  return form.Accepted() ? form.FullFileName() : QString();
}

}  // namespace vortisma

// The program's own small file dialog for templates: a drive (mount point) list, a directory
// list, a file list filtered by a type list and a file-name field. Opening needs an existing
// file; saving needs a file name and a writable place, and adds ".vtm" to a name without a
// dot.
#pragma once
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <functional>
#include <string>

namespace vortisma {

// frmTemplate in the design.
class TemplateChooserDialog final : public QDialog {
  Q_OBJECT
 public:
  // lastDrive and lastDir are read when the dialog loads and written when it closes.
  TemplateChooserDialog(std::string& lastDrive, std::string& lastDir, QWidget* parent = nullptr);

  void FormLet(bool bOpen, const QString& sTitle, const QString& sTypes);
  bool Accepted() const { return accepted_; }
  QString FullFileName() const { return fullFileName_; }

  // Shows a warning; a message box with the program's title unless replaced (tests).
  std::function<void(const QString&)> ShowWarning;

  // The parts of the dialog, for the tests.
  QComboBox* drvTemp = nullptr;
  QListWidget* dirTemp = nullptr;
  QComboBox* cboTypes = nullptr;
  QListWidget* filTemp = nullptr;
  QLineEdit* txtFile = nullptr;
  QComboBox* cboFilter = nullptr;

  // The directory the lists show.
  QString DirPath() const { return dirPath_; }
  void SetDirPath(const QString& path);
  void cmdOK_Click();
  void filTemp_DblClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void Form_Load();
  void FillTypeLists();
  void RefreshDirectories();
  void RefreshFiles();
  QString JoinedPath() const;
  void Accept(const QString& path);

  std::string& lastDrive_;
  std::string& lastDir_;
  bool bOpen_ = true;
  QString sTypes_;
  bool accepted_ = false;
  QString fullFileName_;
  QString dirPath_;
  bool loaded_ = false;
};

// Shows a fresh chooser and returns the accepted full path, or "" when cancelled.
QString ChooseTemplateFile(std::string& lastDrive, std::string& lastDir, bool bOpen,
                           const QString& sTitle, const QString& sTypes, QWidget* parent = nullptr);

// Whether a file can be created at path (the probe never touches an existing file).
bool CanCreateFileAt(const QString& path);

}  // namespace vortisma

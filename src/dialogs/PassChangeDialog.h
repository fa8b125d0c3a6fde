// The password dialog the screen-saver conventions ask for. It is a placeholder: it says that
// password validation is not available, and it compares, stores and logs nothing. Its
// password fields (out of view, reachable with Tab) echo "*" and are emptied when it closes. ShowPassChangeDialog opens it (the /A switch).
#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "dialogs/SelectOnFocusEdit.h"
#include "screen/SaverContext.h"

namespace vortisma {

// frmPassChange in the design.
class PassChangeDialog final : public QDialog {
  Q_OBJECT
 public:
  explicit PassChangeDialog(SaverContext& ctx, QWidget* parent = nullptr);

  void done(int result) override;

 protected:
  bool event(QEvent* event) override;

 private:
  void Form_Load();
  void Form_Activate();
  void cmdOK_Click();
  void cmdCancel_Click();

  SaverContext& ctx_;
  bool ActivatedOnce = false;

  QLabel* lblPass = nullptr;
  QPushButton* cmdOK = nullptr;
  QCheckBox* chkPass = nullptr;
  QGroupBox* fraPass = nullptr;
  SelectOnFocusEdit* txtNewPass = nullptr;
  SelectOnFocusEdit* txtConfirm = nullptr;
  QPushButton* cmdCancel = nullptr;
};

// Shows the dialog modally and returns when it has closed. It sets no password and changes no
// setting.
void ShowPassChangeDialog(SaverContext& ctx, QWidget* owner = nullptr);

}  // namespace vortisma

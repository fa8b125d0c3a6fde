// The Advanced settings dialog: the frame delay of the animations and whether the animation
// runs in a resizable window. It reads and writes the store itself; OK writes, Cancel and
// Escape write nothing. ShowAdvancedDialog opens it.
#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <array>

#include "dialogs/HelpTopics.h"
#include "dialogs/NumericField.h"
#include "dialogs/Spinner.h"
#include "screen/SaverContext.h"

namespace vortisma {

// frmAdvanced in the design.
class AdvancedDialog final : public QDialog {
  Q_OBJECT
 public:
  // showHelp is asked for the topic of the focused control on F1.
  explicit AdvancedDialog(SaverContext& ctx, HelpHook showHelp = {}, QWidget* parent = nullptr);

  void LoadAdvancedSettings();
  void SaveAdvancedSettings();

  static constexpr int kDelayHelpId = 400;
  static constexpr int kResizeHelpId = 440;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Form_Load();
  void Form_Activate();
  void cmdOK_Click();
  void cmdDefaults_Click();
  void cmdDismiss_Click();

  SaverContext& ctx_;
  HelpHook showHelp_;
  bool ActivatedOnce = false;

  QGroupBox* fraDelay = nullptr;
  std::array<QLabel*, 1> lblAdv{};
  std::array<NumericField*, 1> txtAdv{};
  std::array<Spinner*, 1> spnAdv{};
  QGroupBox* fraResize = nullptr;
  QCheckBox* chkResize = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdDefaults = nullptr;
  QPushButton* cmdDismiss = nullptr;
};

// Shows the dialog modally (over `owner` when given) and returns when it has closed; F1
// shows the help topics of its controls.
void ShowAdvancedDialog(SaverContext& ctx, QWidget* owner = nullptr);

}  // namespace vortisma

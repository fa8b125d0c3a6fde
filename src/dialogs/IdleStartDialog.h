// The "Start When Idle" dialog: whether the idle watcher starts the screen saver and after how
// many idle minutes, how the watcher itself gets started, and, on GNOME, a note when GNOME
// would blank the screen first. It reads and writes the store itself; OK writes both values,
// Cancel and Escape write nothing.
#pragma once
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QString>

#include <string>

#include "dialogs/NumericField.h"
#include "dialogs/Spinner.h"
#include "screen/SaverContext.h"
#include "settings/IdleSettings.h"

namespace vortisma {

class IdleStartDialog final : public QDialog {
  Q_OBJECT
 public:
  explicit IdleStartDialog(SaverContext& ctx, QWidget* parent = nullptr);
  // A gsettings still asked is no longer listened to and is ended.
  ~IdleStartDialog() override;

  // GNOME's blanking delay as `gsettings get org.gnome.desktop.session idle-delay` printed it;
  // the note follows it and the minutes shown. An answer that is no delay shows no note.
  void SetGnomeIdleDelay(const QString& gsettingsAnswer);
  // Asks GNOME's settings for that delay, where the session is GNOME's or does not say whose
  // it is and gsettings is installed; the answer comes in while the dialog is open.
  void AskGnomeIdleDelay();

  QCheckBox* chkStart = nullptr;
  NumericField* txtMinutes = nullptr;
  Spinner* spnMinutes = nullptr;
  QLabel* lblMinutes = nullptr;
  QLabel* lblWatcher = nullptr;
  QLabel* lblGnome = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdDismiss = nullptr;

 protected:
  bool event(QEvent* event) override;

 private:
  void Form_Activate();
  void cmdOK_Click();
  void ShowGnomeNote();

  SaverContext& ctx_;
  IdleSettings loaded_;
  std::string gnomeAnswer_;
  QPointer<QProcess> gsettings_;  // while asked
  bool activatedOnce_ = false;
  int heightWithoutNote_ = 0;
  int heightWithNote_ = 0;
};

// Shows the dialog modally (over `owner` when given), asking GNOME's blanking delay, and
// returns when it has closed.
void ShowIdleStartDialog(SaverContext& ctx, QWidget* owner = nullptr);

}  // namespace vortisma

/*
 * Builds the idle-start form from the stored settings and hands the values back to the store when
 * OK is clicked. A gsettings process runs beside the open dialog: its answer goes through
 * SetGnomeIdleDelay into gnomeAnswer_, and ShowGnomeNote judges that answer together with the
 * minutes in the field, so a change of either can show or hide the note and resize the form.
 * ShowIdleStartDialog puts the question before exec, whose event loop then delivers the answer.
 */
#include "dialogs/IdleStartDialog.h"

#include <QEvent>
#include <QStandardPaths>
#include <QTimer>

#include <cstdlib>
#include <optional>
#include <string_view>

#include "dialogs/FormUtilities.h"
#include "dialogs/TwipsScale.h"
#include "dialogs/model/IdleStartForm.h"
#include "platform/qt/QtText.h"
#include "screen/qt/Topmost.h"

namespace vortisma {

namespace {

// gsettings answers at once; one that does not within this time is not waited for.
constexpr int kGSettingsTimeoutMs = 2000;

}  // namespace

IdleStartDialog::IdleStartDialog(SaverContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("frmIdleStart"));
  setWindowTitle(QStringLiteral("Start When Idle"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  const TwipsScale tw(ctx, font());
  // Both heights must be known before the minutes are loaded at the end of the constructor,
  // because that text change already calls ShowGnomeNote, which picks between them.
  heightWithoutNote_ = tw.Size(0, 1680).height();
  heightWithNote_ = tw.Size(0, 2460).height();
  setFixedSize(tw.Size(6432, 1680).width(), heightWithoutNote_);

  chkStart = new QCheckBox(
      QStringLiteral("&Start the screen saver when the session has been idle for"), this);
  chkStart->setObjectName(QStringLiteral("chkStart"));
  chkStart->setGeometry(tw.Rect(120, 120, 5160, 240));
  // The idle minutes entry needs a step above 0: NumericField makes no spinner otherwise, and the
  // spinner is placed right below.
  txtMinutes = new NumericField(IdleMinutesField(), this);
  txtMinutes->setGeometry(tw.Rect(420, 444, 540, 288));
  spnMinutes = txtMinutes->PairedSpinner();
  spnMinutes->setGeometry(tw.Rect(960, 444, 192, 288));
  lblMinutes = new QLabel(QStringLiteral("&minutes"), this);
  lblMinutes->setObjectName(QStringLiteral("lblMinutes"));
  lblMinutes->setGeometry(tw.Rect(1236, 480, 1200, 228));
  lblMinutes->setBuddy(txtMinutes);

  const auto note = [&](const char* name, int top) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(tw.Rect(120, top, 5160, 720));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
  };
  lblWatcher = note("lblWatcher", 876);
  lblWatcher->setText(FromUtf8(IdleWatcherStartText()));
  // At 1656 with a height of 720 the note ends at 2376, inside the taller form of 2460 but almost
  // wholly outside the shorter one of 1680.
  lblGnome = note("lblGnome", 1656);
  lblGnome->hide();

  const auto makeButton = [&](const char* name, const char* caption, int top) {
    auto* button = new QPushButton(QString::fromUtf8(caption), this);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(tw.Rect(5400, top, 912, 312));
    return button;
  };
  cmdOK = makeButton("cmdOK", "OK", 120);
  cmdDismiss = makeButton("cmdDismiss", "Cancel", 504);
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &IdleStartDialog::cmdOK_Click);
  connect(cmdDismiss, &QPushButton::clicked, this, &QDialog::reject);
  connect(txtMinutes, &QLineEdit::textChanged, this, [this] { ShowGnomeNote(); });

  setTabOrder(chkStart, txtMinutes);
  setTabOrder(txtMinutes, cmdOK);
  setTabOrder(cmdOK, cmdDismiss);

  loaded_ = LoadIdleSettings(ctx_.store);
  chkStart->setChecked(loaded_.startWhenIdle);
  txtMinutes->LoadPairedText(QString::number(ShownIdleMinutes(loaded_.waitMinutes)));
  chkStart->setFocus();
  CenterForm(this);
}

IdleStartDialog::~IdleStartDialog() {
  // Heard later, while the dialog's own parts are being deleted, its answer would reach them.
  if (gsettings_ != nullptr) {
    // Disconnected before the kill, because waitForFinished can itself deliver the finished
    // signal. A process already deleted after its answer reads as null through the QPointer.
    gsettings_->disconnect(this);
    gsettings_->kill();
    gsettings_->waitForFinished(kGSettingsTimeoutMs);
  }
}

bool IdleStartDialog::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return handled;
}

void IdleStartDialog::Form_Activate() {
  if (activatedOnce_) return;
  activatedOnce_ = true;
  SetTopmost(this, true, ctx_.flags.RunMode);
}

void IdleStartDialog::cmdOK_Click() {
  const int minutes = IdleMinutesOfText(txtMinutes->text().toStdString());
  // A failed save is told by the store, as for the other dialogs.
  SaveIdleSettings(ctx_.store, IdleSettingsToSave(loaded_, chkStart->isChecked(), minutes));
  accept();
}

void IdleStartDialog::SetGnomeIdleDelay(const QString& gsettingsAnswer) {
  gnomeAnswer_ = gsettingsAnswer.toStdString();
  ShowGnomeNote();
}

void IdleStartDialog::ShowGnomeNote() {
  // The field is read as in cmdOK_Click, so the note speaks of the same minutes that OK would pass
  // on.
  const std::string text =
      IdleDialogGnomeNote(gnomeAnswer_, IdleMinutesOfText(txtMinutes->text().toStdString()));
  lblGnome->setText(QString::fromStdString(text));
  lblGnome->setVisible(!text.empty());
  const int height = text.empty() ? heightWithoutNote_ : heightWithNote_;
  if (height != this->height()) setFixedHeight(height);
}

void IdleStartDialog::AskGnomeIdleDelay() {
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  const std::optional<bool> gnome =
      DesktopIsGnome(desktop != nullptr ? std::optional<std::string_view>(desktop) : std::nullopt);
  // No value means the desktop cannot be told, and an empty optional does not equal false, so that
  // case goes on to ask. A plain !gnome would stop it and let a known false through.
  if (gnome == false) return;
  const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
  if (gsettings.isEmpty()) return;
  if (gsettings_ != nullptr) return;  // asked already
  auto* process = new QProcess(this);
  gsettings_ = process;
  process->setProcessChannelMode(QProcess::SeparateChannels);
  process->setStandardInputFile(QProcess::nullDevice());
  connect(process, &QProcess::finished, this,
          [this, process](int exitCode, QProcess::ExitStatus status) {
            // A killed, crashed or failed run leaves gnomeAnswer_ as it was, so no note comes from
            // half an answer.
            if (status == QProcess::NormalExit && exitCode == 0) {
              SetGnomeIdleDelay(QString::fromUtf8(process->readAllStandardOutput()));
            }
            process->deleteLater();
          });
  // A process that fails to start never emits finished, so it is deleted here; after a crash
  // finished still comes, and its handler does the deleting.
  connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) process->deleteLater();
  });
  // The process is the timer's context, so the timer does nothing once the process is gone.
  QTimer::singleShot(kGSettingsTimeoutMs, process, [process] { process->kill(); });
  process->start(gsettings, {QStringLiteral("get"), QString::fromLatin1(kGnomeSessionSchema),
                   QString::fromLatin1(kGnomeIdleDelayKey)});
}

void ShowIdleStartDialog(SaverContext& ctx, QWidget* owner) {
  IdleStartDialog form(ctx, owner);
  form.AskGnomeIdleDelay();
  form.exec();
}

}  // namespace vortisma

/*
 * Shows a small fixed window whose layout is taller than its view. OK calls accept and Cancel
 * calls reject, and QDialog sends both through done, which empties the two password fields before
 * the window closes. The constructor places the controls, sets the tab order and calls Form_Load
 * last, as that centres the window at its final size and fills the label. ShowPassChangeDialog
 * ignores the result of exec, since no caller depends on which button was used.
 */
#include "dialogs/PassChangeDialog.h"

#include <QEvent>

#include "dialogs/FormUtilities.h"
#include "dialogs/TwipsScale.h"
#include "screen/qt/Topmost.h"

namespace vortisma {
namespace {

// Holds for both fields; QLineEdit cuts longer typed or pasted text to this length.
constexpr int kMaxPasswordChars = 15;

}  // namespace

PassChangeDialog::PassChangeDialog(SaverContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("PassChangeDialog"));
  setWindowTitle(QStringLiteral("Change Password"));
  // A title but no close button, no minimise or maximise button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  const TwipsScale tw(ctx, font());
  // Only the top strip of the layout is in view; the rest lies below it.
  setFixedSize(tw.Size(4740, 768));

  lblPass = new QLabel(this);
  lblPass->setObjectName(QStringLiteral("lblPass"));
  lblPass->setGeometry(tw.Rect(120, 120, 3252, 600));
  lblPass->setWordWrap(true);
  lblPass->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setGeometry(tw.Rect(3600, 120, 1032, 312));
  cmdOK->setDefault(true);

  // The frame starts at 1860 while the window ends at 768. It is not hidden, because hiding it
  // would take its fields out of the tab order.
  fraPass = new QGroupBox(this);
  fraPass->setObjectName(QStringLiteral("fraPass"));
  fraPass->setGeometry(tw.Rect(120, 1860, 3312, 1044));
  // A child of the dialog and not of the frame, so its place is in the dialog's coordinates and
  // its top of 1860 is the frame's own top.
  chkPass = new QCheckBox(QStringLiteral("&Password Required"), this);
  chkPass->setObjectName(QStringLiteral("chkPass"));
  chkPass->setGeometry(tw.Rect(240, 1860, 1872, 192));
  chkPass->raise();  // drawn over the frame's top edge, as its title

  const auto makePasswordField = [&](const char* name, const char* caption, int labelTop,
                                     int fieldTop) {
    auto* field = new SelectOnFocusEdit(fraPass);
    field->setObjectName(QString::fromUtf8(name));
    field->setGeometry(tw.Rect(1620, fieldTop, 1560, 288));
    field->setMaxLength(kMaxPasswordChars);
    field->setEchoMode(QLineEdit::Password);
    field->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    auto* label = new QLabel(QString::fromUtf8(caption), fraPass);
    // The zero-size rectangle serves for its scaled corner; the label takes its size from its
    // caption when it is first shown.
    label->move(tw.Rect(120, labelTop, 0, 0).topLeft());
    label->setBuddy(field);
    return field;
  };
  txtNewPass = makePasswordField("txtNewPass", "&New Password:", 336, 300);
  txtConfirm = makePasswordField("txtConfirm", "&Confirm Password:", 696, 660);

  cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setGeometry(tw.Rect(3600, 2400, 1032, 312));

  connect(cmdOK, &QPushButton::clicked, this, &PassChangeDialog::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &PassChangeDialog::cmdCancel_Click);

  setTabOrder(cmdOK, chkPass);
  setTabOrder(chkPass, txtNewPass);
  setTabOrder(txtNewPass, txtConfirm);
  setTabOrder(txtConfirm, cmdCancel);
  cmdOK->setFocus();

  Form_Load();
}

void PassChangeDialog::Form_Load() {
  CenterForm(this);
  lblPass->setText(QStringLiteral("Password validation may be added in a future release."));
}

bool PassChangeDialog::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return handled;
}

void PassChangeDialog::Form_Activate() {
  // Activation comes again whenever the user returns to the window; topmost is set the first time.
  if (ActivatedOnce) return;
  ActivatedOnce = true;
  SetTopmost(this, true, ctx_.flags.RunMode);
}

// Nothing is compared, validated or stored.
void PassChangeDialog::cmdOK_Click() { accept(); }

void PassChangeDialog::cmdCancel_Click() { reject(); }

// Escape and closing the window end in reject, so they pass through here as the two buttons do.
void PassChangeDialog::done(int result) {
  // Whatever was typed does not outlive the dialog.
  txtNewPass->clear();
  txtConfirm->clear();
  QDialog::done(result);
}

void ShowPassChangeDialog(SaverContext& ctx, QWidget* owner) {
  PassChangeDialog form(ctx, owner);
  form.exec();
}

}  // namespace vortisma

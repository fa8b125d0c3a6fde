/*
 * Builds a fixed-size dialog in code from twips coordinates and moves two display settings between
 * the store and its controls. The constructor creates the controls and then calls Form_Load, which
 * centres the form and fills them; from then on the controls hold the only edited copy until
 * cmdOK_Click writes it back. Both settings are found through lookups that may return null, and
 * loading, saving and resetting each allow for that. The step to topmost waits for the first
 * activation.
 */
#include "dialogs/AdvancedDialog.h"

#include <QEvent>
#include <QKeyEvent>

#include "dialogs/FormUtilities.h"
#include "dialogs/TwipsScale.h"
#include "dialogs/model/LoadedFieldText.h"
#include "dialogs/model/NumericFieldTable.h"
#include "platform/qt/QtText.h"
#include "screen/qt/Topmost.h"
#include "settings/DisplaySettingsTable.h"

namespace vortisma {
namespace {

// The stored display setting of that name, from the display settings' table.
const SettingField<DisplaySettings>* DisplaySetting(std::string_view name) {
  for (const auto& field : DisplaySettingsFields()) {
    if (field.name == name) return &field;
  }
  // A name that matches no table entry gives null, which callers must check.
  return nullptr;
}

// Goes through the numeric field's own entry, so the setting saved is the one the field is bound
// to.
const SettingField<DisplaySettings>* DelaySetting() {
  const NumericFieldEntry* entry = FindNumericField("txtAdv", 0);
  return entry != nullptr ? DisplaySettingOf(*entry) : nullptr;
}

const SettingField<DisplaySettings>* ResizeSetting() { return DisplaySetting("Adv_WindowResize"); }

// A null setting gives an empty string, which cmdDefaults_Click would show as an empty delay and a
// cleared check box.
QString DefaultText(const SettingField<DisplaySettings>* field) {
  return field != nullptr ? QString::fromStdString(DefaultTextOf(*field)) : QString();
}

}  // namespace

AdvancedDialog::AdvancedDialog(SaverContext& ctx, HelpHook showHelp, QWidget* parent)
    : QDialog(parent), ctx_(ctx), showHelp_(std::move(showHelp)) {
  setObjectName(QStringLiteral("AdvancedDialog"));
  setWindowTitle(QStringLiteral("Galaxy Advanced Settings"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  const TwipsScale tw(ctx, font());
  setFixedSize(tw.Size(5028, 1404));

  fraDelay = new QGroupBox(QStringLiteral("Frame Delay for Animation Smoothing"), this);
  fraDelay->setObjectName(QStringLiteral("fraDelay"));
  fraDelay->setGeometry(tw.Rect(120, 60, 3672, 612));
  const NumericFieldEntry* delayEntry = FindNumericField("txtAdv", 0);
  lblAdv[0] = new QLabel(FromUtf8(delayEntry->caption), fraDelay);
  lblAdv[0]->setObjectName(QStringLiteral("lblAdv(0)"));
  lblAdv[0]->setGeometry(tw.Rect(120, 276, 2580, 228));
  txtAdv[0] = new NumericField(*delayEntry, fraDelay);
  txtAdv[0]->setGeometry(tw.Rect(2700, 240, 660, 288));
  SetHelpContextId(txtAdv[0], kDelayHelpId);
  // The field supplies its spinner; only the position is set here. The field ends at 2700 + 660 =
  // 3360, exactly where the spinner starts.
  spnAdv[0] = txtAdv[0]->PairedSpinner();
  spnAdv[0]->setGeometry(tw.Rect(3360, 240, 192, 288));
  lblAdv[0]->setBuddy(txtAdv[0]);

  fraResize = new QGroupBox(QStringLiteral("Display Properties"), this);
  fraResize->setObjectName(QStringLiteral("fraResize"));
  fraResize->setGeometry(tw.Rect(120, 780, 3672, 552));
  chkResize = new QCheckBox(QStringLiteral("Window can be Resized"), fraResize);
  chkResize->setObjectName(QStringLiteral("chkResize"));
  chkResize->setGeometry(tw.Rect(120, 240, 2832, 240));
  SetHelpContextId(chkResize, kResizeHelpId);

  const auto makeButton = [&](const char* name, const char* caption, int top) {
    auto* button = new QPushButton(QString::fromUtf8(caption), this);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(tw.Rect(4020, top, 912, 312));
    return button;
  };
  cmdOK = makeButton("cmdOK", "OK", 156);
  cmdDefaults = makeButton("cmdDefaults", "Defaults", 540);
  cmdDismiss = makeButton("cmdDismiss", "Cancel", 1020);
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &AdvancedDialog::cmdOK_Click);
  connect(cmdDefaults, &QPushButton::clicked, this, &AdvancedDialog::cmdDefaults_Click);
  connect(cmdDismiss, &QPushButton::clicked, this, &AdvancedDialog::cmdDismiss_Click);

  // Each call places its second control after its first, so the pairs must stay chained in this
  // order.
  setTabOrder(txtAdv[0], chkResize);
  setTabOrder(chkResize, cmdOK);
  setTabOrder(cmdOK, cmdDefaults);
  setTabOrder(cmdDefaults, cmdDismiss);
  txtAdv[0]->setFocus();

  // Must come last: loading writes to txtAdv[0] and chkResize, and centring needs the final size.
  Form_Load();
}

void AdvancedDialog::Form_Load() {
  CenterForm(this);
  // The spinner's bounds and step come with the field; they are in place before the value.
  LoadAdvancedSettings();
}

bool AdvancedDialog::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  // Runs after the base class has handled the activation, whose result is still what gets
  // returned.
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return handled;
}

void AdvancedDialog::Form_Activate() {
  if (ActivatedOnce) return;
  // Set before the call below, so an activation arriving during it returns at once.
  ActivatedOnce = true;
  SetTopmost(this, true, ctx_.flags.RunMode);
}

void AdvancedDialog::keyPressEvent(QKeyEvent* event) {
  // False when the focused control has no positive help number, as with the three buttons, or when
  // no hook was given; the key then goes on to QDialog, which also handles Escape.
  if (event->key() == Qt::Key_F1 && ShowHelpForControl(focusWidget(), showHelp_)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void AdvancedDialog::LoadAdvancedSettings() {
  // The stored text as it is, unless it is no number (the default shows) or a number beyond
  // the field's bounds (the bound shows).
  txtAdv[0]->LoadText(QString::fromStdString(ReadFieldText(ctx_.store, txtAdv[0]->Entry())));
  if (const auto* resize = ResizeSetting()) {
    // Only the exact text "1" ticks the box; any other stored text leaves it clear.
    chkResize->setChecked(ctx_.store.RegReadString(kAppKey, resize->section, resize->name,
                                                   DefaultTextOf(*resize)) == "1");
  }
}

void AdvancedDialog::SaveAdvancedSettings() {
  if (const auto* delay = DelaySetting()) {
    // The view points into a temporary string that lives until this whole statement ends, so the
    // call must stay one expression.
    ctx_.store.RegWriteValue(kAppKey, delay->section, delay->name,
                             std::string_view(txtAdv[0]->text().toStdString()));
  }
  if (const auto* resize = ResizeSetting()) {
    ctx_.store.RegWriteValue(kAppKey, resize->section, resize->name,
                             chkResize->isChecked() ? "1" : "0");
  }
}

void AdvancedDialog::cmdOK_Click() {
  SaveAdvancedSettings();
  accept();
}

void AdvancedDialog::cmdDefaults_Click() {
  // Changes the controls only; the store keeps its old values until OK is pressed.
  txtAdv[0]->setText(DefaultText(DelaySetting()));
  chkResize->setChecked(DefaultText(ResizeSetting()) == QStringLiteral("1"));
}

void AdvancedDialog::cmdDismiss_Click() { reject(); }

void ShowAdvancedDialog(SaverContext& ctx, QWidget* owner) {
  // The hook holds ctx by reference, which is sound because the form is local and exec returns
  // before it is destroyed.
  AdvancedDialog form(ctx, [&ctx](int contextId) { ShowHelpTopic(ctx, contextId); }, owner);
  form.exec();
}

}  // namespace vortisma

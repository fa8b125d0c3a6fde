/*
 * Builds the settings window from a table of control places and moves its values between the
 * widgets and one PropertiesModel. ReadModel copies the widgets into model_, functions outside the
 * class load, change or store it, and WriteModel shows it again. Control comes in from the menus
 * through Run, from the button handlers and from keyPressEvent. What a button or Escape does
 * depends on two states, editingGalaxyType_ and previewRunning_, while loading_ marks the first
 * filling. The controls must be built and grown to their final size before Form_Load, which
 * measures and fills them.
 */
#include "dialogs/PropertiesDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QVBoxLayout>
#include <span>

#include "common/General.h"
#include "dialogs/CaptionFit.h"
#include "dialogs/FormUtilities.h"
#include "dialogs/GalaxyTypeLine.h"
#include "dialogs/IdleStartDialog.h"
#include "dialogs/NumericField.h"
#include "dialogs/PropertiesLayout.h"
#include "dialogs/SelectOnFocusEdit.h"
#include "dialogs/TemplateChooserDialog.h"
#include "dialogs/model/NumericEntry.h"
#include "dialogs/model/NumericFieldTable.h"
#include "dialogs/model/TemplateDialog.h"
#include "engine/LookupTables.h"
#include "platform/qt/QtText.h"
#include "screen/PreviewRun.h"
#include "screen/qt/Topmost.h"
#include "settings/GalaxyThemes.h"
#include "settings/UniverseThemes.h"
#include "universe/GalaxyPreview.h"

namespace vortisma {

namespace {

// Descriptions and patterns alternate between the bars, so a further file type needs both parts.
const QString kTemplateFilter = QStringLiteral("Galaxy Templates (*.vtm)|*.vtm|All Files (*.*)|*.*");
const QString kTitle = QStringLiteral("Vortisma");

std::string S(const QString& s) { return s.toStdString(); }

// Takes the caption from the numeric field table, so a label and its field share one wording. A
// control the table does not know gets an empty caption.
QString CaptionOf(std::string_view control, int index) {
  const NumericFieldEntry* entry = FindNumericField(control, index);
  return entry != nullptr ? FromUtf8(entry->caption) : QString();
}

// ReadModel takes the position in this list as ColorComp, so the order carries meaning: "Distance
// from Core" is 2, and an entry put before it would make it 3.
const QStringList kColorRules = {
    QStringLiteral("Rotational Velocity"), QStringLiteral("Rotational Velocity (Square Root)"),
    QStringLiteral("Distance from Core"), QStringLiteral("Distance from Core (Squared)"),
    QStringLiteral("Black (Stars are Invisible)")};
// The positions are the profile numbers of ProfileGraph: "Conical" is entry 3, and case 3 there
// draws the straight line. Both profile lists use these names.
const QStringList kProfiles = {
    QStringLiteral("Standard"),   QStringLiteral("Top-Like"),        QStringLiteral("Spherical"),
    QStringLiteral("Conical"),    QStringLiteral("Hyperbolic"),      QStringLiteral("Outer-Hyperbolic"),
    QStringLiteral("Inner-Hyperbolic")};
// ChoosePage shows the frame with the same position as the chosen entry, so these names follow the
// order of the four fraGalProp frames, and the next list that of fraUniProp.
const QStringList kGalaxyPages = {
    QStringLiteral("Galaxy Characteristics"), QStringLiteral("New Star Creation"),
    QStringLiteral("Nova Star Creation"), QStringLiteral("Comet Characteristics")};
const QStringList kUniversePages = {
    QStringLiteral("Universe Creation"), QStringLiteral("New Star Creation"),
    QStringLiteral("Galaxy Tour Characteristics"), QStringLiteral("Ambient Star Characteristics")};

// The menus' items in their order; one without a caption is a separator.
struct MenuItem {
  const char* caption;
  PropertiesCommand command;
};
using Command = PropertiesCommand;
// The command is a filler: BuildMenus sees the null caption, adds a separator and moves on before
// the command is read.
constexpr MenuItem kSeparator{nullptr, Command::Exit};
constexpr MenuItem kFileMenu[] = {
    {"&Open Template...", Command::OpenTemplate}, kSeparator,
    {"&Save Template", Command::SaveTemplate}, {"Save Template &As...", Command::SaveTemplateAs},
    kSeparator, {"E&xit", Command::Exit}};
constexpr MenuItem kEditMenu[] = {
    {"&Reset Properties", Command::ResetProperties}, kSeparator,
    {"&Advanced Settings...", Command::AdvancedSettings}, {"Start When &Idle...", Command::StartWhenIdle}};
constexpr MenuItem kHelpMenu[] = {
    {"&Contents...", Command::HelpContents}, {"&Search...", Command::HelpSearch}, kSeparator,
    {"&About Vortisma...", Command::About}};

}  // namespace

PropertiesDialog::PropertiesDialog(SaverContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      ctx_(ctx),
      twips_(ctx, font()) {
  setWindowTitle(QStringLiteral("Galaxy Properties"));
  setModal(true);
  // The hooks are filled before the controls exist, and they can be replaced from outside.
  // ShowAdvanced and ShowAbout get no value here, which is why Run tests a hook before calling it.
  ShowHelp = [this](int id) { ShowHelpTopic(ctx_, id); };
  ShowIdleStart = [this] { ShowIdleStartDialog(ctx_, this); };
  AskYesNo = [this](const QString& text) {
    // No is the default button, so Enter pressed too quickly does not confirm.
    return QMessageBox::question(this, kTitle, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  };
  ShowWarning = [this](const QString& text) {
    // Plain text: a template's file name is never read as markup.
    QMessageBox box(QMessageBox::Warning, kTitle, text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
  };
  ChooseTemplate = [this](bool open, const QString& title) {
    return ChooseTemplateFile(ctx_.LastTemplateDrive, ctx_.LastTemplateDir, open, title,
                              kTemplateFilter, this);
  };
  BuildControls();
  // Three pixels between a caption and the field after it.
  if (const double growth = CaptionGrowth(client_, 3); growth > 1.0) {
    GrowLayout(client_, growth);
    twips_.Grow(growth);
  }
  Form_Load();
}

PropertiesDialog::~PropertiesDialog() = default;

// Scales a table row to pixels. A help number of 0 means no topic, and the widget is returned so
// that Create can make and place it in one expression.
QWidget* PropertiesDialog::Place(QWidget* widget, const ControlPlace& row) {
  widget->setGeometry(twips_.Rect(row.left, row.top, row.width, row.height));
  if (row.help != 0) SetHelpContextId(widget, row.help);
  return widget;
}

// Makes the widget for one table row. The switch returns for each kind but Field, which goes on
// below because it may need a numeric field with a spinner.
QWidget* PropertiesDialog::Create(const ControlPlace& row, QWidget* parent) {
  const QString caption =
      row.captionOf.name.empty() ? FromUtf8(row.caption) : CaptionOf(row.captionOf.name, row.captionOf.index);
  switch (row.kind) {
    case ControlKind::Frame: return Place(new QGroupBox(caption, parent), row);
    case ControlKind::Page: return Place(new QGroupBox(parent), row);
    case ControlKind::Label: return Place(new QLabel(caption, parent), row);
    case ControlKind::List: return Place(new QComboBox(parent), row);
    case ControlKind::Button: return Place(new QPushButton(caption, parent), row);
    case ControlKind::CheckBox: return Place(new QCheckBox(caption, parent), row);
    case ControlKind::Preview: return Place(new FrameBufferWidget(parent), row);
    case ControlKind::HueBox: return Place(new QLabel(parent), row);
    case ControlKind::ProfileGraph: return Place(new ProfileGraph(parent), row);
    case ControlKind::TypeList: return Place(new QListWidget(parent), row);
    case ControlKind::Field: break;
  }
  const NumericFieldEntry* entry = FindNumericField(row.control.name, row.control.index);
  // An input field without an entry in the numeric table is a plain text field, with no character
  // filter, spinner or clamp.
  if (entry == nullptr) return Place(new SelectOnFocusEdit(parent), row);
  auto* numeric = new NumericField(*entry, parent);
  // The spinner is a sibling of its field and not a child, so it is placed in the same
  // coordinates. A negative spinnerLeft means that the row gives it no place.
  if (Spinner* spinner = numeric->PairedSpinner(); spinner != nullptr && row.spinnerLeft >= 0) {
    spinner->setGeometry(twips_.Rect(row.spinnerLeft, row.top, 192, row.height));
  }
  return Place(numeric, row);
}

// Works from the table and not from the widget's present geometry, so a control that was moved or
// widened can be put back. An unknown name gives a null rectangle.
QRect PropertiesDialog::PlaceOf(ControlName control) const {
  const std::optional<ControlPlace> row = FindControlPlace(control);
  return row ? twips_.Rect(row->left, row->top, row->width, row->height) : QRect();
}

void PropertiesDialog::BuildControls() {
  auto* menuBar = new QMenuBar(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->setMenuBar(menuBar);
  // The layout manages this one widget below the menu bar; the controls inside it keep the fixed
  // places given by the table.
  client_ = new QWidget(this);
  outer->addWidget(client_);
  auto* groove = new QFrame(client_);
  groove->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  groove->setGeometry(0, 0, twips_.Size(15000, 30).width(), 2);

  // Every control in its place, in the layout's order (their tab order).
  std::vector<std::pair<ControlName, QWidget*>> built;
  const auto find = [&built](ControlName name) -> QWidget* {
    for (const auto& [n, w] : built) {
      if (n == name) return w;
    }
    return nullptr;
  };
  for (const ControlPlace& row : PropertiesLayout()) {
    // find knows just the controls built so far, so a parent's row has to come before the rows of
    // its children.
    QWidget* parent = row.parent.name.empty() ? client_ : find(row.parent);
    QWidget* widget = Create(row, parent);
    // Rows without a name are created and shown but not recorded, as nothing looks them up later.
    if (!row.control.name.empty()) built.emplace_back(row.control, widget);
  }
  // Ties a member to the control built under that name. The cast checks the kind as well, so a
  // name or kind changed in the table without a change here trips the assert in debug builds.
  const auto get = [&find]<typename T>(T*& pointer, ControlName name) {
    pointer = dynamic_cast<T*>(find(name));
    Q_ASSERT(pointer != nullptr);
  };
  get(txtPixelSize, {"txtPixelSize"});
  get(txtFocalLen, {"txtFocalLen"});
  get(txtMessage, {"txtMessage"});
  get(picPreview, {"picPreview"});
  get(cmdAccept, {"cmdAccept"});
  get(cmdDismiss, {"cmdDismiss"});
  for (int i = 0; i < 2; ++i) get(fraAni[static_cast<std::size_t>(i)], {"fraAni", i});
  for (int i = 0; i < 4; ++i) {
    get(fraGalProp[static_cast<std::size_t>(i)], {"fraGalProp", i});
    get(fraUniProp[static_cast<std::size_t>(i)], {"fraUniProp", i});
  }
  // The tables of galaxy and universe controls supply the array indices used here, and ReadModel
  // and WriteModel walk the same tables.
  for (const auto& c : GalaxyControls()) get(txtGalaxy[c.index], {"txtGalaxy", c.index});
  for (const auto& c : UniverseControls()) get(txtUni[c.index], {"txtUni", c.index});
  get(cboGalPlane, {"cboGalPlane"});
  get(cboGalColor, {"cboGalColor"});
  get(cboGalaxyTheme, {"cboGalaxyTheme"});
  get(cboGalaxExtras, {"cboGalaxExtras"});
  get(picGalHue, {"picGalHue"});
  get(cboGalProfile, {"cboGalProfile"});
  get(picGalProfile, {"picGalProfile"});
  get(lstUniGalaxy, {"lstUniGalaxy"});
  get(cmdGalProps, {"cmdGalProps"});
  get(cmdGalPreview, {"cmdGalPreview"});
  get(txtUniGalName, {"txtUniGalName"});
  get(txtUniGalPct, {"txtUniGalPct"});
  get(cmdGalCommit, {"cmdGalCommit"});
  get(cboUniTheme, {"cboUniTheme"});
  get(cboUniExtras, {"cboUniExtras"});
  get(cboUniProfile, {"cboUniProfile"});
  get(picUniProfile, {"picUniProfile"});
  get(chkVisitSeq, {"chkVisitSeq"});

  // The set-up steps use the member pointers, so they follow the last lookup. The menus must exist
  // before they are added to the bar.
  SetUpDisplayColumn();
  SetUpGalaxyPanel();
  SetUpUniversePanel();
  BuildMenus();
  outer->setMenuBar(menuBar);
  menuBar->addMenu(mnuFile);
  menuBar->addMenu(mnuEdit);
  menuBar->addMenu(mnuHelp);
}

void PropertiesDialog::SetUpDisplayColumn() {
  picPreview->FitBufferToWidget();
  picPreview->setFocusPolicy(Qt::StrongFocus);  // so that F1 reaches its topic
  cmdAccept->setDefault(true);
  cmdAccept->setAutoDefault(true);
  // Push buttons in a dialog are auto-default unless told otherwise, and would take over Enter
  // while focused. With this off, Enter stays with the accept button.
  cmdDismiss->setAutoDefault(false);
  connect(cmdAccept, &QPushButton::clicked, this, &PropertiesDialog::cmdAccept_Click);
  connect(cmdDismiss, &QPushButton::clicked, this, &PropertiesDialog::cmdDismiss_Click);
  // The style sheet in SetGalaxyEditMode selects the panel by this name; under another name its
  // title would not turn bold and blue.
  fraAni[0]->setObjectName(QStringLiteral("fraAni0"));
}

void PropertiesDialog::SetUpGalaxyPanel() {
  picGalHue->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  picGalHue->setAutoFillBackground(true);
  picGalHue->setStyleSheet(QStringLiteral("background: black;"));
  cboGalPlane->addItem(QStringLiteral("Y-Z"));
  cboGalColor->addItems(kColorRules);
  cboGalaxExtras->addItems(kGalaxyPages);
  cboGalProfile->addItems(kProfiles);
  // The loop includes the count itself: entry 0 stands for no theme, so an entry's position equals
  // its theme number.
  for (int16_t n = 0; n <= kGalaxyThemeCount; ++n) cboGalaxyTheme->addItem(FromUtf8(GalaxyThemeName(n)));

  connect(cboGalaxExtras, &QComboBox::currentIndexChanged, this, [this](int i) { ChoosePage(fraGalProp, i); });
  // A list without a selection sends -1, for which the graph stays clear.
  connect(cboGalProfile, &QComboBox::currentIndexChanged, this, [this](int i) {
    picGalProfile->DrawProfileGraph(static_cast<int16_t>(i));
  });
  OnEveryChoice(cboGalaxyTheme, [this](int n) {
    // Entry 0 changes nothing, so going back to it does not undo a theme applied before.
    if (n < 1 || n > kGalaxyThemeCount) return;
    WithModel([&](PropertiesModel& m) { ApplyGalaxyThemeToDialog(m, static_cast<int16_t>(n)); });
  });
  // Index 95 is the field that ShowHue reads, so the colour box follows typing, the spinner,
  // themes and loading alike.
  connect(txtGalaxy[95], &QLineEdit::textChanged, this, [this] { ShowHue(); });
}

void PropertiesDialog::SetUpUniversePanel() {
  lstUniGalaxy->setItemDelegate(new GalaxyTypeLine(lstUniGalaxy));
  cmdGalProps->setAutoDefault(false);
  cmdGalPreview->setAutoDefault(false);
  cmdGalCommit->setAutoDefault(false);
  txtUniGalName->setMaxLength(30);
  chkVisitSeq->setLayoutDirection(Qt::RightToLeft);  // the caption to the left of the box
  cboUniExtras->addItems(kUniversePages);
  cboUniProfile->addItems(kProfiles);
  for (int16_t n = 0; n <= kUniverseThemeCount; ++n) cboUniTheme->addItem(FromUtf8(UniverseThemeName(n)));

  connect(cboUniExtras, &QComboBox::currentIndexChanged, this, [this](int i) { ChoosePage(fraUniProp, i); });
  connect(cboUniProfile, &QComboBox::currentIndexChanged, this, [this](int i) {
    picUniProfile->DrawProfileGraph(static_cast<int16_t>(i));
  });
  OnEveryChoice(cboUniTheme, [this](int n) {
    // While loading_ is set, a change of the box comes from Form_Load and must not replace the
    // settings being loaded with a theme's.
    if (loading_ || n < 1 || n > kUniverseThemeCount) return;
    WithModel([&](PropertiesModel& m) {
      ApplyUniverseThemeToDialog(ctx_.store, m, ctx_.galaxyTypes, static_cast<int16_t>(n));
    });
  });
  connect(lstUniGalaxy, &QListWidget::currentRowChanged, this, [this] { lstUniGalaxy_Click(); });
  connect(lstUniGalaxy, &QListWidget::itemDoubleClicked, this, [this] { SetGalaxyEditMode(true); });
  connect(cmdGalProps, &QPushButton::clicked, this, &PropertiesDialog::cmdGalProps_Click);
  connect(cmdGalCommit, &QPushButton::clicked, this, &PropertiesDialog::cmdGalCommit_Click);
  connect(cmdGalPreview, &QPushButton::clicked, this, &PropertiesDialog::cmdGalPreview_Click);
  ShowPreviewCaption(false);
}

void PropertiesDialog::BuildMenus() {
  const auto fill = [this](QMenu* menu, std::span<const MenuItem> items) {
    for (const MenuItem& item : items) {
      if (item.caption == nullptr) {
        menu->addSeparator();
        continue;
      }
      // Copied for the lambda, which runs long after the loop has ended.
      const PropertiesCommand command = item.command;
      connect(menu->addAction(QString::fromUtf8(item.caption)), &QAction::triggered, this,
              [this, command] { Run(command); });
    }
  };
  mnuFile = new QMenu(QStringLiteral("&File"), this);
  fill(mnuFile, kFileMenu);
  mnuEdit = new QMenu(QStringLiteral("&Edit"), this);
  fill(mnuEdit, kEditMenu);
  mnuHelp = new QMenu(QStringLiteral("&Help"), this);
  fill(mnuHelp, kHelpMenu);
}

// Fixes the window's size, then puts the lists on their first entries, and only then loads the
// stored settings, so the load has the last word on what the fields show.
void PropertiesDialog::Form_Load() {
  loading_ = true;
  // The client ends three pixels below the buttons.
  const QRect buttons = PlaceOf({"cmdDismiss"});
  // bottom() is the last pixel row inside the rectangle, hence the 1. A button at 100 with height
  // 20 has bottom 119, and the client becomes 119 + 1 + 3 = 123 high.
  client_->setFixedSize(twips_.Size(kPropertiesClientWidth, 0).width(), buttons.bottom() + 1 + 3);
  adjustSize();
  // The size hint includes the menu bar above the client, which the client's own height leaves
  // out. Centring needs this final size, so it follows.
  setFixedSize(sizeHint());
  CenterForm(this);
  ctx_.flags.FirstRun = false;
  editingGalaxyType_ = false;
  cboGalaxyTheme->setCurrentIndex(0);
  cboGalPlane->setCurrentIndex(0);
  cboGalaxExtras->setCurrentIndex(0);
  // Called directly because setting an index that is already 0 emits no change, and all four pages
  // would stay visible.
  ChoosePage(fraGalProp, 0);
  cboUniTheme->setCurrentIndex(0);
  cboUniExtras->setCurrentIndex(0);
  ChoosePage(fraUniProp, 0);
  WithModel([&](PropertiesModel& m) { LoadProperties(ctx_.store, m, ctx_.galaxyTypes); });
  // The box returns to entry 0 after the load. With its signals blocked, this does not count as
  // choosing a theme.
  cboUniTheme->blockSignals(true);
  cboUniTheme->setCurrentIndex(0);
  cboUniTheme->blockSignals(false);
  loading_ = false;
  ShowPanel(true);
}

void PropertiesDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The event comes again when a hidden window is shown; topmost is applied the first time.
  if (activatedOnce_) return;
  activatedOnce_ = true;
  SetTopmost(this, true, ctx_.flags.RunMode);
}

// Copies what the widgets show into model_. Texts go over as typed, without being parsed as
// numbers, and members without a widget, such as templateFile, keep their value. The result refers
// to model_ itself, so later changes to the model show through it.
const PropertiesModel& PropertiesDialog::ReadModel() {
  PropertiesModel& m = model_;
  m.PixelSize = S(txtPixelSize->text());
  m.FocalLength = S(txtFocalLen->text());
  m.LockMessage = S(txtMessage->text());
  // Each table row pairs a control index with a pointer to the model's text member, so a row of
  // the table serves both reading and writing.
  for (const auto& c : UniverseControls()) m.universe.*c.text = S(txtUni.at(c.index)->text());
  m.GVisit = chkVisitSeq->isChecked();
  m.UniverseProfile = static_cast<int16_t>(cboUniProfile->currentIndex());
  m.UniverseTheme = static_cast<int16_t>(cboUniTheme->currentIndex());
  for (const auto& c : GalaxyControls()) m.galaxy.*c.text = S(txtGalaxy.at(c.index)->text());
  m.ColorComp = static_cast<int16_t>(cboGalColor->currentIndex());
  m.GalaxyProfile = static_cast<int16_t>(cboGalProfile->currentIndex());
  m.GalaxyPlane = static_cast<int16_t>(cboGalPlane->currentIndex());
  // Emptied first, as the loop appends; otherwise the list would double with each reading.
  m.galaxyTypeList.clear();
  for (int i = 0; i < lstUniGalaxy->count(); ++i) m.galaxyTypeList.push_back(S(lstUniGalaxy->item(i)->text()));
  m.selectedGalaxyType = SelectedGalaxyRow();
  m.galaxyTypeName = S(txtUniGalName->text());
  m.galaxyTypePercent = S(txtUniGalPct->text());
  return m;
}

// The counterpart of ReadModel. It touches a field or the type list just where the model differs,
// so an unchanged control keeps its cursor, selection and scroll position.
void PropertiesDialog::WriteModel() {
  const PropertiesModel& m = model_;
  const auto show = [](QLineEdit* field, const std::string& text) {
    if (field->text() == FromUtf8(text)) return;
    // Numeric fields load through their own method so that the spinner follows and a value within
    // its bounds takes integer form; other fields take the text as it is.
    if (auto* numeric = qobject_cast<NumericField*>(field)) {
      numeric->LoadPairedText(FromUtf8(text));
    } else {
      field->setText(FromUtf8(text));
    }
  };
  show(txtPixelSize, m.PixelSize);
  show(txtFocalLen, m.FocalLength);
  show(txtMessage, m.LockMessage);
  for (const auto& c : UniverseControls()) show(txtUni.at(c.index), m.universe.*c.text);
  chkVisitSeq->setChecked(m.GVisit);
  SelectListIndex(cboUniProfile, m.UniverseProfile);
  for (const auto& c : GalaxyControls()) show(txtGalaxy.at(c.index), m.galaxy.*c.text);
  SelectListIndex(cboGalPlane, m.GalaxyPlane);
  SelectListIndex(cboGalColor, m.ColorComp);
  SelectListIndex(cboGalProfile, m.GalaxyProfile);
  // The graphs follow the lists also when the selection did not change.
  picGalProfile->DrawProfileGraph(static_cast<int16_t>(cboGalProfile->currentIndex()));
  picUniProfile->DrawProfileGraph(static_cast<int16_t>(cboUniProfile->currentIndex()));
  QStringList entries;
  for (const auto& e : m.galaxyTypeList) entries << FromUtf8(e);
  QStringList shown;
  for (int i = 0; i < lstUniGalaxy->count(); ++i) shown << lstUniGalaxy->item(i)->text();
  // A change of row would call lstUniGalaxy_Click, which runs WithModel again in the middle of
  // this write, before the name and percent fields below are set.
  lstUniGalaxy->blockSignals(true);
  if (entries != shown) {
    lstUniGalaxy->clear();
    lstUniGalaxy->addItems(entries);
    lstUniGalaxy->setCurrentRow(-1);
  }
  if (SelectedGalaxyRow() != m.selectedGalaxyType) lstUniGalaxy->setCurrentRow(m.selectedGalaxyType);
  lstUniGalaxy->blockSignals(false);
  show(txtUniGalName, m.galaxyTypeName);
  show(txtUniGalPct, m.galaxyTypePercent);
  // Shows the model's theme without applying it: with signals blocked, the box cannot start a
  // theme that would overwrite the values just written.
  if (cboUniTheme->currentIndex() != m.UniverseTheme) {
    cboUniTheme->blockSignals(true);
    cboUniTheme->setCurrentIndex(m.UniverseTheme);
    cboUniTheme->blockSignals(false);
  }
}

// Shows one page and both hides and disables the other three. An index outside 0 to 3, such as -1
// for no selection, leaves none visible.
void PropertiesDialog::ChoosePage(std::array<QGroupBox*, 4>& pages, int selected) {
  for (int i = 0; i < 4; ++i) {
    pages[static_cast<std::size_t>(i)]->setEnabled(i == selected);
    pages[static_cast<std::size_t>(i)]->setVisible(i == selected);
    if (i == selected) pages[static_cast<std::size_t>(i)]->raise();
  }
}

void PropertiesDialog::ShowPanel(bool universe) {
  ShowBusyPointer(true);
  fraAni[0]->setVisible(!universe);
  fraAni[1]->setVisible(universe);
  QGroupBox* shown = fraAni[universe ? 1 : 0];
  const QRect accept = PlaceOf({"cmdAccept"});
  const QRect panel = PlaceOf({"fraAni", universe ? 1 : 0});
  // The table gives the panel's top and width, but its left edge is replaced by one shared place,
  // so that either panel appears in the same spot.
  const QRect place(twips_.Size(kPropertiesPanelLeft, 0).width(), panel.y(), panel.width(), 0);
  // The panel reaches down to the last pixel row of the accept button: from a top of 20 to a
  // bottom of 219 the height is 219 + 1 - 20 = 200.
  shown->setGeometry(place.x(), place.y(), place.width(), accept.bottom() + 1 - place.y());
  ShowBusyPointer(false);
}

// Switches between the universe panel and the properties of the selected galaxy type. Entering
// moves the type into the galaxy fields through the model; leaving hands the fields back to the
// type list before the universe panel returns.
void PropertiesDialog::SetGalaxyEditMode(bool editing) {
  const int index = SelectedGalaxyRow();
  editingGalaxyType_ = editing;
  cmdDismiss->setEnabled(!editing);
  if (editing) {
    // The theme box starts at "< NONE >" for every type, so any theme can be chosen for it.
    cboGalaxyTheme->setCurrentIndex(0);
    WithModel([&](PropertiesModel& m) { OpenSelectedGalaxyType(m, ctx_.galaxyTypes); });
    const QRect accept = PlaceOf({"cmdAccept"});
    const QRect dismiss = PlaceOf({"cmdDismiss"});
    // The button is stretched to the right edge of Cancel, which is disabled meanwhile. With its
    // left at 400 and Cancel's last pixel at 559 it becomes 559 + 1 - 400 = 160 wide.
    cmdAccept->setGeometry(accept.x(), accept.y(), dismiss.right() + 1 - accept.x(), accept.height());
    cmdAccept->setText(QStringLiteral("&Return to Universe Settings"));
    cmdAccept->raise();  // over the Cancel button's place
    const QString line = index >= 0 ? FromUtf8(model_.galaxyTypeList[static_cast<std::size_t>(index)]) : QString();
    // The title takes the line up to its first tab, so "Spiral", a tab and "40" give "Galaxy:
    // Spiral". Without a tab indexOf is -1, and left then returns the whole line.
    fraAni[0]->setTitle(QStringLiteral("Galaxy:  ") + line.left(line.indexOf(u'\t')));
    // A style sheet on the panel reaches its children too, so the second rule gives them back
    // normal weight and colour.
    fraAni[0]->setStyleSheet(QStringLiteral(
        "QGroupBox#fraAni0 { font-weight: bold; color: #0000FF; }"
        "QGroupBox#fraAni0 * { font-weight: normal; color: palette(window-text); }"));
    ShowPanel(false);
  } else {
    WithModel([&](PropertiesModel& m) { CloseGalaxyType(m, ctx_.galaxyTypes); });
    // The place is computed anew from the table, which undoes the stretching and uncovers Cancel.
    cmdAccept->setGeometry(PlaceOf({"cmdAccept"}));
    cmdAccept->setText(QStringLiteral("&Accept Settings"));
    fraAni[0]->setTitle(QStringLiteral("Galaxy Properties"));
    fraAni[0]->setStyleSheet(QString());
    ShowPanel(true);
    lstUniGalaxy->setFocus();
  }
  // With these menus off, no template can be opened or saved and no reset can run while a single
  // type is open.
  mnuFile->setEnabled(!editing);
  mnuEdit->setEnabled(!editing);
}

void PropertiesDialog::cmdAccept_Click() {
  // In edit mode the button is a return, not an acceptance. No store is involved in that step; the
  // settings are saved when the button is pressed again on the universe panel.
  if (editingGalaxyType_) {
    SetGalaxyEditMode(false);
    return;
  }
  WithModel([&](PropertiesModel& m) { SaveDialogSettings(ctx_.store, m, ctx_.galaxyTypes); });
  accept();
}

void PropertiesDialog::cmdDismiss_Click() { reject(); }

void PropertiesDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    // A control without a topic lets F1 go on to the base class like any other key.
    if (ShowHelpForControl(QApplication::focusWidget(), ShowHelp)) return;
  }
  // Handled before the base class, which would reject the whole dialog on Escape even with a
  // preview running or a type open.
  if (event->key() == Qt::Key_Escape) {
    // The cancel button of the moment: Stop while previewing, Return while editing a type.
    if (previewRunning_) {
      SetPreviewRunning(false);
    } else if (editingGalaxyType_) {
      SetGalaxyEditMode(false);
    } else {
      cmdDismiss_Click();
    }
    return;
  }
  QDialog::keyPressEvent(event);
}

void PropertiesDialog::closeEvent(QCloseEvent* event) {
  // Closed by the title bar: a running preview ends at its next frame.
  ctx_.flags.PreviewStopRequested = true;
  QDialog::closeEvent(event);
}

int PropertiesDialog::SelectedGalaxyRow() const {
  // The current row need not be selected: a Ctrl+click clears the selection and leaves it.
  const QListWidgetItem* current = lstUniGalaxy->currentItem();
  return current != nullptr && current->isSelected() ? lstUniGalaxy->currentRow() : -1;
}

void PropertiesDialog::lstUniGalaxy_Click() {
  // The name and percent fields show the entry the user selected.
  WithModel([](PropertiesModel&) {});
}

void PropertiesDialog::cmdGalProps_Click() {
  // Tested here because edit mode fills the galaxy fields from the selected row.
  if (SelectedGalaxyRow() < 0) {
    ShowWarning(QStringLiteral("Please select a Galaxy Profile."));
    lstUniGalaxy->setFocus();
    return;
  }
  SetGalaxyEditMode(true);
}

void PropertiesDialog::cmdGalCommit_Click() {
  const int i = SelectedGalaxyRow();
  if (i < 0 || i >= kGalaxyTypeCount) return;
  // The typed name and percent must be in the model before the commit reads them. The results are
  // then written by hand instead of through WriteModel.
  ReadModel();
  CommitGalaxyTypeLine(model_, ctx_.galaxyTypes);
  // Only the committed entry changes; the list keeps its place.
  if (txtUniGalPct->text() != FromUtf8(model_.galaxyTypePercent)) txtUniGalPct->setText(FromUtf8(model_.galaxyTypePercent));
  lstUniGalaxy->item(i)->setText(FromUtf8(model_.galaxyTypeList[static_cast<std::size_t>(i)]));
}

void PropertiesDialog::ShowHue() {
  const auto hue = ToInt32(NumericValue(S(txtGalaxy[95]->text())));
  // A text whose value does not fit 32 bits leaves the colour as it was.
  if (!hue) return;
  // The remainder brings a large number back onto the circle, so 725 gives 5, and makes the
  // narrowing cast lossless.
  const uint32_t c = HueColor(static_cast<int16_t>(*hue % 360));
  picGalHue->setStyleSheet(QStringLiteral("background: rgb(%1, %2, %3);")
                               .arg(RedOf(c)).arg(GreenOf(c)).arg(BlueOf(c)));
}

void PropertiesDialog::cmdGalPreview_Click() { SetPreviewRunning(!previewRunning_); }

void PropertiesDialog::ShowPreviewCaption(bool running) {
  // "Galaxy Preview" wraps onto two lines in its tall button.
  cmdGalPreview->setText(running ? QStringLiteral("Stop") : QStringLiteral("Galaxy\nPreview"));
  cmdGalPreview->setAccessibleName(running ? QStringLiteral("Stop") : QStringLiteral("Galaxy Preview"));
}

// Starts or stops the preview. A start locks the other controls and stays in StartDialogPreview; a
// stop comes from Escape or the button meanwhile, unlocks the controls and sets the flag that ends
// the running preview.
void PropertiesDialog::SetPreviewRunning(bool running) {
  ctx_.flags.StopRequested = false;
  // Tested before any control is locked, so a refused start leaves the dialog usable.
  if (SelectedGalaxyRow() < 0) {
    ShowWarning(QStringLiteral("Please select a Galaxy Type."));
    lstUniGalaxy->setFocus();
    return;
  }
  for (QWidget* w : findChildren<QWidget*>()) {
    // Disabling a widget disables its children too. The containers are passed over so that the
    // Stop button inside them still takes clicks.
    if (qobject_cast<QGroupBox*>(w) != nullptr || w == cmdGalPreview || w == client_) continue;
    if (qobject_cast<QMenuBar*>(w) != nullptr) continue;
    w->setEnabled(!running);
  }
  mnuFile->setEnabled(!running);
  mnuEdit->setEnabled(!running);
  mnuHelp->setEnabled(!running);
  // The pages are set again from their lists, so that just the chosen page of each group is
  // enabled and visible after the unlocking.
  if (!running) ChoosePage(fraGalProp, cboGalaxExtras->currentIndex());
  if (!running) ChoosePage(fraUniProp, cboUniExtras->currentIndex());
  ShowPreviewCaption(running);
  // Set before the preview starts, because the button and Escape look at it to tell a stop from a
  // start.
  previewRunning_ = running;
  if (!running) {
    ctx_.flags.PreviewStopRequested = true;
    return;
  }
  // The flag is still set from the last stop or close and would end the new preview too, so it is
  // cleared first.
  ctx_.flags.PreviewStopRequested = false;
  const DialogPreviewFields fields = PreviewFieldsOf(ReadModel());
  // Fitted again because GrowLayout may have enlarged the widget after the first fit in
  // SetUpDisplayColumn.
  picPreview->FitBufferToWidget();
  // The engine and pacer belong to this local object and go with it, so StartDialogPreview must
  // have finished with them when it returns.
  PreviewRun preview(ctx_, ctx_.display, *picPreview, ctx_.labels.Shown());
  StartDialogPreview(preview.engine, preview.pacer, ctx_.flags, *picPreview, fields);
}

void PropertiesDialog::OpenTemplate() {
  const QString path = ChooseTemplate(true, QStringLiteral("Select Galaxy Template"));
  // An empty path means that no file was chosen.
  if (path.isEmpty()) return;
  // Brings unsaved edits into the model first, so that WriteModel does not put older values back
  // where the template sets none.
  ReadModel();
  // The namespace is needed because the member function of the same name hides the free one.
  const FileOutcome loaded = vortisma::OpenTemplate(ctx_.store, model_, ctx_.galaxyTypes, S(path));
  if (!loaded) {
    // Nothing was loaded: the dialog keeps what it shows.
    ShowWarning(QStringLiteral("The template \"%1\" could not be opened: %2.")
                    .arg(path, FromUtf8(loaded.reason)));
    return;
  }
  // The name and percent in the model have to match the selected line of the new list before
  // WriteModel shows them.
  ShowSelectedGalaxyTypeLine(model_);
  WriteModel();
}

void PropertiesDialog::SaveTemplateTo(const std::string& fileName) {
  // The file gets what the dialog shows now, including edits not yet accepted.
  ReadModel();
  const FileOutcome saved = vortisma::SaveTemplate(ctx_.store, model_, ctx_.galaxyTypes, fileName);
  if (!saved) {
    ShowWarning(QStringLiteral("The template \"%1\" could not be saved: %2.\nThe file was not changed.")
                    .arg(FromUtf8(fileName), FromUtf8(saved.reason)));
  }
}

void PropertiesDialog::SaveTemplateAs() {
  const QString path = ChooseTemplate(false, QStringLiteral("Enter or Select Galaxy Template"));
  if (path.isEmpty()) return;
  SaveTemplateTo(S(path));
}

void PropertiesDialog::SaveTemplate() {
  // Without a file name from an earlier template there is nothing to write to, so the user is
  // asked for one.
  if (model_.templateFile.empty()) {
    SaveTemplateAs();
    return;
  }
  // A copy, because SaveTemplateTo takes a reference and passes model_ along with it; a reference
  // into the model could change during the save.
  const std::string fileName = model_.templateFile;
  SaveTemplateTo(fileName);
}

void PropertiesDialog::Run(PropertiesCommand command) {
  switch (command) {
    case PropertiesCommand::OpenTemplate: OpenTemplate(); break;
    case PropertiesCommand::SaveTemplate: SaveTemplate(); break;
    case PropertiesCommand::SaveTemplateAs: SaveTemplateAs(); break;
    // Closes without saving, as Cancel does, and sets a flag that tells the rest of the program to
    // end as well.
    case PropertiesCommand::Exit:
      ctx_.flags.ExitRequested = true;
      reject();
      break;
    case PropertiesCommand::ResetProperties:
      if (AskYesNo(QStringLiteral("Do you really want to reset the Galaxy Properties back to the factory settings?"))) {
        // Runs after a Yes only, as the store is handed over together with the model.
        WithModel([&](PropertiesModel& m) { ResetDialogToFactory(ctx_.store, m, ctx_.galaxyTypes); });
      }
      break;
    case PropertiesCommand::AdvancedSettings:
      // Calling an empty std::function throws, so a command whose hook is not set does nothing.
      if (ShowAdvanced) ShowAdvanced();
      break;
    case PropertiesCommand::StartWhenIdle:
      if (ShowIdleStart) ShowIdleStart();
      break;
    case PropertiesCommand::HelpContents:
      if (ShowHelp) ShowHelp(kHelpContentsTopic);
      break;
    case PropertiesCommand::HelpSearch:
      if (ShowHelp) ShowHelp(kHelpSearch);
      break;
    case PropertiesCommand::About:
      if (ShowAbout) ShowAbout();
      break;
  }
}

}  // namespace vortisma

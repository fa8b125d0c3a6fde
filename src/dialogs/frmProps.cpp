/*
 * Builds the Properties dialog in code and runs it: a universe panel and a galaxy panel share one
 * place on the right, with the display fields, the preview and the buttons on the left. Settings
 * pass through a PropsDialogModel: ReadModel copies the controls into it, a settings function
 * works on it together with ctx_.store or ctx_.galaxyTypes, and WriteModel shows the result, as
 * OpenTemplate does step by step. The controls must exist before Form_Load fills them. Three flags
 * steer the handlers: loading_ holds back universe themes, while editingGalaxyType_ and
 * previewRunning_ change what the buttons and Escape do.
 */
#include "dialogs/frmProps.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QVBoxLayout>

#include "common/General.h"
#include "dialogs/CaptionFit.h"
#include "dialogs/FormUtilities.h"
#include "dialogs/GalaxyTypeLine.h"
#include "dialogs/IdleStartDialog.h"
#include "dialogs/NumericEditing.h"
#include "dialogs/NumericField.h"
#include "dialogs/SelectOnFocusEdit.h"
#include "dialogs/frmTemplate.h"
#include "engine/LookupTables.h"
#include "screen/PreviewRun.h"
#include "screen/qt/Topmost.h"
#include "settings/GalaxyThemes.h"
#include "settings/NumericEntry.h"
#include "settings/NumericFieldTable.h"
#include "settings/TemplateDialog.h"
#include "settings/UniverseThemes.h"
#include "universe/GalaxyPreview.h"

namespace vortisma {

namespace {

// Pairs of description and pattern, split at the bars by the chooser. The first pair is the one
// selected when it opens.
const QString kTemplateFilter = QStringLiteral("Galaxy Templates (*.vtm)|*.vtm|All Files (*.*)|*.*");
const QString kTitle = QStringLiteral("Vortisma");

// Q and S convert between the settings' UTF-8 text and Qt's strings. Q passes the length along, as
// a string_view need not end in a null.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string S(const QString& s) { return s.toStdString(); }

// A control that the numeric field table does not have gets an empty caption.
QString CaptionOf(std::string_view control, int index) {
  const NumericFieldEntry* entry = FindNumericField(control, index);
  return entry != nullptr ? Q(entry->caption) : QString();
}

// ReadModel stores the index of the chosen entry, not its text, so a new order here would change
// the meaning of values already saved. The same holds for kProfiles, whose index also picks the
// graph that is drawn.
const QStringList kColorRules = {
    QStringLiteral("Rotational Velocity"), QStringLiteral("Rotational Velocity (Square Root)"),
    QStringLiteral("Distance from Core"), QStringLiteral("Distance from Core (Squared)"),
    QStringLiteral("Black (Stars are Invisible)")};
const QStringList kProfiles = {
    QStringLiteral("Standard"),   QStringLiteral("Top-Like"),        QStringLiteral("Spherical"),
    QStringLiteral("Conical"),    QStringLiteral("Hyperbolic"),      QStringLiteral("Outer-Hyperbolic"),
    QStringLiteral("Inner-Hyperbolic")};
// Entry i shows page i of fraGalProp, so this order and the order in which BuildGalaxyPanel fills
// the pages must agree; kUniversePages and fraUniProp go together in the same way.
const QStringList kGalaxyPages = {
    QStringLiteral("Galaxy Characteristics"), QStringLiteral("New Star Creation"),
    QStringLiteral("Nova Star Creation"), QStringLiteral("Comet Characteristics")};
const QStringList kUniversePages = {
    QStringLiteral("Universe Creation"), QStringLiteral("New Star Creation"),
    QStringLiteral("Galaxy Tour Characteristics"), QStringLiteral("Ambient Star Characteristics")};

// Help context numbers of the controls.
const std::map<int, int> kGalaxyHelp = {
    {0, 6015},  {1, 6020},  {2, 6025},  {3, 6055},  {92, 6105}, {95, 6110}, {96, 6111},
    {90, 6120}, {91, 6130}, {93, 6140}, {94, 6150}, {10, 6210}, {11, 6220}, {12, 6230},
    {20, 6310}, {21, 6320}, {22, 6330}, {40, 6410}, {41, 6420}, {42, 6430}, {43, 6440},
    {44, 6450}, {45, 6460}, {46, 6470}};
// Each key must be a field that BuildUniversePanel has created. The loop there looks it up with
// txtUni[index], which would add an entry without a field for an unknown key, and ReadModel goes
// through all the entries.
const std::map<int, int> kUniverseHelp = {
    {0, 9010},  {1, 9012},  {2, 9014},  {15, 9110}, {12, 9120}, {10, 9130}, {11, 9140},
    {13, 9150}, {14, 9160}, {20, 9210}, {21, 9220}, {30, 9310}, {31, 9320}, {32, 9330},
    {40, 9410}, {41, 9420}, {42, 9430}};

}  // namespace

frmProps::frmProps(SaverContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      ctx_(ctx),
      twips_(ctx, font()) {
  setWindowTitle(QStringLiteral("Galaxy Properties"));
  setModal(true);
  // These hooks are set before anything can call them. ShowAdvanced and ShowAbout get no value
  // here, which is why the menu handlers test them before calling.
  ShowHelp = [this](int id) { ShowHelpTopic(ctx_, id); };
  ShowIdleStart = [this] { ShowIdleStartDialog(ctx_, this); };
  // No is the default button, and only a press of Yes counts as agreement; closing the box is a
  // no.
  AskYesNo = [this](const QString& text) {
    return QMessageBox::question(this, kTitle, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  };
  ShowWarning = [this](const QString& text) {
    // Plain text: a template's file name is never read as markup.
    QMessageBox box(QMessageBox::Warning, kTitle, text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
  };
  // The last drive and directory are passed by reference from ctx_, so the next chooser starts
  // where this one ended, even from another Properties dialog on the same context.
  ChooseTemplate = [this](bool open, const QString& title) {
    return ChooseTemplateFile(ctx_.LastTemplateDrive, ctx_.LastTemplateDir, open, title,
                              kTemplateFilter, this);
  };
  BuildControls();
  // Three pixels between a caption and the field after it.
  if (const double growth = CaptionGrowth(client_, 3); growth > 1.0) {
    // The growth has to reach twips_ as well as the controls. Form_Load, ShowPanel and
    // SetGalaxyEditMode work out places from twips_ later, and would otherwise put the panels and
    // buttons where they were before the growth.
    GrowLayout(client_, growth);
    twips_.Grow(growth);
  }
  Form_Load();
}

frmProps::~frmProps() = default;

QLabel* frmProps::Label(QWidget* parent, const QString& caption, int left, int top, int width,
                        int height) {
  auto* label = new QLabel(caption, parent);
  label->setGeometry(twips_.Rect(left, top, width, height));
  return label;
}

// The numeric field table decides what is made: a NumericField when it has the control, a plain
// field otherwise. It also decides whether there is a spinner; spinnerLeft only places one that
// exists. Callers give the field's right edge for it, as for txtPixelSize: 1860 + 480 = 2340.
QLineEdit* frmProps::Field(QWidget* parent, std::string_view control, int index, int left, int top,
                           int width, int height, int spinnerLeft) {
  QLineEdit* field = nullptr;
  if (const NumericFieldEntry* entry = FindNumericField(control, index)) {
    auto* numeric = new NumericField(*entry, parent);
    if (Spinner* spinner = numeric->PairedSpinner(); spinner != nullptr && spinnerLeft >= 0) {
      spinner->setGeometry(twips_.Rect(spinnerLeft, top, 192, height));
    }
    field = numeric;
  } else {
    field = new SelectOnFocusEdit(parent);
  }
  field->setGeometry(twips_.Rect(left, top, width, height));
  return field;
}

// Qt's Tab key follows the order in which controls are created, unless told otherwise, so moving a
// block here also moves its place in the tab order.
void frmProps::BuildControls() {
  auto* menuBar = new QMenuBar(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->setMenuBar(menuBar);
  client_ = new QWidget(this);
  outer->addWidget(client_);
  auto* groove = new QFrame(client_);
  groove->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  // Wider than the client area on purpose: the parent cuts the line off at its own edge.
  groove->setGeometry(0, 0, twips_.Size(15000, 30).width(), 2);

  // Left column.
  auto* fraBack = new QGroupBox(QStringLiteral("Display Properties"), client_);
  fraBack->setGeometry(twips_.Rect(60, 60, 2892, 2256));
  auto* fraPixelEnh = new QGroupBox(QStringLiteral("Display Enhancement"), fraBack);
  fraPixelEnh->setGeometry(twips_.Rect(120, 240, 2652, 612));
  Label(fraPixelEnh, CaptionOf("txtPixelSize", -1), 120, 276, 1740);
  txtPixelSize = Field(fraPixelEnh, "txtPixelSize", -1, 1860, 240, 480, 288, 2340);
  auto* fraFocalLen = new QGroupBox(QStringLiteral("Viewing Focal Length"), fraBack);
  fraFocalLen->setGeometry(twips_.Rect(120, 900, 2652, 612));
  Label(fraFocalLen, CaptionOf("txtFocalLen", -1), 120, 276, 1740);
  txtFocalLen = Field(fraFocalLen, "txtFocalLen", -1, 1860, 240, 672, 288);
  auto* fraMessage = new QGroupBox(QStringLiteral("On Screen Message"), fraBack);
  fraMessage->setGeometry(twips_.Rect(120, 1560, 2652, 612));
  txtMessage = new SelectOnFocusEdit(fraMessage);
  txtMessage->setGeometry(twips_.Rect(120, 240, 2412, 288));
  auto* fraPreview = new QGroupBox(QStringLiteral("Galaxy Preview"), client_);
  fraPreview->setGeometry(twips_.Rect(60, 2340, 2892, 2604));
  picPreview = new FrameBufferWidget(fraPreview);
  picPreview->setGeometry(twips_.Rect(120, 240, 2652, 2280));
  picPreview->FitBufferToWidget();
  picPreview->setFocusPolicy(Qt::StrongFocus);  // so that F1 reaches its topic

  cmdAccept = new QPushButton(QStringLiteral("&Accept Settings"), client_);
  cmdAccept->setGeometry(twips_.Rect(60, 5016, 1572, 312));
  cmdAccept->setDefault(true);
  cmdAccept->setAutoDefault(true);
  cmdDismiss = new QPushButton(QStringLiteral("Cancel"), client_);
  cmdDismiss->setGeometry(twips_.Rect(2100, 5016, 852, 312));
  // Push buttons in a dialog take over Enter while they have the focus. Turning that off here and
  // on the buttons of the universe panel leaves Enter to Accept.
  cmdDismiss->setAutoDefault(false);
  connect(cmdAccept, &QPushButton::clicked, this, &frmProps::cmdAccept_Click);
  connect(cmdDismiss, &QPushButton::clicked, this, &frmProps::cmdDismiss_Click);

  SetHelpContextId(txtPixelSize, 270);
  SetHelpContextId(txtFocalLen, 280);
  SetHelpContextId(txtMessage, 290);
  SetHelpContextId(picPreview, 295);
  SetHelpContextId(cmdAccept, 620);
  SetHelpContextId(cmdDismiss, 630);

  // Right column: the galaxy panel and the universe panel, one shown at a time.
  fraAni[0] = new QGroupBox(QStringLiteral("Galaxy Properties"), client_);
  fraAni[1] = new QGroupBox(QStringLiteral("Universe Properties"), client_);
  // The style sheet in SetGalaxyEditMode finds the panel by this name.
  fraAni[0]->setObjectName(QStringLiteral("fraAni0"));
  for (QGroupBox* panel : fraAni) panel->setGeometry(twips_.Rect(7560, 60, 4440, 5280));
  BuildGalaxyPanel(fraAni[0]);
  BuildUniversePanel(fraAni[1]);
  BuildMenus();
  outer->setMenuBar(menuBar);
  menuBar->addMenu(mnuFile);
  menuBar->addMenu(mnuEdit);
  menuBar->addMenu(mnuHelp);
}

// Builds the lower part that both panels share and hands the new widgets back through the
// reference parameters. The four pages take up the same rectangle, so ChoosePage must be called
// before the panel is usable.
void frmProps::BuildThemeAndPages(QWidget* panel, QComboBox*& theme, int themeHelp,
                                  QComboBox*& extras, int extrasHelp, int extrasLabelHeight,
                                  std::array<QGroupBox*, 4>& pages) {
  Label(panel, QStringLiteral("Theme:"), 120, 2796, 672, 240);
  theme = new QComboBox(panel);
  theme->setGeometry(twips_.Rect(840, 2760, 3492, 288));
  SetHelpContextId(theme, themeHelp);
  Label(panel, QStringLiteral("Extras:"), 120, 3132, 672, extrasLabelHeight);
  extras = new QComboBox(panel);
  extras->setGeometry(twips_.Rect(840, 3096, 3492, 288));
  SetHelpContextId(extras, extrasHelp);
  for (auto& page : pages) {
    page = new QGroupBox(panel);  // caption-less, stacked on each other
    page->setGeometry(twips_.Rect(120, 3300, 4212, 1896));
  }
}

void frmProps::BuildGalaxyPanel(QWidget* panel) {
  // Tops of the fields, 336 twips apart. Each label sits 36 lower, at 252, 588 and 924, to line
  // its text up with the field's.
  const int rows[] = {216, 552, 888};
  for (int i = 0; i < 3; ++i) {
    Label(panel, CaptionOf("txtGalaxy", i), 120, rows[i] + 36);
    txtGalaxy[i] = Field(panel, "txtGalaxy", i, 3480, rows[i], 660, 288, 4140);
  }
  Label(panel, QStringLiteral("Axial Plane of Galaxy Star Rotation:"), 120, 1260);
  cboGalPlane = new QComboBox(panel);
  cboGalPlane->setGeometry(twips_.Rect(3480, 1224, 876, 288));
  SetHelpContextId(cboGalPlane, 6040);
  // The frame's title is the caption of field 3, which therefore gets no label of its own.
  auto* fraGalaxyColor = new QGroupBox(CaptionOf("txtGalaxy", 3), panel);
  fraGalaxyColor->setGeometry(twips_.Rect(120, 1560, 4212, 612));
  cboGalColor = new QComboBox(fraGalaxyColor);
  cboGalColor->setGeometry(twips_.Rect(120, 240, 3144, 288));
  SetHelpContextId(cboGalColor, 6060);
  txtGalaxy[3] = Field(fraGalaxyColor, "txtGalaxy", 3, 3360, 240, 540, 288, 3900);
  BuildThemeAndPages(panel, cboGalaxyTheme, 6080, cboGalaxExtras, 6090, 240, fraGalProp);
  // Galaxy Characteristics.
  QWidget* p0 = fraGalProp[0];
  Label(p0, CaptionOf("txtGalaxy", 92), 120, 216, 3240);
  txtGalaxy[92] = Field(p0, "txtGalaxy", 92, 3420, 180, 672, 288);
  Label(p0, CaptionOf("txtGalaxy", 90), 120, 552, 2580);
  txtGalaxy[90] = Field(p0, "txtGalaxy", 90, 2700, 516, 672, 288);
  // Fields 90 and 91 stand side by side under one caption, as do 93 and 94, and 96 and 95. Only
  // the left one of each pair has a label.
  txtGalaxy[91] = Field(p0, "txtGalaxy", 91, 3420, 516, 672, 288);
  Label(p0, CaptionOf("txtGalaxy", 93), 120, 888, 2580);
  txtGalaxy[93] = Field(p0, "txtGalaxy", 93, 2700, 852, 672, 288);
  txtGalaxy[94] = Field(p0, "txtGalaxy", 94, 3420, 852, 672, 288);
  Label(p0, CaptionOf("txtGalaxy", 96), 120, 1224, 1860);
  txtGalaxy[96] = Field(p0, "txtGalaxy", 96, 1980, 1188, 672, 288);
  txtGalaxy[95] = Field(p0, "txtGalaxy", 95, 2700, 1188, 456, 288, 3156);
  picGalHue = new QLabel(p0);
  picGalHue->setGeometry(twips_.Rect(3420, 1188, 672, 288));
  picGalHue->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  picGalHue->setAutoFillBackground(true);
  // Stays black until ShowHue gets a number from field 95.
  picGalHue->setStyleSheet(QStringLiteral("background: black;"));
  Label(p0, QStringLiteral("Galay Profile:"), 120, 1560, 1140);
  cboGalProfile = new QComboBox(p0);
  cboGalProfile->setGeometry(twips_.Rect(1260, 1524, 2112, 288));
  SetHelpContextId(cboGalProfile, 6160);
  picGalProfile = new ProfileGraph(p0);
  picGalProfile->setGeometry(twips_.Rect(3420, 1524, 672, 288));
  SetHelpContextId(picGalProfile, 6160);
  // New stars, novas, comets.
  const int pageFields[3][3] = {{10, 11, 12}, {20, 21, 22}, {40, 41, 42}};
  // Page 0 is built above, so row page - 1 of the table belongs to fraGalProp[page]. Page 2, row 1
  // gives field 21 with its top at 180 + 336 = 516 and its label at 552.
  for (int page = 1; page <= 3; ++page) {
    for (int row = 0; row < 3; ++row) {
      const int index = pageFields[page - 1][row];
      Label(fraGalProp[page], CaptionOf("txtGalaxy", index), 120, 216 + row * 336, 3240);
      txtGalaxy[index] = Field(fraGalProp[page], "txtGalaxy", index, 3360, 180 + row * 336, 732, 288);
    }
  }
  QWidget* p3 = fraGalProp[3];
  Label(p3, CaptionOf("txtGalaxy", 43), 120, 1224, 2700);
  txtGalaxy[43] = Field(p3, "txtGalaxy", 43, 2700, 1200, 612, 288);
  txtGalaxy[44] = Field(p3, "txtGalaxy", 44, 3360, 1188, 732, 288);
  Label(p3, CaptionOf("txtGalaxy", 45), 120, 1560, 2700);
  txtGalaxy[45] = Field(p3, "txtGalaxy", 45, 2700, 1524, 612, 288);
  txtGalaxy[46] = Field(p3, "txtGalaxy", 46, 3360, 1524, 732, 288);
  for (const auto& [index, id] : kGalaxyHelp) SetHelpContextId(txtGalaxy[index], id);

  cboGalPlane->addItem(QStringLiteral("Y-Z"));
  cboGalColor->addItems(kColorRules);
  cboGalaxExtras->addItems(kGalaxyPages);
  cboGalProfile->addItems(kProfiles);
  // Runs up to and including the count, because entry 0 stands for no theme; index n is then theme
  // n without any shift.
  for (int16_t n = 0; n <= kGalaxyThemeCount; ++n) cboGalaxyTheme->addItem(Q(GalaxyThemeName(n)));

  // Connected after the lists are filled: adding the first entry moves a list's index from -1 to
  // 0, which would already run the handler.
  connect(cboGalaxExtras, &QComboBox::currentIndexChanged, this, [this](int i) { ChoosePage(fraGalProp, i); });
  connect(cboGalProfile, &QComboBox::currentIndexChanged, this, [this](int i) {
    picGalProfile->DrawProfileGraph(static_cast<int16_t>(i));
  });
  OnEveryChoice(cboGalaxyTheme, [this](int n) {
    // Entry 0 changes nothing, so going back to it leaves the fields as the last theme or the user
    // set them.
    if (n >= 1 && n <= kGalaxyThemeCount) ApplyGalaxyThemeToDialog(GalaxyThemeRow(static_cast<int16_t>(n)));
  });
  // Runs for typed text and for text loaded by a theme or the model alike, so the swatch needs no
  // other update.
  connect(txtGalaxy[95], &QLineEdit::textChanged, this, [this] { ShowHue(); });
}

void frmProps::BuildUniversePanel(QWidget* panel) {
  const int rows[] = {240, 576, 912};
  for (int i = 0; i < 3; ++i) {
    Label(panel, CaptionOf("txtUni", i), 120, rows[i] + 36);
    txtUni[i] = Field(panel, "txtUni", i, 3480, rows[i], 660, 288, 4140);
  }
  auto* fraUniGalaxies = new QGroupBox(QStringLiteral("Galaxy Types"), panel);
  fraUniGalaxies->setGeometry(twips_.Rect(120, 1224, 4212, 1476));
  lstUniGalaxy = new QListWidget(fraUniGalaxies);
  // Down to the caption below it, which a taller list would cover.
  lstUniGalaxy->setGeometry(twips_.Rect(120, 240, 3132, 660));
  // A row is the name and the percent with a tab between them. cmdGalCommit_Click writes that
  // form, and lstUniGalaxy_Click and SetGalaxyEditMode split it again.
  lstUniGalaxy->setItemDelegate(new GalaxyTypeLine(lstUniGalaxy));
  SetHelpContextId(lstUniGalaxy, 9020);
  cmdGalProps = new QPushButton(QStringLiteral("Props"), fraUniGalaxies);
  cmdGalProps->setGeometry(twips_.Rect(3360, 240, 732, 288));
  cmdGalProps->setAutoDefault(false);
  SetHelpContextId(cmdGalProps, 9026);
  cmdGalPreview = new QPushButton(fraUniGalaxies);
  cmdGalPreview->setGeometry(twips_.Rect(3360, 576, 732, 480));
  cmdGalPreview->setAutoDefault(false);
  SetHelpContextId(cmdGalPreview, 9027);
  Label(fraUniGalaxies, QStringLiteral("Name and Relative Percent in Universe:"), 120, 900, 3132, 204);
  txtUniGalName = new SelectOnFocusEdit(fraUniGalaxies);
  txtUniGalName->setGeometry(twips_.Rect(120, 1104, 2412, 288));
  txtUniGalName->setMaxLength(30);
  SetHelpContextId(txtUniGalName, 9022);
  txtUniGalPct = Field(fraUniGalaxies, "txtUniGalPct", -1, 2580, 1104, 480, 288, 3060);
  SetHelpContextId(txtUniGalPct, 9024);
  cmdGalCommit = new QPushButton(QStringLiteral("Commit"), fraUniGalaxies);
  cmdGalCommit->setGeometry(twips_.Rect(3360, 1104, 732, 288));
  cmdGalCommit->setAutoDefault(false);
  SetHelpContextId(cmdGalCommit, 9028);

  BuildThemeAndPages(panel, cboUniTheme, 9030, cboUniExtras, 9040, 192, fraUniProp);
  QWidget* p0 = fraUniProp[0];
  Label(p0, CaptionOf("txtUni", 15), 120, 216, 3240);
  txtUni[15] = Field(p0, "txtUni", 15, 3420, 180, 672, 288);
  Label(p0, CaptionOf("txtUni", 12), 120, 552, 3240);
  txtUni[12] = Field(p0, "txtUni", 12, 3420, 516, 672, 288);
  Label(p0, CaptionOf("txtUni", 10), 120, 888, 2580);
  txtUni[10] = Field(p0, "txtUni", 10, 2700, 852, 672, 288);
  txtUni[11] = Field(p0, "txtUni", 11, 3420, 852, 672, 288);
  Label(p0, CaptionOf("txtUni", 13), 120, 1224, 2580);
  txtUni[13] = Field(p0, "txtUni", 13, 2700, 1188, 672, 288);
  txtUni[14] = Field(p0, "txtUni", 14, 3420, 1188, 672, 288);
  Label(p0, QStringLiteral("Universe Profile:"), 120, 1560, 1380);
  cboUniProfile = new QComboBox(p0);
  cboUniProfile->setGeometry(twips_.Rect(1500, 1524, 1872, 288));
  SetHelpContextId(cboUniProfile, 9170);
  picUniProfile = new ProfileGraph(p0);
  picUniProfile->setGeometry(twips_.Rect(3420, 1524, 672, 288));
  SetHelpContextId(picUniProfile, 9170);
  // The pages differ in length here. Page 1 has two fields; the third field of page 2 ends at 180
  // + 2 * 336 + 288 = 1140, which leaves room for the check box at 1200.
  const std::vector<std::vector<int>> pageFields = {{20, 21}, {30, 31, 32}, {40, 41, 42}};
  for (int page = 1; page <= 3; ++page) {
    const auto& fields = pageFields[static_cast<std::size_t>(page - 1)];
    for (std::size_t row = 0; row < fields.size(); ++row) {
      const int index = fields[row];
      const int top = 180 + static_cast<int>(row) * 336;
      Label(fraUniProp[page], CaptionOf("txtUni", index), 120, top + 36, 3240);
      txtUni[index] = Field(fraUniProp[page], "txtUni", index, 3360, top, 732, 288);
    }
  }
  chkVisitSeq = new QCheckBox(QStringLiteral("Visit Galaxy Types Sequentially:"), fraUniProp[2]);
  chkVisitSeq->setGeometry(twips_.Rect(120, 1200, 3396, 240));
  chkVisitSeq->setLayoutDirection(Qt::RightToLeft);  // the caption to the left of the box
  SetHelpContextId(chkVisitSeq, 9340);
  for (const auto& [index, id] : kUniverseHelp) SetHelpContextId(txtUni[index], id);

  cboUniExtras->addItems(kUniversePages);
  cboUniProfile->addItems(kProfiles);
  for (int16_t n = 0; n <= kUniverseThemeCount; ++n) cboUniTheme->addItem(Q(UniverseThemeName(n)));

  connect(cboUniExtras, &QComboBox::currentIndexChanged, this, [this](int i) { ChoosePage(fraUniProp, i); });
  connect(cboUniProfile, &QComboBox::currentIndexChanged, this, [this](int i) {
    picUniProfile->DrawProfileGraph(static_cast<int16_t>(i));
  });
  OnEveryChoice(cboUniTheme, [this](int n) {
    // While Form_Load sets the lists up, a change of index must not put a theme over the user's
    // settings.
    if (loading_ || n < 1 || n > kUniverseThemeCount) return;
    WithModel([&](PropsDialogModel& m) {
      ApplyUniverseThemeToDialog(ctx_.store, m, ctx_.galaxyTypes, static_cast<int16_t>(n));
    });
  });
  // Follows the current row and not the mouse, so moving through the list with the arrow keys
  // fills the name and percent too.
  connect(lstUniGalaxy, &QListWidget::currentRowChanged, this, [this] { lstUniGalaxy_Click(); });
  connect(lstUniGalaxy, &QListWidget::itemDoubleClicked, this, [this] { SetGalaxyEditMode(true); });
  connect(cmdGalProps, &QPushButton::clicked, this, &frmProps::cmdGalProps_Click);
  connect(cmdGalCommit, &QPushButton::clicked, this, &frmProps::cmdGalCommit_Click);
  connect(cmdGalPreview, &QPushButton::clicked, this, &frmProps::cmdGalPreview_Click);
  ShowPreviewCaption(false);
}

// Each handler is given the entry's position in its list, with separators counted: in the File
// menu Save Template is 2, after the separator at 1, and Exit is 5. Adding, removing or moving an
// entry shifts the numbers that the handlers test.
void frmProps::BuildMenus() {
  mnuFile = new QMenu(QStringLiteral("&File"), this);
  const QStringList file = {QStringLiteral("&Open Template..."), QStringLiteral("-"),
                            QStringLiteral("&Save Template"), QStringLiteral("Save Template &As..."),
                            QStringLiteral("-"), QStringLiteral("E&xit")};
  mnuEdit = new QMenu(QStringLiteral("&Edit"), this);
  const QStringList edit = {QStringLiteral("&Reset Properties"), QStringLiteral("-"),
                            QStringLiteral("&Advanced Settings..."),
                            QStringLiteral("Start When &Idle...")};
  mnuHelp = new QMenu(QStringLiteral("&Help"), this);
  const QStringList help = {QStringLiteral("&Contents..."), QStringLiteral("&Search..."),
                            QStringLiteral("-"), QStringLiteral("&About Vortisma...")};
  const auto fill = [this](QMenu* menu, const QStringList& items, void (frmProps::*handler)(int)) {
    for (int i = 0; i < items.size(); ++i) {
      if (items[i] == QStringLiteral("-")) {
        menu->addSeparator();
        continue;
      }
      connect(menu->addAction(items[i]), &QAction::triggered, this, [this, handler, i] { (this->*handler)(i); });
    }
  };
  fill(mnuFile, file, &frmProps::mnuFileArray_Click);
  fill(mnuEdit, edit, &frmProps::mnuEditArray_Click);
  fill(mnuHelp, help, &frmProps::mnuHelpArray_Click);
}

// Sets the size, brings the lists to a known state, writes factory settings if none were ever
// saved, and only then loads. The universe panel is shown last, when its fields are filled.
void frmProps::Form_Load() {
  loading_ = true;
  // The client ends three pixels below the buttons.
  const QRect buttons = twips_.Rect(2100, 5016, 852, 312);
  // bottom() is the last row inside the rectangle, hence the + 1 before the three pixels. At 15
  // twips per pixel without growth, the buttons start at 334 and are 21 high, so the client is 334
  // + 21 + 3 = 358 pixels high.
  client_->setFixedSize(twips_.Size(7632, 0).width(), buttons.bottom() + 1 + 3);
  adjustSize();
  // The size hint takes in the menu bar as well as the client, so the client must have its fixed
  // size first.
  setFixedSize(sizeHint());
  CenterForm(this);
  ctx_.flags.FirstRun = false;
  editingGalaxyType_ = false;
  cboGalaxyTheme->setCurrentIndex(0);
  cboGalPlane->setCurrentIndex(0);
  cboGalaxExtras->setCurrentIndex(0);
  // Called directly because setCurrentIndex(0) sends no signal when the index is 0 already, and
  // then all four pages would stay in view.
  ChoosePage(fraGalProp, 0);
  cboUniTheme->setCurrentIndex(0);
  cboUniExtras->setCurrentIndex(0);
  ChoosePage(fraUniProp, 0);
  WithModel([&](PropsDialogModel& m) { FillGalaxyTypeList(ctx_.store, m, ctx_.galaxyTypes, true); });
  // -1 is the default passed for a value that is not there, so it means that no settings have been
  // saved yet. The factory values are then stored before the load below reads them.
  if (ctx_.store.RegReadInteger(kAppKey, "General", "AnimationType", -1) == -1) {
    WithModel([&](PropsDialogModel& m) {
      ResetDialogToFactory(ctx_.store, m, ctx_.galaxyTypes);
      SaveDialogSettings(ctx_.store, m, ctx_.galaxyTypes);
    });
  }
  WithModel([&](PropsDialogModel& m) { LoadSettingsToDialog(ctx_.store, m); });
  // Loading may leave a theme chosen in the list. It goes back to entry 0 with its signals
  // blocked, so that no handler runs.
  cboUniTheme->blockSignals(true);
  cboUniTheme->setCurrentIndex(0);
  cboUniTheme->blockSignals(false);
  loading_ = false;
  ShowPanel(true);
}

void frmProps::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Show events can come again, for example when the window is restored; the topmost state is set
  // on the first one only.
  if (activatedOnce_) return;
  activatedOnce_ = true;
  SetTopmost(this, true, ctx_.flags.RunMode);
}

// Takes the controls as they stand, without checking the numbers: the texts go over as typed. The
// keys of txtUni and txtGalaxy serve as positions in the model's arrays, so a new field's index
// must lie within those arrays.
PropsDialogModel frmProps::ReadModel() const {
  PropsDialogModel m;
  m.txtPixelSize = S(txtPixelSize->text());
  m.txtFocalLen = S(txtFocalLen->text());
  m.txtMessage = S(txtMessage->text());
  for (const auto& [index, field] : txtUni) m.txtUni[static_cast<std::size_t>(index)] = S(field->text());
  m.chkVisitSeq = chkVisitSeq->isChecked();
  m.cboUniProfile = static_cast<int16_t>(cboUniProfile->currentIndex());
  for (const auto& [index, field] : txtGalaxy) m.txtGalaxy[static_cast<std::size_t>(index)] = S(field->text());
  m.cboGalColor = static_cast<int16_t>(cboGalColor->currentIndex());
  m.cboGalProfile = static_cast<int16_t>(cboGalProfile->currentIndex());
  for (int i = 0; i < lstUniGalaxy->count(); ++i) m.lstUniGalaxy.push_back(S(lstUniGalaxy->item(i)->text()));
  m.lstUniGalaxyIndex = SelectedGalaxyRow();
  m.cboUniTheme = static_cast<int16_t>(cboUniTheme->currentIndex());
  return m;
}

// Shows a model while disturbing as little as it can: fields, list rows and theme are touched only
// where they differ from what is shown. This keeps the caret and the list's selection in place
// when a settings function has changed something else.
void frmProps::WriteModel(const PropsDialogModel& m) {
  const auto show = [](QLineEdit* field, const std::string& text) {
    // Setting equal text would still move the caret to the end and drop the field's undo history.
    if (field->text() == Q(text)) return;
    if (auto* numeric = qobject_cast<NumericField*>(field)) {
      numeric->LoadPairedText(Q(text));
    } else {
      field->setText(Q(text));
    }
  };
  show(txtPixelSize, m.txtPixelSize);
  show(txtFocalLen, m.txtFocalLen);
  show(txtMessage, m.txtMessage);
  for (const auto& [index, field] : txtUni) show(field, m.txtUni[static_cast<std::size_t>(index)]);
  chkVisitSeq->setChecked(m.chkVisitSeq);
  SelectListIndex(cboUniProfile, m.cboUniProfile);
  for (const auto& [index, field] : txtGalaxy) show(field, m.txtGalaxy[static_cast<std::size_t>(index)]);
  SelectListIndex(cboGalColor, m.cboGalColor);
  SelectListIndex(cboGalProfile, m.cboGalProfile);
  // The graphs follow the lists also when the selection did not change.
  picGalProfile->DrawProfileGraph(static_cast<int16_t>(cboGalProfile->currentIndex()));
  picUniProfile->DrawProfileGraph(static_cast<int16_t>(cboUniProfile->currentIndex()));
  QStringList entries;
  for (const auto& e : m.lstUniGalaxy) entries << Q(e);
  QStringList shown;
  for (int i = 0; i < lstUniGalaxy->count(); ++i) shown << lstUniGalaxy->item(i)->text();
  // Rebuilt only when a row differs, since clearing the list loses its selection and scroll
  // position. With signals on, the rebuild could run lstUniGalaxy_Click for a row that is only
  // passing through.
  if (entries != shown) {
    lstUniGalaxy->blockSignals(true);
    lstUniGalaxy->clear();
    lstUniGalaxy->addItems(entries);
    lstUniGalaxy->setCurrentRow(-1);
    lstUniGalaxy->blockSignals(false);
  }
  // Remembered to tell whether setCurrentRow moved the row and so ran lstUniGalaxy_Click through
  // the signal. If row 2 was current and is asked for again, no signal comes, and the handler is
  // called directly below.
  const int currentBefore = lstUniGalaxy->currentRow();
  if (SelectedGalaxyRow() != m.lstUniGalaxyIndex) lstUniGalaxy->setCurrentRow(m.lstUniGalaxyIndex);
  // A new current row has filled the name and percent already.
  if (lstUniGalaxy->currentRow() == currentBefore) lstUniGalaxy_Click();
  if (cboUniTheme->currentIndex() != m.cboUniTheme) {
    // The list only shows the theme's name here; with its signals on, it could apply the theme
    // over the values just written.
    cboUniTheme->blockSignals(true);
    cboUniTheme->setCurrentIndex(m.cboUniTheme);
    cboUniTheme->blockSignals(false);
  }
}

// Exactly the chosen page is visible and enabled, and raised above the others it is stacked with.
// An index of -1, from a list without a choice, hides all four.
void frmProps::ChoosePage(std::array<QGroupBox*, 4>& pages, int selected) {
  for (int i = 0; i < 4; ++i) {
    pages[static_cast<std::size_t>(i)]->setEnabled(i == selected);
    pages[static_cast<std::size_t>(i)]->setVisible(i == selected);
    if (i == selected) pages[static_cast<std::size_t>(i)]->raise();
  }
}

void frmProps::ShowPanel(bool universe) {
  ShowBusyPointer(true);
  fraAni[0]->setVisible(!universe);
  fraAni[1]->setVisible(universe);
  QGroupBox* shown = fraAni[universe ? 1 : 0];
  const QRect accept = twips_.Rect(60, 5016, 1572, 312);
  const QRect place = twips_.Rect(3060, 60, 4440, 0);
  // The height is worked out in pixels from the Accept button's lower edge, so both end on the
  // same row; a height converted from twips could be a pixel off through rounding. At 15 twips per
  // pixel without growth it is 355 - 4 = 351.
  shown->setGeometry(place.x(), place.y(), place.width(), accept.bottom() + 1 - place.y());
  ShowBusyPointer(false);
}

// Switches between the universe panel and the galaxy panel holding the selected type. Leaving
// always stores the fields in that type: the Return button and Escape both come through here, and
// there is no way out that drops the edits. The menus and Cancel are off in between.
void frmProps::SetGalaxyEditMode(bool editing) {
  // Read before the model calls, which rewrite the controls, so that the fields are shown for and
  // stored in the row selected on entry to this call.
  const int index = SelectedGalaxyRow();
  editingGalaxyType_ = editing;
  cmdDismiss->setEnabled(!editing);
  if (editing) {
    // The theme box starts at "< NONE >" for every type, so any theme can be chosen for it.
    cboGalaxyTheme->setCurrentIndex(0);
    WithModel([&](PropsDialogModel& m) { ShowGalaxyTypeInDialog(m, ctx_.galaxyTypes, index); });
    const QRect accept = twips_.Rect(60, 5016, 1572, 312);
    const QRect dismiss = twips_.Rect(2100, 5016, 852, 312);
    // Accept grows to cover both buttons' places, from its own left edge to Cancel's right edge.
    // At 15 twips per pixel without growth that is 196 + 1 - 4 = 193 pixels.
    cmdAccept->setGeometry(accept.x(), accept.y(), dismiss.right() + 1 - accept.x(), accept.height());
    cmdAccept->setText(QStringLiteral("&Return to Universe Settings"));
    cmdAccept->raise();  // over the Cancel button's place
    const QString line = index >= 0 ? lstUniGalaxy->item(index)->text() : QString();
    // The title is the name before the tab. For a row without a tab, left(-1) gives the whole row.
    fraAni[0]->setTitle(QStringLiteral("Galaxy:  ") + line.left(line.indexOf(u'\t')));
    // A style sheet also reaches the widgets inside the panel. The second rule gives them back
    // normal weight and text colour, so that only the title is bold and blue.
    fraAni[0]->setStyleSheet(QStringLiteral(
        "QGroupBox#fraAni0 { font-weight: bold; color: #0000FF; }"
        "QGroupBox#fraAni0 * { font-weight: normal; color: palette(window-text); }"));
    ShowPanel(false);
  } else {
    WithModel([&](PropsDialogModel& m) { StoreGalaxyTypeFromDialog(m, ctx_.galaxyTypes, index); });
    cmdAccept->setGeometry(twips_.Rect(60, 5016, 1572, 312));
    cmdAccept->setText(QStringLiteral("&Accept Settings"));
    fraAni[0]->setTitle(QStringLiteral("Galaxy Properties"));
    fraAni[0]->setStyleSheet(QString());
    ShowPanel(true);
    lstUniGalaxy->setFocus();
  }
  // Opening a template or resetting works on the same galaxy types, and could change the one being
  // edited, so those menus wait until editing ends.
  mnuFile->setEnabled(!editing);
  mnuEdit->setEnabled(!editing);
}

// One button does two jobs. While a type is edited it only returns to the universe panel; the
// dialog is saved and closed by a press made there.
void frmProps::cmdAccept_Click() {
  if (editingGalaxyType_) {
    SetGalaxyEditMode(false);
    return;
  }
  WithModel([&](PropsDialogModel& m) { SaveDialogSettings(ctx_.store, m, ctx_.galaxyTypes); });
  accept();
}

void frmProps::cmdDismiss_Click() { reject(); }

void frmProps::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    // When there is no help for the focused control, the key goes on to the base class below.
    if (ShowHelpForControl(QApplication::focusWidget(), ShowHelp)) return;
  }
  // Must not reach QDialog, whose own handling of Escape would close the dialog in all three
  // cases.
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

void frmProps::closeEvent(QCloseEvent* event) {
  // Closed by the title bar: a running preview ends at its next frame.
  ctx_.flags.PreviewStopRequested = true;
  QDialog::closeEvent(event);
}

int frmProps::SelectedGalaxyRow() const {
  // The current row need not be selected: a Ctrl+click clears the selection and leaves it.
  const QListWidgetItem* current = lstUniGalaxy->currentItem();
  return current != nullptr && current->isSelected() ? lstUniGalaxy->currentRow() : -1;
}

// Splits the selected row into the two fields below the list: "Spiral", a tab and "25" give the
// name Spiral and the percent 25. A row without a tab is all name with an empty percent, and with
// no row selected the fields keep their text.
void frmProps::lstUniGalaxy_Click() {
  const int i = SelectedGalaxyRow();
  if (i < 0) return;
  const QString line = lstUniGalaxy->item(i)->text();
  const qsizetype tab = line.indexOf(u'\t');
  txtUniGalName->setText(tab >= 0 ? line.left(tab) : line);
  const QString pct = tab >= 0 ? line.mid(tab + 1).trimmed() : QString();
  if (auto* numeric = qobject_cast<NumericField*>(txtUniGalPct)) {
    numeric->LoadPairedText(pct);
  } else {
    txtUniGalPct->setText(pct);
  }
}

void frmProps::cmdGalProps_Click() {
  if (SelectedGalaxyRow() < 0) {
    ShowWarning(QStringLiteral("Please select a Galaxy Profile."));
    lstUniGalaxy->setFocus();
    return;
  }
  SetGalaxyEditMode(true);
}

// Writes the name and percent into ctx_.galaxyTypes and the list row at once; the settings are
// saved later, by cmdAccept_Click.
void frmProps::cmdGalCommit_Click() {
  const int i = SelectedGalaxyRow();
  // Guards both ends: nothing selected, and a row beyond the array of galaxy types.
  if (i < 0 || i >= kGalaxyTypeCount) return;
  // Comes first, because the lines below read the percent back from the field.
  ValidateNumericText(txtUniGalPct, NumericInteger, 0, 100);
  GalaxyType& type = ctx_.galaxyTypes[static_cast<std::size_t>(i)];
  type.Name = TrimSpaces(S(txtUniGalName->text()));
  // A text that does not give a 16-bit number leaves the type's old percent in place.
  type.Percent = ToInt16(NumericValue(S(txtUniGalPct->text()))).value_or(type.Percent);
  lstUniGalaxy->item(i)->setText(txtUniGalName->text() + QStringLiteral("\t") + txtUniGalPct->text());
}

// Copies one comma-separated theme row into the galaxy fields. put takes a field index and a
// column, so put(90, 8) shows column 8 in field 90. Nothing is stored here; the fields reach the
// type when editing ends.
void frmProps::ApplyGalaxyThemeToDialog(const std::string& row) {
  const auto put = [&](int index, int column) {
    if (auto* numeric = qobject_cast<NumericField*>(txtGalaxy[index])) {
      numeric->LoadPairedText(Q(CsvField(row, column)));
    } else {
      txtGalaxy[index]->setText(Q(CsvField(row, column)));
    }
  };
  const auto select = [&](QComboBox* list, int column) {
    // A column that is not a 16-bit number leaves the list's choice as it was.
    if (const auto v = NumericToInt16(CsvField(row, column))) SelectListIndex(list, *v);
  };
  put(0, 1); put(1, 2); put(2, 3); put(3, 7); put(90, 8); put(91, 9); put(92, 10);
  put(93, 11); put(94, 12); put(95, 13); put(96, 14);
  select(cboGalPlane, 6); select(cboGalColor, 15); select(cboGalProfile, 16);
  put(10, 17); put(11, 18); put(12, 19); put(20, 20); put(21, 21); put(22, 22);
  // Fields 40 to 46 take columns 27 to 33. Columns 0, 4, 5 and 23 to 26 are not read in this
  // method.
  for (int k = 0; k < 7; ++k) put(40 + k, 27 + k);
}

void frmProps::ShowHue() {
  // Text that does not give a 32-bit number leaves the swatch at its last colour.
  const auto hue = ToInt32(NumericValue(S(txtGalaxy[95]->text())));
  if (!hue) return;
  // Drops whole turns of the colour circle: 400 gives 40 and 360 gives 0. The remainder lies
  // between -359 and 359, so the cast to 16 bits loses nothing.
  const uint32_t c = HueColor(static_cast<int16_t>(*hue % 360));
  picGalHue->setStyleSheet(QStringLiteral("background: rgb(%1, %2, %3);")
                               .arg(RedOf(c)).arg(GreenOf(c)).arg(BlueOf(c)));
}

void frmProps::cmdGalPreview_Click() { SetPreviewRunning(!previewRunning_); }

void frmProps::ShowPreviewCaption(bool running) {
  // "Galaxy Preview" wraps onto two lines in its tall button.
  cmdGalPreview->setText(running ? QStringLiteral("Stop") : QStringLiteral("Galaxy\nPreview"));
  // Assistive tools get the name without the line break that the button's text needs.
  cmdGalPreview->setAccessibleName(running ? QStringLiteral("Stop") : QStringLiteral("Galaxy Preview"));
}

// Starts and stops the preview. Starting locks the other controls and runs the preview from within
// this call; stopping, by the same button or Escape, unlocks them and raises the flag that ends
// the run. Either way a galaxy type must be selected.
void frmProps::SetPreviewRunning(bool running) {
  ctx_.flags.StopRequested = false;
  if (SelectedGalaxyRow() < 0) {
    ShowWarning(QStringLiteral("Please select a Galaxy Type."));
    lstUniGalaxy->setFocus();
    return;
  }
  for (QWidget* w : findChildren<QWidget*>()) {
    // Disabling a container disables all it holds, so the group boxes and the client stay enabled;
    // otherwise the Stop button would be dead. The menus are switched one by one below.
    if (qobject_cast<QGroupBox*>(w) != nullptr || w == cmdGalPreview || w == client_) continue;
    if (qobject_cast<QMenuBar*>(w) != nullptr) continue;
    w->setEnabled(!running);
  }
  mnuFile->setEnabled(!running);
  mnuEdit->setEnabled(!running);
  mnuHelp->setEnabled(!running);
  if (!running) ChoosePage(fraGalProp, cboGalaxExtras->currentIndex());
  if (!running) ChoosePage(fraUniProp, cboUniExtras->currentIndex());
  ShowPreviewCaption(running);
  // Set before the run starts, so that a press of the button during it is taken as Stop.
  previewRunning_ = running;
  if (!running) {
    ctx_.flags.PreviewStopRequested = true;
    return;
  }
  // A request left from the last stop or from a closed dialog would end the new run at once.
  ctx_.flags.PreviewStopRequested = false;
  // Filled from the texts now in the dialog, so the preview shows changes that have not been
  // accepted. The galaxy type goes by its row number.
  DialogPreviewFields fields;
  fields.pixelSize = S(txtPixelSize->text());
  fields.focalLength = S(txtFocalLen->text());
  fields.galaxyType = static_cast<int16_t>(SelectedGalaxyRow());
  fields.stars = S(txtUni[0]->text());
  fields.trail = S(txtUni[2]->text());
  fields.ambient = S(txtUni[40]->text());
  fields.ambientPersist = S(txtUni[41]->text());
  fields.ambientAgeStep = S(txtUni[42]->text());
  fields.symmetry = S(txtUni[13]->text());
  // Fitted again because the layout may have grown since BuildControls first did this.
  picPreview->FitBufferToWidget();
  // A local object: the preview's engine and pacer live only until this call returns.
  PreviewRun preview(ctx_, ctx_.display, *picPreview, ctx_.labels.Shown());
  StartDialogPreview(preview.engine, preview.pacer, ctx_.flags, *picPreview, fields);
}

// Works on its own copy of the model, so that a failed load can return without writing anything to
// the controls. The file becomes the one Save Template uses only after it has loaded.
void frmProps::OpenTemplate() {
  const QString path = ChooseTemplate(true, QStringLiteral("Select Galaxy Template"));
  if (path.isEmpty()) return;
  PropsDialogModel m = ReadModel();
  const FileOutcome loaded = LoadTemplateToDialog(ctx_.store, m, ctx_.galaxyTypes, S(path));
  if (!loaded) {
    // Nothing was loaded: the dialog keeps what it shows.
    ShowWarning(QStringLiteral("The template \"%1\" could not be opened: %2.")
                    .arg(path, Q(loaded.reason)));
    return;
  }
  currentTemplateFile_ = S(path);
  WriteModel(m);
}

// Saves what the controls show now, accepted or not, and leaves the controls alone.
void frmProps::SaveTemplateTo(const std::string& fileName) {
  PropsDialogModel m = ReadModel();
  const FileOutcome saved = SaveDialogToTemplate(ctx_.store, m, ctx_.galaxyTypes, fileName);
  if (!saved) {
    ShowWarning(QStringLiteral("The template \"%1\" could not be saved: %2.\nThe file was not changed.")
                    .arg(Q(fileName), Q(saved.reason)));
  }
}

void frmProps::SaveTemplateAs() {
  const QString path = ChooseTemplate(false, QStringLiteral("Enter or Select Galaxy Template"));
  if (path.isEmpty()) return;
  currentTemplateFile_ = S(path);
  SaveTemplateTo(currentTemplateFile_);
}

void frmProps::SaveTemplate() {
  // With no template opened or named in this dialog yet, saving has to ask for a file first.
  if (currentTemplateFile_.empty()) {
    SaveTemplateAs();
    return;
  }
  SaveTemplateTo(currentTemplateFile_);
}

void frmProps::mnuFileArray_Click(int index) {
  switch (index) {
    case 0: OpenTemplate(); break;
    case 2: SaveTemplate(); break;
    case 3: SaveTemplateAs(); break;
    case 5:
      // Closes as Cancel does, without saving; the flag is what sets the two apart.
      ctx_.flags.ExitRequested = true;
      reject();
      break;
    default: break;
  }
}

void frmProps::mnuEditArray_Click(int index) {
  if (index == 0) {
    if (AskYesNo(QStringLiteral("Do you really want to reset the Galaxy Properties back to the factory settings?"))) {
      WithModel([&](PropsDialogModel& m) { ResetDialogToFactory(ctx_.store, m, ctx_.galaxyTypes); });
    }
  } else if (index == 2) {
    // Without a hook the menu entry does nothing.
    if (ShowAdvanced) ShowAdvanced();
  } else if (index == 3) {
    if (ShowIdleStart) ShowIdleStart();
  }
}

void frmProps::mnuHelpArray_Click(int index) {
  if (index == 0 || index == 1) {
    if (ShowHelp) ShowHelp(index == 0 ? kHelpContentsTopic : kHelpSearch);
  } else if (index == 3) {
    if (ShowAbout) ShowAbout();
  }
}

}  // namespace vortisma

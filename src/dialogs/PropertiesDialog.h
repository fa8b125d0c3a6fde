// The Properties dialog: the display settings on the left with the live galaxy preview, the
// universe settings with the list of the 16 galaxy types on the right, and, in its place
// while one type is edited, that galaxy type's settings. Menus for templates, the factory
// reset, the advanced settings, starting when idle, help and the about screen. The dialog
// copies its controls to and from a PropertiesModel, which does every operation; its
// controls are placed by the rows of PropertiesLayout.
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <array>
#include <map>
#include <string>

#include "dialogs/HelpTopics.h"
#include "dialogs/ProfileGraph.h"
#include "dialogs/PropertiesLayout.h"
#include "dialogs/TwipsScale.h"
#include "dialogs/model/PropertiesModel.h"
#include "platform/widgets/FrameBufferWidget.h"
#include "screen/SaverContext.h"

namespace vortisma {

class Spinner;

// The commands of the dialog's menus.
enum class PropertiesCommand {
  OpenTemplate,
  SaveTemplate,
  SaveTemplateAs,
  Exit,
  ResetProperties,
  AdvancedSettings,
  StartWhenIdle,
  HelpContents,
  HelpSearch,
  About,
};

// frmProps in the design.
class PropertiesDialog final : public QDialog {
  Q_OBJECT
 public:
  explicit PropertiesDialog(SaverContext& ctx, QWidget* parent = nullptr);
  ~PropertiesDialog() override;

  // Asks for help topics (F1, Help menu); by default the program's help.
  HelpHook ShowHelp;
  // Opens the welcome screen as the about screen; empty until there is one.
  std::function<void()> ShowAbout;
  // Opens the advanced settings; empty until there is one.
  std::function<void()> ShowAdvanced;
  // Opens the "Start When Idle" dialog over this one; by default the program's.
  std::function<void()> ShowIdleStart;
  // Asks a yes/no question (the factory reset); a message box unless replaced (tests).
  std::function<bool(const QString&)> AskYesNo;
  // Shows a warning; a message box unless replaced (tests).
  std::function<void(const QString&)> ShowWarning;
  // Chooses a template file: (open, title) -> path or "".
  std::function<QString(bool, const QString&)> ChooseTemplate;

  // Controls the tests reach.
  QLineEdit* txtPixelSize = nullptr;
  QLineEdit* txtFocalLen = nullptr;
  QLineEdit* txtMessage = nullptr;
  std::map<int, QLineEdit*> txtUni;
  std::map<int, QLineEdit*> txtGalaxy;
  QCheckBox* chkVisitSeq = nullptr;
  QComboBox* cboUniProfile = nullptr;
  QComboBox* cboGalProfile = nullptr;
  QComboBox* cboGalColor = nullptr;
  QComboBox* cboGalPlane = nullptr;
  QComboBox* cboGalaxyTheme = nullptr;
  QComboBox* cboUniTheme = nullptr;
  QComboBox* cboGalaxExtras = nullptr;
  QComboBox* cboUniExtras = nullptr;
  QListWidget* lstUniGalaxy = nullptr;
  QLineEdit* txtUniGalName = nullptr;
  QLineEdit* txtUniGalPct = nullptr;
  QPushButton* cmdAccept = nullptr;
  QPushButton* cmdDismiss = nullptr;
  QPushButton* cmdGalProps = nullptr;
  QPushButton* cmdGalPreview = nullptr;
  QPushButton* cmdGalCommit = nullptr;
  std::array<QGroupBox*, 2> fraAni{};
  std::array<QGroupBox*, 4> fraGalProp{};
  std::array<QGroupBox*, 4> fraUniProp{};
  FrameBufferWidget* picPreview = nullptr;
  QLabel* picGalHue = nullptr;
  ProfileGraph* picGalProfile = nullptr;
  ProfileGraph* picUniProfile = nullptr;
  QMenu* mnuFile = nullptr;
  QMenu* mnuEdit = nullptr;
  QMenu* mnuHelp = nullptr;

  bool EditingGalaxyType() const { return editingGalaxyType_; }
  const std::string& CurrentTemplateFile() const { return model_.templateFile; }

  void ShowPanel(bool universe);
  void SetGalaxyEditMode(bool editing);
  void SetPreviewRunning(bool running);
  void cmdAccept_Click();
  void cmdDismiss_Click();
  void cmdGalProps_Click();
  void cmdGalCommit_Click();
  void cmdGalPreview_Click();
  // A menu command, as its item does it.
  void Run(PropertiesCommand command);

  // The model, with what the controls show copied into it; and the model shown in them.
  const PropertiesModel& ReadModel();
  void WriteModel();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  // A control of the layout made and put in its place, and the place of a control.
  QWidget* Create(const ControlPlace& row, QWidget* parent);
  QWidget* Place(QWidget* widget, const ControlPlace& row);
  QRect PlaceOf(ControlName control) const;
  // What the layout does not say: lists' entries, styles, default buttons, signals.
  void SetUpDisplayColumn();
  void SetUpGalaxyPanel();
  void SetUpUniversePanel();
  void BuildMenus();
  void Form_Load();
  // The row of the selected galaxy type, -1 when no entry is selected.
  int SelectedGalaxyRow() const;
  void ChoosePage(std::array<QGroupBox*, 4>& pages, int selected);
  void lstUniGalaxy_Click();
  void ShowHue();
  void ShowPreviewCaption(bool running);
  void OpenTemplate();
  void SaveTemplate();
  void SaveTemplateAs();
  void SaveTemplateTo(const std::string& fileName);
  // Runs an operation on the model of the controls and shows the result, the name and
  // percent fields showing the selected type's entry.
  template <typename Operation>
  void WithModel(Operation&& operation) {
    ReadModel();
    operation(model_);
    ShowSelectedGalaxyTypeLine(model_);
    WriteModel();
  }

  SaverContext& ctx_;
  TwipsScale twips_;
  QWidget* client_ = nullptr;
  bool editingGalaxyType_ = false;
  bool activatedOnce_ = false;
  bool previewRunning_ = false;
  bool loading_ = false;
  PropertiesModel model_;
};

}  // namespace vortisma

// The welcome and about screen: title, version and contact lines with drop shadows over a
// radial gradient in a four-coloured frame, and at the left the sixteen built-in galaxy
// themes animated one after the other. "OK" closes it; the copyright button opens the credits.
// Start-up shows it before the first run's animation without the credits button; the
// Properties dialog's Help > About shows it with the button.
#pragma once
#include <QLabel>
#include <QPushButton>
#include <array>
#include <cstdint>

#include "about/AboutForm.h"
#include "about/Canvas.h"
#include "platform/widgets/FrameBufferWidget.h"
#include "settings/DisplaySettings.h"
#include "settings/GalaxyType.h"

namespace vortisma {

// frmWelcome in the design.
class WelcomeScreen final : public AboutForm {
  Q_OBJECT
 public:
  explicit WelcomeScreen(SaverContext& ctx, QWidget* parent = nullptr);

  // Called before the form is shown: whether the credits button appears.
  void FormLet(bool showCredits);
  // Loads and shows the form; returns when it has closed.
  int ShowModal();

  void Form_Load();
  void Form_Activate() override;
  void cmdDismiss_Click();
  void cmdCredits_Click();

  void CopyGalaxyTypes(bool toCopy);
  void DrawWelcomeFrame();
  void RunThemeShow();
  void ShowCredits();

  // The form itself as a drawing surface, in twips.
  Canvas& FormCanvas() { return canvas_; }
  bool ThemeShowRunning() const { return showRunning_; }

  bool ShowCreditsButton = false;
  bool ActivatedOnce = false;
  int16_t ThemeIndex = 0;
  GalaxyTypes SavedGalaxyTypes;

  FrameBufferWidget* picMRDL = nullptr;
  QPushButton* cmdCredits = nullptr;
  QPushButton* cmdDismiss = nullptr;
  std::array<QLabel*, 2> lblSpecial{};
  std::array<QLabel*, 2> lblModule{};
  std::array<QLabel*, 2> lblVersion{};
  std::array<QLabel*, 2> lblContact{};
  std::array<QLabel*, 4> lblAddress{};
  std::array<QLabel*, 2> lblPrompt{};
  std::array<QLabel*, 2> lblCopy{};

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintBackground();
  // The display values the theme show's previews pace and project by: the program's, with
  // the previews' own pixel size, focal length and delay.
  DisplaySettings previewDisplay_;
  Canvas canvas_;
  bool showRunning_ = false;
};

// Shows the welcome screen modally (over parent, when given) and returns when it has closed.
// The galaxy types are as they were before; StopRequested is left set, as the screen leaves it.
void ShowWelcome(SaverContext& ctx, bool showCredits, QWidget* parent = nullptr);

}  // namespace vortisma

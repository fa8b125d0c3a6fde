// The welcome and about screen: title, version and contact lines with drop shadows over a
// radial gradient in a four-coloured frame, and at the left the sixteen built-in galaxy
// themes animated one after the other. "OK" closes it; the copyright button opens the credits.
#pragma once
#include <QLabel>
#include <QPushButton>
#include <array>
#include <cstdint>

#include "about/AboutForm.h"
#include "about/Canvas.h"
#include "engine/EngineContext.h"
#include "platform/widgets/FrameBufferWidget.h"
#include "settings/GalaxyType.h"

namespace vortisma {

class frmWelcome final : public AboutForm {
  Q_OBJECT
 public:
  explicit frmWelcome(SaverContext& ctx, QWidget* parent = nullptr);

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
  EngineContext engine_;
  Canvas canvas_;
  bool showRunning_ = false;
};

}  // namespace vortisma

// The credits screen: the credit lines scroll upwards without end through a window in the
// middle of the form, over white stars flying towards the viewer on a gradient. OK, Enter or
// Escape closes it; a double click on the stars toggles the form between normal and maximised.
#pragma once
#include <QPushButton>
#include <cstdint>
#include <string>
#include <vector>

#include "about/AboutForm.h"
#include "about/CanvasBox.h"
#include "screen/FramePacer.h"
#include "settings/DisplaySettings.h"

namespace vortisma {

// frmCredits in the design.
class CreditsScreen final : public AboutForm {
  Q_OBJECT
 public:
  // Its frames are held to the frame delay of pacing (the program's display settings unless
  // given: the welcome screen's previews', when it opens the credits).
  explicit CreditsScreen(SaverContext& ctx, QWidget* parent = nullptr);
  CreditsScreen(SaverContext& ctx, const DisplaySettings& pacing, QWidget* parent);

  // Called before the form is shown: the number of stars, the depth they travel per frame,
  // the pixels the text moves per frame, and the credit lines.
  void FormLet(int16_t i3DStars, float f3DSpeed, float fScrlInc, std::vector<std::string> sCredits);
  // Loads and shows the form; returns when it has closed.
  int ShowModal();

  void Form_Load();
  void Form_Activate() override;
  void Form_Resize();
  void cmdDismiss_Click();
  void picField_DblClick();

  void LayoutCreditsFrame();
  void AddCreditLine(const std::string& text, float size);
  void BuildCredits();
  void RunCreditsAnimation(int16_t i3DStars, float f3DSpeed, float fScrlInc);

  CanvasBox* picField = nullptr;
  CanvasBox* picFrame = nullptr;
  CanvasBox* picCredits = nullptr;
  QPushButton* cmdDismiss = nullptr;

  float NextLineY = 0;
  bool RestartField = false;
  bool ActivatedOnce = false;

  // picCredits' top and height, kept in fractions of a pixel as the scroll steps may be.
  float CreditsTop = 0;
  float CreditsHeight = 0;
  // Frames drawn since the animation began, and star-field restarts.
  int64_t FramesDrawn = 0;
  int32_t FieldRestarts = 0;
  int StarCount() const { return starCount_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceCredits();
  int16_t i3DStars_ = 0;
  float f3DSpeed_ = 0;
  float fScrlInc_ = 0;
  std::vector<std::string> sCredits_;
  int starCount_ = 0;
  // The animation's own pacing: its frames are shown by the boxes' repaints, not by it.
  FramePacer pacer_;
};

}  // namespace vortisma

// The animation window: full screen with a blank pointer, or a captioned resizable window
// that remembers its place. It runs the universe loop, applies the input rules of the run
// mode, offers the Properties / Exit menu and ends the run.
#pragma once
#include <QLabel>
#include <QMenu>

#include "platform/widgets/FrameBufferWidget.h"
#include "screen/InputRules.h"
#include "platform/OutputArea.h"
#include "screen/SaverContext.h"

#include <QElapsedTimer>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace vortisma {

class OutputUniverses;
class OutputWindow;

// frmScreen in the design.
class AnimationWindow final : public FrameBufferWidget {
  Q_OBJECT
 public:
  explicit AnimationWindow(SaverContext& ctx);
  ~AnimationWindow() override;

  // Shows the window and runs the animation; returns when the window has closed.
  void ShowModal();

  // The labels over the drawing.
  void SetMessageCaption(const std::string& caption) override;
  void PlaceMessage(int32_t left, int32_t width) override;
  int32_t InfoHeight() const override;
  void ShowInfo(const std::string& caption, uint32_t colour, int32_t left, int32_t top,
                int32_t width) override;
  void HideInfo() override;

  void RunDisplay();
  void HandleKey(int keyCode);
  void EndDisplay();
  void OpenProperties();
  void ParkCursor();
  void SaveWindowPlacement();
  void RestoreWindowPlacement();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void PrepareWindow(bool windowMode);
  void SetWindowKind(bool windowMode, bool wasPrepared);
  void PrepareWaylandWindow(bool windowMode, bool wasPrepared);
  bool UseLayers();
  void DropOutputWindows();
  void WaitUntilExposed();
  void OutputsChanged();
  // With no monitor at all, waits (windowless) until one comes; false when the run ended
  // meanwhile.
  bool WaitForMonitor();
  // Waits in the event loop until ready() holds; false when the run ends or stops first.
  bool WaitUntil(const std::function<bool()>& ready);
  void MousePress(QWidget* window, Qt::MouseButton button, QPointF globalPos);
  void MouseMove(QPointF framePos);
  void Apply(InputAction action);
  void KeyboardLost();
  void RequestRestart();
  void mnuClickArray_Click(int index);
  QPoint ParkPoint() const;
  // The outputs' areas of the frame that get a universe each: one for the window, or for
  // the whole frame when one universe is to span every output.
  OutputAreas AreasToRun() const;
  // Device pixels per logical pixel where the labels are shown.
  double LabelScale() const;
  // After a request to maximize a window of the size normal: until its size is another (at
  // most a second).
  void WaitUntilMaximized(const QSize& normal);

  SaverContext& ctx_;
  std::unique_ptr<OutputUniverses> universes_;  // one per output, or one for all
  QLabel* lblMessage_ = nullptr;
  QLabel* lblInfo_ = nullptr;
  QMenu* mnuClick_ = nullptr;
  MouseMoveRule mouse_;
  bool windowMode_ = false;
  // False while the screen saver covers the screen although the window setting is on: the
  // window's placement is not the saver's to store.
  bool storesPlacement_ = true;
  bool prepared_ = false;
  bool restart_ = false;
  bool outputsOnly_ = false;     // the restart is for outputs that changed, not for all
  int32_t labelTop_ = 0;         // the top of the labelled output's area in the frame
  int messageTop_ = 0;           // the message's distance from that top, logical pixels
  bool ended_ = false;
  bool wayland_ = false;         // Qt runs on Wayland: no pointer warps, no positions
  bool rearrange_ = false;       // the outputs changed: the windows are laid out anew
  bool layersRefused_ = false;   // the compositor offers no layer shell
  bool hadMonitors_ = true;      // some monitor was there when the outputs last changed
  bool keyboardHeld_ = false;    // one of Qt's windows has had the keyboard since they were made
  bool shortcutsQuestion_ = false;  // the keyboard went to the compositor's question about them
  QElapsedTimer keyboardCame_;   // since the windows first had the keyboard
  // How soon after that a keyboard loss may be the compositor's question about shortcuts.
  static constexpr qint64 kShortcutsQuestionMs = 500;
  std::vector<QPointer<OutputWindow>> outputs_;  // the other outputs' windows (Wayland)
  QPointer<QWidget> popupOver_;  // the window the menu opens over
  QPointF popupAt_;              // where, on the desktop
};

}  // namespace vortisma

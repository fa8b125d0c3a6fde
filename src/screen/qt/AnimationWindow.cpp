#include "screen/qt/AnimationWindow.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "common/Rounding.h"
#include "engine/RunFlags.h"
#include "platform/FrameCount.h"
#include "platform/qt/QtText.h"
#include "platform/wayland/WaylandLayerScreens.h"
#include "platform/widgets/AllMonitors.h"
#include "platform/widgets/WaylandLayerShow.h"
#include "platform/widgets/X11FullScreenMonitors.h"
#include "screen/DisplaySetup.h"
#include "screen/OutputUniverses.h"
#include "screen/SaverRun.h"
#include "screen/WindowPlacementRecord.h"
#include "screen/qt/BlankPointer.h"
#include "screen/qt/ExposureWait.h"
#include "screen/qt/InputCodes.h"
#include "screen/qt/OutputArrangement.h"
#include "screen/qt/OutputWindow.h"
#include "screen/qt/Topmost.h"

namespace vortisma {

namespace {

// The design's place and size of the window, in pixels.
QRect DesignGeometry(const SaverContext& ctx) {
  const int tx = std::max<int>(1, ctx.TwipsPerPixelX), ty = std::max<int>(1, ctx.TwipsPerPixelY);
  return QRect(kDesignPlacement.left / tx, kDesignPlacement.top / ty,
               kDesignPlacement.width / tx, kDesignPlacement.height / ty);
}

}  // namespace

AnimationWindow::AnimationWindow(SaverContext& ctx)
    : FrameBufferWidget(nullptr, Showing::StraightToWindow),
      ctx_(ctx),
      universes_(std::make_unique<OutputUniverses>(ctx, *this, Frame(), [this] { ParkCursor(); })) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);

  const int tx = std::max<int>(1, ctx_.TwipsPerPixelX), ty = std::max<int>(1, ctx_.TwipsPerPixelY);
  lblMessage_ = new QLabel(this);
  messageTop_ = 180 / ty;
  lblMessage_->setGeometry(180 / tx, messageTop_, 12000 / tx, 600 / ty);
  lblMessage_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  lblMessage_->setTextFormat(Qt::PlainText);  // the message is the user's text, never markup
  lblMessage_->setStyleSheet(QStringLiteral("color: #00FFFF; background: transparent;"));
  QFont big(QStringLiteral("MS Sans Serif"), 20, QFont::Bold);
  big.setStyleHint(QFont::SansSerif);
  lblMessage_->setFont(big);
  lblMessage_->setAttribute(Qt::WA_TransparentForMouseEvents);

  lblInfo_ = new QLabel(this);
  lblInfo_->setGeometry(180 / tx, 3840 / ty, 4572 / tx, 288 / ty);
  lblInfo_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  lblInfo_->setTextFormat(Qt::PlainText);
  QFont small(QStringLiteral("MS Sans Serif"), 8);
  small.setStyleHint(QFont::SansSerif);
  lblInfo_->setFont(small);
  lblInfo_->setAttribute(Qt::WA_TransparentForMouseEvents);
  lblInfo_->hide();
  AddLabel(lblMessage_);
  AddLabel(lblInfo_);

  mnuClick_ = new QMenu(QStringLiteral("&Click"), this);
  mnuClick_->addAction(QStringLiteral("Properties..."))->setData(0);
  mnuClick_->addSeparator();
  mnuClick_->addAction(QStringLiteral("Exit"))->setData(2);

  setGeometry(DesignGeometry(ctx_));

  wayland_ = QGuiApplication::platformName() == QLatin1String("wayland");
  // Monitors that come, go or change size: a new universe over what there is now.
  auto watch = [this](QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, &AnimationWindow::OutputsChanged);
  };
  for (QScreen* screen : QGuiApplication::screens()) watch(screen);
  connect(qGuiApp, &QGuiApplication::screenAdded, this, [this, watch](QScreen* screen) {
    watch(screen);
    OutputsChanged();
  });
  connect(qGuiApp, &QGuiApplication::screenRemoved, this, &AnimationWindow::OutputsChanged);
  // Qt's windows on Wayland: the keyboard going to another program's window.
  if (wayland_) {
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
      const bool held = state == Qt::ApplicationActive;
      if (keyboardHeld_ && !held) {
        // GNOME Shell asks the user, the first time, whether the saver may hold its shortcuts
        // back, in a dialog of its own that takes the keyboard until it is answered; it may
        // open just after the keyboard came. A first loss that soon, while the compositor
        // has not agreed yet, is that question's.
        if (!shortcutsQuestion_ && keyboardCame_.isValid() &&
            keyboardCame_.elapsed() < kShortcutsQuestionMs && ShortcutsAwaited()) {
          shortcutsQuestion_ = true;
        } else {
          KeyboardLost();
        }
      }
      if (held && !keyboardCame_.isValid()) keyboardCame_.start();
      keyboardHeld_ = held;
    });
  }
}

AnimationWindow::~AnimationWindow() {
  WriteFrameCount(FramesShown());
  universes_.reset();  // every universe ends before the frame it draws into goes
  for (const QPointer<OutputWindow>& w : outputs_) delete w.data();
}

void AnimationWindow::ShowModal() {
  // The run shows the window in the mode the settings ask for.
  RunDisplay();
}

void AnimationWindow::PrepareWindow(bool windowMode) {
  if (prepared_ && windowMode == windowMode_ && !rearrange_) return;
  const bool wasPrepared = prepared_;
  prepared_ = true;
  rearrange_ = false;
  windowMode_ = windowMode;
  if (!WaitForMonitor()) return;
  if (wayland_) {
    PrepareWaylandWindow(windowMode, wasPrepared);
    return;
  }
  SetWindowKind(windowMode, wasPrepared);
  if (windowMode) {
    showNormal();
  } else {
    setWindowTitle(QString());
    setCursor(BlankPointer());
    // Without a window manager a full-screen request alone leaves the window at its old
    // size, so cover every monitor explicitly first. With several monitors a full-screen
    // window fills only one: a window manager that can is asked to stretch it over all of
    // them; otherwise the borderless window simply covers the whole desktop.
    setGeometry(AllMonitorsGeometry());
    if (QGuiApplication::screens().size() < 2 || WindowManagerSpansFullScreen()) {
      showFullScreen();
      SpanAllMonitors(this);
    } else {
      show();
    }
  }
  raise();
  activateWindow();
}

// The window's flags for the mode, and in window mode its caption, pointer and (when it was
// full screen before) its design size; a Wayland client cannot place its window.
void AnimationWindow::SetWindowKind(bool windowMode, bool wasPrepared) {
  Qt::WindowFlags flags = Qt::Window;
  if (!windowMode) flags |= Qt::FramelessWindowHint;
  if (ctx_.flags.RunMode == RunModeInstalled) flags |= Qt::WindowStaysOnTopHint;
  setWindowFlags(flags);
  if (!windowMode) return;
  setWindowTitle(QStringLiteral("Vortisma"));
  unsetCursor();
  if (!wasPrepared) return;
  if (wayland_) {
    resize(DesignGeometry(ctx_).size());
  } else {
    setGeometry(DesignGeometry(ctx_));
  }
}

void AnimationWindow::DropOutputWindows() {
  // Later: one of them may be handling the input that ends the run.
  for (const QPointer<OutputWindow>& w : outputs_) {
    if (w) {
      w->hide();
      w->deleteLater();
    }
  }
  outputs_.clear();
}

// The saver started as the system's screen saver draws on the overlay layer where the
// compositor offers it: above panels and full-screen windows, every key its own.
bool AnimationWindow::UseLayers() {
  if (layersRefused_) return false;
  if (Layers() == nullptr) {
    std::string reason;
    std::unique_ptr<WaylandLayerShow> layers = WaylandLayerShow::Open(reason);
    if (!layers) {
      layersRefused_ = true;
      return false;
    }
    WaylandLayerScreens& screens = layers->Screens();
    screens.onKey = [this](uint32_t key) {
      if (!ended_) HandleKey(KeyCodeOfInput(key));
    };
    screens.onButton = [this](uint32_t button, double, double) {
      if (!ended_) Apply(MouseDownAction(ctx_.flags.RunMode, ButtonOfInput(button)));
    };
    screens.onMotion = [this](double x, double y) { MouseMove(QPointF(x, y)); };
    screens.onOutputsChanged = [this] { OutputsChanged(); };
    screens.onKeyboardLost = [this] { KeyboardLost(); };
    layers->onBroken = [this] { Apply(InputAction::Stop); };
    ShowOnLayers(std::move(layers));
  }
  hide();
  // No output to cover (the last one was unplugged or switched off): the saver waits for one
  // to come and covers it then, as it would have had it been there all along.
  while (!ArrangeLayers()) {
    if (!WaitUntil([this] { return rearrange_; })) break;
  }
  return true;
}

void AnimationWindow::PrepareWaylandWindow(bool windowMode, bool wasPrepared) {
  DropOutputWindows();
  ShowOnWindows({}, QSize());
  // The keyboard leaving the windows made anew is not another window taking it.
  keyboardHeld_ = false;
  shortcutsQuestion_ = false;
  keyboardCame_.invalidate();
  // The saver's keys are its own: the compositor's shortcuts open nothing over it.
  InhibitShortcuts(!windowMode && ctx_.flags.RunMode == RunModeSaver);
  if (!windowMode && ctx_.flags.RunMode == RunModeSaver && UseLayers()) return;
  PaintThroughQt(false);

  SetWindowKind(windowMode, wasPrepared);
  if (windowMode) {
    showNormal();
    // Where the program draws its own title bar and border (no server-side decorations, as on
    // GNOME), Qt paints the window so that they show around the picture.
    WaitUntilExposed();
    PaintThroughQt(!windowHandle()->frameMargins().isNull());
  } else {
    // A full-screen window on every output, each showing its part of one frame the size of
    // the whole desktop.
    setWindowTitle(QString());
    setCursor(BlankPointer());
    QRect all;
    const std::vector<MonitorPart> monitors = DesktopParts(Monitors(), all);
    std::vector<OutputPart> parts;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
      QScreen* screen = monitors[i].screen;
      const QRect& part = monitors[i].part;
      if (i == 0) {
        setGeometry(screen->geometry());
        winId();
        windowHandle()->setScreen(screen);
        showFullScreen();
        parts.push_back({this, part});
        continue;
      }
      auto* w = new OutputWindow(screen, ctx_.flags.RunMode == RunModeInstalled);
      w->onKey = [this](QKeyEvent* event) { keyPressEvent(event); };
      w->onPress = [this](QWidget* window, Qt::MouseButton button, QPointF globalPos) {
        MousePress(window, button, globalPos);
      };
      w->onMove = [this, w](QPointF local) { MouseMove(PointInFrame(w, local)); };
      w->onClose = [this] { EndDisplay(); };
      outputs_.push_back(w);
      parts.push_back({w, part});
    }
    ShowOnWindows(parts, all.size());
    WaitUntilExposed();
  }
  raise();
  activateWindow();
}

void AnimationWindow::WaitUntilExposed() {
  // The compositor sizes the windows before it shows them: measured after that.
  std::vector<QPointer<QWidget>> windows{this};
  for (const QPointer<OutputWindow>& w : outputs_) windows.push_back(w.data());
  vortisma::WaitUntilExposed(ctx_, windows);
}

void AnimationWindow::OutputsChanged() {
  if (ended_ || !prepared_) return;
  // A window stays where it is while monitors come and go, but not when the last one goes:
  // it comes back, with a new universe, when a monitor does.
  const bool monitors = !Monitors().isEmpty();
  const bool lastGoneOrFirstBack = monitors != hadMonitors_;
  hadMonitors_ = monitors;
  if (windowMode_ && !lastGoneOrFirstBack) return;
  rearrange_ = true;
  const bool all = restart_;  // a restart of everything already asked for stays one
  RequestRestart();
  outputsOnly_ = !all;
}

OutputAreas AnimationWindow::AreasToRun() const {
  const bool across =
      ctx_.store.RegReadString(kAppKey, "Screens", "OneUniverse", "0") == "1";
  return UniverseAreas(*this, windowMode_, across);
}

double AnimationWindow::LabelScale() const { return DeviceScale(); }

bool AnimationWindow::WaitForMonitor() {
  hadMonitors_ = !Monitors().isEmpty();
  if (hadMonitors_) return true;
  // Nothing to show on: no window, no drawing, until a monitor comes. The window comes back
  // as it was.
  if (windowMode_ && isVisible()) SaveWindowPlacement();
  hide();
  DropOutputWindows();
  if (wayland_) ShowOnWindows({}, QSize());
  if (!WaitUntil([] { return !Monitors().isEmpty(); })) return false;
  // What else came with it (Qt lets go of the screen it kept in their place) before the
  // windows are laid out over what there is.
  ctx_.pump.ProcessEvents();
  hadMonitors_ = true;
  rearrange_ = restart_ = false;
  ctx_.flags.StopRequested = false;
  return true;
}

bool AnimationWindow::WaitUntil(const std::function<bool()>& ready) {
  while (!ready()) {
    if (ended_ || ctx_.flags.ExitRequested || (ctx_.flags.StopRequested && !restart_)) return false;
    ctx_.pump.WaitForEvents(100);
  }
  // Monitors that came or went meanwhile are laid out by what follows, with no restart.
  rearrange_ = restart_ = false;
  ctx_.flags.StopRequested = false;
  return true;
}

void AnimationWindow::RunDisplay() {
  bool all = true;  // every universe starts afresh
  do {
    restart_ = false;
    // 1-2: the window mode and its placement.
    ctx_.flags.StopRequested = false;
    const std::string resize =
        ctx_.store.RegReadString(kAppKey, "Advanced", "Adv_WindowResize", "0");
    // The screen saver covers the screen whatever the window setting.
    const bool saver = ctx_.flags.RunMode == RunModeSaver;
    storesPlacement_ = !(saver && resize == "1");
    PrepareWindow(resize == "1" && !saver);
    if (windowMode_) RestoreWindowPlacement();
    // Let the window system apply the geometry before the drawing area is measured.
    ctx_.pump.ProcessEvents();
    // 3: the drawing surface.
    FitBufferToWidget();
    ShowLabel(lblInfo_, false);
    // 4-8
    LoadDisplaySettings(ctx_.store, ctx_.display);
    InstallThemesOnFirstRun(ctx_);
    ctx_.rnd.ReseedFromClock();
    // What the outputs' areas held is drawn again by the universes that go on.
    ClearDrawing();
    universes_->Arrange(AreasToRun(), all);
    labelTop_ = universes_->LabelArea() != nullptr ? universes_->LabelArea()->rect.y : 0;
    universes_->ResetMessage();
    SetTopmost(this, true, ctx_.flags.RunMode);
    // 9: universes until a stop.
    universes_->Run();
    all = !outputsOnly_;
    outputsOnly_ = false;
  } while (restart_ && !ended_);
  universes_->EndAll();
  EndDisplay();
}

QPoint AnimationWindow::ParkPoint() const {
  return QPoint(RoundToInt32(width()), RoundToInt32(height() * 0.5));
}

void AnimationWindow::ParkCursor() {
  // A Wayland client cannot move the pointer: movement counts from where it is first seen.
  if (wayland_) {
    mouse_.ParkWherePointerIs(ctx_.clock.TickCount());
    return;
  }
  QCursor::setPos(mapToGlobal(ParkPoint()));
  mouse_.Park(ctx_.clock.TickCount());
}

void AnimationWindow::EndDisplay() {
  if (ended_) return;
  ended_ = true;
  restart_ = false;
  SetScreenSaverRunning(ctx_, false);
  ctx_.flags.StopRequested = true;
  SaveWindowPlacement();  // what unloading the window does
  hide();
  DropOutputWindows();
}

void AnimationWindow::RequestRestart() {
  restart_ = true;
  ctx_.flags.StopRequested = true;
}

void AnimationWindow::OpenProperties() {
  SaveWindowPlacement();
  if (ctx_.ShowPropsDialog) ctx_.ShowPropsDialog();
  if (ctx_.flags.ExitRequested) {
    EndDisplay();
  } else if (wayland_) {
    mouse_.MeasureFromNextSeen();
  } else {
    QCursor::setPos(mapToGlobal(ParkPoint()));
  }
}

void AnimationWindow::Apply(InputAction action) {
  switch (action) {
    case InputAction::None:
      break;
    case InputAction::Stop:
      restart_ = false;
      ctx_.flags.StopRequested = true;
      break;
    case InputAction::Restart:
      SaveWindowPlacement();
      RequestRestart();
      break;
    case InputAction::PropertiesThenRestart:
      OpenProperties();
      if (!ctx_.flags.ExitRequested) RequestRestart();
      break;
    case InputAction::PopupMenu: {
      // Over the window that was clicked (on Wayland a menu belongs to one window).
      QWidget* over = popupOver_ ? popupOver_.data() : this;
      if (mnuClick_->parentWidget() != over) mnuClick_->setParent(over, mnuClick_->windowFlags());
      const QPoint at = popupOver_ ? popupAt_.toPoint() : QCursor::pos();
      popupOver_ = nullptr;
      if (QAction* chosen = mnuClick_->exec(at)) mnuClickArray_Click(chosen->data().toInt());
      break;
    }
  }
}

// Another window took the keyboard: the user is back, and the screen saver ends as on input.
void AnimationWindow::KeyboardLost() {
  if (ended_ || ctx_.flags.RunMode != RunModeSaver) return;
  HandleKey(kMouseInput);
}

void AnimationWindow::HandleKey(int keyCode) { Apply(KeyAction(ctx_.flags.RunMode, keyCode)); }

void AnimationWindow::mnuClickArray_Click(int index) {
  if (index == 0) {
    OpenProperties();
    if (!ctx_.flags.ExitRequested) RequestRestart();
  } else if (index == 2) {
    EndDisplay();
  }
}

void AnimationWindow::keyPressEvent(QKeyEvent* event) {
  if (ended_) return;
  HandleKey(KeyCodeOfQtKey(event->key()));
}

void AnimationWindow::mousePressEvent(QMouseEvent* event) {
  MousePress(this, event->button(), event->globalPosition());
}

void AnimationWindow::MousePress(QWidget* window, Qt::MouseButton button, QPointF globalPos) {
  if (ended_) return;
  popupOver_ = window;
  popupAt_ = globalPos;
  Apply(MouseDownAction(ctx_.flags.RunMode, ButtonOfQt(button)));
}

void AnimationWindow::mouseMoveEvent(QMouseEvent* event) {
  // In the frame's device pixels, as the drawing's size is.
  MouseMove(PointInFrame(this, event->position()));
}

// p: in the frame's coordinates, whichever window or surface the pointer is over.
void AnimationWindow::MouseMove(QPointF p) {
  if (ended_) return;
  if (mouse_.Examine(ctx_.flags.RunMode, ctx_.clock.TickCount(), DrawWidth(), DrawHeight(), p.x(),
                     p.y())) {
    HandleKey(kMouseInput);
  }
}

void AnimationWindow::closeEvent(QCloseEvent* event) {
  // Closing the window ends the run; the loop returns at its next frame wait.
  event->ignore();
  EndDisplay();
}

// The labels are only touched when they change: every change repaints them and the picture
// under them.
void AnimationWindow::SetMessageCaption(const std::string& caption) {
  const QString text = FromUtf8(caption);
  if (text == lblMessage_->text()) return;
  lblMessage_->setText(text);
  LabelChanged(lblMessage_);
}

// The engine places the labels in the frame's device pixels; the labels themselves are laid
// out in logical pixels and drawn at the scale.
void AnimationWindow::PlaceMessage(int32_t left, int32_t width) {
  const double s = LabelScale();
  const QRect place(RoundToInt32(left / s), RoundToInt32(labelTop_ / s) + messageTop_,
                    RoundToInt32(width / s), lblMessage_->height());
  if (place == lblMessage_->geometry()) return;
  lblMessage_->setGeometry(place);
  LabelChanged(lblMessage_);
}

int32_t AnimationWindow::InfoHeight() const { return RoundToInt32(lblInfo_->height() * LabelScale()); }

void AnimationWindow::ShowInfo(const std::string& caption, uint32_t colour, int32_t left, int32_t top,
                         int32_t width) {
  const QString style = QStringLiteral("color: #%1%2%3; background: transparent;")
                            .arg(colour & 0xFF, 2, 16, QLatin1Char('0'))
                            .arg((colour >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                            .arg((colour >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
  const double s = LabelScale();
  const QRect place(RoundToInt32(left / s), RoundToInt32(top / s), RoundToInt32(width / s),
                    lblInfo_->height());
  const QString text = FromUtf8(caption);
  bool changed = false;
  if (style != lblInfo_->styleSheet()) {
    lblInfo_->setStyleSheet(style);
    changed = true;
  }
  if (place != lblInfo_->geometry()) {
    lblInfo_->setGeometry(place);
    changed = true;
  }
  if (text != lblInfo_->text()) {
    lblInfo_->setText(text);
    changed = true;
  }
  if (changed) LabelChanged(lblInfo_);
  ShowLabel(lblInfo_, true);
}

void AnimationWindow::HideInfo() { ShowLabel(lblInfo_, false); }

void AnimationWindow::SaveWindowPlacement() {
  if (!storesPlacement_) return;
  const bool maximized = isMaximized() || isFullScreen() || (prepared_ && !windowMode_);
  WriteWindowState(ctx_.store, maximized);
  if (isMinimized()) return;
  const QRect outer = frameGeometry();
  const PlacementTwips p{outer.x() * ctx_.TwipsPerPixelX, outer.y() * ctx_.TwipsPerPixelY,
                         outer.width() * ctx_.TwipsPerPixelX, outer.height() * ctx_.TwipsPerPixelY};
  // A Wayland client does not know where its window is: the stored place stays.
  WriteWindowSize(ctx_.store, p, wayland_);
}

void AnimationWindow::WaitUntilMaximized(const QSize& normal) {
  // The window manager or compositor gives a maximized window its size some time after the
  // request (Qt calls the window maximized at once), and the picture is measured from that
  // size: the run waits for it.
  const uint32_t start = ctx_.clock.TickCount();
  if (wayland_ && ShowsStraight()) {
    // Qt takes the compositor's new size only once the window has shown a frame since the
    // request: a black one.
    FitBufferToWidget();
    ClearDrawing();
    Present();
  }
  auto sized = [this, normal] {
    return windowHandle() != nullptr && windowHandle()->isExposed() && size() != normal;
  };
  while (!sized() && static_cast<uint32_t>(ctx_.clock.TickCount() - start) < 1000) {
    if (ctx_.flags.ExitRequested) break;  // a termination signal closed it
    ctx_.pump.WaitForEvents(20);
  }
}

void AnimationWindow::RestoreWindowPlacement() {
  // The run ended (a termination signal) while it waited for a monitor.
  if (ended_ || ctx_.flags.ExitRequested) return;
  const int16_t state = ReadWindowState(ctx_.store);
  const QSize normal = size();
  const bool wasMaximized = isMaximized();
  switch (state) {
    case 0: showNormal(); break;
    case 1: showMinimized(); break;
    case 2: showMaximized(); break;
    default: break;  // not a window state: left as it is
  }
  if (state == 2 && !wasMaximized) WaitUntilMaximized(normal);
  if (state != 0) return;
  const int tx = std::max<int>(1, ctx_.TwipsPerPixelX), ty = std::max<int>(1, ctx_.TwipsPerPixelY);
  // The record holds the outer frame, as does the design size used when there is none.
  const PlacementTwips p = ReadWindowSize(ctx_.store);
  // The decorations are known only once the window manager has framed the window: a window
  // manager frames the window before it maps it, so once the window is exposed its
  // decorations are known; without a window manager it is exposed at once, unframed.
  vortisma::WaitUntilExposed(ctx_, {this});
  const QRect outer = frameGeometry(), inner = geometry();
  const int left = inner.x() - outer.x(), top = inner.y() - outer.y();
  const int across = outer.width() - inner.width(), down = outer.height() - inner.height();
  if (wayland_) {
    // The compositor places the window; only its size is ours to give.
    resize(std::max(1, p.width / tx - across), std::max(1, p.height / ty - down));
    return;
  }
  setGeometry(p.left / tx + left, p.top / ty + top, std::max(1, p.width / tx - across),
              std::max(1, p.height / ty - down));
}

}  // namespace vortisma

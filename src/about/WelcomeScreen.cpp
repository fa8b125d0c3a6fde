/*
 * Shows product details beside a box that plays one galaxy theme after another. ShowWelcome sets
 * the credits option, loads the form and runs it modally; the first activation paints the
 * background and then stays in the theme loop until the form closes or is stopped. The loop works
 * on the context's shared galaxy types, which it saves first and puts back at the end. Two flags
 * steer it: PreviewStopRequested ends the current preview only, StopRequested the whole show. The
 * credits screen opens from a button while a preview is still running beneath it.
 */
#include "about/WelcomeScreen.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "about/GradientFill.h"
#include "about/CreditsScreen.h"
#include "dialogs/FormUtilities.h"
#include "engine/LookupTables.h"
#include "platform/qt/QtText.h"
#include "screen/CreditsText.h"
#include "screen/PreviewRun.h"
#include "screen/qt/Topmost.h"
#include "settings/GalaxyThemes.h"
#include "universe/GalaxyPreview.h"

namespace vortisma {

namespace {

// Design size of the form, in twips.
constexpr int kFormWidth = 6720, kFormHeight = 4284;

constexpr uint32_t kGreen = Rgb(0, 255, 0), kDarkGreen = Rgb(0, 128, 0);
constexpr uint32_t kCyan = Rgb(0, 255, 255), kDarkCyan = Rgb(0, 128, 128);

// The style hint lets Qt choose another sans serif font where the family is not installed. The
// size is set as a fraction because some labels use one, such as 23.79 points.
QFont LabelFont(const char* family, double points) {
  QFont f(QString::fromLatin1(family));
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(points);
  f.setBold(true);
  return f;
}

void SetTextColour(QLabel* label, uint32_t colour) {
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, ToQColor(colour));
  label->setPalette(pal);
}

}  // namespace

WelcomeScreen::WelcomeScreen(SaverContext& ctx, QWidget* parent)
    : AboutForm(ctx, parent) {
  setObjectName(QStringLiteral("frmWelcome"));
  setFixedSize(TwipsToPixelsX(kFormWidth), TwipsToPixelsY(kFormHeight));
  // Qt does not erase the background before a paint, which avoids flicker; in return paintEvent
  // has to cover everything it is asked for, and the canvas image does that.
  setAttribute(Qt::WA_OpaquePaintEvent);
  canvas_.SetBackColor(Rgb(192, 192, 192));
  canvas_.Resize(width(), height(), false);
  // The canvas is measured in twips, like the form's design. At 15 twips per pixel a form 448
  // pixels wide has a scale 6720 wide.
  canvas_.SetScale(0, 0, static_cast<float>(width() * ctx.TwipsPerPixelX),
                   static_cast<float>(height() * ctx.TwipsPerPixelY));

  picMRDL = new FrameBufferWidget(this);
  picMRDL->setObjectName(QStringLiteral("picMRDL"));
  picMRDL->setGeometry(TwipsRect(240, 240, 1452, 3792));

  // Each label of an array starts at the same place; Form_Load later moves the shadows away from
  // their main labels. The form owns the labels.
  auto makeLabels = [this](auto& pair, const char* name, QRect rect, const QFont& font) {
    for (std::size_t i = 0; i < pair.size(); ++i) {
      auto* label = new QLabel(this);
      label->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
      label->setFont(font);
      label->setWordWrap(true);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      label->setAutoFillBackground(false);
      label->setGeometry(rect);
      pair[i] = label;
    }
  };
  makeLabels(lblSpecial, "lblSpecial", TwipsRect(1860, 156, 4500, 576), LabelFont("Arial", 23.79));
  lblSpecial[0]->setText(FromUtf8(kProductTitle));  // the design caption
  makeLabels(lblModule, "lblModule", TwipsRect(1860, 768, 4320, 384), LabelFont("Arial", 16.28));
  makeLabels(lblVersion, "lblVersion", TwipsRect(1860, 1200, 3600, 300), LabelFont("MS Sans Serif", 10));
  makeLabels(lblContact, "lblContact", TwipsRect(1860, 1500, 4500, 300), LabelFont("MS Sans Serif", 8));
  makeLabels(lblAddress, "lblAddress", TwipsRect(2040, 1776, 4500, 252), LabelFont("MS Sans Serif", 8));
  // The address array holds two lines of text, each with its shadow: 0 and 1 for the first, 2 and
  // 3 for the second, which is placed lower here.
  lblAddress[2]->setGeometry(TwipsRect(2040, 1980, 4500, 240));
  lblAddress[3]->setGeometry(lblAddress[2]->geometry());
  makeLabels(lblPrompt, "lblPrompt", TwipsRect(2040, 2196, 4500, 240), LabelFont("MS Sans Serif", 8));
  makeLabels(lblCopy, "lblCopy", TwipsRect(1860, 3540, 4092, 540), LabelFont("MS Sans Serif", 10));

  cmdCredits = new QPushButton(FromUtf8(kCopyrightSign), this);
  cmdCredits->setObjectName(QStringLiteral("cmdCredits"));
  cmdCredits->setGeometry(TwipsRect(5220, 3744, 432, 324));
  QFont creditsFont(QStringLiteral("MS Sans Serif"), 10);
  creditsFont.setStyleHint(QFont::SansSerif);
  cmdCredits->setFont(creditsFont);
  // An auto-default button would take Enter over from OK while it has the focus.
  cmdCredits->setAutoDefault(false);
  cmdCredits->hide();  // shown by the first activation when asked for

  cmdDismiss = new QPushButton(QStringLiteral("OK"), this);
  cmdDismiss->setObjectName(QStringLiteral("cmdDismiss"));
  cmdDismiss->setGeometry(TwipsRect(5820, 3744, 672, 324));
  cmdDismiss->setDefault(true);  // Enter; Escape closes the dialog the same way

  connect(cmdDismiss, &QPushButton::clicked, this, &WelcomeScreen::cmdDismiss_Click);
  connect(cmdCredits, &QPushButton::clicked, this, &WelcomeScreen::cmdCredits_Click);
}

void WelcomeScreen::FormLet(bool showCredits) { ShowCreditsButton = showCredits; }

int WelcomeScreen::ShowModal() {
  Form_Load();
  return exec();
}

// Fills in each text twice, as a bright label and a dark shadow shifted by dx and dy pixels. The
// shadow's place is worked out from the main label's, so loading again would not shift it further.
void WelcomeScreen::Form_Load() {
  CenterForm(this);
  struct Pair {
    QLabel* main;
    QLabel* shadow;
    QString text;
    uint32_t bright, dark;
    int dx, dy;
  };
  const QString rights = FromUtf8(kCopyrightSign) + QStringLiteral(" 2024 Mirandel Software\nAll Rights Reserved.");
  const Pair pairs[] = {
      {lblSpecial[0], lblSpecial[1], lblSpecial[0]->text(), kGreen, kDarkGreen, 3, 2},
      {lblModule[0], lblModule[1], FromUtf8(kModuleTitle), kGreen, kDarkGreen, 2, 2},
      {lblVersion[0], lblVersion[1], QStringLiteral("Version ") + FromUtf8(kVersionText), kGreen, kDarkGreen, 2, 1},
      {lblContact[0], lblContact[1], QStringLiteral("Contact the Program Author for Information:"), kCyan,
       kDarkCyan, 2, 1},
      {lblAddress[0], lblAddress[1], QStringLiteral("4127 Lantern Hill Road"), kCyan, kDarkCyan, 2, 1},
      {lblAddress[2], lblAddress[3], QStringLiteral("Ashgrove, OR, USA  97999"), kCyan, kDarkCyan, 2, 1},
      {lblPrompt[0], lblPrompt[1], QStringLiteral("E-mail: author@mirandel.example"), kCyan, kDarkCyan, 2, 1},
      {lblCopy[0], lblCopy[1], rights, kCyan, kDarkCyan, 2, 1},
  };
  for (const Pair& p : pairs) {
    p.main->setText(p.text);
    p.shadow->setText(p.text);
    SetTextColour(p.main, p.bright);
    SetTextColour(p.shadow, p.dark);
    // Raised above its shadow, which was created later and would otherwise cover it.
    p.main->raise();
    p.shadow->move(p.main->x() + p.dx, p.main->y() + p.dy);
  }
  const QSize promptSize(TwipsToPixelsX(3300), TwipsToPixelsY(240));
  lblPrompt[0]->resize(promptSize);
  lblPrompt[1]->resize(promptSize);
  cmdCredits->raise();
  cmdDismiss->raise();
}

// The activation can come again, for example after the credits close, while the show is still
// running inside the first call; ActivatedOnce keeps a second show from starting.
void WelcomeScreen::Form_Activate() {
  if (ActivatedOnce || Closing()) return;
  ActivatedOnce = true;
  ctx_.flags.StopRequested = false;
  SetTopmost(this, true, ctx_.flags.RunMode);
  PaintBackground();
  ctx_.pump.ProcessEvents();  // so that the form is painted
  cmdCredits->setVisible(ShowCreditsButton);
  // Returns only when the show has ended, so whatever must be visible during it is set up above.
  RunThemeShow();
  CloseUnlessClosing();
}

// The discs are centred near the top left: 840 and 660 twips are pixel (56, 44) at 15 twips per
// pixel. The frame is drawn second because the gradient covers the whole canvas.
void WelcomeScreen::PaintBackground() {
  GradientFill(canvas_, Rgb(0, 32, 128), Rgb(128, 0, 0), 24, 7, 840.0f, 660.0f);
  DrawWelcomeFrame();
  update();
}

// Draws a border six pixels wide from the edge inwards, one colour to a side. Each pass moves its
// boxes one pixel in and shortens them by one at both ends, so the sides meet in slanted corners.
// The boxes are wider than one step and overlap: at 15 twips per pixel the left one spans -45 to 0
// in the first pass, mostly off the canvas, and 30 to 75 in the last.
void WelcomeScreen::DrawWelcomeFrame() {
  const int W = static_cast<int16_t>(std::nearbyint(canvas_.ScaleWidth()));
  const int H = static_cast<int16_t>(std::nearbyint(canvas_.ScaleHeight()));
  const int px = ctx_.TwipsPerPixelX, py = ctx_.TwipsPerPixelY;
  canvas_.SetMode(DrawMode::CopyPen);
  canvas_.SetDrawWidth(1);
  auto box = [this](int x1, int y1, int x2, int y2, uint32_t colour) {
    canvas_.FillBox(static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
                    static_cast<int16_t>(y2), colour);
  };
  for (int i = 0; i <= 5; ++i) {
    box((i - 3) * px, H - (i + 1) * py, i * px, i * py, Rgb(96, 64, 255));                    // left
    box(i * px, (i - 3) * py, W - (i + 1) * px, i * py, Rgb(255, 32, 128));                   // top
    box(W - (i + 1) * px, i * py, W - (i - 2) * px, H - (i + 1) * py, Rgb(64, 128, 192));     // right
    box(W - (i + 1) * px, H - (i + 1) * py, i * px, H - (i - 2) * py, Rgb(64, 160, 160));     // bottom
  }
}

// RunThemeShow calls this in pairs. Restoring without a save before it would replace the shared
// types with whatever SavedGalaxyTypes holds.
void WelcomeScreen::CopyGalaxyTypes(bool toCopy) {
  if (toCopy) {
    SavedGalaxyTypes = ctx_.galaxyTypes;
  } else {
    ctx_.galaxyTypes = SavedGalaxyTypes;
  }
}

void WelcomeScreen::RunThemeShow() {
  // The save must come before the themes are applied, or the themed types would be what is put
  // back.
  CopyGalaxyTypes(true);
  ApplyGalaxyThemesToTypes(ctx_.galaxyTypes);
  // The show's own run: its view of the box, its pacing bound to the box (shown at every
  // frame wait; the box has no labels to refresh) and display values of its own, so that
  // whoever runs underneath (the animation window, say) keeps its own.
  previewDisplay_ = ctx_.display;
  picMRDL->FitBufferToWidget();
  PreviewRun preview(ctx_, previewDisplay_, *picMRDL, picMRDL);
  showRunning_ = true;
  // Each pass plays one preview. Both conditions are looked at only between previews, so a running
  // one has to end first.
  while (!ctx_.flags.StopRequested && !Closing()) {
    picMRDL->ClearDrawing();
    StartWelcomePreview(preview.engine, preview.pacer, ctx_.flags, *picMRDL, ThemeIndex);
    // After the last theme the index returns to 0. It also advances when a preview was cut short,
    // so the same theme is not started over.
    ThemeIndex = static_cast<int16_t>((ThemeIndex + 1) % kGalaxyThemeCount);
  }
  showRunning_ = false;
  CopyGalaxyTypes(false);
}

void WelcomeScreen::cmdDismiss_Click() {
  ctx_.flags.StopRequested = true;
  done(QDialog::Accepted);
}

void WelcomeScreen::cmdCredits_Click() { ShowCredits(); }

// Runs from a click handled while a preview waits, so that preview is still on the call stack and
// can end only after this method has returned.
void WelcomeScreen::ShowCredits() {
  const std::vector<std::string> CreditLines = WelcomeCreditLines();
  ctx_.flags.PreviewStopRequested = true;
  {
    // The inner block destroys the credits form before the flags are set again for this screen.
    CreditsScreen credits(ctx_, previewDisplay_, this);  // at the previews' pace
    credits.FormLet(100, 0.006f, 2.0f, CreditLines);
    credits.ShowModal();
  }
  // The credits screen stops everything when it closes; only this screen's own closing
  // (which cannot come from its buttons while the credits are up) keeps the stop.
  ctx_.flags.StopRequested = Closing();
  ctx_.flags.PreviewStopRequested = true;  // the interrupted preview ends; the next theme follows
  PaintBackground();
}

// Copies just the exposed part from the canvas, at the same coordinates, so a repaint never has to
// draw the gradient or the border again.
void WelcomeScreen::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.drawImage(event->rect().topLeft(), canvas_.Image(), event->rect());
}

// The form lives on the stack, which works because ShowModal returns only after it has closed.
// FormLet comes first, since the first activation reads the option.
void ShowWelcome(SaverContext& ctx, bool showCredits, QWidget* parent) {
  WelcomeScreen form(ctx, parent);
  form.FormLet(showCredits);
  form.ShowModal();
}

}  // namespace vortisma

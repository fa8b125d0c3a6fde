/*
 * Scrolls a sheet of credit lines over a moving star field in a modal form. FormLet has to come
 * before ShowModal, because loading prints every line once onto a tall canvas; scrolling then only
 * moves that finished sheet inside the frame, its parent widget, which clips it. The first
 * activation runs the animation and does not return until it ends. Handlers that run while the
 * loop processes events reach it through flags: a resize sets RestartField to have the background
 * rebuilt, and the OK button sets StopRequested.
 */
#include "about/CreditsScreen.h"

#include <QResizeEvent>
#include <cmath>

#include "about/GradientFill.h"
#include "common/General.h"
#include "dialogs/FormUtilities.h"
#include "engine/CreditsStarField.h"
#include "engine/LookupTables.h"
#include "platform/qt/QtText.h"
#include "screen/CreditsText.h"
#include "screen/qt/Topmost.h"

namespace vortisma {

namespace {

// Size of the form after loading, in twips.
constexpr int kLoadedWidth = 7632, kLoadedHeight = 6420;
// The narrowest the credits window gets, and the client area below which a resize changes
// nothing, in pixels.
constexpr int16_t kMinFrameWidth = 240;
constexpr int kMinClientWidth = 240, kMinClientHeight = 160;
// Any text of 31 characters sets the credits window's width at 10 points.
constexpr const char* kReferenceText = "Post Production and Sales Staff";
// Where the lines that are not titles start.
constexpr float kLineMargin = 6.0f;
// Height of the credits sheet before its first line: room for its top margin.
constexpr float kSheetStartHeight = 20.0f;

// Both the boxes' back colour and the colour the field's gradient starts from.
constexpr uint32_t kFieldBack = Rgb(0, 0, 48);

QFont FormFont() {
  QFont f(QStringLiteral("MS Sans Serif"), 8);
  f.setStyleHint(QFont::SansSerif);
  f.setBold(true);
  return f;
}

// The parent widget owns the box. Clear comes last because it paints with the back colour set
// before it.
CanvasBox* MakeBox(QWidget* parent, const char* name) {
  auto* box = new CanvasBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->SetBackColor(kFieldBack);
  box->Box().SetFont(FormFont());
  box->Box().Clear();
  return box;
}

}  // namespace

CreditsScreen::CreditsScreen(SaverContext& ctx, QWidget* parent) : CreditsScreen(ctx, ctx.display, parent) {}

CreditsScreen::CreditsScreen(SaverContext& ctx, const DisplaySettings& pacing, QWidget* parent)
    : AboutForm(ctx, parent), pacer_(ctx.clock, ctx.pump, ctx.flags, pacing, ctx.EffectFrameCount, nullptr) {
  setObjectName(QStringLiteral("frmCredits"));
  setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(Rgb(0, 0, 64)));
  setPalette(pal);
  setAutoFillBackground(true);
  setFont(FormFont());
  resize(TwipsToPixelsX(6204), TwipsToPixelsY(4644));  // design size

  picField = MakeBox(this, "picField");
  // The centre of the field is (0, 0) at any pixel size, since a user scale keeps its units when
  // the canvas is resized.
  picField->Box().SetScale(-1, -1, 1, 1);
  picField->setGeometry(rect());
  picFrame = MakeBox(this, "picFrame");
  picFrame->setGeometry(TwipsRect(1200, 675, 3600, 3000));
  picCredits = MakeBox(picFrame, "picCredits");
  picCredits->Box().SetForeColor(Rgb(0, 255, 255));

  cmdDismiss = new QPushButton(QStringLiteral("OK"), this);
  cmdDismiss->setObjectName(QStringLiteral("cmdDismiss"));
  QFont regular = FormFont();
  regular.setBold(false);
  cmdDismiss->setFont(regular);
  cmdDismiss->resize(TwipsToPixelsX(1215), TwipsToPixelsY(375));
  cmdDismiss->setDefault(true);  // Enter; Escape closes the dialog the same way
  picFrame->raise();
  cmdDismiss->raise();

  connect(cmdDismiss, &QPushButton::clicked, this, &CreditsScreen::cmdDismiss_Click);
  connect(picField, &CanvasBox::DoubleClicked, this, &CreditsScreen::picField_DblClick);
}

void CreditsScreen::FormLet(int16_t i3DStars, float f3DSpeed, float fScrlInc, std::vector<std::string> sCredits) {
  i3DStars_ = i3DStars;
  f3DSpeed_ = f3DSpeed;
  fScrlInc_ = fScrlInc;
  sCredits_ = std::move(sCredits);
}

int CreditsScreen::ShowModal() {
  Form_Load();
  return exec();
}

void CreditsScreen::Form_Load() {
  resize(TwipsToPixelsX(kLoadedWidth), TwipsToPixelsY(kLoadedHeight));
  Form_Resize();  // a hidden form gets its resize event only when shown
  CenterForm(this);
  BuildCredits();
  // The start position needs the frame's final height, which Form_Resize has set by now.
  CreditsTop = CreditsStartTop(static_cast<float>(picFrame->height()));
  PlaceCredits();
}

// Only the widget's position is rounded; CreditsTop keeps its fraction. If the rounded value were
// stored, a step of 0.5 from 10 would give 9.5, round back to 10 and never move the sheet.
void CreditsScreen::PlaceCredits() {
  picCredits->move(0, static_cast<int>(std::nearbyint(CreditsTop)));
}

// Resets the two running values, NextLineY and CreditsHeight, that AddCreditLine advances, so it
// has to run before the first line is added.
void CreditsScreen::LayoutCreditsFrame() {
  NextLineY = 10;
  Canvas& frame = picFrame->Box();
  frame.SetFontSize(10);
  const float reference = frame.TextWidth(QString::fromLatin1(kReferenceText));
  // Wide enough for the reference text and for every credit line, each at its own size, with
  // the margin it is printed at on both sides.
  float widest = reference;
  Canvas& sheet = picCredits->Box();
  for (const CreditSheetLine& line : CreditsSheet(sCredits_)) {
    sheet.SetFontSize(line.size);
    // The sheet has no user scale, so these are pixels: a text 250 wide asks for 250 + 12 + 1 =
    // 263. The extra pixel leaves room for the dark copy, which is printed one to the right.
    widest = std::max(widest, sheet.TextWidth(FromUtf8(line.text)) + 2.0f * kLineMargin + 1.0f);
  }
  const int16_t frameWidth = MaxInt(kMinFrameWidth, static_cast<int16_t>(std::ceil(widest)));
  picFrame->resize(frameWidth, picFrame->height());
  picFrame->Box().Resize(frameWidth, picFrame->height(), true);
  picFrame->move(static_cast<int>(std::nearbyint((width() - frameWidth) * 0.5)), picFrame->y());
  CreditsHeight = kSheetStartHeight;
  picCredits->resize(frameWidth, static_cast<int>(std::nearbyint(CreditsHeight)));
  picCredits->Box().Resize(picCredits->width(), picCredits->height(), true);
}

void CreditsScreen::AddCreditLine(const std::string& text, float size) {
  const QString line = FromUtf8(text.empty() ? std::string(" ") : text);
  Canvas& sheet = picCredits->Box();
  sheet.SetFontSize(size);
  CreditsHeight += 1.2f * sheet.TextHeight(line);
  const int h = static_cast<int>(std::nearbyint(CreditsHeight));
  // The sheet grows before the text is printed, as drawing outside the image would be lost.
  picCredits->resize(picCredits->width(), h);
  sheet.Resize(picCredits->width(), h, true);  // the lines already printed stay

  const bool large = IsLargeCreditLine(size);
  const float x = large ? (sheet.ScaleWidth() - sheet.TextWidth(line)) * 0.5f : kLineMargin;
  sheet.SetForeColor(large ? Rgb(0, 128, 0) : Rgb(0, 128, 128));
  sheet.CurrentX = x + 1;
  sheet.CurrentY = NextLineY + 1;
  sheet.Print(line);
  sheet.SetForeColor(large ? Rgb(0, 255, 0) : Rgb(0, 255, 255));
  // Print has moved the current position to the next line, so both coordinates are set again. The
  // bright copy lies two pixels left of and one above the dark one, which shows as its shadow.
  sheet.CurrentX = x - 1;
  sheet.CurrentY = NextLineY;
  sheet.Print(line);
  NextLineY += 1.2f * sheet.TextHeight(line);
}

void CreditsScreen::BuildCredits() {
  LayoutCreditsFrame();
  for (const CreditSheetLine& line : CreditsSheet(sCredits_)) AddCreditLine(line.text, line.size);
  picCredits->update();
}

// The form can be activated more than once, and the animation runs inside this handler, so
// ActivatedOnce keeps a second one from starting within the first.
void CreditsScreen::Form_Activate() {
  if (ActivatedOnce || Closing()) return;
  ActivatedOnce = true;
  // A stop left over from an earlier run would end the animation at once.
  ctx_.flags.StopRequested = false;
  SetTopmost(this, true, ctx_.flags.RunMode);
  RunCreditsAnimation(i3DStars_, f3DSpeed_, fScrlInc_);
  CloseUnlessClosing();
}

// The outer loop paints the background and places the stars anew; the inner one draws frames until
// a resize asks for a restart. A stop leaves both.
void CreditsScreen::RunCreditsAnimation(int16_t i3DStars, float f3DSpeed, float fScrlInc) {
  CreditsStarField stars(i3DStars, f3DSpeed);
  starCount_ = stars.StarCount();
  // A step of 0 becomes 0.5, so the text keeps moving; 25 becomes 10.
  const float scroll = ClampSingle(fScrlInc, 0.5f, 10.0f);

  Canvas& field = picField->Box();
  field.SetForeColor(Rgb(255, 255, 255));
  field.SetMode(DrawMode::XorPen);
  field.SetDrawWidth(1);
  field.SetScale(-1, -1, 1, 1);
  // In exclusive-or mode, drawing the same dot a second time brings back the gradient under it.
  // The width is set for each dot because it comes with the call.
  const CreditsStarField::Dot dot = [&field](float x, float y, int16_t width) {
    field.SetDrawWidth(width);
    field.SetDot(x, y);
  };

  for (;;) {
    // Cleared before events are processed: a resize that arrives in ProcessEvents sets it again,
    // the inner loop is then skipped, and the field is rebuilt at the new size.
    RestartField = false;
    ++FieldRestarts;
    field.Clear();
    GradientFill(field, kFieldBack, Rgb(160, 0, 0), 24, 2);
    field.SetMode(DrawMode::XorPen);
    ctx_.rnd.ReseedFromClock();
    ctx_.pump.ProcessEvents();
    if (ctx_.flags.StopRequested) return;
    stars.Start(ctx_.rnd, dot);
    picField->update();
    while (!RestartField) {
      pacer_.StampFrame();
      stars.Frame(ctx_.rnd, dot);
      picField->update();
      ++FramesDrawn;
      // True means the animation is to end, and the text is not moved again.
      if (pacer_.FrameDelay()) return;
      CreditsTop = ScrollCreditsTop(CreditsTop, CreditsHeight, static_cast<float>(picFrame->height()), scroll);
      PlaceCredits();
    }
  }
}

void CreditsScreen::Form_Resize() {
  const int w = width(), h = height();
  if (w < kMinClientWidth || h < kMinClientHeight) return;
  picField->setGeometry(0, 0, w, h);
  picField->Box().Resize(w, h, true);
  // The frame keeps its width and leaves 45 pixels above and below: a form 428 high gives a frame
  // 338 high.
  picFrame->setGeometry(static_cast<int>(std::nearbyint((w - picFrame->width()) * 0.5)), 45, picFrame->width(),
                        h - 90);
  picFrame->Box().Resize(picFrame->width(), picFrame->height(), true);
  // A quarter of the button's height stays free below it: 25 high in a form of 428, its top is at
  // 428 - 31.25, rounded to 397.
  cmdDismiss->move(static_cast<int>(std::nearbyint((w - cmdDismiss->width()) * 0.5)),
                   static_cast<int>(std::nearbyint(h - 1.25 * cmdDismiss->height())));
  // Resizing the canvas keeps the old picture at the top left, so the gradient no longer fits the
  // form and has to be painted again.
  RestartField = true;
}

void CreditsScreen::resizeEvent(QResizeEvent* event) {
  AboutForm::resizeEvent(event);
  Form_Resize();
}

void CreditsScreen::cmdDismiss_Click() {
  ctx_.flags.StopRequested = true;
  done(QDialog::Accepted);
}

// Either change of size comes back through resizeEvent, which restarts the star field.
void CreditsScreen::picField_DblClick() {
  if (isMaximized()) {
    showNormal();
  } else {
    showMaximized();
  }
}

}  // namespace vortisma

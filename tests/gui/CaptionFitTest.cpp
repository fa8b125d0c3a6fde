// Every caption of every dialog fits its control, at the default font and at one 125% larger:
// each label's, frame's, check box's and button's text is measured against the rectangle it
// is drawn in, and a label's text must end before the control beside it begins.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/AdvancedDialog.h"
#include "dialogs/PassChangeDialog.h"
#include "dialogs/PropertiesDialog.h"
#include "dialogs/TemplateChooserDialog.h"
#include "support/EngineWorld.h"
#include "support/FakePlatform.h"
#include "support/MemorySettingsBackend.h"

namespace vortisma {
namespace {

// The text as drawn: "&&" is one ampersand, a single one marks the mnemonic.
QString Shown(QString text) {
  // The order matters: doubled ampersands are parked as the control character \x01 first, so that
  // removing the single ones cannot take them too, and come back as one ampersand at the end.
  // "Save && &Exit" becomes "Save & Exit".
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

std::string Describe(const QWidget* w, const QString& text) {
  return (w->metaObject()->className() + QStringLiteral(" \"") + text + QStringLiteral("\"")).toStdString();
}

// The widest line of a text.
int TextWidth(const QFontMetrics& fm, const QString& text) {
  // horizontalAdvance measures a single line, so the text is split at its line breaks first. An
  // empty text gives 0.
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

// The label needs a parent widget, whose children are searched for neighbours. QLabel treats an
// ampersand as a mnemonic mark only when it has a buddy; without one the text is measured as it
// stands.
void CheckLabel(const QLabel* label) {
  const QString text = label->buddy() != nullptr ? Shown(label->text()) : label->text();
  // Rich text is skipped because its markup would be measured as if it were words.
  if (text.isEmpty() || label->textFormat() == Qt::RichText) return;
  const QFontMetrics fm(label->font());
  const QRect area = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                    -label->margin());
  if (label->wordWrap()) {
    // The text is laid out in the width of the area and may grow past its bottom, so the height
    // tells whether it fits. The neighbour check further down assumes unwrapped lines, hence the
    // early return.
    const QRect needed = fm.boundingRect(area, Qt::TextWordWrap | label->alignment(), text);
    EXPECT_LE(needed.height(), area.height()) << Describe(label, text) << " wraps beyond its box";
    return;
  }
  const int width = TextWidth(fm, text);
  EXPECT_LE(width, area.width()) << Describe(label, text) << " is cut at the right";
  // One line more than there are line breaks, with two pixels of tolerance.
  EXPECT_LE(fm.height() * (text.count(QLatin1Char('\n')) + 1), area.height() + 2)
      << Describe(label, text) << " is cut at the bottom";
  // The text, as placed by its alignment, must not run into a control beside it.
  const int left = label->alignment() & Qt::AlignRight   ? area.right() + 1 - width
                   : label->alignment() & Qt::AlignHCenter ? area.left() + (area.width() - width) / 2
                                                           : area.left();
  const int height = std::min(area.height(), fm.height());
  // QRect::bottom() is the last row inside the rectangle, hence the + 1: in an area of rows 0 to
  // 19, a 13 pixel line aligned to the bottom starts at row 7 and ends on row 19.
  const int top = label->alignment() & Qt::AlignTop      ? area.top()
                  : label->alignment() & Qt::AlignBottom ? area.bottom() + 1 - height
                                                         : area.top() + (area.height() - height) / 2;
  // Moved into the parent's coordinates, the ones geometry() uses for the siblings compared below.
  const QRect drawn(label->mapToParent(QPoint(left, top)), QSize(width, height));
  for (const QObject* o : label->parentWidget()->children()) {
    const auto* other = qobject_cast<const QWidget*>(o);
    // Children that are not widgets, such as layouts, fail the cast and come out null. Windows are
    // skipped because their geometry is in screen coordinates.
    if (other == nullptr || other == label || other->isWindow() || qobject_cast<const QLabel*>(other) != nullptr) continue;
    // The stacked pages' frames begin under the theme and extras rows; only controls count.
    if (qobject_cast<const QGroupBox*>(other) != nullptr) continue;
    if (other->geometry().top() > drawn.bottom() || other->geometry().bottom() < drawn.top()) continue;
    // A gap of two pixels at least between the caption and its field.
    EXPECT_FALSE(drawn.adjusted(0, 0, 2, 0).intersects(other->geometry()))
        << Describe(label, text) << " drawn at " << drawn.x() << "," << drawn.y() << " " << drawn.width()
        << "x" << drawn.height() << " touches " << other->metaObject()->className() << " "
        << other->objectName().toStdString() << " at " << other->x() << "," << other->y();
  }
}

void CheckButton(const QAbstractButton* button) {
  const QString text = Shown(button->text());
  if (text.isEmpty()) return;
  // A check box's size hint already counts the indicator and its gap, so it is compared directly
  // instead of adding a button margin.
  if (const auto* check = qobject_cast<const QCheckBox*>(button)) {
    EXPECT_LE(check->sizeHint().width(), check->width()) << Describe(check, text) << " is cut";
    return;
  }
  const QFontMetrics fm(button->font());
  const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
  EXPECT_LE(TextWidth(fm, text) + margin, button->width()) << Describe(button, text) << " is cut";
}

// The title's place depends on the style, so the style is asked for it. The option is filled by
// hand because QGroupBox's own initStyleOption is protected.
void CheckFrame(const QGroupBox* frame) {
  if (frame->title().isEmpty()) return;
  QStyleOptionGroupBox option;
  option.initFrom(frame);
  option.text = frame->title();
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  option.textAlignment = frame->alignment();
  const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
  EXPECT_LE(title.right(), frame->rect().right()) << Describe(frame, frame->title()) << " is cut";
}

void CheckForm(QWidget* form) {
  form->ensurePolished();
  // The search is recursive, so controls inside frames and on hidden pages are measured as well.
  // Polishing first gives each one its final style and font.
  for (QWidget* w : form->findChildren<QWidget*>()) {
    w->ensurePolished();
    if (const auto* label = qobject_cast<const QLabel*>(w)) CheckLabel(label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) CheckButton(button);
    if (const auto* frame = qobject_cast<const QGroupBox*>(w)) CheckFrame(frame);
  }
}

// The parameter is the factor applied to the application's font size.
struct CaptionFit : ::testing::TestWithParam<double> {
  static void SetUpTestSuite() { testing::BuildTablesOnce(); }
  void SetUp() override {
    original = QApplication::font();
    QFont scaled = original;
    scaled.setPointSizeF(original.pointSizeF() * GetParam());
    QApplication::setFont(scaled);
  }
  // The application font is global: left scaled, it would be the starting size for the next test.
  void TearDown() override { QApplication::setFont(original); }

  // Members are built in this order, and the later ones take references to or are constructed from
  // the earlier ones, so the clock and backend come before the pump, store and context.
  QFont original;
  testing::FakeClock clock;
  testing::FakeEventPump pump{clock};
  testing::MemorySettingsBackend backend;
  SettingsStore store{backend};
  SaverContext ctx{clock, pump, store};
};

TEST_P(CaptionFit, EveryDialog) {
  std::string drive, dir;
  // Factories rather than finished dialogs, so that each form is built under the scaled font and
  // destroyed before the next one.
  const std::vector<std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>> forms = {
      {"Properties", [&] { return std::make_unique<PropertiesDialog>(ctx); }},
      {"Advanced", [&] { return std::make_unique<AdvancedDialog>(ctx); }},
      {"Password", [&] { return std::make_unique<PassChangeDialog>(ctx); }},
      {"Template", [&] { return std::make_unique<TemplateChooserDialog>(drive, dir); }},
  };
  for (const auto& [name, make] : forms) {
    SCOPED_TRACE(name);
    auto form = make();
    form->show();  // the forms lay themselves out when they load
    CheckForm(form.get());
  }
}

// GoogleTest accepts only letters, digits and underscores in these names, so the factors are
// spelled out as words.
INSTANTIATE_TEST_SUITE_P(Fonts, CaptionFit, ::testing::Values(1.0, 1.25),
                         [](const auto& info) { return info.param == 1.0 ? "DefaultFont" : "LargerFont"; });

}  // namespace
}  // namespace vortisma

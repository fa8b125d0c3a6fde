// The numeric field of the dialogs, driven by keys, focus and spinner clicks: the filters,
// the length limit, the arrow keys, the spinner in step with the text and the clamp on
// leaving.
#include "dialogs/NumericField.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace vortisma {
namespace {

class NumericFieldWidget : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_unique<QWidget>();
    host->resize(400, 120);
    other = new QLineEdit(host.get());
    other->move(0, 80);
  }

  NumericField* Field(const char* control, int index = -1) {
    const NumericFieldEntry* entry = FindNumericField(control, index);
    EXPECT_NE(entry, nullptr) << control << index;
    return new NumericField(*entry, host.get());
  }

  void Show() {
    host->show();
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
  }

  // Focus into the field, select everything and type.
  static void TypeInto(NumericField* field, const QString& keys) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, keys);
  }

  void Leave() { other->setFocus(); }

  std::unique_ptr<QWidget> host;
  QLineEdit* other = nullptr;
};

TEST_F(NumericFieldWidget, TypedCharactersPassTheFieldsFilter) {
  NumericField* radius = Field("txtGalaxy", 0);
  NumericField* persistence = Field("txtUni", 12);
  Show();
  const struct {
    NumericField* field;
    const char* keys;
    const char* text;
  } cases[] = {
      {radius, "12a-3", "123"},     // letters and minus signs are refused
      {radius, "1.5", "15"},        // no point in a digits field
      {radius, "12345", "1234"},    // four characters at most
      {persistence, "0.5.2", "0.52"},  // one point only
      {persistence, "-.25e", ".25"},
  };
  for (const auto& c : cases) {
    TypeInto(c.field, QString::fromUtf8(c.keys));
    EXPECT_EQ(c.field->text().toStdString(), c.text) << c.keys;
  }
  // Backspace is a typed character that the filters let through.
  TypeInto(radius, "42");
  QTest::keyClick(radius, Qt::Key_Backspace);
  EXPECT_EQ(radius->text(), "4");
}

TEST_F(NumericFieldWidget, APointReplacesASelectionThatHoldsThePoint) {
  NumericField* ratio = Field("txtGalaxy", 92);
  Show();
  TypeInto(ratio, "12.5");
  ratio->deselect();
  QTest::keyClick(ratio, Qt::Key_Period);
  EXPECT_EQ(ratio->text(), "12.5");
  ratio->setSelection(2, 2);  // ".5"
  QTest::keyClick(ratio, Qt::Key_Period);
  EXPECT_EQ(ratio->text(), "12.");
}

// The comma of a German or French keyboard, and the keypad's decimal key whatever text its
// layout gives it, enter the point in a decimal field (with the one-point rule); a digits
// field refuses them.
TEST_F(NumericFieldWidget, OtherDecimalSeparatorsEnterThePoint) {
  NumericField* persistence = Field("txtUni", 12);
  NumericField* radius = Field("txtGalaxy", 0);
  Show();
  struct Key {
    Qt::Key key;
    const char* text;
    Qt::KeyboardModifiers modifiers;
  };
  const Key comma{Qt::Key_Comma, ",", Qt::NoModifier};
  const Key keypadComma{Qt::Key_Comma, ",", Qt::KeypadModifier};
  const Key keypadPoint{Qt::Key_Period, ".", Qt::KeypadModifier};
  const Key keypadMomayyez{static_cast<Qt::Key>(0x066B), "\u066B", Qt::KeypadModifier};
  const Key arabicSeparator{static_cast<Qt::Key>(0x066B), "\u066B", Qt::NoModifier};
  const Key five{Qt::Key_5, "5", Qt::KeypadModifier};
  const struct {
    NumericField* field;
    const char* before;  // the whole text typed first, then the key and a keypad 5
    Key key;
    const char* text;
  } cases[] = {
      {persistence, "0", comma, "0.5"},
      {persistence, "0", keypadComma, "0.5"},
      {persistence, "0", keypadPoint, "0.5"},
      {persistence, "0", keypadMomayyez, "0.5"},
      {persistence, "0", arabicSeparator, "0.5"},
      {persistence, "0.8", comma, "0.85"},  // a second point is refused
      {radius, "1", comma, "15"},
      {radius, "1", keypadComma, "15"},
      {radius, "1", keypadPoint, "15"},
  };
  for (const auto& c : cases) {
    TypeInto(c.field, QString::fromUtf8(c.before));
    for (const Key& k : {c.key, five}) {
      QTest::sendKeyEvent(QTest::Press, c.field, k.key, QString::fromUtf8(k.text), k.modifiers);
      QTest::sendKeyEvent(QTest::Release, c.field, k.key, QString::fromUtf8(k.text), k.modifiers);
    }
    EXPECT_EQ(c.field->text().toStdString(), c.text)
        << c.field->objectName().toStdString() << ": " << c.before << " then " << c.key.text
        << (c.key.modifiers ? " (keypad)" : "");
  }
  // Typed as a user types it.
  TypeInto(persistence, "0,85");
  EXPECT_EQ(persistence->text(), "0.85");
  Leave();
  EXPECT_EQ(persistence->text(), "0.85") << "not the field's upper bound";
}

// A paste, by Shift+Insert or the field's menu, passes the field's filter: in a decimal field
// a comma enters the point; a text the filter refuses is not pasted at all, never pasted with
// characters missing; the length limit holds.
TEST_F(NumericFieldWidget, APastePassesTheFieldsFilter) {
  NumericField* persistence = Field("txtUni", 12);
  NumericField* stars = Field("txtUni", 0);
  Show();
  enum class Paste { ShiftInsert, Menu };
  const struct {
    NumericField* field;
    const char* clipboard;
    Paste how;
    const char* text;  // over the whole text selected, "12" (persistence "0.12")
  } cases[] = {
      {persistence, "0,85", Paste::ShiftInsert, "0.85"},
      {persistence, "0,85", Paste::Menu, "0.85"},
      {persistence, " 0,5\n", Paste::ShiftInsert, "0.5"},
      {persistence, "zwei", Paste::ShiftInsert, "0.12"},
      {persistence, "zwei", Paste::Menu, "0.12"},
      {persistence, "1,000.5", Paste::ShiftInsert, "0.12"},
      {stars, "2400", Paste::ShiftInsert, "2400"},
      {stars, "2400", Paste::Menu, "2400"},
      {stars, "1,5", Paste::ShiftInsert, "12"},
      {stars, "2.400", Paste::Menu, "12"},
      {stars, "-5", Paste::ShiftInsert, "12"},
      {stars, "123456", Paste::Menu, "12"},  // four characters at most
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field->objectName().toStdString() << " pasted \""
                                    << c.clipboard << "\" by " << (c.how == Paste::Menu ? "menu" : "Shift+Insert"));
    QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
    TypeInto(c.field, c.field == persistence ? "0.12" : "12");
    c.field->selectAll();
    if (c.how == Paste::ShiftInsert) {
      QTest::keyClick(c.field, Qt::Key_Insert, Qt::ShiftModifier);
    } else {
      QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(4, 4), c.field->mapToGlobal(QPoint(4, 4)));
      QApplication::sendEvent(c.field, &open);
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr);
      QAction* paste = nullptr;
      for (QAction* action : menu->actions()) {
        if (action->text().startsWith(QStringLiteral("&Paste"))) paste = action;
      }
      ASSERT_NE(paste, nullptr);
      paste->trigger();
      menu->close();
    }
    EXPECT_EQ(c.field->text().toStdString(), c.text);
  }
}

TEST_F(NumericFieldWidget, ClipboardShortcutsAreRefused) {
  NumericField* radius = Field("txtGalaxy", 0);
  Show();
  QApplication::clipboard()->setText("77");
  ASSERT_EQ(QApplication::clipboard()->text(), "77");
  // A plain field pastes; the numeric field does not.
  other->setFocus();
  QTest::keyClick(other, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(other->text(), "77");
  TypeInto(radius, "12");
  QTest::keyClick(radius, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(radius->text(), "12");
}

TEST_F(NumericFieldWidget, AStoredTextLongerThanTheFieldIsKeptAndCanBeShortened) {
  NumericField* radius = Field("txtGalaxy", 0);
  Show();
  radius->LoadText("40000");
  EXPECT_EQ(radius->text(), "40000");
  radius->setFocus();
  radius->end(false);
  QTest::keyClick(radius, Qt::Key_5);
  EXPECT_EQ(radius->text(), "40000");
  QTest::keyClick(radius, Qt::Key_Backspace);
  EXPECT_EQ(radius->text(), "4000");
}

TEST_F(NumericFieldWidget, ArrowKeysStepWithinTheSpinnersBounds) {
  struct Case {
    const char* control;
    int index;
    const char* start;
    Qt::Key key;
    const char* text;
    int spinner;  // the spinner's value afterwards; -1 for a field without one
  };
  const Case cases[] = {
      {"txtGalaxy", 0, "9995", Qt::Key_Up, "9999", 9999},
      {"txtGalaxy", 0, "5", Qt::Key_Down, "1", 1},
      {"txtUni", 0, "0", Qt::Key_Up, "10", 10},
      {"txtUni", 0, "3", Qt::Key_Up, "13", 13},
      {"txtUni", 0, "15", Qt::Key_Down, "10", 10},
      {"txtGalaxy", 95, "359", Qt::Key_Up, "359", 359},
      {"txtGalaxy", 95, "0", Qt::Key_Down, "0", 0},
      {"txtAdv", 0, "995", Qt::Key_Up, "999", 999},
      {"txtAdv", 0, "5", Qt::Key_Down, "0", 0},
      {"txtGalaxy", 0, "40000", Qt::Key_Up, "40000", 1},  // does not fit: nothing moves
      {"txtFocalLen", -1, "1.5", Qt::Key_Up, "1.5", -1},  // no arrow step
      {"txtGalaxy", 10, "300", Qt::Key_Down, "300", -1},
  };
  Show();
  for (const auto& c : cases) {
    NumericField* field = Field(c.control, c.index);
    field->show();
    field->LoadText(c.start);
    field->setFocus();
    QTest::keyClick(field, c.key);
    EXPECT_EQ(field->text().toStdString(), c.text) << c.control << c.index << " from " << c.start;
    Spinner* spinner = field->PairedSpinner();
    EXPECT_EQ(spinner != nullptr ? spinner->Value() : -1, c.spinner) << c.control << c.index;
    delete field->PairedSpinner();
    delete field;
  }
}

TEST_F(NumericFieldWidget, TheSpinnerStaysInStepWithTheText) {
  NumericField* radius = Field("txtGalaxy", 0);
  Spinner* spinner = radius->PairedSpinner();
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->objectName(), "spnGalaxy(0)");
  EXPECT_EQ(spinner->Low(), 1);
  EXPECT_EQ(spinner->High(), 9999);
  EXPECT_EQ(spinner->Step(), 10);
  Show();

  radius->setText("250");
  EXPECT_EQ(spinner->Value(), 250);
  QTest::mouseClick(spinner->UpArrow(), Qt::LeftButton);
  EXPECT_EQ(radius->text(), "260");
  QTest::mouseClick(spinner->DownArrow(), Qt::LeftButton);
  QTest::mouseClick(spinner->DownArrow(), Qt::LeftButton);
  EXPECT_EQ(radius->text(), "240");

  // Typing a value inside the bounds puts the text into its plain form as soon as it moves
  // the spinner; a value the spinner already holds leaves the text as typed.
  TypeInto(radius, "004");
  EXPECT_EQ(radius->text(), "4");
  TypeInto(radius, "04");
  EXPECT_EQ(radius->text(), "04");
  EXPECT_EQ(spinner->Value(), 4);

  // Up at the high bound goes no further.
  radius->setText("9995");
  QTest::mouseClick(spinner->UpArrow(), Qt::LeftButton);
  QTest::mouseClick(spinner->UpArrow(), Qt::LeftButton);
  EXPECT_EQ(radius->text(), "9999");
}

TEST_F(NumericFieldWidget, ATextOutsideTheSpinnersBoundsLeavesItUntilTheFieldIsLeft) {
  NumericField* stars = Field("txtUni", 0);
  Spinner* spinner = stars->PairedSpinner();
  Show();
  stars->setText("120");
  TypeInto(stars, "5");
  EXPECT_EQ(stars->text(), "5");
  EXPECT_EQ(spinner->Value(), 120);
  Leave();
  EXPECT_EQ(stars->text(), "10");
  EXPECT_EQ(spinner->Value(), 10);
}

TEST_F(NumericFieldWidget, ALoadedTextKeepsItsFormAndMovesTheSpinner) {
  NumericField* delay = Field("txtAdv", 0);
  Show();
  delay->LoadText("007");
  EXPECT_EQ(delay->text(), "007");
  EXPECT_EQ(delay->PairedSpinner()->Value(), 7);
  delay->setFocus();
  Leave();
  EXPECT_EQ(delay->text(), "7");
}

TEST_F(NumericFieldWidget, LeavingClampsTheFieldByItsKindAndRange) {
  const struct {
    const char* control;
    int index;
    const char* typed;
    const char* text;
  } cases[] = {
      {"txtGalaxy", 0, "", "1"},          // radius
      {"txtGalaxy", 1, "", "0"},          // rotation speed
      {"txtFocalLen", -1, "", "0.01"},
      {"txtUni", 12, ".5", "0.5"},        // star persistence
      {"txtUni", 12, "5", "1"},
      {"txtGalaxy", 93, "22.5", "22"},    // tilt angle, an integer
      {"txtGalaxy", 93, "23.5", "24"},
      {"txtGalaxy", 94, "22.5", "22.5"},  // tilt increment, a single
      {"txtGalaxy", 45, "0.9999", "0.9999"},
      {"txtGalaxy", 45, "0.1", "0.25"},
      {"txtPixelSize", -1, "0", "1"},
      {"txtUniGalPct", -1, "", ""},       // not clamped when left
  };
  Show();
  for (const auto& c : cases) {
    NumericField* field = Field(c.control, c.index);
    field->show();
    TypeInto(field, QString::fromUtf8(c.typed));
    Leave();
    EXPECT_EQ(field->text().toStdString(), c.text) << c.control << c.index << " typed " << c.typed;
    delete field->PairedSpinner();
    delete field;
  }
}

TEST_F(NumericFieldWidget, FocusSelectsTheWholeTextSoTypingReplacesIt) {
  // However the field is entered, typing replaces its whole text: a full field ("2400" in
  // Stars) takes the new digits, and "1.0" does not become "1.05".
  enum class Entry { Tab, Click, Other };
  const struct {
    const char* control;
    int index;
    Entry how;
    const char* text;
    const char* typed;
  } cases[] = {
      {"txtGalaxy", 0, Entry::Other, "250", "7"},
      {"txtUni", 0, Entry::Tab, "2400", "15"},
      {"txtUni", 0, Entry::Click, "2400", "15"},
      {"txtUni", 13, Entry::Click, "1.0", "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.control << c.index << " entered by " << static_cast<int>(c.how));
    NumericField* field = Field(c.control, c.index);
    field->move(0, 0);
    field->resize(120, 24);
    field->show();
    Show();
    field->setText(c.text);
    switch (c.how) {
      case Entry::Tab:
        other->setFocus();
        field->setFocus(Qt::TabFocusReason);
        break;
      case Entry::Click:
        other->setFocus();
        // A click in the middle of the text, as a user makes it.
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(8, 12));
        QCoreApplication::processEvents();
        break;
      case Entry::Other:
        field->setFocus(Qt::OtherFocusReason);
        break;
    }
    ASSERT_TRUE(field->hasFocus());
    EXPECT_EQ(field->selectedText(), c.text);
    QTest::keyClicks(field, c.typed);
    EXPECT_EQ(field->text(), c.typed);
    delete field;
  }
}

}  // namespace
}  // namespace vortisma

#include "dialogs/NumericField.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QValidator>

#include <algorithm>

#include "dialogs/NumericEditing.h"
#include "platform/qt/QtText.h"

namespace vortisma {
namespace {

// What the user types, pastes or drops into the field. What a paste, a drop or an input
// method brings passes the field's character filter as typed keys do (typed keys have met it
// already): a decimal field's comma enters the point, and a text the filter refuses is
// refused whole, with a beep. The length limit holds for every such edit. A text set by the
// program (a stored value) is kept as it is, and can still be shortened. The field's text
// already holds the edit when it is judged, so the text before the edit is remembered from its
// last change.
class UserEditValidator final : public QValidator {
 public:
  UserEditValidator(const NumericFieldEntry& entry, QLineEdit* field, const bool& userEditing)
      : QValidator(field),
        maxChars_(entry.maxChars),
        decimal_(entry.filter == KeyFilter::Decimal),
        userEditing_(userEditing) {
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
  }
  State validate(QString& input, int& cursor) const override {
    if (!userEditing_) return Acceptable;
    // The edit replaced what lies between the parts the texts before and after share.
    const qsizetype shorter = std::min(before_.size(), input.size());
    qsizetype start = 0;
    while (start < shorter && before_[start] == input[start]) ++start;
    qsizetype end = 0;
    while (end < shorter - start &&
           before_[before_.size() - 1 - end] == input[input.size() - 1 - end]) {
      ++end;
    }
    const QString inserted = input.mid(start, input.size() - start - end);
    if (!inserted.isEmpty()) {
      const QString kept = before_.left(start) + before_.right(end);
      const auto entered = PastedFieldText(decimal_, kept.toStdString(), inserted.toStdString());
      if (!entered) {
        QApplication::beep();
        return Invalid;
      }
      if (const QString text = QString::fromStdString(*entered); text != inserted) {
        input = input.left(start) + text + input.right(end);
        cursor = static_cast<int>(start + text.size());
      }
    }
    if (input.size() > maxChars_ && input.size() > before_.size()) return Invalid;
    return Acceptable;
  }

 private:
  int maxChars_;
  bool decimal_;
  const bool& userEditing_;
  QString before_;
};

// Marks a user's edit for the length limit while it runs.
class UserEdit {
 public:
  explicit UserEdit(bool& flag) : flag_(flag) { flag_ = true; }
  ~UserEdit() { flag_ = false; }
  UserEdit(const UserEdit&) = delete;
  UserEdit& operator=(const UserEdit&) = delete;

 private:
  bool& flag_;
};

}  // namespace

QString NumericField::ControlName(std::string_view control, int index) {
  QString name = FromUtf8(control);
  if (index >= 0) name += QStringLiteral("(%1)").arg(index);
  return name;
}

NumericField::NumericField(const NumericFieldEntry& entry, QWidget* parent)
    : SelectOnFocusEdit(parent), entry_(entry) {
  setObjectName(ControlName(entry.control, entry.index));
  setValidator(new UserEditValidator(entry, this, userEditing_));
  connect(this, &QLineEdit::textChanged, this, &NumericField::Field_Change);
  if (entry.step > 0) {
    spinner_ = new Spinner(parent);
    spinner_->setObjectName(ControlName(entry.spinner, entry.spinnerIndex));
    spinner_->SetBounds(entry.spinLow, entry.spinHigh, entry.step);
    connect(spinner_, &Spinner::Change, this, &NumericField::Spinner_Change);
  }
}

void NumericField::LoadText(const QString& text) {
  loading_ = true;
  setText(text);
  loading_ = false;
}

void NumericField::LoadPairedText(const QString& text) {
  LoadText(text);
  if (spinner_ == nullptr) return;
  const auto value = SpinnerValueOfText(text.toStdString());
  if (value && *value >= spinner_->Low() && *value <= spinner_->High()) {
    setText(QString::fromStdString(IntegerText(*value)));
  }
}

void NumericField::keyPressEvent(QKeyEvent* event) {
  if (entry_.step > 0 && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
    Field_KeyDown(event);
    return;
  }
  // KeyPress: the filter sees every typed character; a refused one goes no further.
  const bool decimal = entry_.filter == KeyFilter::Decimal;
  // The keypad's decimal key types what its layout gives it: ".", "," or the Arabic decimal
  // separator, all of which a decimal field takes as the point.
  const int code = TypedKeyCode(*event);
  if (code >= 0) {
    auto keyAscii = static_cast<int16_t>(code);
    if (decimal) {
      keyAscii = DecimalFieldCharacter(keyAscii);
      FilterDecimalKey(this, keyAscii);
    } else {
      FilterDigitKey(keyAscii);
    }
    if (keyAscii == 0) {
      event->accept();
      return;
    }
    if (keyAscii == '.' && event->text() != QStringLiteral(".")) {
      // Another decimal separator (a comma, the keypad's key) enters the point.
      QKeyEvent point(QEvent::KeyPress, Qt::Key_Period,
                      event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier),
                      QStringLiteral("."), event->isAutoRepeat());
      const UserEdit edit(userEditing_);
      SelectOnFocusEdit::keyPressEvent(&point);
      event->accept();
      return;
    }
  }
  const UserEdit edit(userEditing_);
  SelectOnFocusEdit::keyPressEvent(event);
}

void NumericField::mouseReleaseEvent(QMouseEvent* event) {
  const UserEdit edit(userEditing_);  // a middle click pastes the selection
  SelectOnFocusEdit::mouseReleaseEvent(event);
}

void NumericField::contextMenuEvent(QContextMenuEvent* event) {
  // The menu stays open after this returns, so its Paste marks itself as the user's edit.
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (QAction* action : menu->actions()) {
    // The action that pastes is the one connected to paste(): by name in Qt 6.4, perhaps by
    // member pointer in other versions.
    const bool pastes = disconnect(action, &QAction::triggered, this, &QLineEdit::paste) ||
                        disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
    if (!pastes) continue;
    connect(action, &QAction::triggered, this, [this] {
      const UserEdit edit(userEditing_);
      paste();
    });
  }
  menu->popup(event->globalPos());
  event->accept();
}

void NumericField::dropEvent(QDropEvent* event) {
  const UserEdit edit(userEditing_);
  SelectOnFocusEdit::dropEvent(event);
}

void NumericField::inputMethodEvent(QInputMethodEvent* event) {
  const UserEdit edit(userEditing_);
  SelectOnFocusEdit::inputMethodEvent(event);
}

void NumericField::Field_KeyDown(QKeyEvent* event) {
  event->accept();
  const bool up = event->key() == Qt::Key_Up;
  if (const auto text =
          SteppedText(this->text().toStdString(), up, entry_.step, entry_.spinLow, entry_.spinHigh)) {
    setText(QString::fromStdString(*text));
  }
}

void NumericField::focusOutEvent(QFocusEvent* event) {
  SelectOnFocusEdit::focusOutEvent(event);
  // A context menu of the field itself is no leaving.
  if (event->reason() == Qt::PopupFocusReason) return;
  if (entry_.leaveKind == NumericUnclamped) return;
  const NumericBounds bounds = LeavingBounds(entry_);
  ValidateNumericText(this, entry_.leaveKind, bounds.low, bounds.high);
}

void NumericField::Field_Change() {
  if (spinner_ == nullptr) return;
  // A value the spinner refuses (outside its bounds) leaves it, and the text, as they are.
  if (const auto value = SpinnerValueOfText(text().toStdString())) spinner_->SetValue(*value);
}

void NumericField::Spinner_Change(int value) {
  if (loading_) return;
  setText(QString::fromStdString(IntegerText(value)));
}

}  // namespace vortisma

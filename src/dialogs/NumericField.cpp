#include "dialogs/NumericField.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

#include "dialogs/NumericEditing.h"

namespace vortisma {
namespace {

// The length limit of what the user types, pastes or drops. A longer text set by the program
// (a stored value) is kept, and can still be shortened. The field's text already holds the
// edit when it is judged, so the length before the edit is remembered from its last change.
class MaxCharsValidator final : public QValidator {
 public:
  MaxCharsValidator(int maxChars, QLineEdit* field, const bool& userEditing)
      : QValidator(field), maxChars_(maxChars), userEditing_(userEditing) {
    connect(field, &QLineEdit::textChanged, this,
            [this](const QString& text) { lengthBefore_ = text.size(); });
  }
  State validate(QString& input, int&) const override {
    if (userEditing_ && input.size() > maxChars_ && input.size() > lengthBefore_) return Invalid;
    return Acceptable;
  }

 private:
  int maxChars_;
  const bool& userEditing_;
  qsizetype lengthBefore_ = 0;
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
  QString name = QString::fromUtf8(control.data(), static_cast<qsizetype>(control.size()));
  if (index >= 0) name += QStringLiteral("(%1)").arg(index);
  return name;
}

NumericField::NumericField(const NumericFieldEntry& entry, QWidget* parent)
    : SelectOnFocusEdit(parent), entry_(entry) {
  setObjectName(ControlName(entry.control, entry.index));
  setValidator(new MaxCharsValidator(entry.maxChars, this, userEditing_));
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
  const int code = TypedKeyCode(*event);
  if (code >= 0) {
    auto keyAscii = static_cast<int16_t>(code);
    if (entry_.filter == KeyFilter::Digits) {
      FilterDigitKey(keyAscii);
    } else {
      FilterDecimalKey(this, keyAscii);
    }
    if (keyAscii == 0) {
      event->accept();
      return;
    }
  }
  const UserEdit edit(userEditing_);
  SelectOnFocusEdit::keyPressEvent(event);
}

void NumericField::contextMenuEvent(QContextMenuEvent* event) {
  const UserEdit edit(userEditing_);  // its Paste
  SelectOnFocusEdit::contextMenuEvent(event);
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

// A one-line text field that selects its whole text when it gets the focus, so that typing
// replaces the value; the numeric fields, the message and name fields and the password fields
// are all of this kind.
#pragma once
#include <QLineEdit>

namespace vortisma {

class SelectOnFocusEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit SelectOnFocusEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace vortisma

// A numeric field of the dialogs, built from its entry in the numeric field table: the
// character filter and length limit (for pastes and drops too), Up/Down stepping, the spinner
// kept in step with the text, the whole text selected on focus and the clamp when the field
// is left.
#pragma once
#include <QString>

#include "dialogs/SelectOnFocusEdit.h"
#include "dialogs/Spinner.h"
#include "dialogs/model/NumericFieldTable.h"

namespace vortisma {

class NumericField final : public SelectOnFocusEdit {
  Q_OBJECT
 public:
  // The entry must outlive the field (the table's entries live for the whole program). A
  // field with an arrow step gets its spinner, a sibling under the same parent that the
  // dialog places beside it, with the entry's bounds and step already set.
  NumericField(const NumericFieldEntry& entry, QWidget* parent);

  const NumericFieldEntry& Entry() const { return entry_; }
  Spinner* PairedSpinner() const { return spinner_; }

  // Shows a value read from the store exactly as it is stored: the spinner follows it, but
  // the text keeps its form ("007" stays "007") until the field is edited or left.
  void LoadText(const QString& text);

  // Shows a value the dialog puts into the field (loaded settings, a template, a theme): the
  // spinner follows it and, as when the spinner moves, a value within the spinner's bounds
  // takes its integer form ("2.5" becomes "2"). A field without a spinner keeps the text.
  void LoadPairedText(const QString& text);

  // "txtGalaxy(0)" for an element of a control array, the plain name otherwise.
  static QString ControlName(std::string_view control, int index);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  void Field_KeyDown(QKeyEvent* event);
  void Field_Change();
  void Spinner_Change(int value);

  const NumericFieldEntry& entry_;
  Spinner* spinner_ = nullptr;
  bool loading_ = false;
  bool userEditing_ = false;  // while a key, a paste or a drop edits the text
};

}  // namespace vortisma

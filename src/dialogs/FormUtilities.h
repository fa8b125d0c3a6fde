// Small routines every dialog and screen shares: centring a form on the screen while it
// loads, selecting a focused field's whole text, a list's entry, and the busy pointer.
#pragma once
#include <QComboBox>

#include <functional>
#include <QWidget>

namespace vortisma {

// Centres a form in normal state on its screen, keeping its size; a minimised or maximised
// form stays where it is.
void CenterForm(QWidget* form);

// Selects the whole text of the focused field, so that typing replaces it; a read-only field
// is left alone.
void SelectActiveText();

// Selects entry `index` of a list; an index that names no entry is refused and the list keeps
// the selection it had.
void SelectListIndex(QComboBox* list, int index);

// Calls `chosen` with the selected index whenever a list's selection changes, by code or by
// the user, and also when the user chooses the entry that is already selected.
void OnEveryChoice(QComboBox* list, std::function<void(int)> chosen);

// The hourglass pointer over the whole program while busy, the normal pointer otherwise.
void ShowBusyPointer(bool busy);

}  // namespace vortisma

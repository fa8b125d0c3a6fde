// Small routines every dialog and screen shares: centring a form on the screen while it
// loads, selecting a focused field's whole text, and the busy pointer.
#pragma once
#include <QWidget>

namespace vortisma {

// Centres a form in normal state on its screen, keeping its size; a minimised or maximised
// form stays where it is.
void CenterForm(QWidget* form);

// Selects the whole text of the focused field, so that typing replaces it; a read-only field
// is left alone.
void SelectActiveText();

// The hourglass pointer over the whole program while busy, the normal pointer otherwise.
void ShowBusyPointer(bool busy);

}  // namespace vortisma

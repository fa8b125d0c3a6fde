// Grows a form laid out in twips until every caption fits: the forms were drawn for a small
// dialog font, and a caption wider than its label (most of them end next to their field)
// would be cut or run into the field.
#pragma once
#include <QWidget>

namespace vortisma {

// The factor (at least 1) by which the form's layout must grow so that the text of every
// one-line label, plus a gap of `gapPixels`, fits inside its label.
double CaptionGrowth(const QWidget* form, int gapPixels);

// Scales the position and size of every control inside the form by the factor.
void GrowLayout(QWidget* form, double factor);

}  // namespace vortisma

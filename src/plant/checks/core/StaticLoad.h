#pragma once

#include <QString>

// The static-load check of the plant scales: the error of a scale's display against the test load put on it.
namespace staticLoad {

// error = (D − L) / D × 100 with D the displayed value and L the test load, rounded half away from zero to one
// decimal and written "#0.0"; 0.0 when D is 0 (nothing is divided). Blank texts and a lone "-" read 0. Empty when a
// text holds no number (the row shows no error then) or, with bothRequired, when either text is blank: a stored row
// without both readings shows no error; a row being typed shows one as soon as either reading is there.
QString errorText(const QString& displayed, const QString& load, bool bothRequired);

} // namespace staticLoad

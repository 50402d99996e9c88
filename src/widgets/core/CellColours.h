#pragma once

#include <QColor>

// The shades every form gives its cells, as the lab knows them from the forms: one set, so that a grid of one form
// looks like the same kind of cell in another.
namespace cellColours {

inline const QColor kGrey(210, 211, 216);   // a cell that is shown, not typed into
inline const QColor kAqua(0, 255, 255);     // the cell being typed into
inline const QColor kYellow(255, 255, 221); // a list, or a cell chosen from a picker
inline const QColor kPanel(236, 233, 216);  // the panels around the grids

} // namespace cellColours

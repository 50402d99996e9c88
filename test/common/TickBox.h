#pragma once

// Ticking a row's box as the user does: the cursor on the box, then Space. A test that ticks rows this way finds a
// box that never ticks (a column the grid does not let be typed, a key the form takes for something else), which
// setting the model's tick directly would hide.
#include "framework/core/GridAccess.h"
#include "widgets/QcGrid.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace qctest {

// Presses Space on the box of `column` in `row`; whether the box then holds `on`.
inline bool tickBox(QcGrid* grid, const QString& column, int row, bool on = true)
{
    QcGridModel& g = *grid->model();
    const int col = Grid_ColByName(g, column);
    if (col < 0 || !g.hasCheckBox(col, row) || !g.setCurrentCell(col, row))
        return false;
    if (g.isChecked(col, row) != on) {
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(grid, &space);
    }
    return g.isChecked(col, row) == on;
}

} // namespace qctest

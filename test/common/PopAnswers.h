#pragma once

#include "framework/core/GridAccess.h"
#include "lookups/TFB_POP.h"
#include "widgets/QcGrid.h"

#include <QDialog>
#include <QString>
#include <functional>

namespace qctest {

// A lookup list answered as a user would: the row whose column holds the value is chosen. A list without such a row,
// or any other dialog, is cancelled.
inline std::function<int(QDialog*)> popRowChosen(const QString& column, const QString& value)
{
    return [column, value](QDialog* d) {
        auto* pop = qobject_cast<TFB_POP*>(d);
        if (!pop)
            return int(QDialog::Rejected);
        QcGridModel& g = *pop->pop_gr->model();
        for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
            if (Grid_GetCellByCol(g, column, r) == value) {
                g.setCurrentCell(g.currentCol(), r);
                return int(QDialog::Accepted);
            }
        }
        return int(QDialog::Rejected);
    };
}

} // namespace qctest

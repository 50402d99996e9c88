/*
 * Loads a named list into a temporary TFB_POP and opens it only when its first data row holds some
 * text.
 */
#include "lookups/ShownList.h"

#include "lookups/TFB_POP.h"
#include "widgets/QcGrid.h"

namespace fieldLookups {

bool showList(TFmProgram* form, const QString& source, const PopFilter& filter, int width)
{
    TFB_POP pop(form);
    form->copyContextTo(&pop);
    pop.resize(width, pop.height());
    if (QWidget* main = form->window())
        pop.move(main->geometry().center() - pop.rect().center());
    pop.Pop_DataLoad(source, filter);
    const QcGridModel& rows = *pop.pop_gr->model();
    bool any = false;
    // The row count alone does not tell, since Pop_DataLoad lays out a kind's starting rows even
    // when no data came.
    for (int col = rows.fixedCols(); col < rows.colCount() && rows.rowCount() > rows.fixedRows() && !any; ++col)
        any = !rows.cellText(col, rows.fixedRows()).trimmed().isEmpty();
    if (!any)
        return false;
    TFmProgram::ExecDialog(&pop);
    return true;
}

} // namespace fieldLookups

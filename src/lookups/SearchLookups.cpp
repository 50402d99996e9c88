/*
 * Registers two lookups and one change rule on a FieldBehaviour. The handlers keep the raw
 * pointers, so grid, calendar and form must live as long as the handlers can be called.
 */
#include "lookups/SearchLookups.h"

#include "framework/DateCalendar.h"
#include "framework/TFmProgram.h"
#include "framework/core/GridAccess.h"
#include "framework/records/FieldBehaviour.h"
#include "lookups/TFB_POP.h"
#include "widgets/QcGrid.h"

using namespace Qt::StringLiterals;

void addPeriodCustomerLookups(FieldBehaviour& fields, QcGrid* grid, DateCalendar* calendar, TFmProgram* form)
{
    fields.addLookup(u"calendar"_s, [grid, calendar](const LookupRequest& r) -> LookupAnswer {
        grid->model()->setCurrentCell(r.col, r.row);
        calendar->openAt(grid, r.col, r.row);
        return std::nullopt;
    });
    fields.addLookup(u"customer"_s, [grid, form](const LookupRequest& r) -> LookupAnswer {
        QcGridModel& t = *grid->model();
        TFB_POP pop(form);
        form->copyContextTo(&pop);
        pop.placeUnderCell(grid, r.col, r.row);
        pop.Pop_DataLoad(u"거래처명2(영업)"_s);
        pop.Pop_Prepare(r.current, u"CUST_CD"_s, u"CUST_NM"_s);
        // 1 is QDialog::Accepted; after any other result the grid is left untouched.
        if (TFmProgram::ExecDialog(&pop) != 1)
            return std::nullopt;
        const QString code = pop.chosen(u"CUST_CD"_s), name = pop.chosen(u"CUST_NM"_s);
        // An open editor may still hold the half-typed search text. It is dropped before the
        // writes, so that it cannot be committed over the chosen "name/code".
        grid->cancelEdit();
        Grid_SetNamed(t, u"거래처명"_s, TFB_POP::cellValue(name, code));
        Grid_SetNamed(t, u"CUST_CD"_s, code);
        Grid_SetNamed(t, u"CUST_NM"_s, name);
        grid->setFocus();
        return std::nullopt; // written here: the cells beside it keep their text
    });
    // Only an emptied cell clears the code and name; other text leaves both standing.
    fields.onChange(u"거래처명"_s, [grid](int, int) {
        QcGridModel& t = *grid->model();
        if (!Grid_GetNamed(t, u"거래처명"_s).isEmpty())
            return;
        Grid_SetNamed(t, u"CUST_CD"_s, QString());
        Grid_SetNamed(t, u"CUST_NM"_s, QString());
    });
}

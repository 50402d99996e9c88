#pragma once

#include "shipping/erpgrid/PopupSearch.h"
#include "shipping/erpgrid/core/PopupSearch.h"

// What a look-up means in the ERP entry forms: the control's name (a database grid's selected field, any other
// control's hint) refined by the form's caption into a key, which the catalogue answers with a search of the engine,
// with nothing to do, or not at all (the fixed-list chooser TLISTPOPUP captioned with the key). True when the key
// needs no look-up, when the chooser was used (also cancelled) or a row decided to do nothing; otherwise the search's
// result.
bool DBGrid_ColumnLookup(erpgrid::LookupControl& control, erpgrid::LookupDataSource* dataSource,
                         const erpgrid::LookupCatalogueFns& catalogue = {});

namespace erpgrid {

// The plain values of the control and its form that the key rules and the catalogue read.
LookupContext columnLookupContext(const LookupControl& control, LookupDataSource* dataSource);

// The look-up of Enter or Space in a control of the ERP forms, in the shape of the grid tools' ColumnLookupHook: a
// database grid (ErpGrid), a database edit (ErpFieldEdit), a plain edit or a search-condition grid (QcGrid), each
// through its adapter to DBGrid_ColumnLookup.
bool columnLookupAt(QWidget* control, ErpRows* dataSource);
// Makes columnLookupAt the look-up of the grid tools' Enter key (setColumnLookupHook) unless one is installed; the
// ERP forms call it in their constructors.
void installColumnLookup();

} // namespace erpgrid

#pragma once

#include "shipping/erpgrid/ErpGrid.h"

#include <QChar>

namespace erpgrid {

// The look-up that Enter and Space open in a look-up column or edit when the control has none of its own
// (ErpGrid::columnLookup, ErpFieldEdit::columnLookup). The look-up module installs its dispatcher here.
void setColumnLookupHook(ColumnLookupHook hook);
const ColumnLookupHook& columnLookupHook();

// How Enter moves on in the controls of the form: 2 (on to the next column, wrapping to the next record and from the
// last record to the first) when the owner form's caption holds "시방배합표", else 0 (no move).
int DBGrid_MoveMode(const QWidget* control);
// The move itself: the next shown column right of the selected one that is not a key column, else the next record
// (the first after the last) at column 0 (column 1 on the form captioned exactly "시방배합표"); from the last column
// straight to column 0 of the next record. Mode 0 does nothing.
void DBGrid_ColumnMove(ErpGrid* grid, int mode);

// The Enter key of the ERP entry forms, called from their key-press handlers with the typed character (a grid's
// keyPressed, an edit's): in a database grid Enter posts the row; columns other than look-up and entry columns take no
// typing (the key is set to 0) and Enter moves on from them; Enter on a filled look-up cell or edit looks up with the
// data source's tag at 900 (silent accept) and puts the tag back afterwards; Enter on an empty one, or Space, looks up
// with the tag as it is (a Space is not typed there); Enter on a filled entry cell moves on. A display-only database
// edit (white or the window colour) takes no key. The control named "Start_Edit" leaves Enter and Space to its form.
// Answers true, or what the look-up answered.
bool DBGrid_EnterKey(QWidget* control, QChar& key, ErpRows* dataSource);

} // namespace erpgrid

#pragma once

#include <QString>

class QAction;
class QDateEdit;
class QWidget;
namespace erpgrid {
class ErpGrid;
}

// What the ERP's day forms of mix data share around their database grid: the day picker of the condition bar, the
// grid's "항목선택" (F3) and its field settings per form key (TEMP_INI).

// The day picker DTP_ChulHaDate ("yyyy-mm-dd", a calendar to drop down), on today.
QDateEdit* planMixDatePicker(QWidget* parent);
// The grid's pop-up menu with its one item N1 "항목선택" (F3); the form connects it.
QAction* planMixFieldChooserAction(erpgrid::ErpGrid* grid);
// Applies the settings of the key to the grid (save: records the grid's state first).
void planMixFieldSettings(const QString& key, erpgrid::ErpGrid* grid, bool save);
// The field chooser of the key for the grid.
void planMixChooseFields(const QString& key, erpgrid::ErpGrid* grid);

#pragma once

#include <QString>

namespace erpgrid {

class ErpGrid;

// The per-form field settings of a database grid (core/FieldSettings.h): applied to the grid's columns and fields
// and, with save, recorded. Forms call it with save off and both apply flags on once their rows are open, with save on
// before the rows close or the form is left.
void DBGrid_LoadFieldSettings(const QString& key, ErpGrid* grid, bool save, const QString& productKind,
                              bool applyWidths, bool applyVisibility);

// The field chooser ("항목선택"): records the grid's state, shows Tchecklistpopup over the grid's shown fields until it
// closes other than by "초기화" (which deletes the key's file and shows it again, every field ticked), then applies
// the chosen fields.
void PrintFields_Choose(const QString& key, ErpGrid* grid, bool applyWidths, const QString& productKind);

} // namespace erpgrid

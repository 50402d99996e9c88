#pragma once

#include "framework/records/core/RecordLayout.h"

#include <QString>
#include <QStringList>

class QcGridModel;
struct TestRecordDef;

// Layout of the template's grids as data, usable without a display.

// The template's header: 29 fields down the four rows of every other column, the first twelve labelled; the display
// cells (the names put together from codes) are shown only.
const QList<FieldLayout>& HeaderGrid_Fields();
// A header grid of the template's shape: its fields, the first visibleCols of its sixteen columns shown.
GridLayout HeaderGrid_Layout(const QList<FieldLayout>& fields, int visibleCols);
// Display cells of the header: built from the hidden codes and names, never saved.
const QStringList& HeaderGrid_DisplayNames();

// The rules of the header's cells, by their names: the material picked on the tree, the maker (with its plant) and
// the inspector looked up, the test date typed as a date, the names put together from codes grey and never typed, the
// lot decision typed while its caption makes it a receipt date and judged (grey) while it makes it a verdict, or chosen
// from "", "합격" and "불합격" where the test lets the user decide it. The current cell shows aqua, also where it is
// grey, but never over a lookup's yellow.
void HeaderGrid_Rules(GridLayout& header, bool decisionChosen, const QString& inspectorNameField);

// Header grid laid out from the test's header (TestRecordDef::headerGrid), or the template's alone: 4 x 16, labels
// left of the fields, widths (the code columns 6-15 hidden) and the save marks of the saved cells.
void setupHeaderGrid(QcGridModel& a_gr, const TestRecordDef* def = nullptr);

// Test grid: 13 columns, two header rows with merged captions, the member's item rows, read-only cells, save
// marks and field names. Five fixed columns and two fixed rows.
void setupTestGrid(const TestRecordDef& def, QcGridModel& c_gr);

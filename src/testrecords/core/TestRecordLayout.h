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
// The template's header grid: its fields, six visible columns of sixteen.
GridLayout HeaderGrid_Layout(const QList<FieldLayout>& fields, int visibleCols);
// Display cells of the header: built from the hidden codes and names, never saved.
const QStringList& HeaderGrid_DisplayNames();

// Header grid laid out from the test's header (TestRecordDef::headerGrid), or the template's alone: 4 x 16, labels
// left of the fields, widths (the code columns 6-15 hidden) and the save marks of the saved cells.
void setupHeaderGrid(QcGridModel& a_gr, const TestRecordDef* def = nullptr);

// Test grid: 13 columns, two header rows with merged captions, the member's item rows, read-only cells, save
// marks and field names. Five fixed columns and two fixed rows.
void setupTestGrid(const TestRecordDef& def, QcGridModel& c_gr);

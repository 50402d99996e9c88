#pragma once

#include <QString>
#include <QStringList>

class QcGridModel;
struct TestRecordDef;

// Layout of the template's grids as data, usable without a display.

// The 29 header tags of the header grid, in order.
const QStringList& HeaderGrid_Tags();
// Display cells of the header: built from the hidden codes and names, never saved.
const QStringList& HeaderGrid_DisplayNames();

// Header grid: 4 x 16, tags, captions left of the named cells, widths (the code columns 6-15 hidden) and the save
// marks of the 24 saved cells.
// A test with a header layout of its own (TestRecordDef::headerLayout) gets its tags, captions and visible columns.
void setupHeaderGrid(QcGridModel& a_gr, const TestRecordDef* def = nullptr);

// Test grid: 13 columns, two header rows with merged captions, the member's item rows, read-only cells, save
// marks and field names. Five fixed columns and two fixed rows.
void setupTestGrid(const TestRecordDef& def, QcGridModel& c_gr);

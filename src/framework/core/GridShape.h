#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QcGridModel;
namespace qcdb {
struct RowSet;
}

// Grids laid out from a list of their columns, as the option-set forms lay out their record list and header.
namespace gridshape {

struct Column
{
    QString name, caption;
    int width; // 0: a column the grid carries but does not show
};

// The columns' names, in order (the grid's column headers).
QStringList names(const QList<Column>& columns);

// A read-only list of records: the standard look, grid lines, whole rows selected, one fixed row of captions (centred)
// and one fixed column, and one empty record row. Columns of width 0 are hidden when `hideUnsized`.
void setupList(QcGridModel& list, const QList<Column>& columns, bool hideUnsized);

// An editable one-record header: the standard look, grid lines, a fixed row of captions over the record's row, both
// centred. Columns of width 0 are hidden when `hideUnsized`.
void setupHeader(QcGridModel& grid, const QList<Column>& columns, bool hideUnsized);

// The cells of a list row from record `index` of the rows: every column after the fixed one whose name the rows have.
void fillRow(QcGridModel& list, int row, const qcdb::RowSet& rs, int index);

} // namespace gridshape

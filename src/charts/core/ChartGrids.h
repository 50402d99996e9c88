#pragma once

#include "charts/core/ControlChart.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class QcGridModel;

// The grids of a chart form as data: the period grid in_t_gr, the condition grid in_a_gr (named cells with their
// captions on the left), the subgroup list in_b_gr and the frequency table Histo_gr. Every chart form lays its grids
// out from such a declaration, hands the engine what they hold and writes the engine's figures back into them, so
// that the forms differ only in their declarations and their loads.
namespace charts {

// What a named cell opens for typing.
enum class CellKind {
    Number, // numeric editor
    Text,   // plain text
    Choice, // drop-down list of items
    Date,   // a date typed or chosen with a button (the calendar), the mask "####-##-##"
    Button, // editable text with a button (a lookup or a tree)
    Custom, // the form's own editor (the mix-code editor)
};

struct NamedCell
{
    QString name;
    int col = 1;
    int row = 0;
    QString label;   // the caption written in the cell to the left (empty: none)
    QString initial; // the text after layout
    CellKind kind = CellKind::Number;
    QStringList items;     // choices of a Choice cell
    bool yellow = false;   // a cell chosen from a list or a picker
    bool readOnly = false; // never typed
};

// A column of the subgroup list.
struct ChartColumn
{
    QString name;
    QString caption;
    bool shown = true; // false: width 0 (a column a form shows by its options, or a working column)
};

struct ChartGridsDef
{
    int periodCols = 10;
    QList<NamedCell> period; // START_DT, END_DT and the form's own cells
    int conditionCols = 16;
    int conditionRows = 5;
    int firstHiddenCol = 9; // columns from here on are hidden
    QList<NamedCell> condition;
    QList<QPair<QString, int>> conditionWidths;    // widths of the columns of named cells (the cell's column)
    QString dateColumn = QStringLiteral("ORD_DT"); // a list whose only row has no date holds no subgroup
    QList<ChartColumn> identity;                   // the columns between NO and N1
    int valueColumns = 9;                          // N1 .. N9 (or N5)
};

// The five limit cells a control chart keeps: editable only for "관리용관리도".
const QStringList& limitCells();

// Layouts. today is "yyyy-mm-dd"; the period starts ten days before it.
void layOutPeriod(QcGridModel& grid, const ChartGridsDef& def, const QString& today);
void layOutCondition(QcGridModel& grid, const ChartGridsDef& def);
void layOutList(QcGridModel& grid, const ChartGridsDef& def);
void layOutHistogram(QcGridModel& grid);

// The read-only rule of the condition grid: the cells the declaration marks read-only always, the five limit cells
// while 관리도구분 holds "해석용".
void ReadOnly_Apply(QcGridModel& condition, const ChartGridsDef& def);
// The named cell at a place of a grid; nullptr when none is there.
const NamedCell* namedCellAt(const ChartGridsDef& def, bool period, int col, int row);

// Shows N1..Nn with the width of N1 and hides the others.
void showValueColumns(QcGridModel& list, int n, int valueColumns);
// Empties the list to one empty row.
void clearList(QcGridModel& list);

// The engine's input as the grids hold it: the chart kind, purpose, side, n, SU and SL (or the weighing chart's
// 오차상한값 and 오차하한값), the adopted limits and the values of every subgroup row. A list whose only row has no
// date gives no row.
ChartInput chartInput(QcGridModel& condition, QcGridModel& list, const ChartGridsDef& def);
// Writes a run's figures back: what the run reached, and nothing it did not (a run that stopped keeps the rest).
void chartResultWrite(const ChartResult& result, QcGridModel& condition, QcGridModel& list, QcGridModel* histogram);

// "자료삭제": nothing when row 1 has no date; a single row is emptied; otherwise the row goes. False when nothing
// was done.
bool removeListRow(QcGridModel& list, int row, const ChartGridsDef& def);
// Subgroup rows of the list (0 when its only row has no date).
int subgroupCount(QcGridModel& list, const ChartGridsDef& def);
// The numbers of a list column for the rows of one chart page.
QVector<double> columnValues(QcGridModel& list, const QString& column, int firstRow, int count);

} // namespace charts

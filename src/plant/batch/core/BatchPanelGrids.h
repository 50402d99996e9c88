#pragma once

#include "framework/records/core/RecordLayout.h"
#include "plant/batch/core/BatchAnalysis.h"

#include <QString>

class QcGridModel;

// The panel record's grids as data: the day-and-plant strip, the grids of batches that only show, and the plant's error
// criteria. The form lays its batch grids out anew at every load (their columns follow the plant's materials); the
// layouts say what every cell is, so the grids' behaviour is the layout's, not wired by hand.
namespace batchpanel {

// The lookup kind of the shipping day: the form answers it with its calendar.
inline const QString kDayLookup = QStringLiteral("batchPanelDay");

// in_t_gr: "출하일자" (chosen on the calendar only) and "B/P구분" (A, B or C), each right of its grey label.
GridLayout dayStripLayout();
// A grid of batches (in_b_gr, in_c_gr, in_d_gr): never typed; a column of width 0 is a hidden one. Its colours are the
// batches' own (the error rows, the rows of a set mix) and stay with the form.
GridLayout batchGridLayout(const QString& grid);
// Adds rows by column to a grid of batches: its data row 1 takes the first while that row is still empty (a grid laid
// out anew has one empty data row: its GUBUN, its first column and its P_TIME empty), the others go below the last row.
void appendBatchRows(QcGridModel& grid, const QList<batchrecord::GridRow>& rows);
// The same for the rows of a whole read: the grid grows once by the rows expected (a day's 9,000 rows in one step
// rather than three at a time) and, at finish() or when the writer goes, keeps only the rows written.
class BatchRowWriter
{
public:
    BatchRowWriter(QcGridModel& grid, qsizetype expectedRows);
    ~BatchRowWriter() { finish(); }
    BatchRowWriter(const BatchRowWriter&) = delete;
    BatchRowWriter& operator=(const BatchRowWriter&) = delete;

    void append(const QList<batchrecord::GridRow>& rows);
    // The grid row written last (-1: none yet).
    int lastRow() const { return m_next > m_first ? m_next - 1 : -1; }
    void finish();

private:
    QcGridModel& m_grid;
    int m_before; // the grid's rows before the first
    int m_first;  // the row the first goes to
    int m_next;   // the row the next goes to
    bool m_done = false;
};
// Ocha_gr: the rows "상한" and "하한" under grey captions, a number per material column.
GridLayout criteriaLayout();
// An approval box's approver: the list "결재자", the box's "name/code" located by its code, else its text searched in
// the names; the box then keeps the chosen "MER/MER_CD".
FieldLookup approverLookup();

} // namespace batchpanel

#pragma once

#include "framework/records/core/RecordLayout.h"

#include <QString>
#include <QStringList>

class QcGridModel;

// The grids of the daily process-control log (TFQCC_0014_01) as data: the header a_gr and the log items c_gr, whose
// tagged cells are the stored record (table QM_QCC_0014), the day's grading and solids grid J_GR and the weighing
// summary k_gr, whose few typed cells travel through hidden header cells, the record list and the hidden grading
// summary ipdo_gr. No widgets: the form lays these out, the tests and the bench use them on plain grid models.
namespace processLog {

inline const QString kProgram = QStringLiteral("QCC_0014_01");
inline const QString kTable = QStringLiteral("QM_QCC_0014");

// The option whose value "측정값입력" shows the transport rows of measured values instead of the memo rows.
inline const QString kMeasureModeOption = QStringLiteral("0000000237");
// The certification body printed in the delivery-note rows, read straight from the site's options.
inline const QString kCertBodyOption = QStringLiteral("0000000240");
inline const QString kMeasuredWord = QStringLiteral("측정값입력");

// The saved cells of the header and of the log items, in table order (without the key cells).
QStringList headerStoredFields();
QStringList itemStoredFields();
// The caption cells of c_gr's sub-header rows: tagged, never stored, never emptied.
QStringList itemCaptionFields();

// Layouts as record-layout data.
GridLayout headerLayout();   // a_gr
GridLayout itemLayout();     // c_gr
GridLayout dayTestLayout();  // J_GR
GridLayout weighSumLayout(); // k_gr
RecordLayout logLayout();    // the four together, read by the table's _LST02_SP

// Shapes the grids: the header kinds through recordLayout::layOutHeader, then fixed parts, captions, merges, heights.
void layOutHeader(QcGridModel& a_gr);
void layOutItems(QcGridModel& c_gr);
void layOutDayTests(QcGridModel& J_GR);
void layOutWeighSum(QcGridModel& k_gr);
void layOutIpdo(QcGridModel& ipdo_gr);
// The record list's columns (선택, INSPT_DT, LOTNO, LOTSIZE, MER_NM, IN_CD, COUNT).
QList<ListColumn> listColumns();
QStringList listFields();

// Where the certification body stands in c_gr (관리기준 of the 인증기관 row): not tagged, not stored.
QPoint certBodyCell();
void setCertBody(QcGridModel& c_gr, const QString& text);
QString certBody(const QcGridModel& c_gr);

// The transport rows the option value shows: exactly "측정값입력" shows the rows of measured values (12-14) and hides
// the memo rows with their caption row (9-11, 15); any other value, blank or missing, the other way round.
bool measuredMode(const QString& optionValue);
void applyMeasureMode(QcGridModel& c_gr, const QString& optionValue);

// The log items of a record emptied (the stored cells; the captions and fixed texts stay).
void clearItems(QcGridModel& c_gr);

// The five values of the record that are typed in J_GR and k_gr but kept in hidden header cells: carried into the
// header before a save, and written back after every refill of the two grids (which empties them).
struct CarriedCell
{
    QString headerField;
    QString grid;    // "J_GR" or "k_gr"
    QString column;  // J_GR: column name; k_gr: the named cell
    QString rowName; // J_GR: row name; empty for k_gr
};
const QList<CarriedCell>& carriedCells();
void carryIntoHeader(QcGridModel& a_gr, const QcGridModel& J_GR, QcGridModel& k_gr);
void writeBackCarried(const QcGridModel& a_gr, QcGridModel& J_GR, QcGridModel& k_gr);

// How a message names a typed cell of the log, as the user finds it: an item of c_gr by its item's caption (with its
// row's number where the item has several rows) and its column's caption ("사용결합재 및 치환율 2 판정"), a cycle or
// solids ratio of J_GR or k_gr by what it is the cycle or ratio of ("고형분율 오전"). Empty for any other cell.
QString itemCellName(const QcGridModel& c_gr, int col, int row);
QString carriedCellName(const QString& grid, const QcGridModel& g, int col, int row);

// Named cells of k_gr: "<n>회<slot>" for the weighings, "<n>회판정" for the verdicts.
QStringList weighSlots(); // C1 … S1, then S2 … AD3 (rows 1-10 of the two blocks)

// Where Enter goes in c_gr from the last input cell of a section row: the first input cell of the next one.
QList<QPair<QString, QString>> itemEnterJumps();

} // namespace processLog

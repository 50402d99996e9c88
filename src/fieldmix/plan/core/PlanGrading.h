#pragma once

#include "framework/records/core/RecordLayout.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QcGridModel;
namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb

// The grading rows of a planned delivery (table QM_QCC_0006_2) and the aggregate-by-value grid that shows one of
// them: S1–S4 and G1–G4 down, their 5-mm values a and b, cross contents, surface moistures and usage ratios across.
// The grid and the list are two views of the same row, joined by one table of cells (gradingCellMap); nothing here
// shows a widget, so the page, the weighing inspection and the production-mix inspection all lay their grids out and
// move values with the same routines.

// ---- The aggregate grid shared by every form that shows a grading row as S1–G4 by value ----

// What differs between the forms that show the aggregate grid.
struct AggregateGradingShape
{
    QString grid = QStringLiteral("e_gr_0005"); // the grid's object name
    bool sizeNameShown = false;                 // the 규격명 column (100 px), site option "0000000256" = "Y"
};

// The grid's fields as record-layout data (a grid of rows, no table: it saves nothing itself, its values go to the
// list row through gradingCellMap): typed cells with their editors, the material cell looked up by the form's
// "gradingMaterial" lookup, Enter from input cell to input cell column by column up to W_BI. The grading page,
// the weighing inspection and the production-mix inspection take this one routine.
GridLayout AggregateGrading_GridLayout(const AggregateGradingShape& shape = {});

// Lays the aggregate grid out: 9 rows (header and S1…G4 by name), its named columns and widths, the captions and the
// merged headers ("통과율 %", "남은율 %", "표면수 %", "잔유율 및 통과율 %", "사용비율 %"), the marks of every row, the
// merged empty blocks (b of S1–S4, a of G1–G4) and tag 100 on the input cells. The visibility the option set gives
// is GradingColumns_Apply's.
void GradingGrid_Layout(QcGridModel& grid, const AggregateGradingShape& shape = {});

// Every cell of rows S1–G4 emptied but the marks (기호, the _MARK columns): values, materials and digit rules go.
void GradingGrid_ClearValues(QcGridModel& grid);

// Whether a cell of the aggregate grid may not be typed (drawn grey #D2D3D8): b of S1–S4, a of G1–G4, W_BI of
// G2–G4, and under "입도보정4" the b of G2–G4 and the a of S2–S4.
bool GradingGrid_Locked(const QcGridModel& grid, int col, int row, const QString& bj1);

// One cell of the aggregate grid and the list column it stands for.
struct GradingCell
{
    QString gridCol;
    QString gridRow; // "S1" … "G4"
    QString listCol;
};
// THE mapping between the aggregate grid and a grading row (a, b, cross contents, c/d, usage ratios, waters,
// sludge, solids and the four material fields of each aggregate), in grid order.
const QList<GradingCell>& gradingCellMap();
// The list column of a grid cell; empty when the cell stands for none.
QString gradingListColumn(const QString& gridCol, const QString& gridRow);

// "L": list row into the grid (규격명 from the material and group names); anything else: the grid into the list row
// (규격명 and the digit rules stay out).
void GradingRow_Copy(QcGridModel& grid, QcGridModel& list, const QString& direction, int listRow);

// ---- The grading list ----

struct GradingListColumn
{
    QString name;
    QString caption;
    int width = 0; // 0: hidden
    bool rightAligned = false;
};
// The list's columns after the fixed column, in order, with their captions and base widths.
const QList<GradingListColumn>& gradingListColumns();

// Lays the list out: the fixed column (20 px), the columns of gradingListColumns, one empty data row with unticked
// 삭제/출력 boxes; the data cells carry tag 100 so that the record-form base compares them.
void GradingList_Layout(QcGridModel& list);

// The list's fields as record-layout data: the plant looked up in "B/P구분" (then the time), the time typed "##:##"
// (Enter goes on to the next shown column), the issue kind and dispatch chosen, the issue date a date, the values
// right-aligned. Its rows part reads a delivery's rows (IN_CD the delivery's ISU_SQ) through the grading family's
// list, shown by GradingRows_Show, and deletes the rows ticked in 삭제 through the family's delete (the delivery named
// by 부문코드, SUBSITE_CD and ISU_SQ); the rows are written with the day's save.
GridLayout GradingList_FieldLayout();

// The widths the option set gives both views: "입도보정7" shows the cross contents instead of a and b, "입도보정4" the
// aggregate usage ratios, "W사용비율" in WGRATE_YN the water ratios, "입도보정6" (exactly) the list's fineness modulus
// and densities (SG_FM, SG_MILDO, BG_MILDO); the grid's own width is returned (the sum of its column widths + 30).
int GradingColumns_Apply(QcGridModel& grid, QcGridModel& list, const QString& bj1, const QString& wgrateYn);

// Whether a list row holds anything from BP_DIV to OPTION_CD.
bool GradingRow_HasData(const QcGridModel& list, int row);
// The list emptied down to one empty row with unticked boxes.
void GradingList_Empty(QcGridModel& list);

// What a new or pasted grading row takes from the day and the delivery it is added to.
struct GradingTarget
{
    QString optionCd; // the day header's OPTION_CD
    QString inDt;     // the day (IN_DT): the row's INSPT_DT, so that the register lists it
    QString isuSq;    // the delivery's ISU_SQ: the row's IN_CD
    QString ordNo;    // the delivery's ORD_NO
    QString computer; // TARVOSYS_CNM
    // LBL_CEMENT1 … LBL_AD10 of the option set's first row.
    QHash<QString, QString> printLabels;
};

// Adds a grading row (the "  추가" button): row 1 is reused while it is the only one and empty, otherwise a row is
// appended; it takes the target's keys, the value labels and the print symbols, and from row `from` the plant, the
// values, ratios, sludge, solids and materials (not the time, remark, issue flags or results). The new row's index.
int GradingRow_Add(QcGridModel& list, int from, const GradingTarget& target);

// The 출력 box of a row ticked: a blank ISU_DIV becomes "발행", a blank PR_DIV "*" with ISU_DT the issue date, a
// still blank ISU_DT the issue date. True when a cell changed.
bool GradingRow_PrintTicked(QcGridModel& list, int row, const QString& prDt);

// A material chosen for grid row n (a row of S1–G4) from a material tree.
struct GradingMaterial
{
    bool cancel = false; // "입력취소"
    QString itemCd, itemNm, itemgCd, itemgNm;
};
// Writes the material into the grid row and the list row: "입력취소" empties both; another material sets 규격명
// ("name / group", or the name alone), the four fields in both views, the digit rules (fiveMmRule for the row's a or
// b and the cross contents, moistureRule for c or d) and, for a material that differs from the row's, reformats the
// row's non-blank a/b, c/d and cross contents in both views. True when the material changed.
bool GradingMaterial_Apply(QcGridModel& grid, QcGridModel& list, int gridRow, int listRow,
                           const GradingMaterial& material, const QString& fiveMmRule, const QString& moistureRule);

// ---- Stored grading rows ----

struct GradingScope
{
    QString buMunCode, subsiteCd, productCd;
};

// Fills the list from stored rows by column name (every row with unticked boxes and the labels a … d3); with no
// rows the list keeps one empty row. The number of data rows.
int GradingRows_Show(QcGridModel& list, const qcdb::RowSet& rows);
// A delivery's stored rows (IN_CD its ISU_SQ) as the list's rows part reads them, in their SNO order; or the one of
// them with that SUB_IN_CD. Database errors are thrown as qcdb::DbError.
qcdb::RowSet GradingRows_Stored(qcdb::QcDatabase& db, const QString& isuSq, const QString& subInCd = QString());
// Every stored row, every column, of the deliveries (their ISU_SQ) of a day of a site, in delivery and code order:
// what a save of the day compares with what it read.
qcdb::RowSet GradingRows_StoredOfDay(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                     const QStringList& isuSqs);

enum class GradingPasteMode {
    Overwrite, // "입도및표면수 붙여놓기": over the current row
    Insert,    // "복사한 입도및표면수 삽입": a new row at the end
    Bulk,      // "입도및표면수붙여놓기": every row of the source delivery, replacing the list
};
// Writes stored rows (read before anything is deleted) into the list: every list column the record has, but the row
// key, SNO, the field-mix results (CB2_, Calc_1, BJH1–3, TOTAL1–2, IPDO3_) and then the target's IN_CD, ORD_NO,
// OPTION_CD, INSPT_DT (the day) and computer name, so that a pasted row always lands in the target delivery. The row
// the paste ends on; -1 when nothing was pasted.
int GradingRows_Paste(QcGridModel& list, int currentRow, const qcdb::RowSet& source, GradingPasteMode mode,
                      const GradingTarget& target);

// ---- The internal save ("내부용연동") ----

// A ticked list row: its position (1-based), plant, time and row key.
struct InternalSaveRow
{
    int position = 0;
    QString bpDiv, insptTime, subInCd;
};
struct InternalSaveRequest
{
    GradingScope scope;
    QString day;      // IN_DT of the day header: INSPT_DT of the internal record
    QString optionCd; // the day header's OPTION_CD (a created record)
    QString isuSq;    // the delivery: IN_CD of the stored grading rows
    QString today;    // the numbering date "yyyy-MM-dd"
    QList<InternalSaveRow> rows;
};
struct InternalSaveResult
{
    int written = 0;      // records created or replaced
    QStringList messages; // a numbering failure's messages, to show in order; empty on success
};
// How often a number is drawn for one record before the save gives up.
inline constexpr int kInternalNumberDraws = 100;
// Copies the stored grading rows of the ticked list rows into QM_QCC_0006 in one transaction: a record of the same
// day, plant (missing = empty) and time is replaced only when confirmReplace(position) agrees (the row is skipped
// otherwise), any other row creates a record numbered by Get_BsSequence ("QCC_0006_01"). A numbering that fails
// (3001, 3002, or no unused number within kInternalNumberDraws) writes nothing and ends with its messages, the last
// "자동으로 채번하지 못했습니다. 확인후 다시 하세요!". A database error is thrown (nothing written).
InternalSaveResult GradingRows_SaveInternal(qcdb::QcDatabase& db, const InternalSaveRequest& request,
                                            const std::function<bool(int position)>& confirmReplace);

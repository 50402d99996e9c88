#pragma once

#include "plant/aggregate/core/AggregateTestDocs.h"

#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QcGridModel;
class ReportDataSet;
namespace qcdb {
class QcDatabase;
}

// What the prints of the process aggregate test read: every aggregate row of the lot recomputed with the shared
// sieve, moisture and curve routines into a pair grid (the sieve rows of two aggregates side by side, one block of
// rows per pair) and seven record lists (the grading summary and the surface-moisture tests of each method) that the
// templates' data bands print. Built from the rows as stored, never from the screen's working grids, so a print always
// shows freshly computed values.

// One sieve of the site's sieve list, in list order.
struct AggregatePrintSieve
{
    QString code, name, ordNo, logNo, gup, gdown, jorip;
};

struct AggregatePrintInput
{
    QString inCd; // the open record's code; without one nothing takes part
    QString sMethod; // fine-aggregate method of the header ("질량법", "용적법", "신속측정법", "함수율측정법")
    QString gMethod;               // coarse-aggregate method: empty (KS) or "함수율측정법"
    QList<AggregateRowCells> rows; // the aggregate rows in grid order, with their hidden cells
    QList<AggregatePrintSieve> sieves;
    // The site option of a material ("0000000001" masses, "0000000002" percentages, "0000000137" moisture).
    std::function<QString(const QString& cfgCd, const QString& itemCd)> option;
    // Sieves in use per material (AggregatePrint_SieveKey); AggregatePrint_SievesInUse reads them.
    QSet<QString> sievesInUse;
};

QString AggregatePrint_SieveKey(const QString& itemCd, const QString& sieveCd);
// The QMITEM_SIEVE rows of the materials, read with one query. Database errors are thrown (qcdb::DbError).
QSet<QString> AggregatePrint_SievesInUse(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                         const QStringList& itemCodes);

// A row takes a grading place when it has a measuring time and is not a 5-mm test; the prints count pages by these.
bool AggregateRow_IsTimed(const AggregateRowCells& row);
bool AggregateRow_IsGraded(const AggregateRowCells& row);
int AggregatePrint_GradedCount(const QList<AggregateRowCells>& rows);
// What the prints would leave out of a lot's typed readings: the first aggregate row or test, in grid order, that holds
// readings but lacks what the prints pick it by (a material; the grading time of sieve masses or a typed modulus; the
// measuring time of a surface-moisture test under the kind's method), as the message that asks for it. Empty when
// every typed reading is printed. sMethod and gMethod are the header's methods.
QString AggregatePrint_LeftOut(const QList<AggregateRowCells>& rows, const QString& sMethod, const QString& gMethod);

// One record list: its data source's name and fields (some of them empty names), then the key columns G_INDEX,
// SB_DIV, GNO and PRINTNM; one row per record.
struct AggregatePrintRecords
{
    QString name;
    QStringList fields;
    QList<QStringList> rows;

    QStringList columns() const;
    int column(const QString& name) const; // -1 for an unknown or empty name
    QString value(int row, const QString& column) const;
    void set(int row, const QString& column, const QString& text);
    int addRow(); // an empty row; returns its index
};

enum AggregatePrintList {
    ListGrading,       // "남은율및통과율"
    ListFineVolume,    // "잔골재표면수용적"
    ListFineMass,      // "잔골재표면수질량"
    ListCoarseKs,      // "굵은골재표면수"
    ListFineRapid,     // "잔골재신속측정"
    ListCoarseContent, // "굵은골재신속측정"
    ListFineContent,   // "잔골재함수율측정"
    AggregatePrintListCount
};

struct AggregatePrintGrids
{
    AggregatePrintGrids();
    ~AggregatePrintGrids();
    // The pair grid: columns "구분", then for set k = 1, 2 "골재k", "조립률k", "체크기k", "남은량k", "남은량누계k",
    // "남은율k", "통과율k", "로그k", "그래프k", "최대k", "최소k", "사용유무k", "특기사항k". Its rows are named
    // AggregatePrint_PairRow(pair, n); "그래프k" of a block's first row holds the aggregate's grading curve.
    std::unique_ptr<QcGridModel> pairs;
    std::array<AggregatePrintRecords, AggregatePrintListCount> lists;
};

// The size of the grading curves the pair grid holds (the report's curve with its scales, captions and legend).
QSizeF AggregatePrint_CurveSize();

// The pair grid's row name of sieve row n (1, 2, …) of pair p (1, 2, …). The two numbers are kept apart, so pair 1
// row 11 and pair 11 row 1 have names of their own.
QString AggregatePrint_PairRow(int pair, int n);

// The pair grid and the record lists of a lot (the keys are left to AggregatePrint_Sort).
void AggregatePrint_Fill(const AggregatePrintInput& input, AggregatePrintGrids& out);
// Writes the key columns and orders every list by SB_DIV, INSPT_TIME, G_INDEX, GNO.
void AggregatePrint_Sort(AggregatePrintGrids& grids);
// The blank form: every list holds 3 empty records; the pair grid is emptied.
void AggregatePrint_Blank(AggregatePrintGrids& grids);

// The seven data sources over the lists (the lists must outlive them): the cursor starts at 0, ends at the record
// count, steps back no further than 1; the field "AGG_MARK" answers the print symbol.
std::vector<std::shared_ptr<ReportDataSet>> AggregatePrint_DataSets(const AggregatePrintGrids& grids);

// The page grid IPDO_GR of the prints.
// Paired layout: columns "구분", "골재1" … "통과율1", "골재2" … "통과율2"; rows "NO11" … "NO115" (block 1) and
// "NO21" … "NO215" (block 2). Page p (1, 2, …) shows pairs 2p − 1 and 2p, empty sieve rows closed up.
void IpdoGrid_Paired(QcGridModel& ipdo);
void IpdoGrid_FillPage(QcGridModel& ipdo, const QcGridModel& pairs, int page);
// Single-sheet layout: "구분", "골재1" … "통과율1", "입도범위1", "그래프1", "특기사항"; rows "NO11" … "NO115".
// Sheet s (1, 2, …) shows aggregate s, with the modulus in the row after its last sieve row when one is free.
void IpdoGrid_Single(QcGridModel& ipdo);
void IpdoGrid_FillSheet(QcGridModel& ipdo, const QcGridModel& pairs, int sheet);
// The pair grid's cell of aggregate s (1, 2, …) on its block's first row: "골재", "조립률", "그래프", "특기사항".
QString AggregatePrint_SheetCell(const QcGridModel& pairs, int sheet, const QString& name);
int AggregatePrint_SheetRow(const QcGridModel& pairs, int sheet); // -1 when the pair grid has no such block
int AggregatePrint_SheetCol(const QcGridModel& pairs, int sheet, const QString& name);

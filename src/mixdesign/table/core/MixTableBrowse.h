#pragma once

#include "framework/records/core/SaveResult.h"
#include "mixdesign/design/core/MixTransfers.h"
#include "qcdb/core/RowSet.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QcGridModel;
class Report;
namespace qcdb {
class QcDatabase;
}

// The table of specified mixes ("시방배합표"): the designs of a period, the mix table of one design number with the
// decimals each design prescribes, the same-mix search, the print and the copy of ticked rows into another design.
// Every query binds its values; nothing here shows anything.
namespace mixdesign {

// The department, site and product the form works for.
struct SiteKey
{
    QString dept, site, product;
    QVariantList binds() const { return {dept, site, product}; }
};

// Registers QM_QCG_0002_LST01_SP(department, site, product, start date, end date, use flag): the specified-mix designs
// of the site whose design date lies in the period, newest first; use flag "전체" lists every one, "N" those out of
// use, anything else (the empty choice) those in use.
void registerMixTableProcedures();

// ---- the criteria, the design list and the header

// The use-flag condition of the list and of the calendar marks: the value UYN must hold, empty for "전체" (no
// condition); the empty choice stands for the designs in use ("Y").
QString MixTable_UseFlagValue(const QString& useFlag);
// The list of designs: the list procedure run with the six values in order.
qcdb::RowSet MixTable_ListRead(qcdb::QcDatabase& db, const SiteKey& key, const QString& startDt, const QString& endDt,
                               const QString& useFlag);
// The site's transfer type (option "배합비전송처리" found by name), as stored; empty when the site has none.
QString MixTable_TransferType(qcdb::QcDatabase& db, const SiteKey& key);

// The four grids of the form laid out as they show (the criteria with its three named cells and their labels, the
// design list, the design header, the mix table).
void layOutCriteria(QcGridModel& g, const QString& today);
void layOutDesignList(QcGridModel& g);
void layOutHeader(QcGridModel& g);
void layOutMixTable(QcGridModel& g);
// Fills the design list from the list's rows: a column is filled when the rows have a field of its name.
void fillDesignList(QcGridModel& list, const qcdb::RowSet& rows);
// Copies every header column from the list row by name (a column the list lacks becomes empty).
void headerFromList(QcGridModel& header, const QcGridModel& list, int listRow);

// ---- the mix table

// What the decimals of a mix-table cell are looked up in: the material standards by IN_CD + KIHO (value SOSU) and the
// design options by IN_CD + CFG_KIND + CFG_NM (value CFG_VALUE), keys compared without case; and the W/B or W/C
// wording the options ask for.
struct TableLookups
{
    QHash<QString, QString> sosu;
    QHash<QString, QString> options;
    QString wbwc = QStringLiteral("W/C");
};
// The printf format of a numeric column of a row of design K (its IN_CD): "%4.<d>f" for W/C, S/a, the required
// strength and the materials, "%5.<d>f" for the admixtures, d from the design's digit rule (the default without one:
// "%4.0f", for an admixture "%5.2f"); "%4.0f" for TOTAL; empty for a column that is not numeric.
QString Table_CellFormat(const TableLookups& lookups, const QString& inCd, const QString& column);
// True for the columns shown as numbers: W/C, S/a, the required strength, the material slots and the total.
bool Table_IsNumericColumn(const QString& column);

// The rows of one design number (every design of the site that carries it) in the sort box's order, and the lookups
// of their designs.
struct TableData
{
    qcdb::RowSet rows;
    TableLookups lookups;
};
TableData Table_Read(qcdb::QcDatabase& db, const SiteKey& key, const QString& serkeNo, const QString& sortItem);
// Fills the laid-out mix table: one unticked row per stored row, numbers in their design's format (0 as an empty
// cell), "시험설계번호" from the trial-design link; then every slot column is shown, and with at least one row those
// whose sum is 0 are hidden. The header's "WBWC표시" is set from the lookups.
void Table_Fill(QcGridModel& table, QcGridModel& header, const TableData& data);
// Ticks or clears every data row (and the header box) of "선택".
void Table_TickAll(QcGridModel& table, bool on);
// The data rows whose "선택" box is ticked, in grid order.
QList<int> Table_TickedRows(const QcGridModel& table);

// The stored rows (I_NO, SERKE_CD, BEAHAPBI) of the specified mixes of a design number whose mix code occurs more
// than once under it, ordered by mix code, serial number and design code.
qcdb::RowSet Table_SameMixes(qcdb::QcDatabase& db, const SiteKey& key, const QString& serkeNo);

// ---- print and CSV

// "레미콘시방배합표.fr3" below 15 material columns in use, else "레미콘시방배합표_가로.fr3".
QString MixTableBrowsePrint_File(int usedColumns);
QString MixTableBrowseDataSet_Name(); // "frxUserDataSet1_QCG_0002"
// The header block of the print from row 1 of the design header.
void MixTableBrowsePrint_Header(Report& report, const QcGridModel& header);
// The columns the CSV leaves out: the fixed first column and the tick boxes.
QList<int> MixTableBrowse_CsvLeaveOut(const QcGridModel& table);

// ---- the copy into another design

// The specified designs of the site other than the shown design number, newest design first.
QList<DesignChoice> Table_CopyTargets(qcdb::QcDatabase& db, const SiteKey& key, const QString& shownSerkeNo);

// What a copy came to: status "성공", "에러" or empty (stopped before the call), the message to show with its caption
// (none after a silent success), and the rows written.
struct TableCopyResult
{
    QString status;
    QString message;
    QString caption;
    int copied = 0;
};
// Copies the ticked rows with a design code into the target design as one document through
// QM_QCG_0001_TABLE_UDT01_SP. A row whose serial number or design code (compared as trimmed text) the target's design
// number already holds with a record code is overwritten only when `ask` answers true to the question. The document
// is written into xmlDir (when given) as "QCG_0001_01_TABLE_JUNSONG.xml"; mode "출력" confirms a success.
TableCopyResult Table_Copy(qcdb::QcDatabase& db, const QcGridModel& table, const SiteKey& key,
                           const DesignChoice& target, const std::function<bool(const QString& question)>& ask,
                           const QString& xmlDir = QString(), const QString& mode = QStringLiteral("출력"));

} // namespace mixdesign

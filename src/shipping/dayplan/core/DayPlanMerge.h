#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace qcdb {
class QcDatabase;
}
class QcGridModel;

// The one writer of imported deliveries into the QC day plan's grid (b_gr, columns by name). Every source of a day's
// deliveries hands its rows over as DayPlanImportRow: the site adapters with the merge step's ten arguments, the ERP
// and the shipping program's readers through their mappings (DayPlanReaders.h). Nothing is stored here: the grid's rows
// and their marks change; customers and sites met for the first time are registered by the day's save.
namespace shipping {

// Which button started the import: 예정가져오기 fills every row, 출하량가져오기 only updates the shipped quantity of a
// row the grid already has (a delivery without one is added in full).
enum class DayPlanImportMode {
    Plan,
    Shipped,
};

// Where the rows go: the form's department and site, the header's reference design number and today's date (the
// registrations' date and the numbering's).
struct DayPlanContext
{
    QString buMunCode;
    QString siteCode;
    QString referenceDesignNo;
    QString today; // "yyyy-MM-dd"
    // The QC mix designs read during the import, by design number and then by design code (as codes compare: see
    // dayPlanMerge): a day's deliveries share a few design numbers of a plant's hundreds of codes, each read once for
    // the whole import. Filled by dayPlanMerge; a context serves one import.
    mutable QHash<QString, QHash<QString, QPair<QString, QString>>> designs;
};

// One delivery. The first ten members are the merge step's arguments in their order; an empty text is "not given".
struct DayPlanImportRow
{
    DayPlanImportMode mode = DayPlanImportMode::Plan;
    QString customer;   // CUST_NM, cut to 40 bytes
    QString site;       // FILD_NM, cut to 40 bytes
    QString designCode; // SERKE_CD; with the design number the key of the QC mix design
    QString mixCode;    // BEAHAPBI when the QC mix design gives none
    QString plannedQt;  // ORD_QT
    QString shippedQt;  // ORDOUT_QT
    QString planNo;     // ORD_NO; the key of the row search
    QString binder1;    // B1
    bool match = true;  // false: always a new row

    // What the ERP and the shipping program's readers bring beyond the ten.
    // Searched when planNo finds no row; the row's number then (the ERP's "007" read as the integer 7).
    QString planNoAgain;
    // SERKE_NO and the design number of the QC mix lookup; none: the header's reference design number.
    std::optional<QString> designNo;
    // True: BEAHAPBI and the four standards come from the QC mix design of the design number and code. False: the
    // source's mix code is the row's, and the standards are parsed from it.
    bool mixFromQc = true;
    // Further plan columns the source fills, written last (a source's own standards replace the parsed ones).
    QList<QPair<QString, QString>> cells;
};

// The merge of one delivery: the grid row written (-1 when none), messages to show, in order, and what the merge did
// to the row, for the import's account.
struct DayPlanMergeResult
{
    int row = -1;
    QStringList messages;
    QString planNo;           // the row's ORD_NO after the merge
    bool added = false;       // a new row; else a row of the grid was updated
    bool shippedOnly = false; // only the shipped quantity of a found row changed
    bool unconfirmed = false; // the row had been confirmed (CHK_STR "Y"); the import cleared it
    QString customer, site;   // the row's names after the merge
    // An updated row whose customer or site changed: the names it had ("" when unchanged).
    QString oldCustomer, oldSite;
    bool namesChanged = false;
    QString newCustomer; // a customer not registered yet, registered by the save (empty when found or none)
    QString newSite;     // a delivery site not registered yet ("customer/site"), registered by the save
    QString airStandard; // the row's AIR_GM after the merge
};

// What an import did, in words for the user: rows added and updated (or shipped quantities updated), the rows whose
// confirmation (체크) it cleared, the rows whose customer or site it replaced, the customers and sites the save
// registers, and the rows whose air standard the product inspection cannot judge. Empty when nothing was merged.
QString dayPlanImportSummary(const QList<DayPlanMergeResult>& merged);

// Writes one delivery into the plan grid:
// - the row: when `match`, the first data row whose ORD_NO is the plan number (letter case ignored; planNoAgain next),
//   or without a plan number the first whose customer, site and design code are the delivery's; else the free row
//   (row 1 while its CHK_STR is blank, else a new row at the end);
// - a found row of a shipped-quantity import gets ORDOUT_QT only;
// - else the row is filled: CHK and 삭제 unticked, CHK_STR "N", ORD_NO when the row has none (the plan number, else the
//   grid's largest plan number plus 1), SERKE_NO, SERKE_CD, BEAHAPBI and the standards, the quantities, the customer
//   and site with their codes (empty when new: the save registers them), B1, then the source's further cells;
// - the row's changed mark is set.
// Database errors of the lookups are thrown as qcdb::DbError. An import merges its deliveries
// through dayPlanMergeAll (DayPlanReaders.h), which makes them one write.
DayPlanMergeResult dayPlanMerge(qcdb::QcDatabase& qc, QcGridModel& plan, const DayPlanContext& ctx,
                                const DayPlanImportRow& row);

// The free-row rule of the plan grid: row 1 while its CHK_STR is blank, else a new row appended (with unticked 삭제 and
// CHK boxes). The row is returned; nothing else of it changes.
int dayPlanTargetRow(QcGridModel& plan);

// The grid's largest plan number plus 1 (cells that are no number are passed over), as an integer text.
QString dayPlanNextPlanNo(const QcGridModel& plan);

// A customer or site name as the plan keeps it: its first 40 bytes of code page 949 (a character the cut would split
// dropped), surrounding blanks removed.
QString dayPlanName(const QString& name);

} // namespace shipping

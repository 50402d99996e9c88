/*
 * Saves a shipping day with its planned deliveries and their grading rows, in two halves. The
 * PlanIssue_ functions number the list, copy grid cells into a grouped document by matching column
 * names, and run a save procedure with it. On the other side saveIssueDay unpacks that document
 * and writes the header, then the deliveries, then the grading rows, since each step needs the key
 * the one before it yields. Both halves rest on the two shared family definitions, which
 * registerPlanIssueProcedures has to register before a save can run.
 */
#include "fieldmix/plan/core/PlanIssueSave.h"

#include "fieldmix/daily/core/IssueDay.h"
#include "fieldmix/plan/core/PlanGrading.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/GroupedSave.h"
#include "framework/records/core/RecordRows.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/RowsFamily.h"
#include "qcdb/core/SaveDocument.h"
#include "qcdb/core/WriteTransaction.h"
#include "widgets/core/QcGridModel.h"

namespace fieldmix {

namespace {

using qcdb::ProcContext;
using qcdb::SaveRow;

const QString kDayTable = QStringLiteral("QM_QCC_0008");
const QString kDetailTable = QStringLiteral("QM_QCC_0008_DETAIL");
const QString kGrading = QStringLiteral("QM_QCC_0006_2");
const QString kPrintLinkTable = QStringLiteral("QM_QCC_0008_PRINT");
// COALESCE makes a NULL mark compare as empty text, so the condition is plainly false for such a
// row instead of unknown.
const QString kPlanRows = QStringLiteral("COALESCE(WDIV, '') = '2'");

} // namespace

// Sets the list fields of the definition and leaves its tables, keys and write rules alone, so a
// family can call it at any point while it is being built.
void listDayRowsWithDesigns(qcdb::RowsFamilyDef& f)
{
    f.listKeys = {QStringLiteral("부문코드"), QStringLiteral("SUBSITE_CD"), QStringLiteral("IN_DT")};
    f.listJoin = QStringLiteral("QM_QCG_0001_TABLE");
    f.listJoinOn = {QStringLiteral("부문코드"), QStringLiteral("SUBSITE_CD"), QStringLiteral("PRODUCT_CD"),
                    QStringLiteral("SERKE_NO"), QStringLiteral("SERKE_CD")};
    // The join columns alone do not pick the specified mix; this fixed KIND value does.
    f.listJoinValues = {{QStringLiteral("KIND"), QStringLiteral("시방배합")}};
    // The design's WC is returned as WC1, so whoever reads the list must ask for it by that name.
    f.listExtras = {QStringLiteral("B.BEAHAPBI AS BEAHAPBI"), QStringLiteral("B.WC AS WC1"),
                    QStringLiteral("B.SA AS SA")};
    f.listNumberOrder = QStringLiteral("ORD_NO");
    f.listNarrowing = {{QStringLiteral("AS_SERKE_NO"), QStringLiteral("SERKE_NO")}};
}

const qcdb::RowsFamilyDef& planDeliveryRows()
{
    // Built once, on the first call. The reference stays valid until the program ends, which lets
    // IssueDaySave keep a bare pointer to it.
    static const qcdb::RowsFamilyDef d = [] {
        // The day's header, made by the first save of its deliveries: every column the header sends, the form's
        // mark never; on an update each column it leaves out emptied. Its deliveries are kept in place.
        qcdb::RowsFamilyDef f = qcdb::RowsFamilyDef::dayRows(kDetailTable, kDayTable,
                                                             {QStringLiteral("부문코드"), QStringLiteral("SUBSITE_CD"),
                                                              QStringLiteral("PRODUCT_CD"), QStringLiteral("IN_DT")},
                                                             qcdb::RowsFamilyDef::Write::Update);
        f.dayHeader->headerKept = {QStringLiteral("WDIV")};
        f.rowKey = QStringLiteral("ISU_SQ");
        // Must agree with the WDIV given to new rows below: with another value there, a delivery
        // just inserted would fall outside its own family.
        f.rowFilter = kPlanRows;
        f.recordNamedOnce = true;
        f.dependents = {kGrading, kPrintLinkTable};
        f.listProc = QStringLiteral("QM_QCC_0008_DETAIL_LST02_SP");
        listDayRowsWithDesigns(f);
        f.deleteProc = kPlanDeliveryDeleteProc;
        f.deleteCheck = issuedReportsDeleteRefusal;
        // The date and product are left out on purpose: a delivery is found by site and ISU_SQ
        // even when the document carries another day, and updateTakesRecordKey then moves it to
        // that day.
        f.findBy = {QStringLiteral("부문코드"), QStringLiteral("SUBSITE_CD")};
        // An update leaves the stored mark alone; insertValues sets it for new rows, so a WDIV in
        // the document decides neither.
        f.kept = {QStringLiteral("WDIV")};
        f.updateTakesRecordKey = true;
        f.insertValues = {{QStringLiteral("WDIV"), QStringLiteral("2")}};
        return f;
    }();
    return d;
}

const qcdb::RowsFamilyDef& planGradingRows()
{
    static const qcdb::RowsFamilyDef d = [] {
        qcdb::RowsFamilyDef f = qcdb::RowsFamilyDef::keptInPlace(kGrading, kDetailTable);
        f.recordKey = {QStringLiteral("부문코드"), QStringLiteral("SUBSITE_CD"), QStringLiteral("IN_CD")};
        f.listKeys = {QStringLiteral("IN_CD")};
        f.orderColumn = QStringLiteral("SNO");
        f.listProc = QStringLiteral("QM_QCC_0006_2_LST01_SP");
        f.recordNamedOnce = true;
        // The same value has two names: IN_CD in a grading row is ISU_SQ in the delivery that owns
        // it.
        f.headerNames = {{QStringLiteral("IN_CD"), QStringLiteral("ISU_SQ")}};
        f.deleteProc = kPlanGradingDeleteProc;
        f.kept = {QStringLiteral("WDIV")};
        f.codeProgram = QStringLiteral("QCC_0006_2");
        return f;
    }();
    return d;
}

// Returns 0 or the refusal code, with the message set through procFinish. RowsRefused becomes such
// a code; anything else thrown passes on to the caller.
int saveIssueDay(ProcContext& ctx, const IssueDaySave& how)
{
    const qcdb::SaveDocument doc = qcdb::procDocument(ctx, QStringLiteral("@MYXML"), qcdb::DocumentNeed::Required);
    const QList<SaveRow> heads = qcdb::documentRows(doc, kDayTable);
    if (heads.isEmpty())
        return qcdb::procFinish(ctx, 4001, QStringLiteral("저장할 자료가 없습니다."));
    // One document holds one day: further header rows are ignored.
    const SaveRow& head = heads.first();
    // The order matters below, where grading rows take the first two entries as their site key and
    // the last as their default test date.
    const QStringList day{head.value("부문코드"), head.value("SUBSITE_CD"), head.value("PRODUCT_CD"),
                          head.value("IN_DT")};
    if (day[3].trimmed().isEmpty())
        return qcdb::procFinish(ctx, 4001, QStringLiteral("출하일자가 없습니다."));
    QString progCd = ctx.text("@AS_PROG_CD");
    if (progCd.isEmpty())
        progCd = QStringLiteral("QCC_0008_01");
    try {
        // The header goes first because the key it returns is the record key the deliveries are
        // stored under.
        const QVariantList dayKey = qcdb::storeDayHeader(ctx.db, *how.rows, head, {});
        const QStringList deliveries =
            qcdb::saveFamilyRows(ctx.db, *how.rows, dayKey, qcdb::documentRows(doc, kDetailTable), progCd);
        if (how.grading) {
            // Saved one at a time because each row may name a different delivery, and the
            // delivery's code is part of the record key.
            for (const SaveRow& row : qcdb::documentRows(doc, kGrading)) {
                QString inCd = row.value("IN_CD").trimmed();
                // For a delivery that had no ISU_SQ before this save. If the saved deliveries come
                // back as "A1" and "A2", a grading row with a blank IN_CD goes to "A1".
                if (inCd.isEmpty())
                    inCd = deliveries.value(0);
                // Still empty when the document held no deliveries, as value(0) of an empty list
                // is an empty text. The header is already written here, so storing nothing depends
                // on the call's transaction being undone.
                if (inCd.isEmpty())
                    return qcdb::procFinish(ctx, 4002, QStringLiteral("입도자료의 출하예정이 저장되지 않았습니다."));
                // A row typed without its test date is dated by its delivery, so the register lists it.
                qcdb::saveFamilyRows(ctx.db, *how.grading, {day[0], day[1], inCd}, {row}, QString(),
                                     {{QStringLiteral("INSPT_DT"), day[3]}});
            }
        }
    } catch (const qcdb::RowsRefused& no) {
        return qcdb::procFinish(ctx, no.refusal.code, no.refusal.message);
    }
    qcdb::procFinish(ctx, 0);
    return 0;
}

namespace {

// The header's named cells by the columns of the day table.
void addHeader(qcdb::QcDatabase& db, groupedSave::Rows& doc, QcGridModel& header)
{
    doc.newRow(kDayTable);
    for (const QString& column : db.columnNames(kDayTable)) {
        TCellColRow rec;
        Grid_NamedCell(header, column, rec);
        // A column without a named cell in the header grid is left out of the document altogether,
        // which differs from sending it empty.
        if (rec.Col >= 0 && rec.Row >= 0)
            doc.addCell(header.cellText(rec.Col, rec.Row), column);
    }
}

// The list rows by the columns of the table that the list has, in the table's order; leading columns first.
void addRows(groupedSave::Rows& doc, const QString& table, const QStringList& tableColumns, const QcGridModel& list,
             const QList<int>& rows, const QStringList& leading = {})
{
    // Matching is by exact header text, and indexOf takes the first of two equal headers. With
    // table columns A, SNO, B and SNO leading, the cells go out as SNO, A, B.
    const QStringList names = list.columnHeaders();
    for (int r : rows) {
        doc.newRow(table);
        for (const QString& column : leading)
            doc.addCell(Grid_GetCellByCol(list, column, r), column);
        for (const QString& column : tableColumns) {
            // Already sent above; without this skip the row would carry the column twice.
            if (leading.contains(column, Qt::CaseInsensitive))
                continue;
            const int c = names.indexOf(column);
            if (c >= 0)
                doc.addCell(list.cellText(c, r), column);
        }
    }
}

// The number is the grid's own row index, not a count from the first data row: with one fixed row
// numbering starts at 1, with two it starts at 2. A list without an SNO column is left unchanged.
void numberRows(QcGridModel& list, const QList<int>& rows)
{
    const int c = Grid_ColByName(list, QStringLiteral("SNO"));
    if (c < 0)
        return;
    for (int r : rows)
        list.setCellText(c, r, QString::number(r));
}

// Building the document reads column names from the database and can throw; that becomes a notRun
// result, and the procedure is not called.
SaveResult runGuarded(qcdb::QcDatabase& db, const QString& proc, const std::function<void(groupedSave::Rows&)>& build,
                      const QString& xmlFile, const QString& progCd)
{
    groupedSave::Rows doc;
    try {
        build(doc);
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(e.text());
    }
    return groupedSave::run(db, proc, doc, xmlFile, progCd);
}

} // namespace

void registerPlanIssueProcedures()
{
    using qcdb::ProcRegistry;
    // The whole day (header, deliveries, grading rows) or the day without grading; only this form's rows.
    static const IssueDaySave withGrading{&planDeliveryRows(), &planGradingRows()};
    static const IssueDaySave dayOnly{&planDeliveryRows(), nullptr};
    ProcRegistry::add(kPlanDeliverySaveProc, [](ProcContext& ctx) { return saveIssueDay(ctx, withGrading); });
    ProcRegistry::add(kPlanDaySaveProc, [](ProcContext& ctx) { return saveIssueDay(ctx, dayOnly); });
    // The day's deliveries listed and the ones a delete names deleted (never another form's rows, and nothing while an
    // issued report is among them), each with its grading rows and print link; a delivery's grading rows, listed and
    // deleted.
    qcdb::registerRowsFamily(planDeliveryRows());
    qcdb::registerRowsFamily(planGradingRows());
}

SaveResult PlanIssue_SaveDeliveries(qcdb::QcDatabase& db, QcGridModel& header, QcGridModel& list,
                                    const QList<int>& rows, const QcGridModel* grading, const QList<int>& gradingRows,
                                    const QString& xmlFile)
{
    QList<int> all;
    for (int r = list.fixedRows(); r < list.rowCount(); ++r)
        all << r;
    // All data rows are numbered, not just those being saved, so a partial save sends positions
    // that fit the whole list. The grid keeps the new numbers even if the save fails.
    numberRows(list, all);
    return runGuarded(
        db, kPlanDeliverySaveProc,
        [&](groupedSave::Rows& doc) {
            addHeader(db, doc, header);
            addRows(doc, kDetailTable, db.columnNames(kDetailTable), list, rows);
            if (grading && !gradingRows.isEmpty())
                addRows(doc, kGrading, db.columnNames(kGrading), *grading, gradingRows);
        },
        xmlFile, QStringLiteral("QCC_0008_01"));
}

SaveResult PlanIssue_SaveDeliveriesReplacing(qcdb::QcDatabase& db, QcGridModel& header, QcGridModel& list,
                                             const QList<int>& rows, const QcGridModel* grading,
                                             const QList<int>& gradingRows, const QString& buMunCode,
                                             const QString& subsiteCd, const QStringList& replacedInCds,
                                             const QString& xmlFile)
{
    // Opened before the first delete, so that the deletes and the save stand or fall together;
    // each return without a commit gives the deletes up.
    qcdb::WriteTransaction tx(db);
    try {
        // Deleting has to come before the save: the new grading rows may be stored under the same
        // IN_CD and would otherwise be removed with the old ones.
        for (const QString& inCd : replacedInCds)
            if (!inCd.trimmed().isEmpty()) // an empty key would narrow nothing
                qcdb::deleteFamilyRows(db, planGradingRows(), {buMunCode, subsiteCd, inCd});
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(e.text());
    }
    const SaveResult result = PlanIssue_SaveDeliveries(db, header, list, rows, grading, gradingRows, xmlFile);
    if (result.ok())
        tx.commit(); // otherwise the deletes go back with the failed save
    return result;
}

SaveResult PlanIssue_SaveDay(qcdb::QcDatabase& db, QcGridModel& header, QcGridModel& list, const QList<int>& rows,
                             const QString& xmlFile)
{
    QList<int> all;
    for (int r = list.fixedRows(); r < list.rowCount(); ++r)
        all << r;
    numberRows(list, all);
    return runGuarded(
        db, kPlanDaySaveProc,
        [&](groupedSave::Rows& doc) {
            addHeader(db, doc, header);
            // SNO is named as leading so that it opens each row; no grading rows are sent,
            // matching the procedure registered without a grading family.
            addRows(doc, kDetailTable, db.columnNames(kDetailTable), list, rows, {QStringLiteral("SNO")});
        },
        xmlFile, QStringLiteral("QCC_0008_01"));
}

RowsPart planDeliveriesPart()
{
    // A local copy, so the changes below do not reach the shared family definition.
    RowsPart part = recordRows::familyPart(planDeliveryRows());
    part.saveProc.clear(); // the day's save writes them
    part.tick = QStringLiteral("삭제");
    return part;
}

} // namespace fieldmix

#include "fieldmix/plan/core/PlanIssueSave.h"

#include "fieldmix/plan/core/PlanGrading.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/GroupedSave.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/RowsFamily.h"
#include "qcdb/core/SaveDocument.h"
#include "qcdb/core/WriteTransaction.h"
#include "widgets/core/QcGridModel.h"

#include <QDate>

namespace fieldmix {

namespace {

using qcdb::ProcContext;
using qcdb::SaveRow;

const QString kDayTable = QStringLiteral("QM_QCC_0008");
const QString kDetailTable = QStringLiteral("QM_QCC_0008_DETAIL");
const QString kGrading = QStringLiteral("QM_QCC_0006_2");
const QString kPrintLinkTable = QStringLiteral("QM_QCC_0008_PRINT");
const QString kPlanRows = QStringLiteral("COALESCE(WDIV, '') = '2'");
const QString kNoCode = QStringLiteral("자동으로 채번하지 못했습니다. 확인후 다시 하세요!");
// How many codes a numbering draws before it gives up (codes typed by hand may lie in the way).
constexpr int kCodeTries = 1000;

struct NoCode
{
};

// The row's fields that are columns of the table, but for the keys; every other column of the table is emptied
// (a document leaves empty values out, so a value emptied on the form is emptied here).
void updatePlanRow(qcdb::QcDatabase& db, const QString& table, const SaveRow& row, const QStringList& keyColumns,
                   const QVariantList& keyValues, const QStringList& kept = {})
{
    const QList<qcdb::ColumnDef> cols = db.columns(table);
    QStringList sets;
    QVariantList binds;
    for (const qcdb::ColumnDef& col : cols) {
        if (keyColumns.contains(col.name, Qt::CaseInsensitive) || kept.contains(col.name, Qt::CaseInsensitive) ||
            col.name.compare("WDIV", Qt::CaseInsensitive) == 0)
            continue;
        const QString value = row.value(col.name);
        if (value.isEmpty() && !row.has(col.name)) {
            sets << col.name + " = NULL";
            continue;
        }
        qcdb::checkColumnValue(col, value);
        sets << col.name + " = ?";
        binds << (!col.isText() && value.trimmed().isEmpty() ? QVariant() : QVariant(value));
    }
    QStringList where;
    for (const QString& k : keyColumns)
        where << k + " = ?";
    db.exec("UPDATE " + table + " SET " + sets.join(", ") + " WHERE " + where.join(" AND "), binds + keyValues);
}

void insertRow(qcdb::QcDatabase& db, const QString& table, const SaveRow& row,
               const QList<QPair<QString, QString>>& fixed)
{
    QList<QPair<QString, QString>> fields;
    for (const qcdb::SaveField& f : row.fields) {
        bool isFixed = f.name.compare("WDIV", Qt::CaseInsensitive) == 0;
        for (const auto& x : fixed)
            isFixed = isFixed || x.first.compare(f.name, Qt::CaseInsensitive) == 0;
        if (!isFixed && !f.value.isEmpty())
            fields.append({f.name, f.value});
    }
    fields += fixed;
    qcdb::insertRecordRow(db, table, fields);
}

bool exists(qcdb::QcDatabase& db, const QString& sql, const QVariantList& binds)
{
    return db.scalar(sql, binds).isValid();
}

// A code of the program's sequence that no row of the table holds under the column; a bounded number of draws.
QString newPlanCode(qcdb::QcDatabase& db, const QString& progCd, const QString& table, const QString& column)
{
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    for (int i = 0; i < kCodeTries; ++i) {
        const QString code = qcdb::newRecordCode(db, progCd, today);
        if (!exists(db, "SELECT 1 FROM " + table + " WHERE " + column + " = ?", {code}))
            return code;
    }
    throw NoCode{};
}

// The day header: created when missing, else its manager, issue date, option set and print mark updated.
void storeDay(qcdb::QcDatabase& db, const SaveRow& head, const QStringList& day)
{
    const QStringList keys{"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_DT"};
    const QVariantList keyValues{day[0], day[1], day[2], day[3]};
    if (exists(db,
               "SELECT 1 FROM " + kDayTable + " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_DT = ?",
               keyValues))
        updatePlanRow(db, kDayTable, head, keys, keyValues);
    else
        insertRow(db, kDayTable, head,
                  {{"부문코드", day[0]}, {"SUBSITE_CD", day[1]}, {"PRODUCT_CD", day[2]}, {"IN_DT", day[3]}});
}

// A delivery row: updated when it is a stored row of this form, else added (with a new ISU_SQ when it has none).
// Returns its ISU_SQ; empty when the row is stored but not as this form's (it is then left alone and the save fails).
QString storeDelivery(qcdb::QcDatabase& db, const SaveRow& row, const QStringList& day, const QString& progCd)
{
    QString isuSq = row.value("ISU_SQ").trimmed();
    if (!isuSq.isEmpty() &&
        exists(db, "SELECT 1 FROM " + kDetailTable + " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ISU_SQ = ?",
               {day[0], day[1], isuSq})) {
        if (!exists(db,
                    "SELECT 1 FROM " + kDetailTable + " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ISU_SQ = ? AND " +
                        kPlanRows,
                    {day[0], day[1], isuSq}))
            return QString();
        updatePlanRow(db, kDetailTable, row, {"부문코드", "SUBSITE_CD", "ISU_SQ"}, {day[0], day[1], isuSq},
                      {"PRODUCT_CD", "IN_DT"});
        db.exec("UPDATE " + kDetailTable +
                    " SET PRODUCT_CD = ?, IN_DT = ? WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ISU_SQ = ?",
                {day[2], day[3], day[0], day[1], isuSq});
        return isuSq;
    }
    // A new row, or one deleted meanwhile by another user: stored with what the user sees.
    if (isuSq.isEmpty())
        isuSq = newPlanCode(db, progCd, kDetailTable, "ISU_SQ");
    insertRow(db, kDetailTable, row,
              {{"부문코드", day[0]},
               {"SUBSITE_CD", day[1]},
               {"PRODUCT_CD", day[2]},
               {"IN_DT", day[3]},
               {"ISU_SQ", isuSq},
               {"WDIV", "2"}});
    return isuSq;
}

void storeGradingRow(qcdb::QcDatabase& db, const SaveRow& row, const QStringList& day, const QString& inCd,
                     const QString& deliveryDay)
{
    QString subInCd = row.value("SUB_IN_CD").trimmed();
    const QStringList keys{"부문코드", "SUBSITE_CD", "IN_CD", "SUB_IN_CD"};
    if (!subInCd.isEmpty() &&
        exists(db, "SELECT 1 FROM " + kGrading + " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD = ? AND SUB_IN_CD = ?",
               {day[0], day[1], inCd, subInCd})) {
        updatePlanRow(db, kGrading, row, keys, {day[0], day[1], inCd, subInCd});
        return;
    }
    if (subInCd.isEmpty())
        subInCd = newPlanCode(db, QStringLiteral("QCC_0006_2"), kGrading, "SUB_IN_CD");
    QList<QPair<QString, QString>> fixed{
        {"부문코드", day[0]}, {"SUBSITE_CD", day[1]}, {"IN_CD", inCd}, {"SUB_IN_CD", subInCd}};
    // A row typed without its test date is dated by its delivery, so the register lists it.
    if (row.value("INSPT_DT").trimmed().isEmpty())
        fixed.append({"INSPT_DT", deliveryDay});
    insertRow(db, kGrading, row, fixed);
}

int saveProc(ProcContext& ctx, bool withGrading)
{
    const qcdb::SaveDocument doc = qcdb::procDocument(ctx, QStringLiteral("@MYXML"), qcdb::DocumentNeed::Required);
    const QList<SaveRow> heads = qcdb::documentRows(doc, kDayTable);
    if (heads.isEmpty())
        return qcdb::procFinish(ctx, 4001, QStringLiteral("저장할 자료가 없습니다."));
    const SaveRow& head = heads.first();
    const QStringList day{head.value("부문코드"), head.value("SUBSITE_CD"), head.value("PRODUCT_CD"), head.value("IN_DT")};
    if (day[3].trimmed().isEmpty())
        return qcdb::procFinish(ctx, 4001, QStringLiteral("출하일자가 없습니다."));
    QString progCd = ctx.text("@AS_PROG_CD");
    if (progCd.isEmpty())
        progCd = QStringLiteral("QCC_0008_01");
    try {
        storeDay(ctx.db, head, day);
        QString firstDelivery;
        for (const SaveRow& row : qcdb::documentRows(doc, kDetailTable)) {
            const QString isuSq = storeDelivery(ctx.db, row, day, progCd);
            if (isuSq.isEmpty())
                return qcdb::procFinish(ctx, 2003,
                                        QStringLiteral("다른 화면에서 발행한 자료입니다: %1").arg(row.value("ISU_SQ")));
            if (firstDelivery.isEmpty())
                firstDelivery = isuSq;
        }
        if (withGrading) {
            for (const SaveRow& row : qcdb::documentRows(doc, kGrading)) {
                QString inCd = row.value("IN_CD").trimmed();
                if (inCd.isEmpty())
                    inCd = firstDelivery;
                if (inCd.isEmpty())
                    return qcdb::procFinish(ctx, 4002, QStringLiteral("입도자료의 출하예정이 저장되지 않았습니다."));
                storeGradingRow(ctx.db, row, day, inCd, day[3]);
            }
        }
    } catch (const NoCode&) {
        return qcdb::procFinish(ctx, 3003, kNoCode);
    }
    qcdb::procFinish(ctx, 0);
    return 0;
}

int listProc(ProcContext& ctx)
{
    const QString serkeNo = qcdb::procArg(ctx, "AS_SERKE_NO", 3).trimmed();
    QString sql = "SELECT A.*, B.BEAHAPBI AS BEAHAPBI, B.WC AS WC1, B.SA AS SA FROM " + kDetailTable +
                  " A LEFT OUTER JOIN QM_QCG_0001_TABLE B ON B.부문코드 = A.부문코드 AND B.SUBSITE_CD = A.SUBSITE_CD "
                  "AND B.PRODUCT_CD = A.PRODUCT_CD AND B.SERKE_NO = A.SERKE_NO AND B.SERKE_CD = A.SERKE_CD "
                  "AND B.KIND = ? WHERE A.부문코드 = ? AND A.SUBSITE_CD = ? AND A.IN_DT = ? "
                  "AND COALESCE(A.WDIV, '') = '2'";
    QVariantList binds{QStringLiteral("시방배합"), qcdb::procArg(ctx, "AS_BUMUNCODE", 0),
                       qcdb::procArg(ctx, "AS_SUBSITE_CD", 1), qcdb::procArg(ctx, "AS_IN_DT", 2)};
    if (!serkeNo.isEmpty()) {
        sql += " AND A.SERKE_NO = ?";
        binds << serkeNo;
    }
    // Planned-delivery numbers are digits: the shorter first keeps 9 before 10 without a cast a stray letter breaks.
    sql += " ORDER BY LENGTH(COALESCE(A.ORD_NO, '')), A.ORD_NO, A.ISU_SQ";
    ctx.setRows(ctx.db.select(sql, binds));
    return 0;
}

int gradingListProc(ProcContext& ctx)
{
    ctx.setRows(ctx.db.select("SELECT * FROM " + kGrading + " WHERE IN_CD = ? ORDER BY SNO, SUB_IN_CD",
                              {qcdb::procArg(ctx, "IN_CD", 0)}));
    return 0;
}

int deleteGradingProc(ProcContext& ctx)
{
    const qcdb::SaveDocument doc = qcdb::procDocument(ctx, QStringLiteral("@MYXML"), qcdb::DocumentNeed::Required);
    const QList<SaveRow> heads = qcdb::documentRows(doc, kDetailTable);
    if (heads.isEmpty())
        return qcdb::procFinish(ctx, 4001, QStringLiteral("삭제할 자료가 없습니다."));
    const SaveRow& head = heads.first();
    for (const SaveRow& row : qcdb::documentRows(doc, kGrading)) {
        const QString sub = row.value("SUB_IN_CD").trimmed();
        if (!sub.isEmpty())
            ctx.db.exec("DELETE FROM " + kGrading +
                            " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD = ? AND SUB_IN_CD = ?",
                        {head.value("부문코드"), head.value("SUBSITE_CD"), head.value("ISU_SQ"), sub});
    }
    qcdb::procFinish(ctx, 0);
    return 0;
}

// The header's named cells by the columns of the day table.
void addHeader(qcdb::QcDatabase& db, groupedSave::Rows& doc, QcGridModel& header)
{
    doc.newRow(kDayTable);
    for (const QString& column : db.columnNames(kDayTable)) {
        TCellColRow rec;
        Grid_NamedCell(header, column, rec);
        if (rec.Col >= 0 && rec.Row >= 0)
            doc.addCell(header.cellText(rec.Col, rec.Row), column);
    }
}

// The list rows by the columns of the table that the list has, in the table's order; leading columns first.
void addRows(groupedSave::Rows& doc, const QString& table, const QStringList& tableColumns, const QcGridModel& list,
             const QList<int>& rows, const QStringList& leading = {})
{
    const QStringList names = list.columnHeaders();
    for (int r : rows) {
        doc.newRow(table);
        for (const QString& column : leading)
            doc.addCell(Grid_GetCellByCol(list, column, r), column);
        for (const QString& column : tableColumns) {
            if (leading.contains(column, Qt::CaseInsensitive))
                continue;
            const int c = names.indexOf(column);
            if (c >= 0)
                doc.addCell(list.cellText(c, r), column);
        }
    }
}

void numberRows(QcGridModel& list, const QList<int>& rows)
{
    const int c = Grid_ColByName(list, QStringLiteral("SNO"));
    if (c < 0)
        return;
    for (int r : rows)
        list.setCellText(c, r, QString::number(r));
}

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
    ProcRegistry::add(QStringLiteral("QM_QCC_0008_DETAIL_LST02_SP"), listProc, true);
    ProcRegistry::add(QStringLiteral("QM_QCC_0006_2_LST01_SP"), gradingListProc, true);
    ProcRegistry::add(kPlanDeliverySaveProc, [](ProcContext& ctx) { return saveProc(ctx, true); });
    ProcRegistry::add(kPlanDaySaveProc, [](ProcContext& ctx) { return saveProc(ctx, false); });
    ProcRegistry::add(kPlanGradingDeleteProc, deleteGradingProc);
    // The day's deliveries a delete names (never the day's issued reports), each with its grading rows and print link.
    qcdb::RowsFamilyDef deliveries;
    deliveries.table = kDetailTable;
    deliveries.headerTable = kDayTable;
    deliveries.recordKey = {QStringLiteral("부문코드"), QStringLiteral("SUBSITE_CD"), QStringLiteral("PRODUCT_CD"),
                            QStringLiteral("IN_DT")};
    deliveries.rowKey = QStringLiteral("ISU_SQ");
    deliveries.rowFilter = kPlanRows;
    deliveries.recordNamedOnce = true;
    deliveries.dependents = {kGrading, kPrintLinkTable};
    deliveries.ownList = false;
    deliveries.deleteProc = kPlanDeliveryDeleteProc;
    qcdb::registerRowsFamily(deliveries);
}

SaveResult PlanIssue_SaveDeliveries(qcdb::QcDatabase& db, QcGridModel& header, QcGridModel& list,
                                    const QList<int>& rows, const QcGridModel* grading, const QList<int>& gradingRows,
                                    const QString& xmlFile)
{
    QList<int> all;
    for (int r = list.fixedRows(); r < list.rowCount(); ++r)
        all << r;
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
                                             const QString& subsiteCd, const QString& productCd,
                                             const QStringList& replacedInCds, const QString& xmlFile)
{
    qcdb::WriteTransaction tx(db);
    try {
        for (const QString& inCd : replacedInCds)
            GradingRows_DeleteStored(db, GradingScope{buMunCode, subsiteCd, productCd}, inCd);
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
            addRows(doc, kDetailTable, db.columnNames(kDetailTable), list, rows, {QStringLiteral("SNO")});
        },
        xmlFile, QStringLiteral("QCC_0008_01"));
}

SaveResult PlanIssue_DeleteDeliveries(qcdb::QcDatabase& db, const PlanDayKey& key, const QStringList& isuSqs,
                                      const QString& xmlFile)
{
    groupedSave::Rows doc;
    doc.newRow(kDayTable);
    doc.addCell(key.buMunCode, QStringLiteral("부문코드"));
    doc.addCell(key.subsiteCd, QStringLiteral("SUBSITE_CD"));
    doc.addCell(key.productCd, QStringLiteral("PRODUCT_CD"));
    doc.addCell(key.day, QStringLiteral("IN_DT"));
    for (const QString& isuSq : isuSqs) {
        doc.newRow(kDetailTable);
        doc.addCell(isuSq, QStringLiteral("ISU_SQ"));
    }
    return groupedSave::run(db, kPlanDeliveryDeleteProc, doc, xmlFile);
}

SaveResult PlanIssue_DeleteGradingRows(qcdb::QcDatabase& db, const PlanDayKey& key, const QString& isuSq,
                                       const QString& ordNo, const QStringList& subInCds, const QString& xmlFile)
{
    groupedSave::Rows doc;
    doc.newRow(kDetailTable);
    doc.addCell(key.buMunCode, QStringLiteral("부문코드"));
    doc.addCell(key.subsiteCd, QStringLiteral("SUBSITE_CD"));
    doc.addCell(key.productCd, QStringLiteral("PRODUCT_CD"));
    doc.addCell(key.day, QStringLiteral("IN_DT"));
    doc.addCell(isuSq, QStringLiteral("ISU_SQ"));
    doc.addCell(ordNo, QStringLiteral("ORD_NO"));
    for (const QString& sub : subInCds) {
        doc.newRow(kGrading);
        doc.addCell(sub, QStringLiteral("SUB_IN_CD"));
    }
    return groupedSave::run(db, kPlanGradingDeleteProc, doc, xmlFile);
}

} // namespace fieldmix

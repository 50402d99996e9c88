#include "fieldmix/daily/core/FieldMixRecords.h"

#include "fieldmix/daily/core/IssueDay.h"
#include "fieldmix/plan/core/PlanIssueSave.h"

#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/RowsFamily.h"
#include "qcdb/core/SaveDocument.h"

#include <QDate>

namespace {

using qcdb::ProcContext;
using qcdb::SaveRow;

const QString kRecordsTable = QStringLiteral("QM_QCC_0006");
const QString kMixRowsTable = QStringLiteral("QM_QCC_0006_DETAIL");
const QString kDaysTable = QStringLiteral("QM_QCC_0008");
const QString kIssue = QStringLiteral("QM_QCC_0008_DETAIL");
const QString kPrintLink = QStringLiteral("QM_QCC_0008_PRINT");

// The 27 material slots in the order the tables declare them.
QStringList materialSlots()
{
    QStringList s{"C1", "C2", "C3", "W1", "W2", "W3", "B1", "B2", "B3", "S1", "S2", "S3", "S4", "G1", "G2", "G3", "G4"};
    for (int i = 1; i <= 10; ++i)
        s << QString("AD%1").arg(i);
    return s;
}

// The mix columns a record's save always carries when they hold a value: a value emptied on the form is emptied in
// the table, since the document leaves empty values out. The further results (S_W1 … SSP) are written only when sent.
const QStringList& savedMixColumns()
{
    static const QStringList cols = [] {
        QStringList c{"SERKE_NO", "SERKE_CD", "BEAHAPBI", "OPTION_CD", "ORD_NO"};
        for (const QString& prefix : {QStringLiteral("LBL_"), QStringLiteral("CB1_"), QStringLiteral("CB2_")})
            for (const QString& slot : materialSlots())
                c << prefix + slot;
        return c;
    }();
    return cols;
}

// --- field-mix records ---------------------------------------------------------------------------------------------

// Columns of a record that the form's header does not hold: the save keeps them as they are.
const QStringList kRecordKept = {"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "INSPT_DT", "SERKE_NO", "PROG_CD"};

QStringList recordClearable(qcdb::QcDatabase& db)
{
    QStringList out;
    for (const QString& c : db.columnNames(kRecordsTable))
        if (!kRecordKept.contains(c, Qt::CaseInsensitive))
            out << c;
    return out;
}

// The mixes of a record: listed by the record's whole key in their place (from 0), updated in place by their code
// (the further results a save does not send are kept), a mix taken over ("추가") or gone meanwhile added under a new
// code.
const qcdb::RowsFamilyDef& mixesFamily()
{
    static const qcdb::RowsFamilyDef d = [] {
        qcdb::RowsFamilyDef f = qcdb::RowsFamilyDef::keptInPlace(kMixRowsTable, kRecordsTable);
        f.listKeys = f.recordKey;
        f.orderColumn = QStringLiteral("ORD_NO");
        f.clearable = savedMixColumns();
        f.codeProgram = QStringLiteral("QCC_0006_DETAIL");
        f.isNew = [](const SaveRow& row) { return row.value("WORK_DIV").trimmed() == QStringLiteral("추가"); };
        f.goneRowKeepsCode = false;
        return f;
    }();
    return d;
}

// The design number of the record is the one its process-option set names.
void takeOptionDesignNumber(qcdb::QcDatabase& db, const QStringList& key)
{
    db.exec("UPDATE " + kRecordsTable +
                " SET SERKE_NO = (SELECT MAX(O.SERKE_NO) FROM QM_QCC_0007 O WHERE O.부문코드 = ? AND O.SUBSITE_CD = ? "
                "AND O.PRODUCT_CD = ? AND O.OPTION_CD = " +
                kRecordsTable + ".OPTION_CD) WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?",
            {key[0], key[1], key[2], key[0], key[1], key[2], key[3]});
}

// The rows of a table with the code, limited to the caller's department, site and product where it names them, so
// that a caller never gets another site's rows with the same code.
void rowsOfCode(ProcContext& ctx, const QString& table, const QString& order)
{
    QString sql = "SELECT * FROM " + table + " WHERE IN_CD = ?";
    QVariantList binds{qcdb::procArg(ctx, "IN_CD", 0)};
    const QList<QPair<QString, QString>> keys = {
        {"BuMunCode", "부문코드"}, {"SUBSITE_CD", "SUBSITE_CD"}, {"PRODUCT_CD", "PRODUCT_CD"}};
    for (const auto& [param, column] : keys) {
        if (ctx.has(param)) {
            sql += " AND " + column + " = ?";
            binds << ctx.text(param);
        }
    }
    ctx.setRows(ctx.db.select(sql + " ORDER BY " + order, binds));
}

int recordProc(ProcContext& ctx)
{
    rowsOfCode(ctx, kRecordsTable, QStringLiteral("부문코드, SUBSITE_CD, PRODUCT_CD"));
    return 0;
}

// A new record made from the open one: its header is taken over but for the key, the date is today's, and its mixes
// are the ones the document sends (the open record's, computed anew by the form).
int insertProc(ProcContext& ctx)
{
    const qcdb::SaveDocument doc = qcdb::procDocument(ctx, QStringLiteral("@MYXML"), qcdb::DocumentNeed::Required);
    QList<SaveRow> heads = qcdb::documentRows(doc, kRecordsTable);
    if (!doc.isGrouped())
        heads = doc.allRows();
    if (heads.isEmpty())
        return qcdb::procFinish(ctx, 4001, QStringLiteral("등록할 자료가 없습니다."));
    const SaveRow& head = heads.first();
    const QString dept = head.value("부문코드");
    const QString site = head.value("SUBSITE_CD");
    const QString product = head.value("PRODUCT_CD");
    const QString source = head.value("IN_CD").trimmed();
    QString progCd = head.value("PROG_CD");
    if (progCd.isEmpty())
        progCd = QStringLiteral("QCC_0006_01");

    QList<QPair<QString, QString>> fields;
    if (!source.isEmpty()) {
        const qcdb::RowSet src = ctx.db.select("SELECT * FROM " + kRecordsTable +
                                                   " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? "
                                                   "AND IN_CD = ?",
                                               {dept, site, product, source});
        if (!src.isEmpty()) {
            for (const QString& col : ctx.db.columnNames(kRecordsTable)) {
                if (!src.value(0, col).isNull())
                    fields.append({col, src.text(0, col)});
            }
        }
    }
    try {
        const QString code = qcdb::drawUnusedCode(ctx.db, progCd, kRecordsTable, "IN_CD");
        fields.append({"부문코드", dept});
        fields.append({"SUBSITE_CD", site});
        fields.append({"PRODUCT_CD", product});
        fields.append({"IN_CD", code});
        fields.append({"PROG_CD", progCd});
        fields.append({"INSPT_DT", QDate::currentDate().toString("yyyy-MM-dd")});
        fields.append({"V_DIV", head.has("V_DIV") ? head.value("V_DIV") : QStringLiteral("1")});
        qcdb::insertRecordRow(ctx.db, kRecordsTable, fields);
        // The mixes sent are the new record's own: none of them is found under its new code.
        qcdb::saveFamilyRows(ctx.db, mixesFamily(), {dept, site, product, code},
                             qcdb::documentRows(doc, kMixRowsTable));
        qcdb::procFinish(ctx, 0);
        ctx.setOutput("@RS_IN_CD", code);
    } catch (const qcdb::RowsRefused& no) {
        return qcdb::procFinish(ctx, no.refusal.code, no.refusal.message);
    }
    return 0;
}

int updateProc(ProcContext& ctx)
{
    const qcdb::SaveDocument doc = qcdb::procDocument(ctx, QStringLiteral("@MYXML"), qcdb::DocumentNeed::Required);
    const QList<SaveRow> heads = qcdb::documentRows(doc, kRecordsTable);
    if (heads.isEmpty())
        return qcdb::procFinish(ctx, 4001, QStringLiteral("수정할 자료가 없습니다."));
    const SaveRow& head = heads.first();
    const QStringList key{head.value("부문코드"), head.value("SUBSITE_CD"), head.value("PRODUCT_CD"),
                          head.value("IN_CD")};
    if (key[3].trimmed().isEmpty())
        return qcdb::procFinish(ctx, 4001, QStringLiteral("수정할 자료의 코드가 없습니다."));
    const QStringList keyCols{"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD"};
    const QVariantList keyValues{key[0], key[1], key[2], key[3]};
    if (ctx.db
            .scalar("SELECT COUNT(*) FROM " + kRecordsTable +
                        " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?",
                    keyValues)
            .toInt() == 0)
        return qcdb::procFinish(ctx, 4002, QStringLiteral("수정할 자료가 없습니다."));
    qcdb::updateRecordRow(ctx.db, kRecordsTable, head, keyCols, keyValues, keyCols, recordClearable(ctx.db));
    takeOptionDesignNumber(ctx.db, key);
    try {
        qcdb::saveFamilyRows(ctx.db, mixesFamily(), keyValues, qcdb::documentRows(doc, kMixRowsTable));
    } catch (const qcdb::RowsRefused& no) {
        return qcdb::procFinish(ctx, no.refusal.code, no.refusal.message);
    }
    qcdb::procFinish(ctx, 0);
    return 0;
}

int deleteProc(ProcContext& ctx)
{
    const QVariantList key{ctx.text("@AS_BuMunCode"), ctx.text("@AS_SUBSITE_CD"), ctx.text("@AS_PRODUCT_CD"),
                           ctx.text("@AS_IN_CD")};
    if (key[3].toString().trimmed().isEmpty())
        return qcdb::procFinish(ctx, 4001, QStringLiteral("삭제할 자료의 코드가 없습니다."));
    qcdb::deleteFamilyRows(ctx.db, mixesFamily(), key);
    ctx.db.exec("DELETE FROM " + kRecordsTable +
                    " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?",
                key);
    qcdb::procFinish(ctx, 0);
    return 0;
}

// --- issued reports of a day --------------------------------------------------------------------------------------

// Rows of the field mix per shipment plan (WDIV "2") belong to that form; this page lists and numbers only its own.
const QString kOwnRows = QStringLiteral("COALESCE(A.WDIV, '') <> '2'");

bool planNumberTaken(qcdb::QcDatabase& db, const QVariantList& day, const QString& ordNo, const QString& isuSq)
{
    if (ordNo.trimmed().isEmpty())
        return false;
    return db
        .scalar(
            "SELECT 1 FROM " + kIssue +
                " A WHERE A.부문코드 = ? AND A.SUBSITE_CD = ? AND A.PRODUCT_CD = ? AND A.IN_DT = ? AND A.ORD_NO = ? "
                "AND A.ISU_SQ <> ? AND " +
                kOwnRows,
            // a null text would bind as NULL, and "<> NULL" holds for no row
            day + QVariantList{ordNo.trimmed(), isuSq.isNull() ? QStringLiteral("") : isuSq})
        .isValid();
}

// The reports of a day this page issues (never the shipment plan's rows of the day): found by their site and ISU_SQ
// and updated in place, each with its print link when deleted; one planned delivery has one report.
const qcdb::RowsFamilyDef& issuedReports()
{
    static const qcdb::RowsFamilyDef d = [] {
        // The day's header, made by the first save of its reports: every column the header sends; on an update the
        // writer and the print mark it leaves out emptied. Its reports are kept in place.
        qcdb::RowsFamilyDef f = qcdb::RowsFamilyDef::dayRows(
            kIssue, kDaysTable, {"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_DT"}, qcdb::RowsFamilyDef::Write::Update);
        f.dayHeader->headerClearable = {"MER_CD", "MER_NM", "PR_DT", "PR_YN"};
        f.rowKey = "ISU_SQ";
        f.rowFilter = "COALESCE(WDIV, '') <> '2'";
        f.recordNamedOnce = true;
        f.dependents = {kPrintLink};
        fieldmix::listDayRowsWithDesigns(f);
        f.deleteProc = kDaysTable + "_DEL01_SP";
        // A report issued to a customer stays while it stands: a delete naming one deletes nothing and names it.
        f.deleteCheck = fieldmix::issuedReportsDeleteRefusal;
        f.findBy = {"부문코드", "SUBSITE_CD"};
        f.kept = {"WDIV"};
        f.check = [](qcdb::QcDatabase& db, const QVariantList& day, const SaveRow& row,
                     const QString& isuSq) -> std::optional<qcdb::RowsRefusal> {
            if (planNumberTaken(db, day, row.value("ORD_NO"), isuSq))
                return qcdb::RowsRefusal{2002, QStringLiteral("동일한 예정No 가진자료가 존재합니다!")};
            return std::nullopt;
        };
        return f;
    }();
    return d;
}

} // namespace

const qcdb::RowsFamilyDef& fieldmix::recordMixes()
{
    return mixesFamily();
}

const qcdb::RowsFamilyDef& fieldmix::dayReports()
{
    return issuedReports();
}

void registerFieldMixRecordProcedures()
{
    using qcdb::ProcRegistry;
    // The list pages as every record list does; the family's list reads its work text at another position, so
    // the call's six values are passed on by name.
    qcdb::RecordFamilyDef def;
    def.table = kRecordsTable;
    def.itemColumn.clear();
    qcdb::registerRecordFamily(def);
    const qcdb::ProcFn familyList = *ProcRegistry::find(kRecordsTable + "_LST01_SG_SP");
    ProcRegistry::add(
        kRecordsTable + "_LST01_SG_SP",
        [familyList](ProcContext& ctx) {
            const QStringList names{"BuMunCode", "SUBSITE_CD", "PRODUCT_CD", "INSPT_DT", "IN_CD", "AS_WORK"};
            QList<qcdb::ProcParam> params;
            for (int i = 0; i < names.size(); ++i)
                params.append(qcdb::ProcParam{names[i], qcdb::ParamType::String, qcdb::ParamDir::Input, 0,
                                              qcdb::procArg(ctx, names[i], i)});
            // No lot or item filter: named, so that the family never reads them from the positions.
            for (const QString& unused : {QStringLiteral("AS_LOTNO"), QStringLiteral("AI_ITEM_CD")})
                params.append(qcdb::ProcParam{unused, qcdb::ParamType::String, qcdb::ParamDir::Input, 0, QString()});
            ProcContext named(ctx.db, ctx.procName, params);
            const int rv = familyList(named);
            ctx.setRows(named.rows());
            return rv;
        },
        true);
    ProcRegistry::add(kRecordsTable + "_LST01_SP", recordProc, true);
    ProcRegistry::add(kRecordsTable + "_INS_SP", insertProc);
    ProcRegistry::add(kRecordsTable + "_UDT01_SP", updateProc);
    ProcRegistry::add(kRecordsTable + "_DEL_SP", deleteProc);
    // The record's mixes listed, and the ones a delete names (each row with its record's key) deleted.
    qcdb::registerRowsFamily(mixesFamily());
    static const fieldmix::IssueDaySave issueDay{&issuedReports(), nullptr};
    ProcRegistry::add(kDaysTable + "_UDT01_SP", [](ProcContext& ctx) { return fieldmix::saveIssueDay(ctx, issueDay); });
    // The day's issued reports listed, and the ones a delete names deleted, each with its print link.
    qcdb::registerRowsFamily(issuedReports());
    // The same day tables kept by the field mix per shipment plan.
    fieldmix::registerPlanIssueProcedures();
}

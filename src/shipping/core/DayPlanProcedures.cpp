/*
 * Registers two procedures that save and delete day plan data from a document passed as @MYXML.
 * Both read the day's key from the first row of the day group and then go through the item rows,
 * telling stored items from new ones by IN_CD. Saving replaces the day row, updates items that
 * have an IN_CD and inserts the others under a newly drawn one; stored items that the document
 * does not mention stay. Deleting removes items only, not the day row.
 */
#include "shipping/core/DayPlanProcedures.h"

#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/SaveDocument.h"
#include "qcdb/core/Sequence.h"

#include <QDate>

namespace shipping {

namespace {

const QString kDay = QStringLiteral("QM_QCC_0001");
const QString kItems = QStringLiteral("QM_QCC_0001_ITEMS");

// The parameter may hold the document as bytes or as text, and each form has its own parser.
qcdb::SaveDocument documentOf(const qcdb::ProcContext& ctx)
{
    const QVariant v = ctx.value("@MYXML");
    if (v.typeId() == QMetaType::QByteArray)
        return qcdb::SaveDocument::parse(v.toByteArray());
    return qcdb::SaveDocument::parseText(v.toString());
}

// Rows of several groups with the same name are joined in document order; no such group gives an
// empty list.
QList<qcdb::SaveRow> groupRows(const qcdb::SaveDocument& doc, const QString& group)
{
    QList<qcdb::SaveRow> out;
    for (const qcdb::SaveGroup& g : doc.groups)
        if (g.name.compare(group, Qt::CaseInsensitive) == 0)
            out += g.rows;
    return out;
}

bool hasValues(const qcdb::SaveRow& row)
{
    for (const qcdb::SaveField& f : row.fields)
        if (!f.value.trimmed().isEmpty())
            return true;
    return false;
}

} // namespace

void registerDayPlanProcedures()
{
    qcdb::ProcRegistry::add("QM_QCC_0001_UDT01_SP", [](qcdb::ProcContext& ctx) {
        const qcdb::SaveDocument doc = documentOf(ctx);
        const QList<qcdb::SaveRow> days = groupRows(doc, kDay);
        // Checked before the first statement, so a document without a day changes nothing.
        if (days.isEmpty())
            throw qcdb::DbError(QStringLiteral("QM_QCC_0001: 일자가 없습니다."));
        const qcdb::SaveRow& d = days.first();
        // The order matters: the list is bound by position to the four key columns of the
        // statements below.
        const QVariantList key{d.value("부문코드"), d.value("SUBSITE_CD"), d.value("PRODUCT_CD"), d.value("ORD_DT")};
        const QStringList dayCols = ctx.db.columnNames(kDay);
        ctx.db.exec("DELETE FROM QM_QCC_0001 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND ORD_DT = ?",
                    key);
        ctx.db.exec("INSERT INTO QM_QCC_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, ORDER_CD, ORDER_NM, REMARK) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?)",
                    key + QVariantList{d.value("ORDER_CD"), d.value("ORDER_NM"), d.value("REMARK")});
        Q_UNUSED(dayCols);
        const QStringList itemCols = ctx.db.columnNames(kItems);
        const QStringList keyCols{"부문코드", "SUBSITE_CD", "PRODUCT_CD", "ORD_DT", "IN_CD"};
        qcdb::ensureSequence(ctx.db, QStringLiteral("QCC_0001_03"), QStringLiteral("QP"));
        for (const qcdb::SaveRow& r : groupRows(doc, kItems)) {
            if (!hasValues(r))
                continue;
            QStringList cols;
            QVariantList values;
            // The columns come from the table, so fields it does not know are ignored, and key
            // columns are bound separately. CD_DIV and FIRSTCAR are dropped when the row does not
            // carry them: an update then keeps the stored value and an insert takes the column's
            // default.
            for (const QString& c : itemCols) {
                if (keyCols.contains(c) || (!r.has(c) && (c == "CD_DIV" || c == "FIRSTCAR")))
                    continue;
                cols << c;
                values << r.value(c);
            }
            QString inCd = r.value("IN_CD").trimmed();
            if (!inCd.isEmpty()) {
                QStringList sets;
                for (const QString& c : cols)
                    sets << c + " = ?";
                // The values follow the order of the question marks: the new values, then the four
                // day keys, then IN_CD.
                if (!sets.isEmpty())
                    ctx.db.exec("UPDATE QM_QCC_0001_ITEMS SET " + sets.join(", ") +
                                    " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND ORD_DT = ? AND "
                                    "IN_CD = ?",
                                values + key + QVariantList{inCd});
                continue;
            }
            qcdb::drawSequence(ctx.db, QStringLiteral("QCC_0001_03"), d.value("ORD_DT"), &inCd);
            QStringList marks;
            // Five marks for the day keys and IN_CD, plus one per further column: twelve columns
            // give 17.
            for (int i = 0; i < cols.size() + 5; ++i)
                marks << "?";
            ctx.db.exec("INSERT INTO QM_QCC_0001_ITEMS (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, IN_CD" +
                            (cols.isEmpty() ? QString() : ", " + cols.join(", ")) + ") VALUES (" + marks.join(", ") +
                            ")",
                        key + QVariantList{inCd} + values);
        }
        ctx.setOutput("@RS_ERROR", QString());
        ctx.setOutput("@RS_MSG", QString());
        return 0;
    });
    qcdb::ProcRegistry::add("QM_QCC_0001_DEL01_SP", [](qcdb::ProcContext& ctx) {
        const qcdb::SaveDocument doc = documentOf(ctx);
        const QList<qcdb::SaveRow> days = groupRows(doc, kDay);
        if (days.isEmpty())
            throw qcdb::DbError(QStringLiteral("QM_QCC_0001: 일자가 없습니다."));
        const qcdb::SaveRow& d = days.first();
        for (const qcdb::SaveRow& r : groupRows(doc, kItems)) {
            // A row without IN_CD has nothing stored that could be deleted.
            if (r.value("IN_CD").trimmed().isEmpty())
                continue;
            ctx.db.exec("DELETE FROM QM_QCC_0001_ITEMS WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ORD_DT = ? AND IN_CD = ?",
                        {d.value("부문코드"), d.value("SUBSITE_CD"), d.value("ORD_DT"), r.value("IN_CD").trimmed()});
        }
        return 0;
    });
}

} // namespace shipping

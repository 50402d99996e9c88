/*
 * Works out which judged or issued records a save of the plan would newly put at odds with it, and
 * words the question put before the save. The grid rows are first turned into two row sets, one as
 * stored and one as they would be written. The same comparison then runs on both sets, and the
 * records whose lines differ from those found for the stored set make up the text shown.
 */
#include "shipping/dayplan/core/DayPlanJudgedWork.h"

#include "fieldmix/daily/core/DayPlanImport.h"
#include "framework/core/GridAccess.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/dayplan/core/DayPlanLayout.h"
#include "shipping/product/core/ProductCheckDay.h"
#include "widgets/core/QcGridModel.h"

#include <QMap>

namespace shipping {

namespace {

const QString kItems = QStringLiteral("QM_QCC_0001_ITEMS");

// A blank side of a change gets a visible placeholder, so a value being cleared reads "11 → (없음)"
// and not an arrow to nothing.
QString shown(const QString& value)
{
    return value.trimmed().isEmpty() ? QStringLiteral("(없음)") : value.trimmed();
}

} // namespace

DayPlanRowsSaving dayPlanRowsSaving(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& day,
                                    const QcGridModel& plan, const QList<int>& rows)
{
    DayPlanRowsSaving out;
    // Both sets take the table's own column list, so a value's position means the same column in
    // each.
    out.stored.columns = out.saved.columns = db.columnNames(kItems);
    const QStringList& columns = out.saved.columns;
    for (int row : rows) {
        QVariantList values(columns.size());
        const QString inCd = Grid_GetCellByCol(plan, QStringLiteral("IN_CD"), row).trimmed();
        if (!inCd.isEmpty()) {
            const qcdb::RowSet stored = db.select("SELECT * FROM " + kItems +
                                                      " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ORD_DT = ? AND "
                                                      "IN_CD = ?",
                                                  {site.buMunCode, site.subsiteCd, day, inCd});
            // A row whose IN_CD is blank or not found under this day goes into the saved set only.
            // The two sets can therefore differ in length and must not be paired by index.
            if (!stored.isEmpty()) {
                for (int c = 0; c < columns.size(); ++c)
                    values[c] = stored.value(0, columns[c]);
                out.stored.rows << values;
            }
        }
        // Grid cells go over the stored values; a table column the grid does not save keeps its
        // stored value, or stays null for a new row.
        for (int c = 0; c < columns.size(); ++c) {
            const QString& column = columns[c];
            if (column.compare(QStringLiteral("CHK"), Qt::CaseInsensitive) == 0)
                values[c] = Grid_GetCellByCol(plan, QStringLiteral("CHK_STR"), row);
            else if (dayPlanSavedColumns().contains(column, Qt::CaseInsensitive))
                values[c] = Grid_GetCellByCol(plan, column, row);
        }
        // The grid has no ORD_DT column, so without this a new row would carry no day.
        values[out.saved.indexOf(QStringLiteral("ORD_DT"))] = day;
        out.saved.rows << values;
    }
    return out;
}

namespace {

// Each judged or issued record the rows would leave disagreeing with the plan, by a key of its own, with its lines.
QMap<QString, QStringList> disagreements(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& day,
                                         qcdb::RowSet rows)
{
    QMap<QString, QStringList> out;
    if (rows.isEmpty())
        return out;
    // Every row counts, chosen for QC use or not: a judged or issued record disagrees with the plan all the same. The
    // imports' own comparisons take it as chosen.
    if (const int chk = rows.indexOf(QStringLiteral("CHK")); chk >= 0)
        for (QVariantList& r : rows.rows)
            r[chk] = QStringLiteral("Y");
    for (const ProductPlanGuarded& g :
         productPlanGuardedChanges(db, site.buMunCode, site.subsiteCd, site.productCd, day, rows)) {
        QStringList lines{QStringLiteral("[품질검사 %1] %2: %3").arg(g.kind.trimmed(), g.news.name, g.news.guard)};
        for (const PlanChange& c : g.news.changes)
            lines << QStringLiteral("  %1: %2 → %3").arg(c.caption, shown(c.before), shown(c.after));
        // QMap sorts keys as text, so the number is padded to six digits: 2 and 10 become 000002
        // and 000010 and stay in numeric order. The leading 1 puts inspections ahead of the issued
        // reports, which start with 2.
        out.insert(QStringLiteral("1|%1|%2").arg(g.kind).arg(g.news.delivery, 6, 10, QChar(u'0')), lines);
    }
    IssueImportContext ctx;
    ctx.buMunCode = site.buMunCode;
    ctx.subsiteCd = site.subsiteCd;
    ctx.productCd = site.productCd;
    ctx.inDt = day;
    for (const StoredIssuedChange& c : DayPlan_StoredIssuedChanges(db, ctx, rows)) {
        // Passing one change at a time gives each record its own lines, the first of which takes
        // the form's name.
        QStringList lines = DayPlan_IssuedChangesText({c.change}).split(u'\n');
        if (!lines.isEmpty())
            lines.first() = QStringLiteral("[%1] %2").arg(c.form, lines.first());
        out.insert(QStringLiteral("2|%1|%2").arg(c.form).arg(c.change.row, 6, 10, QChar(u'0')), lines);
    }
    return out;
}

} // namespace

QString dayPlanJudgedWorkChanges(qcdb::QcDatabase& db, const DayPlanSite& site, const QString& day,
                                 const DayPlanRowsSaving& rows)
{
    // A record that already disagreed the same way with the rows as stored is no news of this save.
    const QMap<QString, QStringList> before = disagreements(db, site, day, rows.stored);
    const QMap<QString, QStringList> after = disagreements(db, site, day, rows.saved);
    // A key absent from the stored result yields an empty list, so a new disagreement is listed.
    // One whose lines changed is listed whole, including values that already differed; one the
    // save resolves is left out.
    QStringList lines;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            lines += it.value();
    return lines.join(u'\n');
}

QString dayPlanJudgedWorkQuestion(const QString& changes)
{
    return QStringLiteral("저장하면 다음 출하의 판정되거나 발행된 자료가 출하예정표와 달라집니다.\n\n") + changes +
           QStringLiteral("\n\n판정·발행된 자료는 그대로 두고 출하예정표만 저장합니다 (각 화면에서 출하예정표를 "
                          "가져올 때 다시 묻습니다).\n저장하시겠습니까?");
}

} // namespace shipping

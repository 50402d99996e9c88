/*
 * Turns one day's plan into rows keyed by column name and sends changed rows back as updates.
 * ErpPlan_Shape comes first: its result decides which optional columns are read and which are
 * written, so reading, checking and saving need the same shape. ErpPlan_SaveRows and
 * ErpPlan_ChangedMeanwhile both pass their rows through changeOf, which builds the key values the
 * same way for each. The check takes the rows as they were read, the save takes them as edited.
 */
#include "shipping/erpplan/core/ErpPlanDay.h"

#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "shipping/erpgrid/core/ErpRowsApply.h"

namespace shipping {

namespace {

bool has(const QStringList& columns, const char* name)
{
    return columns.contains(QString::fromUtf8(name), Qt::CaseInsensitive);
}

QString twoDecimals(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 2);
}

} // namespace

ErpPlanShape ErpPlan_Shape(qcdb::QcDatabase& erp)
{
    const QStringList table = erp.serverColumns(QStringLiteral("출하예정표"));
    const QStringList view = erp.serverColumns(QStringLiteral("출하예정표뷰"));
    ErpPlanShape s;
    // 콘크리트구분 alone is probed and answers for 공기량기준 and 염화물량 as well, so a view with the first must
    // have the other two.
    s.concreteClass = has(view, "콘크리트구분");
    s.tableMixPrint = has(table, "배합출력");
    s.tableRecovered = has(table, "회수수적용");
    s.viewMixPrint = has(view, "배합출력");
    s.viewRecovered = has(view, "회수수적용");
    return s;
}

QStringList ErpPlan_Columns(const ErpPlanShape& shape)
{
    // The three concrete columns are listed whatever the shape says; where the view lacks them,
    // ErpPlan_ReadDay leaves them without a value.
    QStringList cols{"체크",      "예정번호",  "관민구분",    "거래처명",    "납품처명",     "설계번호",   "설계코드",
                     "제품코드",  "규격명",    "예정량",      "출하량",      "콘크리트구분", "공기량기준", "염화물량",
                     "혼화재료1", "혼화재료2", "시멘트종류1", "시멘트종류2", "혼화제명"};
    if (shape.tableMixPrint)
        cols << QStringLiteral("배합출력");
    if (shape.tableRecovered)
        cols << QStringLiteral("회수수적용");
    cols << QStringList{"첫차시간", "현장명",   "지시번호",     "예정량초과", "성명",
                        "현장전화", "부문코드", "제품구분코드", "혼화제코드"};
    return cols;
}

// The list does not depend on the shape, so it can name a column that ErpPlan_Columns left out.
// 혼화제명 is editable but not written; a changed admixture reaches the table only through 혼화제코드 in
// the same row.
const QStringList& ErpPlan_EditableColumns()
{
    static const QStringList cols{"설계번호",  "설계코드",    "콘크리트구분", "공기량기준", "염화물량", "혼화재료1",
                                  "혼화재료2", "시멘트종류1", "시멘트종류2",  "혼화제명",   "배합출력", "회수수적용"};
    return cols;
}

QList<ErpPlanRow> ErpPlan_ReadDay(qcdb::QcDatabase& erp, const QString& day, const ErpPlanShape& shape)
{
    const qcdb::RowSet rs = erp.select(QStringLiteral("SELECT 예정.* FROM 출하예정표뷰 예정 WHERE 예정.출하예정일 = ? "
                                                      "AND 예정.제품명 = '레미콘' ORDER BY 예정번호"),
                                       {day});
    const QStringList columns = ErpPlan_Columns(shape);
    QList<ErpPlanRow> rows;
    for (int i = 0; i < rs.size(); ++i) {
        ErpPlanRow row;
        for (const QString& c : columns) {
            if (c == QStringLiteral("체크"))
                continue;
            // A skipped column gets no entry in the hash, and looking it up later gives an empty
            // text.
            if (!shape.concreteClass && (c == QStringLiteral("콘크리트구분") || c == QStringLiteral("공기량기준") ||
                                         c == QStringLiteral("염화물량")))
                continue;
            if ((c == QStringLiteral("배합출력") && !shape.viewMixPrint) ||
                (c == QStringLiteral("회수수적용") && !shape.viewRecovered))
                continue;
            // erpProductCode can rebuild 301234 from the 1234 kept here.
            if (c == QStringLiteral("제품코드"))
                row.insert(c, rs.text(i, c).right(4));
            else if (c == QStringLiteral("예정량") || c == QStringLiteral("출하량"))
                row.insert(c, twoDecimals(rs.value(i, c)));
            else
                row.insert(c, rs.text(i, c));
        }
        rows.append(row);
    }
    return rows;
}

namespace {

// The columns a save writes: the mix columns and 혼화제코드, the optional ones only where the view has them.
QStringList writtenColumns(const ErpPlanShape& shape)
{
    QStringList set{"설계번호", "설계코드", "혼화재료1", "혼화재료2", "시멘트종류1", "시멘트종류2"};
    if (shape.concreteClass)
        set << QStringList{"콘크리트구분", "공기량기준", "염화물량"};
    set << QStringLiteral("혼화제코드");
    if (shape.viewMixPrint)
        set << QStringLiteral("배합출력");
    if (shape.viewRecovered)
        set << QStringLiteral("회수수적용");
    return set;
}

// One row to write, found by its key as read (the key columns are never edited).
erpgrid::RowChange changeOf(const QString& day, const ErpPlanRow& row)
{
    erpgrid::RowChange c;
    for (auto it = row.begin(); it != row.end(); ++it)
        c.values.insert(it.key(), it.value());
    c.values.insert(QStringLiteral("출하예정일"), day);
    // The product class is a number in the ERP; a text bound against it is not compared by every driver.
    bool numeric = false;
    const int productClass = row.value(QStringLiteral("제품구분코드")).toInt(&numeric);
    if (numeric)
        c.values.insert(QStringLiteral("제품구분코드"), productClass);
    // Copied last, so that the :OLD_ key parameters see the day and the numeric class too. Old and
    // new values are equal, so a row with an edited key would be searched under the new key.
    c.oldValues = c.values;
    return c;
}

// These must stay the same four columns as in the WHERE clause of ErpPlan_SaveRows, or the check
// and the save would look at different rows.
const QStringList& planKey()
{
    static const QStringList key{"예정번호", "부문코드", "출하예정일", "제품구분코드"};
    return key;
}

} // namespace

ErpPlanSaveOutcome ErpPlan_SaveRows(qcdb::QcDatabase& erp, const QString& day, const ErpPlanShape& shape,
                                    const QList<ErpPlanRow>& changed)
{
    QStringList assignments;
    for (const QString& c : writtenColumns(shape))
        assignments << c + QStringLiteral(" = :") + c;
    erpgrid::RowStatements statements;
    statements.modify = erpgrid::RowStatement::parse(
        QStringLiteral("UPDATE 출하예정표 SET ") + assignments.join(QStringLiteral(", ")) +
        QStringLiteral(" WHERE 예정번호 = :OLD_예정번호 AND 부문코드 = :OLD_부문코드 AND 출하예정일 = :OLD_출하예정일 "
                       "AND 제품구분코드 = :OLD_제품구분코드"));
    QList<erpgrid::RowChange> changes;
    for (const ErpPlanRow& row : changed)
        changes << changeOf(day, row);
    const erpgrid::ApplyOutcome applied = erpgrid::applyRowChanges(erp, statements, changes);
    ErpPlanSaveOutcome out;
    // The indexes count positions in changes, which was filled in the order of changed, so they
    // fit both lists.
    for (int i : applied.missing)
        out.missing << changed[i].value(QStringLiteral("예정번호"));
    return out;
}

qcdb::RowSet ErpPlan_ChangedMeanwhile(qcdb::QcDatabase& erp, const QString& day, const ErpPlanShape& shape,
                                      const QList<ErpPlanRow>& read)
{
    QList<erpgrid::RowChange> changes;
    for (const ErpPlanRow& row : read)
        changes << changeOf(day, row);
    return erpgrid::changedMeanwhile(erp, {QStringLiteral("출하예정표"), planKey(), writtenColumns(shape)}, changes);
}

} // namespace shipping

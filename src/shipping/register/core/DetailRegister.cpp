/*
 * Reads, checks and writes back the detail rows of one design number. openDetailRows fills an
 * ErpRows with the joined select, the form edits those rows, and saveDetailRows sends the pending
 * ones back through detailStatements in a single transaction. The select's field names are the
 * contract between the two: the statements' parameters and detailCheck refer to rows by them, so
 * an alias changed in one place must change in the others. ensureDetailColumns has to have run on
 * an older ERP before rows are opened, because the select names AIR_GM and REMARK outright.
 */
#include "shipping/register/core/DetailRegister.h"

#include "qcdb/core/DbError.h"
#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/register/core/RegisterNumbers.h"
#include "shipping/register/core/RegisterSortKey.h"
#include "shipping/register/core/RegisterSymbolMap.h"

#include <QSet>
#include <algorithm>

namespace shipping {

namespace {

const QString kDetail = QStringLiteral("시방배합표디테일");

// The names 배합1 to 배합20, in slot order. The select, the update, the insert and the compared
// columns all take them from here, so they cannot drift apart.
QStringList slotColumns()
{
    QStringList c;
    for (int i = 1; i <= 20; ++i)
        c << QStringLiteral("배합%1").arg(i);
    return c;
}

// The insert's placeholders, ":배합1, :배합2, ..." up to 20. They pair with slotColumns by position,
// so both must keep the same order.
QString slotParams()
{
    QStringList c;
    for (const QString& s : slotColumns())
        c << ":" + s;
    return c.join(", ");
}

} // namespace

DetailOrder detailOrderFromText(const QString& text)
{
    if (text == QStringLiteral("제품코드"))
        return DetailOrder::ProductCode;
    if (text == QStringLiteral("규격명"))
        return DetailOrder::SpecName;
    if (text == QStringLiteral("설계코드"))
        return DetailOrder::DesignCode;
    return DetailOrder::None;
}

// Inverse of detailOrderFromText: None gives an empty text, and an empty text reads back as None.
QString detailOrderText(DetailOrder order)
{
    switch (order) {
    case DetailOrder::ProductCode:
        return QStringLiteral("제품코드");
    case DetailOrder::SpecName:
        return QStringLiteral("규격명");
    case DetailOrder::DesignCode:
        return QStringLiteral("설계코드");
    case DetailOrder::None:
        break;
    }
    return {};
}

// The columns are read once, and the result holds just the names this call added, so a second call
// returns an empty list. Names are compared without case, as PostgreSQL folds unquoted names to
// lower case.
QStringList ensureDetailColumns(qcdb::QcDatabase& erp)
{
    const QStringList have = erp.serverColumns(kDetail);
    QStringList added;
    // "ADD column type" without the word COLUMN is what SQL Server, PostgreSQL and SQLite all accept.
    const QList<QPair<QString, QString>> wanted{{QStringLiteral("REMARK"), QStringLiteral("VARCHAR(40)")},
                                                {QStringLiteral("AIR_GM"), QStringLiteral("varchar(20)")}};
    for (const auto& w : wanted) {
        if (have.contains(w.first, Qt::CaseInsensitive))
            continue;
        // One transaction for each column: if adding AIR_GM fails, a REMARK added just before
        // stays.
        qcdb::WriteTransaction tx(erp);
        erp.exec(QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(kDetail, w.first, w.second));
        tx.commit();
        added << w.first;
    }
    return added;
}

bool ensureDefaultSymbolMap(qcdb::QcDatabase& erp, const QString& department, int productKind)
{
    // The two nullopt entries leave the site and the design number open, so a map at any of them
    // counts as present and IfMissing then writes nothing.
    return writeDefaultSymbolMap(erp, {department, std::nullopt, productKind, std::nullopt}, registerDefaultSymbolMap(),
                                 DefaultMapWrite::IfMissing);
}

// The outer joins keep the header row even when its product kind or its person is not registered;
// 제품구분명 or 성명 is then null. The binds follow the order of the question marks, with the site last.
qcdb::RowSet readDetailHeader(qcdb::QcDatabase& erp, const DetailDesign& design)
{
    return erp.select(
        QStringLiteral("SELECT H.부문코드, H.SUBSITE_CD, H.제품구분, K.제품구분명, H.설계번호, P.성명, H.설계구분, "
                       "H.담당자코드, H.설계방법, H.코드범위1, H.코드범위2, H.설계일자 FROM 시방배합표 H "
                       "LEFT OUTER JOIN 제품구분등록 K ON H.제품구분 = K.제품구분코드 "
                       "LEFT OUTER JOIN 담당자등록 P ON H.부문코드 = P.부문코드 AND H.담당자코드 = P.담당자코드 "
                       "WHERE H.부문코드 = ? AND H.제품구분 = ? AND H.설계번호 = ? AND H.SUBSITE_CD = ?"),
        {design.department, design.productKind, design.designNo, design.site});
}

void openDetailRows(qcdb::QcDatabase& erp, const DetailDesign& design, DetailOrder order, erpgrid::ErpRows& rows)
{
    const qcdb::ErpDialect d = qcdb::ErpDialect::of(erp);
    // The field 제품코드 holds four characters from the third on ("AB1234" gives "1234"), which cannot
    // identify a row. That is why the full code is selected as well, as 등록제품코드, for the statements
    // to use.
    QString sql = QStringLiteral("SELECT D.부문코드, D.SUBSITE_CD, %1 AS 제품코드, A.호칭, A.규격명, D.제품구분, "
                                 "D.설계번호, D.일련번호, D.설계코드, D.WC, D.SA, ")
                      .arg(d.substring(QStringLiteral("D.제품코드"), 3, 4));
    QStringList slotRefs;
    for (const QString& s : slotColumns())
        slotRefs << "D." + s;
    sql += slotRefs.join(", ") +
           QStringLiteral(", D.AIR_GM AS 공기량, D.REMARK AS 특기사항, D.제품코드 AS 등록제품코드 FROM %1 D "
                          "LEFT OUTER JOIN 제품등록 A ON D.부문코드 = A.부문코드 AND D.제품코드 = A.제품코드 "
                          "WHERE D.부문코드 = ? AND D.제품구분 = ? AND D.설계번호 = ? AND D.SUBSITE_CD = ? ")
               .arg(kDetail);
    // SpecName is also read by product code here; the sort further down relies on that order for
    // rows with equal keys.
    sql += order == DetailOrder::DesignCode ? QStringLiteral("ORDER BY D.설계코드, D.제품코드")
                                            : QStringLiteral("ORDER BY D.제품코드, D.설계코드");
    erpgrid::ErpQuery q;
    q.sql = sql;
    q.binds = {design.department, design.productKind, design.designNo, design.site};
    q.tables = {kDetail, QStringLiteral("제품등록")};
    rows.open(erp, q);
    if (order != DetailOrder::SpecName)
        return;
    // The register's sort key of 규격명 (25-24-80 before 25-24-150), then product code and design code as read.
    const int sizeName = rows.fieldIndex(QStringLiteral("규격명"));
    QList<QPair<QString, QVariantList>> keyed;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QVariantList values;
        for (int f = 0; f < rows.fieldCount(); ++f)
            values << rows.value(r, f);
        keyed.append({registerSortKey(rows.text(r, sizeName)), values});
    }
    // Compares the sort key alone. Being stable, the sort leaves rows of the same 규격명 in the order
    // of the SELECT, by product code and then design code.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<QVariantList> sorted;
    for (const auto& k : keyed)
        sorted << k.second;
    const QList<erpgrid::ErpField> fields = rows.fields();
    const erpgrid::ErpQuery kept = rows.query();
    rows.openWith(fields, sorted);
    Q_UNUSED(kept);
}

// Compares the four-character part, not the full code: two products that share characters 3 to 6
// and have the same design code count as repeated. Stops at the first repeat, in row order.
QString detailDuplicateMessage(const erpgrid::ErpRows& rows)
{
    QSet<QPair<QString, QString>> seen;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString part = rows.text(r, QStringLiteral("제품코드"));
        const QPair<QString, QString> pair{part, rows.text(r, QStringLiteral("설계코드"))};
        if (seen.contains(pair))
            return QStringLiteral("제품코드 ") + part + QStringLiteral("에 대한 똑같은 설계코드가 존재합니다!");
        seen.insert(pair);
    }
    return {};
}

bool isDetailKeyClash(const QString& providerText)
{
    // SQL Server and PostgreSQL name the constraint (PostgreSQL in lower case); SQLite names the table's columns.
    return providerText.contains(QStringLiteral("PK_시방배합디테일"), Qt::CaseInsensitive) ||
           (providerText.contains(QStringLiteral("UNIQUE constraint failed"), Qt::CaseInsensitive) &&
            providerText.contains(kDetail + "."));
}

QString detailKeyClashMessage(const erpgrid::ErpRows& rows, int row)
{
    const QString part = rows.text(row, QStringLiteral("제품코드"));
    const QString code = rows.text(row, QStringLiteral("설계코드"));
    // The design code as read tells the two cases apart: a new row has none, so a blank one
    // selects the registration message.
    const QString oldCode = rows.oldValue(row, rows.fieldIndex(QStringLiteral("설계코드"))).toString();
    if (!oldCode.trimmed().isEmpty())
        return QStringLiteral("제품코드 ") + part + QStringLiteral("설계코드 ") + oldCode + QStringLiteral("을 ") +
               code + QStringLiteral("변경시 자료가 중복됩니다!");
    return QStringLiteral("제품코드 ") + part + QStringLiteral("설계코드 ") + code + QStringLiteral("등록시 ") +
           QStringLiteral(" 중복된 자료가 존재합니다!");
}

erpgrid::RowStatements detailStatements()
{
    // The row is found by its values as read. With 설계코드 changed from A1 to B2, the update sets B2
    // where the code is still A1; searching by the new value would miss the row.
    const QString oldKey = QStringLiteral(" WHERE 부문코드 = :OLD_부문코드 AND 제품구분 = :OLD_제품구분 AND 설계번호 = "
                                          ":OLD_설계번호 AND 제품코드 = :OLD_등록제품코드 AND 설계코드 = :OLD_설계코드 "
                                          "AND SUBSITE_CD = :OLD_SUBSITE_CD");
    QStringList sets{QStringLiteral("설계코드 = :설계코드"), QStringLiteral("WC = :WC"), QStringLiteral("SA = :SA")};
    for (const QString& s : slotColumns())
        sets << s + " = :" + s;
    sets << QStringLiteral("AIR_GM = :공기량") << QStringLiteral("REMARK = :특기사항");
    erpgrid::RowStatements st;
    st.modify = erpgrid::RowStatement::parse(QStringLiteral("UPDATE %1 SET %2").arg(kDetail, sets.join(", ")) + oldKey);
    // Column list and values pair by position: 8 fixed columns, the 20 slots, then 3 more, 31 on
    // each side. 제품코드 takes :등록제품코드, the full code.
    st.insert = erpgrid::RowStatement::parse(
        QStringLiteral("INSERT INTO %1 (부문코드, 제품구분, 설계번호, 일련번호, 제품코드, 설계코드, WC, SA, %2, "
                       "SUBSITE_CD, AIR_GM, REMARK) VALUES (:부문코드, :제품구분, :설계번호, :일련번호, :등록제품코드, "
                       ":설계코드, :WC, :SA, %3, :SUBSITE_CD, :공기량, :특기사항)")
            .arg(kDetail, slotColumns().join(", "), slotParams()));
    st.remove = erpgrid::RowStatement::parse(QStringLiteral("DELETE FROM %1").arg(kDetail) + oldKey);
    return st;
}

erpgrid::RowCheck detailCheck()
{
    // Table, key columns, compared columns, then the columns whose field in the rows has another
    // name. Without the first of those pairs the key would be compared with the four-character
    // part.
    erpgrid::RowCheck c{kDetail,
                        {"부문코드", "제품구분", "설계번호", "제품코드", "설계코드", "SUBSITE_CD"},
                        {"설계코드", "WC", "SA"},
                        {{QStringLiteral("제품코드"), QStringLiteral("등록제품코드")},
                         {QStringLiteral("AIR_GM"), QStringLiteral("공기량")},
                         {QStringLiteral("REMARK"), QStringLiteral("특기사항")}}};
    c.compared << slotColumns() << QStringLiteral("AIR_GM") << QStringLiteral("REMARK");
    return c;
}

DetailSaveOutcome saveDetailRows(qcdb::QcDatabase& erp, const DetailDesign& design, erpgrid::ErpRows& rows,
                                 const QByteArray& seen)
{
    DetailSaveOutcome out;
    // An edit still open is posted first, so that it counts among the pending changes tested next.
    if (rows.state() != erpgrid::ErpRows::State::Browse)
        rows.post();
    if (!rows.hasPendingChanges())
        return out;
    qcdb::WriteTransaction tx(erp);
    out.changedMeanwhile = erpgrid::changedUnseen(erp, detailCheck(), rows.pendingChanges(), seen);
    if (!out.changedMeanwhile.isEmpty())
        return out; // nothing written: the transaction goes back
    // New rows carry the design number's keys and a running number drawn in this transaction: a rolled-back save
    // gives its numbers back, and two workstations never draw the same one.
    DetailNumberDraw numbers(erp, design.department, design.site, detailNumberKey(design.kindName, design.designNo));
    // Five fields are filled here. The rest, 등록제품코드 included, must already be in the new row, as
    // the insert writes it as the product code.
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (rows.rowStatus(r) != erpgrid::ErpRows::RowStatus::Inserted)
            continue;
        rows.setLoadedValue(r, rows.fieldIndex(QStringLiteral("부문코드")), design.department);
        rows.setLoadedValue(r, rows.fieldIndex(QStringLiteral("제품구분")), design.productKind);
        rows.setLoadedValue(r, rows.fieldIndex(QStringLiteral("설계번호")), design.designNo);
        rows.setLoadedValue(r, rows.fieldIndex(QStringLiteral("SUBSITE_CD")), design.site);
        rows.setLoadedValue(r, rows.fieldIndex(QStringLiteral("일련번호")), numbers.next());
    }
    numbers.store();
    QList<int> clashRows;
    // A repeated key skips its row and the others go on; any other error ends the save before the
    // commit, so nothing is kept. A skipped new row has already used its number: of three new rows
    // with the second refused, the middle number stays unused, and the next save draws another.
    const erpgrid::ApplyOutcome applied = rows.applyChanges(erp, detailStatements(), [&](const erpgrid::RowError& e) {
        if (!isDetailKeyClash(e.providerText))
            return erpgrid::RowErrorAction::Fail;
        clashRows << e.row;
        return erpgrid::RowErrorAction::Skip;
    });
    Q_UNUSED(applied);
    tx.commit();
    // The messages are built after the commit from the refused rows, which are still pending and
    // so still hold their old and new design codes.
    for (int r : clashRows)
        out.clashes << detailKeyClashMessage(rows, r);
    return out;
}

} // namespace shipping

/*
 * Reads and writes the design numbers of one department, site and product kind, and works out the
 * codes of products added to them. The caller asks registerHasInUse once and passes the answer to
 * the query, the statements and the check, which must agree on whether 사용유무 takes part.
 * registerListRows runs the query and orders its result in memory, because the sort key is
 * computed here and not in SQL. Deleting a design and adding products each run in one write
 * transaction, so the reads their decisions rest on and the writes that follow belong together.
 * nextDesignCode only reads; registerAddProducts calls it between its inserts.
 */
#include "shipping/register/core/RegisterMaster.h"

#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/WriteTransaction.h"
#include "shipping/register/core/RegisterSortKey.h"
#include "shipping/register/core/RegisterSymbolMap.h"

#include <QSet>
#include <algorithm>
#include <numeric>
#include <vector>

namespace shipping {

namespace {

const QString kHeader = QStringLiteral("시방배합표");
const QString kInUse = QStringLiteral("사용유무");

// A design code as a number; -1 when it is not one.
int codeNumber(const QString& code)
{
    // Leading zeros drop out, so "0012" is 12 and equals "12"; "12A", an empty code and "-5" all
    // give -1, which callers use as "no number".
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    return ok && n >= 0 ? n : -1;
}

QString padCode(int n)
{
    // 7 becomes "0007"; a number of more than four digits keeps them all, since rightJustified
    // does not cut unless told to.
    return QString::number(n).rightJustified(4, QLatin1Char('0'));
}

} // namespace

bool registerHasInUse(qcdb::QcDatabase& erp)
{
    // Compared without regard to case, as the column name is taken as the server reports it.
    for (const QString& c : erp.serverColumns(kHeader))
        if (c.compare(kInUse, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

erpgrid::ErpQuery registerListQuery(const RegisterScope& scope, bool inUse)
{
    // The rows come back in the database's order; the form orders them by the design number's sort key.
    erpgrid::ErpQuery q;
    // The outer joins keep a design number whose kind or designer is not registered; its name
    // fields are then null. 담당자코드 is read as 설계자코드, the name by which the update and insert
    // statements and registerCheck find it in a row.
    q.sql = QStringLiteral("SELECT h.부문코드, h.제품구분, g.제품구분명, h.설계번호, h.설계구분, "
                           "h.담당자코드 AS 설계자코드, m.성명, m.성명 AS 설계자성명, h.설계방법, h.코드범위1, "
                           "h.코드범위2, h.설계일자, h.비고, h.SUBSITE_CD") +
            (inUse ? QStringLiteral(", h.사용유무") : QString()) +
            QStringLiteral(" FROM 시방배합표 h LEFT OUTER JOIN 제품구분등록 g ON g.제품구분코드 = h.제품구분 "
                           "LEFT OUTER JOIN 담당자등록 m ON m.부문코드 = h.부문코드 AND m.담당자코드 = h.담당자코드 "
                           "WHERE h.부문코드 = ? AND h.제품구분 = ? AND h.SUBSITE_CD = ?");
    // The order of the binds follows the question marks in the WHERE clause.
    q.binds = {scope.department, scope.productKind, scope.site};
    q.tables = {kHeader, QStringLiteral("제품구분등록"), QStringLiteral("담당자등록")};
    return q;
}

const QStringList& registerHiddenFields()
{
    // Hidden fields still travel with each row: the old-key condition of the update and delete
    // takes 부문코드, 제품구분 and SUBSITE_CD from them.
    static const QStringList hidden{"부문코드",  "제품구분",  "제품구분명", "설계구분",
                                    "코드범위1", "코드범위2", "성명",       "SUBSITE_CD"};
    return hidden;
}

RegisterList registerListRows(qcdb::QcDatabase& erp, const RegisterScope& scope, bool inUse)
{
    const erpgrid::ErpQuery q = registerListQuery(scope, inUse);
    qcdb::RowSet rs = erp.select(q.sql, q.binds);
    RegisterList out;
    out.fields = erpgrid::ErpRows::declaredFields(erp, rs, q.tables);
    for (erpgrid::ErpField& field : out.fields)
        if (registerHiddenFields().contains(field.name, Qt::CaseInsensitive))
            field.visible = false;
    // The design number is found by name, so the column order of the query may change. If it is
    // absent every key is empty and the stable sort leaves the rows as read.
    int number = -1;
    for (int c = 0; c < rs.columns.size() && number < 0; ++c)
        if (rs.columns[c].compare(QStringLiteral("설계번호"), Qt::CaseInsensitive) == 0)
            number = c;
    // Each key is made once, and the rows are moved into their order rather than copied.
    const int n = int(rs.rows.size());
    QStringList keys;
    keys.reserve(n);
    for (const QVariantList& row : std::as_const(rs.rows))
        keys << (number >= 0 ? registerSortKey(row.value(number).toString().trimmed()) : QString());
    // Sorts row positions instead of rows: with keys "b", "a", "c" the order becomes 1, 0, 2.
    // Equal keys keep their reading order because the sort is stable.
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a] < keys[b]; });
    out.rows.reserve(n);
    // Each position occurs once in order, so no row is moved from twice; after this loop rs.rows
    // holds only moved-from lists.
    for (int i : order)
        out.rows << std::move(rs.rows[i]);
    return out;
}

const erpgrid::RowStatements& registerStatements(bool inUse)
{
    // The three statements are put together from shared pieces, so the variants with and without
    // 사용유무 differ in that column alone.
    static const auto build = [](bool withInUse) {
        const QString inUseSet = withInUse ? QStringLiteral(", 사용유무 = :사용유무") : QString();
        const QString inUseCol = withInUse ? QStringLiteral(", 사용유무") : QString();
        const QString inUseVal = withInUse ? QStringLiteral(", :사용유무") : QString();
        // The row is found by the values it had when read, with all four key columns; dropping one
        // would let the update or delete reach rows of another site, kind or department.
        const QString byOldKey = QStringLiteral(" WHERE 부문코드 = :OLD_부문코드 AND 제품구분 = :OLD_제품구분 "
                                                "AND SUBSITE_CD = :OLD_SUBSITE_CD AND 설계번호 = :OLD_설계번호");
        erpgrid::RowStatements s;
        s.modify = erpgrid::RowStatement::parse(
            QStringLiteral(
                "UPDATE 시방배합표 SET 설계구분 = :설계구분, 담당자코드 = :설계자코드, 설계방법 = :설계방법, "
                "설계일자 = :설계일자") +
            inUseSet + QStringLiteral(", 비고 = :비고") + byOldKey);
        // The column list and the value list must stay in step, including the optional column,
        // which is last in both.
        s.insert = erpgrid::RowStatement::parse(
            QStringLiteral("INSERT INTO 시방배합표 (부문코드, 제품구분, 설계번호, 설계구분, 담당자코드, 설계방법, "
                           "설계일자, 비고, SUBSITE_CD") +
            inUseCol +
            QStringLiteral(") VALUES (:부문코드, :제품구분, :설계번호, :설계구분, :설계자코드, :설계방법, :설계일자, "
                           ":비고, :SUBSITE_CD") +
            inUseVal + QStringLiteral(")"));
        s.remove = erpgrid::RowStatement::parse(QStringLiteral("DELETE FROM 시방배합표") + byOldKey);
        return s;
    };
    // Both variants are parsed once, at the first call, and live until the program ends, so the
    // returned reference stays valid.
    static const erpgrid::RowStatements with = build(true);
    static const erpgrid::RowStatements without = build(false);
    return inUse ? with : without;
}

erpgrid::RowCheck registerCheck(bool inUse)
{
    // In order: the table, its key columns, the columns compared, and the one column whose row
    // field has another name. The compared columns must match those the update sets, or a change
    // made elsewhere to an unlisted one would be overwritten unnoticed.
    erpgrid::RowCheck c{QStringLiteral("시방배합표"),
                        {"부문코드", "제품구분", "SUBSITE_CD", "설계번호"},
                        {"설계구분", "담당자코드", "설계방법", "설계일자", "비고"},
                        {{QStringLiteral("담당자코드"), QStringLiteral("설계자코드")}}};
    if (inUse)
        c.compared << QStringLiteral("사용유무");
    return c;
}

bool registerIsRegistered(qcdb::QcDatabase& erp, const RegisterScope& scope, const QString& designNo)
{
    return !erp.select(QStringLiteral("SELECT 설계번호 FROM 시방배합표 WHERE 부문코드 = ? AND 제품구분 = ? "
                                      "AND 설계번호 = ? AND SUBSITE_CD = ?"),
                       {scope.department, scope.productKind, designNo, scope.site})
                .isEmpty();
}

void registerEnsureDefaultMap(qcdb::QcDatabase& erp, const RegisterScope& scope, const QString& designNo)
{
    // An existing map is left as it is, so calling this again for the same design number is
    // harmless. Here the site comes before the product kind, unlike in the scope's SQL key.
    writeDefaultSymbolMap(erp, {scope.department, scope.site, scope.productKind, designNo}, registerDefaultSymbolMap(),
                          DefaultMapWrite::IfMissing);
}

QByteArray registerDeleteDesign(qcdb::QcDatabase& erp, const RegisterScope& scope, const QString& designNo,
                                const erpgrid::RowCheck& check, const QVariantHash& header, const QByteArray& seen)
{
    // One key list serves all three deletes, so its order must follow the condition below.
    const QVariantList key{scope.department, scope.productKind, scope.site, designNo};
    const QString where = QStringLiteral(" WHERE 부문코드 = ? AND 제품구분 = ? AND SUBSITE_CD = ? AND 설계번호 = ?");
    // Opened before the comparison, so that the row lock taken there lasts until the deletes are
    // committed and nobody can change the header in between.
    qcdb::WriteTransaction tx(erp);
    // The header is passed as a deletion whose old and current values are both what was read,
    // which makes the check compare the stored row with exactly that.
    erpgrid::RowChange asRead;
    asRead.kind = erpgrid::RowChange::Kind::Deleted;
    asRead.values = header;
    asRead.oldValues = header;
    const QByteArray changed = erpgrid::changedUnseen(erp, check, {asRead}, seen);
    if (!changed.isEmpty())
        return changed; // nothing deleted: the transaction goes back
    // The dependent rows go first and the header last.
    erp.exec(QStringLiteral("DELETE FROM 혼화재료등록") + where, key);
    erp.exec(QStringLiteral("DELETE FROM 시방배합표디테일") + where, key);
    erp.exec(QStringLiteral("DELETE FROM 시방배합표") + where, key);
    tx.commit();
    return {};
}

QString productDefaultDesignCode(const QString& productCode)
{
    // "300012" gives "0012"; a code shorter than six characters gives what is left after the
    // second, possibly nothing.
    return productCode.mid(2, 4);
}

QString productSearchCode(int productKind, const QString& text)
{
    if (text.size() >= 6)
        return text;
    // With kind 3, "1 2" becomes "102" and then "300102"; an empty text becomes "300000".
    QString digits = text;
    digits.replace(QLatin1Char(' '), QLatin1Char('0'));
    return QString::number(productKind) + digits.rightJustified(5, QLatin1Char('0'));
}

QList<RegisterProduct> registerProducts(qcdb::QcDatabase& erp, const RegisterScope& scope, const QString& designNo,
                                        bool bySizeName)
{
    const qcdb::RowSet used =
        erp.select(QStringLiteral("SELECT 제품코드, 설계코드 FROM 시방배합표디테일 WHERE 부문코드 = ? AND 제품구분 = ? "
                                  "AND 설계번호 = ? AND SUBSITE_CD = ?"),
                   {scope.department, scope.productKind, designNo, scope.site});
    // The pairs are joined with a control character so that two different pairs cannot run
    // together: without it "3000" + "12" and "300" + "012" would be the same text.
    QSet<QString> usedPairs;
    for (int r = 0; r < used.size(); ++r)
        usedPairs.insert(used.text(r, 0).trimmed() + QLatin1Char('\x1f') + used.text(r, 1).trimmed());

    // A null 사용유무 counts as in use through COALESCE; a plain comparison with 'N' would drop those
    // products.
    const qcdb::RowSet rs = erp.select(
        QStringLiteral("SELECT 제품코드, 제품명, 호칭, 규격명 FROM 제품등록 WHERE 부문코드 = ? AND 제품코드 LIKE ? "
                       "AND COALESCE(사용유무, 'Y') <> 'N' ORDER BY 제품코드, 제품명, 호칭, 규격명"),
        {scope.department, QString::number(scope.productKind) + QLatin1Char('%')});
    QList<RegisterProduct> out;
    out.reserve(rs.size());
    for (int r = 0; r < rs.size(); ++r) {
        RegisterProduct p{rs.text(r, 0).trimmed(), rs.text(r, 1), rs.text(r, 2), rs.text(r, 3)};
        // Compares the default code as text, so a saved "12" does not count as "0012" here, unlike
        // in nextDesignCode, which compares numbers.
        p.codeUsed = usedPairs.contains(p.productCode + QLatin1Char('\x1f') + productDefaultDesignCode(p.productCode));
        out << p;
    }
    // Product-code order already comes from the query; only the size-name order needs sorting,
    // with the product code deciding between equal keys.
    if (bySizeName)
        std::stable_sort(out.begin(), out.end(), [](const RegisterProduct& a, const RegisterProduct& b) {
            const QString ka = registerSortKey(a.sizeName.trimmed()), kb = registerSortKey(b.sizeName.trimmed());
            return ka != kb ? ka < kb : a.productCode < b.productCode;
        });
    return out;
}

QString nextDesignCode(qcdb::QcDatabase& erp, const RegisterScope& scope, const QString& designNo,
                       const QString& productCode)
{
    const qcdb::RowSet rs =
        erp.select(QStringLiteral("SELECT 제품코드, 설계코드 FROM 시방배합표디테일 WHERE 부문코드 = ? AND 제품구분 = ? "
                                  "AND 설계번호 = ? AND SUBSITE_CD = ?"),
                   {scope.department, scope.productKind, designNo, scope.site});
    // -1 stands for "none yet", because 0 is a valid code.
    int productHighest = -1;
    int highest = -1;
    QSet<int> taken;
    for (int r = 0; r < rs.size(); ++r) {
        const int n = codeNumber(rs.text(r, 1));
        if (n < 0)
            continue;
        taken.insert(n);
        highest = std::max(highest, n);
        if (rs.text(r, 0).trimmed() == productCode.trimmed())
            productHighest = std::max(productHighest, n);
    }
    // For product 300012: with no saved rows the code is 12, written "0012"; with its own rows at
    // 0012 and 0013 it is 14. If 14 belongs to another product and the highest code is 20, the
    // next test makes it 21.
    int code = productHighest >= 0 ? productHighest + 1 : codeNumber(productDefaultDesignCode(productCode));
    // Also covers a default code that is not a number. With no numeric code saved either, highest
    // is still -1 and the result is "0000".
    if (code < 0 || taken.contains(code))
        code = highest + 1;
    return padCode(std::max(code, 0));
}

QList<RegisterAddedRow> registerAddProducts(qcdb::QcDatabase& erp, const RegisterScope& scope, const QString& kindName,
                                            const QString& designNo, const QStringList& productCodes,
                                            const RegisterNumberDraw& draw)
{
    QList<RegisterAddedRow> added;
    qcdb::WriteTransaction tx(erp);
    for (const QString& product : productCodes) {
        // Read anew for each product, after the insert of the one before: the same product given
        // twice to an empty design number gets 0012 and then 0013.
        RegisterAddedRow row{product.trimmed(), nextDesignCode(erp, scope, designNo, product), 0};
        // Drawn inside the open transaction, so that the number and the row using it are committed
        // together.
        row.serial = draw(erp, scope, kindName, designNo);
        erp.exec(
            QStringLiteral("INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 일련번호, "
                           "제품코드, 설계코드) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {scope.department, scope.site, scope.productKind, designNo, row.serial, row.productCode, row.designCode});
        added << row;
    }
    tx.commit();
    return added;
}

} // namespace shipping

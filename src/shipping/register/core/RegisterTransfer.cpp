/*
 * Builds the work rows a transfer shows, checks a request, writes the selected rows into the
 * register, and lists QC design numbers for choosing. Control runs from qcDesignNumbers and
 * chooseTransferDesigns to transferWorkRows, then markTransferRow on single rows, then
 * transferToRegister, which runs checkTransfer itself before it writes. QC designs and the
 * register come from two database handles, so their rows are matched in memory instead of by a
 * join. Products and design codes are compared through rowKey, both when rows are flagged as
 * registered and when the transfer decides between update and insert.
 */
#include "shipping/register/core/RegisterTransfer.h"

#include "framework/quality/core/MixQuantities.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"
#include "shipping/register/core/RegisterNumbers.h"
#include "shipping/register/core/RegisterSortKey.h"

#include <QSet>

namespace shipping {

namespace {

// QC amounts are kept as the texts entered; an empty or unreadable one counts as nothing.
double qcNumber(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    return t.toDouble();
}

// The separator keeps different pairs apart: without it, product "3012" with code "34" and product
// "30123" with code "4" would give the same key. Trimming and upper case let stored and built
// codes match despite padding or case.
QString rowKey(const QString& productCode, const QString& designCode)
{
    return productCode.trimmed().toUpper() + QLatin1Char('\x1f') + designCode.trimmed().toUpper();
}

// The same pattern serves column lists and assignments: "배합%1 = ?" becomes "배합1 = ?, 배합2 = ?" and
// so on up to 20.
QString amountList(const QString& pattern)
{
    QStringList parts;
    for (int n = 1; n <= kRegisterAmounts; ++n)
        parts << pattern.arg(n);
    return parts.join(QStringLiteral(", "));
}

} // namespace

QList<TransferWorkRow> transferWorkRows(qcdb::QcDatabase& qc, qcdb::QcDatabase& erp, const TransferScope& scope,
                                        const QString& qcDesignNo, bool registered)
{
    QHash<QString, QStringList> productsOfMix;
    const qcdb::RowSet products = erp.select(QStringLiteral("SELECT 제품코드, 규격명 FROM 제품등록 WHERE 부문코드 = ? "
                                                            "AND COALESCE(사용유무, '') <> 'N' ORDER BY 제품코드"),
                                             {scope.department});
    // One mix code can belong to several products, and each list keeps the product-code order of
    // the query. The later lookup by mix code is exact, with regard to case.
    for (int i = 0; i < products.size(); ++i)
        productsOfMix[products.text(i, 1)] << products.text(i, 0);

    // Stays empty for an unregistered design number, so its rows all come out unflagged without a
    // query.
    QSet<QString> inRegister;
    if (registered) {
        const qcdb::RowSet held = erp.select(
            QStringLiteral("SELECT 제품코드, 설계코드 FROM 시방배합표디테일 WHERE 부문코드 = ? AND 제품구분 = ? "
                           "AND 설계번호 = ? AND SUBSITE_CD = ?"),
            {scope.department, scope.productKind, qcDesignNo, scope.site});
        for (int i = 0; i < held.size(); ++i)
            inRegister.insert(rowKey(held.text(i, 0), held.text(i, 1)));
    }

    const QStringList& slotNames = transferSlots();
    const qcdb::RowSet mix =
        qc.select(QStringLiteral("SELECT SERKE_NO, SERKE_CD, BEAHAPBI, WC, SA, REMARK, %1 FROM QM_QCG_0001_TABLE "
                                 "WHERE SERKE_NO = ? AND KIND = ? ORDER BY SERKE_CD, BEAHAPBI")
                      .arg(slotNames.join(QStringLiteral(", "))),
                  {qcDesignNo, QStringLiteral("시방배합")});
    // Column positions are looked up once here and reused for every row; they run parallel to
    // slotNames.
    QList<int> slotColumns;
    for (const QString& s : slotNames)
        slotColumns << mix.indexOf(s);

    QList<TransferWorkRow> rows;
    for (int i = 0; i < mix.size(); ++i) {
        TransferWorkRow base;
        base.qcDesignNo = mix.text(i, 0);
        base.qcDesignCode = mix.text(i, 1).trimmed();
        // Takes the last four characters and pads shorter codes: "240115" becomes "0115" and "12"
        // becomes "0012".
        base.designCode = base.qcDesignCode.right(4).rightJustified(4, QLatin1Char('0'));
        base.mixCode = mix.text(i, 2);
        base.sortKey = registerSortKey(base.mixCode);
        base.wc = qcNumber(mix.text(i, 3));
        base.sa = qcNumber(mix.text(i, 4));
        base.remark = mix.text(i, 5);
        for (int s = 0; s < slotNames.size(); ++s)
            base.slotAmounts.insert(slotNames[s], qcNumber(mix.text(i, slotColumns[s])));
        const QStringList codes = productsOfMix.value(base.mixCode);
        if (codes.isEmpty())
            rows << base;
        for (const QString& code : codes) {
            TransferWorkRow row = base;
            // Product "301234" is kept as "1234", and registerProductCode puts "30" back in front.
            // The registered flag is looked up with the full code, because that is what the detail
            // rows hold.
            row.productCode = code.mid(2, 4);
            row.registered = inRegister.contains(rowKey(code, row.designCode));
            rows << row;
        }
    }
    return rows;
}

bool markTransferRow(TransferWorkRow& row, bool selected)
{
    if (!row.hasProduct() || row.selected == selected)
        return false;
    row.selected = selected;
    return true;
}

// A mix with two products is counted twice here. That does no harm, since checkSymbolMapCovers
// asks only whether a sum differs from zero.
QHash<QString, double> transferSlotSums(const QList<TransferWorkRow>& rows)
{
    QHash<QString, double> sums;
    for (const TransferWorkRow& r : rows)
        for (auto it = r.slotAmounts.cbegin(); it != r.slotAmounts.cend(); ++it)
            sums[it.key()] += it.value();
    return sums;
}

QString checkTransfer(const TransferRequest& request)
{
    // The first refusal wins, with the map checked before the selection. Coverage is tested over
    // all rows, selected or not, while the quantity check below sees only the selected ones.
    QString refusal = checkSymbolMap(request.map);
    if (refusal.isEmpty())
        refusal = checkSymbolMapCovers(request.map, transferSlotSums(request.rows));
    if (!refusal.isEmpty())
        return refusal;
    QList<mixQuantities::MixAmounts> selected;
    for (const TransferWorkRow& r : request.rows)
        if (r.selected)
            selected << mixQuantities::fromSlots(r.designCode, r.mixCode, r.slotAmounts);
    if (selected.isEmpty())
        return QStringLiteral("선택된 자료가 없습니다!");
    // A mix without quantities would become a row of zeros that the per-load mix data takes over.
    return mixQuantities::refusal(selected, QStringLiteral("등록"));
}

TransferResult transferToRegister(qcdb::QcDatabase& erp, const TransferRequest& request)
{
    TransferResult result;
    result.refusal = checkTransfer(request);
    if (!result.refusal.isEmpty())
        return result;
    const TransferScope& scope = request.scope;
    // REMARK is not taken for granted on every server. The flag has to steer the update text, the
    // insert text and the bound values alike, or placeholders and values no longer match in
    // number.
    const bool withRemark =
        erp.serverColumns(QStringLiteral("시방배합표디테일")).contains(QStringLiteral("REMARK"), Qt::CaseInsensitive);
    qcdb::WriteTransaction tx(erp);

    QSet<QString> products;
    const qcdb::RowSet productRows =
        erp.select(QStringLiteral("SELECT 제품코드 FROM 제품등록 WHERE 부문코드 = ? AND 제품코드 LIKE ?"),
                   {scope.department, "3%"});
    for (int i = 0; i < productRows.size(); ++i)
        products.insert(productRows.text(i, 0).trimmed().toUpper());

    const QVariantList headerKey{scope.department, scope.site, scope.productKind, request.designNo};
    // Only a missing header is inserted. This happens before any product is checked, so
    // headerAdded can be true although every selected row is then skipped.
    if (erp.scalar(QStringLiteral("SELECT COUNT(*) FROM 시방배합표 WHERE 부문코드 = ? AND SUBSITE_CD = ? "
                                  "AND 제품구분 = ? AND 설계번호 = ?"),
                   headerKey)
            .toInt() == 0) {
        erp.exec(QStringLiteral("INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 설계일자) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 headerKey + QVariantList{request.today});
        result.headerAdded = true;
    }

    // The detail rows already kept, by product and design code as stored (the update names them as they are).
    QHash<QString, QPair<QString, QString>> held;
    const qcdb::RowSet heldRows = erp.select(
        QStringLiteral("SELECT 제품코드, 설계코드 FROM 시방배합표디테일 WHERE 부문코드 = ? AND SUBSITE_CD = ? "
                       "AND 제품구분 = ? AND 설계번호 = ?"),
        headerKey);
    for (int i = 0; i < heldRows.size(); ++i)
        held.insert(rowKey(heldRows.text(i, 0), heldRows.text(i, 1)), {heldRows.text(i, 0), heldRows.text(i, 1)});

    const QString remarkSet = withRemark ? QStringLiteral(", REMARK = ?") : QString();
    // Bind order is WC, SA, the twenty amounts, REMARK if present, the four header key values,
    // then product and design code as stored.
    const QString update =
        QStringLiteral("UPDATE 시방배합표디테일 SET WC = ?, SA = ?, %1%2 WHERE 부문코드 = ? AND SUBSITE_CD = ? "
                       "AND 제품구분 = ? AND 설계번호 = ? AND 제품코드 = ? AND 설계코드 = ?")
            .arg(amountList(QStringLiteral("배합%1 = ?")), remarkSet);
    // Here the key comes first: four header values, product, design code and running number, then
    // the same values list as in the update. That makes 29 placeholders, or 30 with REMARK.
    const QString insert =
        QStringLiteral("INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 제품코드, 설계코드, "
                       "일련번호, WC, SA, %1%2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?%3%4)")
            .arg(amountList(QStringLiteral("배합%1")), withRemark ? QStringLiteral(", REMARK") : QString(),
                 QStringLiteral(", ?").repeated(kRegisterAmounts), withRemark ? QStringLiteral(", ?") : QString());

    // The key names the kind as the transfer has always done: it writes 레미콘 rows only.
    DetailNumberDraw numbers(erp, scope.department, scope.site,
                             detailNumberKey(QStringLiteral("레미콘"), request.designNo));
    for (const TransferWorkRow& row : request.rows) {
        if (!row.selected)
            continue;
        const QString product = row.registerProductCode();
        // A product that is not among the department's "3" products is counted and passed over;
        // the other rows still go through.
        if (!products.contains(product.toUpper())) {
            ++result.skipped;
            continue;
        }
        QVariantList values{row.wc, row.sa};
        // The loop runs to the constant and not to the map's size; value(n) past the end gives an
        // empty entry, which counts as 0.
        for (int n = 0; n < kRegisterAmounts; ++n)
            values << symbolMapAmount(request.map.value(n), row.slotAmounts);
        if (withRemark)
            values << row.remark;
        const QString key = rowKey(product, row.designCode);
        const auto found = held.constFind(key);
        if (found != held.cend()) {
            erp.exec(update, values + headerKey + QVariantList{found->first, found->second});
            ++result.updated;
        } else {
            erp.exec(insert, headerKey + QVariantList{product, row.designCode, numbers.next()} + values);
            // Remembering the new row makes a second selected row with the same product and design
            // code update it instead of inserting a duplicate. Design codes ending in the same
            // four characters can lead to this.
            held.insert(key, {product, row.designCode});
            ++result.inserted;
        }
    }
    numbers.store();
    // Called before the commit, so the remembered map and the detail rows stand or fall together.
    // It also runs when every selected row was skipped.
    saveSymbolMapUsed(erp, scope, request.designNo, request.map);
    tx.commit();
    return result;
}

bool registerHoldsDesign(qcdb::QcDatabase& erp, const TransferScope& scope, const QString& designNo)
{
    return erp.scalar(QStringLiteral("SELECT COUNT(*) FROM 시방배합표 WHERE 부문코드 = ? AND 제품구분 = ? "
                                     "AND SUBSITE_CD = ? AND 설계번호 = ?"),
                      {scope.department, scope.productKind, scope.site, designNo})
               .toInt() > 0;
}

QList<QcDesignNumber> qcDesignNumbers(qcdb::QcDatabase& qc, qcdb::QcDatabase& erp, const TransferScope& scope)
{
    const qcdb::RowSet numbers = qc.select(QStringLiteral("SELECT DISTINCT SERKE_NO FROM QM_QCG_0001 WHERE KIND = "
                                                          "'시방배합' AND SERKE_NO IS NOT NULL ORDER BY SERKE_NO"));
    // The register's numbers are read once into a set, which spares a query for each QC number in
    // the list.
    QSet<QString> registered;
    const qcdb::RowSet held = erp.select(
        QStringLiteral("SELECT 설계번호 FROM 시방배합표 WHERE 부문코드 = ? AND 제품구분 = ? AND SUBSITE_CD = ?"),
        {scope.department, scope.productKind, scope.site});
    for (int i = 0; i < held.size(); ++i)
        registered.insert(held.text(i, 0));
    QList<QcDesignNumber> list;
    for (int i = 0; i < numbers.size(); ++i)
        list.append({numbers.text(i, 0), registered.contains(numbers.text(i, 0))});
    return list;
}

DesignChoice chooseTransferDesigns(const QList<QcDesignNumber>& list, const QList<bool>& marks, int current)
{
    DesignChoice choice;
    // marks runs parallel to list; a missing mark reads as false, so a shorter marks list is
    // allowed.
    for (int i = 0; i < list.size(); ++i)
        if (marks.value(i))
            choice.designNos << list[i].designNo;
    if (choice.designNos.isEmpty()) {
        if (list.isEmpty() || current < 0 || current >= list.size()) {
            choice.refusal = QStringLiteral("선택한 자료가 없습니다!");
            return choice;
        }
        choice.designNos << list[current].designNo;
    }
    // Four marks give an empty list with a message, not the first three; the fallback to the
    // current row gives one number and cannot reach this limit.
    if (choice.designNos.size() > 3) {
        choice.designNos.clear();
        choice.refusal = QStringLiteral("선택한 자료가 3개 초과했습니다!");
    }
    return choice;
}

} // namespace shipping

/*
 * Reads stored deliveries and lots from the database and pastes their lots into a delivery held in
 * memory. A stored read yields a delivery's cells and lots with a found flag, and the two paste
 * functions run their refusal checks before they change the target. An accepted paste copies each
 * lot under the target's identity, adapts its strength rows, judges the lot, then settles the
 * delivery's decision and marks it. The source's lot code stays in the pasted lot, and the lookup
 * functions turn that code back into a date, plan number and lot number for display. The pastes
 * themselves write nothing to the database.
 */
#include "shipping/product/core/ProductLotCopy.h"

#include "framework/core/DigitRules.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/product/core/ProductCheckDay.h"

using namespace Qt::StringLiterals;

// Named, so that these helpers never meet another file's in a unity batch.
namespace productlotcopy {

// A column the row set lacks and a column with empty text both leave no cell, so a reader of the
// cells cannot tell the two apart.
shipping::ProductCells cellsOf(const qcdb::RowSet& rs, int row, const QStringList& columns)
{
    shipping::ProductCells c;
    for (const QString& name : columns) {
        const int at = rs.indexOf(name);
        if (at < 0)
            continue;
        const QString v = rs.text(row, at);
        if (!v.isEmpty())
            c.set(name, v);
    }
    return c;
}

// Removing on empty matters where the cells began as a copy: the source's value would otherwise
// stay in place of the target's missing one.
void setOrRemove(shipping::ProductCells& cells, const QString& name, const QString& value)
{
    if (value.isEmpty())
        cells.values.remove(name);
    else
        cells.set(name, value);
}

// Two blank mix codes do not count as the same mix, so a delivery without a code refuses the
// paste.
bool sameMix(const shipping::ProductCells& a, const shipping::ProductCells& b)
{
    const QString x = a.value(u"BEAHAPBI"_s).trimmed(), y = b.value(u"BEAHAPBI"_s).trimmed();
    return !x.isEmpty() && x == y;
}

bool externalKind(const QString& kind)
{
    return kind.contains(u"외부"_s);
}

// A pasted lot: the source's columns but the target's own identity (code, number, size), and the source named.
shipping::ProductLot pastedLot(const shipping::ProductLot& source, const shipping::ProductLot& own,
                               const shipping::ProductCells& target, const shipping::ProductCells& sourceDelivery,
                               const QString& shownDay, bool external)
{
    shipping::ProductLot lot;
    lot.cells = source.cells;
    for (const char* keep : {"IN_CD", "LOT_IN_CD", "LOT_NO", "LOT_SIZE"}) {
        const QString name = QString::fromUtf8(keep);
        setOrRemove(lot.cells, name, own.cells.value(name));
    }
    // Overrides what the loop just took from the lot itself: a lot newly built by
    // productDeliveryPaste has no IN_CD yet, so the delivery's code is used in both pastes.
    setOrRemove(lot.cells, u"IN_CD"_s, target.value(u"IN_CD"_s));
    // This is the code productLotSourcesAdd collects later to name the source on display.
    lot.cells.set(u"OLD_LOT_IN_CD"_s, source.cells.value(u"LOT_IN_CD"_s));
    lot.strength = shipping::productPastedSheet(source.strength, target, sourceDelivery, shownDay, external);
    lot.marked = true;
    return lot;
}

void settleDecision(shipping::ProductDelivery& d)
{
    setOrRemove(d.cells, u"DECISION"_s, shipping::productDeliveryDecision(d));
}

} // namespace productlotcopy

namespace shipping {

using namespace productlotcopy;

// A blank code or no matching row leaves found false. A delivery without lots is still found, so
// callers that need a lot must test the list as well.
ProductStoredDelivery productStoredDelivery(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                            const QString& product, const QString& inCd)
{
    ProductStoredDelivery out;
    if (inCd.trimmed().isEmpty())
        return out;
    const qcdb::RowSet rs =
        db.select(u"SELECT * FROM QM_QCD_0001 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?"_s,
                  {dept, site, product, inCd.trimmed()});
    if (rs.isEmpty())
        return out;
    out.found = true;
    out.cells = cellsOf(rs, 0, productDeliveryColumns());
    out.lots = productLotsRead(db, dept, site, product, inCd.trimmed());
    return out;
}

// Finds the delivery that owns the lot, reads it whole, then drops its other lots. The caller gets
// the delivery's cells too, which a paste needs for the mix code, plan number and date.
ProductStoredDelivery productStoredLot(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                       const QString& product, const QString& lotInCd)
{
    if (lotInCd.trimmed().isEmpty())
        return {};
    const qcdb::RowSet rs = db.select(u"SELECT IN_CD FROM QM_QCD_0001_LOT WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "
                                      u"PRODUCT_CD = ? AND LOT_IN_CD = ?"_s,
                                      {dept, site, product, lotInCd.trimmed()});
    if (rs.isEmpty())
        return {};
    ProductStoredDelivery out = productStoredDelivery(db, dept, site, product, rs.text(0, 0));
    QList<ProductLot> only;
    for (const ProductLot& l : out.lots)
        if (l.cells.value(u"LOT_IN_CD"_s) == lotInCd.trimmed())
            only << l;
    out.lots = only;
    out.found = out.found && !only.isEmpty();
    return out;
}

// A code without a stored lot has no entry in the result. Blank and repeated codes are dropped
// first, so they cost no bound value.
QHash<QString, ProductLotSource> productLotSources(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                                   const QString& product, const QStringList& lotCodes)
{
    QStringList codes;
    for (const QString& c : lotCodes)
        if (!c.trimmed().isEmpty() && !codes.contains(c.trimmed()))
            codes << c.trimmed();
    QHash<QString, ProductLotSource> out;
    // In parts, so that a day of many pasted lots stays within every server's limit of bound values.
    for (int from = 0; from < codes.size(); from += 200) {
        // 450 codes give parts of 200, 200 and 50. The placeholders are built from the part's
        // size, so they match the codes appended after the three fixed values.
        const QStringList part = codes.mid(from, 200);
        QVariantList binds{dept, site, product};
        for (const QString& c : part)
            binds << c;
        const qcdb::RowSet rs = db.select(
            u"SELECT L.LOT_IN_CD, L.LOT_NO, M.ORD_DT, M.ORD_NO FROM QM_QCD_0001_LOT L JOIN QM_QCD_0001 M ON "
            u"M.부문코드 = L.부문코드 AND M.SUBSITE_CD = L.SUBSITE_CD AND M.PRODUCT_CD = L.PRODUCT_CD AND "
            u"M.IN_CD = L.IN_CD WHERE L.부문코드 = ? AND L.SUBSITE_CD = ? AND L.PRODUCT_CD = ? AND L.LOT_IN_CD IN ("_s +
                QStringList(part.size(), u"?"_s).join(u", "_s) + u')',
            binds);
        for (int i = 0; i < rs.size(); ++i)
            out.insert(rs.text(i, u"LOT_IN_CD"_s),
                       {rs.text(i, u"ORD_DT"_s), rs.text(i, u"ORD_NO"_s), rs.text(i, u"LOT_NO"_s)});
    }
    return out;
}

QString productLotSourceText(const QString& lotCode, const QHash<QString, ProductLotSource>& sources)
{
    const QString code = lotCode.trimmed();
    if (code.isEmpty())
        return {};
    // An unknown code is shown as it is, so the source stays traceable when the lookup found
    // nothing.
    const auto it = sources.constFind(code);
    if (it == sources.cend())
        return code;
    return it->date + u" / "_s + it->planNo + u" / "_s + it->lotNo;
}

QString pasteMessage(PasteOutcome outcome)
{
    switch (outcome) {
    case PasteOutcome::NotAddedByHand:
        return u"외부성적서는 자료추가된 자료만 붙여넣기 할수 있습니다."_s;
    case PasteOutcome::OtherMix:
        return u"배합비가 다른 자료는 붙여넣기 할수 없습니다."_s;
    case PasteOutcome::NoLot:
        return u"로트신규등록 버튼을 눌러 자료입력후 사용하세요!"_s;
    // Both outcomes return an empty text: there is nothing to tell the user.
    case PasteOutcome::Pasted:
    case PasteOutcome::NothingKept:
        break;
    }
    return {};
}

QList<ProductStrengthRow> productPastedSheet(const QList<ProductStrengthRow>& source, const ProductCells& target,
                                             const ProductCells& sourceDelivery, const QString& shownDay,
                                             bool externalKind)
{
    const QString copyPlan = sourceDelivery.value(u"ORD_NO"_s).trimmed();
    const QString copyDate = sourceDelivery.value(u"ORD_DT"_s).trimmed();
    const QString ownPlan = target.value(u"ORD_NO"_s).trimmed();
    const bool addedByHand = externalKind && target.value(u"IN_GB"_s) == u"추가";
    QList<ProductStrengthRow> out;
    for (const ProductStrengthRow& s : source) {
        ProductStrengthRow row = s;
        // Only the row whose code ends in "_1" carries the plan number, date and copy mark; "_11"
        // does not match because the underscore is part of the test.
        const bool first = row.insptCd.endsWith(u"_1"_s);
        if (!first) {
            row.cells.values.remove(u"ORD_NO"_s);
            row.cells.values.remove(u"INSPT_DT"_s);
            row.cells.values.remove(u"COPY_DATE_ORD_NO"_s);
        } else {
            const QString storedPlan = s.cells.value(u"ORD_NO"_s);
            // When the source delivery has no plan number or shares the target's, the row keeps
            // the number it was stored with.
            if (!copyPlan.isEmpty() && copyPlan != ownPlan)
                row.cells.set(u"ORD_NO"_s, copyPlan);
            if (!addedByHand) {
                // Plan numbers can repeat on different days, so the day is compared too: plan 7
                // pasted into plan 7 of another day still gets the source's date and "/7".
                row.cells.values.remove(u"COPY_DATE_ORD_NO"_s);
            } else if (!copyPlan.isEmpty() && (ownPlan != copyPlan || shownDay != copyDate)) {
                row.cells.set(u"COPY_DATE_ORD_NO"_s, copyDate + u'/' + copyPlan);
            } else {
                // Reached for the same plan on the same day, or a source without a plan number. An
                // earlier copy mark survives, else the stored plan number stands in; with both
                // empty the cell is removed.
                const QString stored = s.cells.value(u"COPY_DATE_ORD_NO"_s);
                setOrRemove(row.cells, u"COPY_DATE_ORD_NO"_s, stored.isEmpty() ? storedPlan : stored);
            }
        }
        out << row;
    }
    return out;
}

PasteOutcome productLotPaste(ProductDelivery& target, int lotIndex, const ProductStoredDelivery& source,
                             const QString& shownDay, const QString& kind, const InspectionRules& rules)
{
    if (!source.found || source.lots.isEmpty())
        return PasteOutcome::NothingKept;
    if (lotIndex < 0 || lotIndex >= target.lots.size())
        return PasteOutcome::NoLot;
    const ProductLot& from = source.lots.first();
    const QString own = target.lots[lotIndex].cells.value(u"LOT_IN_CD"_s);
    // The empty test lets a lot that has no code yet take a paste.
    if (!own.isEmpty() && own == from.cells.value(u"LOT_IN_CD"_s))
        return PasteOutcome::NothingKept;
    if (!sameMix(target.cells, source.cells))
        return PasteOutcome::OtherMix;
    target.lots[lotIndex] =
        pastedLot(from, target.lots[lotIndex], target.cells, source.cells, shownDay, externalKind(kind));
    // The lot is judged before the decision is settled, because the pasted readings must have
    // their verdicts when the delivery's result is formed.
    productJudgeLot(target, target.lots[lotIndex], rules);
    settleDecision(target);
    target.marked = true;
    return PasteOutcome::Pasted;
}

PasteOutcome productDeliveryPaste(ProductDelivery& target, const ProductStoredDelivery& source, const QString& shownDay,
                                  const QString& kind, const InspectionRules& rules)
{
    if (!source.found || source.lots.isEmpty())
        return PasteOutcome::NothingKept;
    const QString sourceCd = source.cells.value(u"IN_CD"_s);
    const QString ownCd = target.cells.value(u"IN_CD"_s);
    // A delivery never takes its own lots, nor the same source twice (its lots would stand there twice).
    if ((!ownCd.isEmpty() && ownCd == sourceCd) || target.cells.value(u"COPY_IN_CD"_s) == sourceCd)
        return PasteOutcome::NothingKept;
    if (externalKind(kind) && target.cells.value(u"IN_GB"_s) != u"추가")
        return PasteOutcome::NotAddedByHand;
    if (!sameMix(target.cells, source.cells))
        return PasteOutcome::OtherMix;

    const int n = int(source.lots.size());
    const double quantity = StrToFloatSafe(target.cells.value(u"ORDOUT_QT"_s).trimmed());
    // The option is passed as text because lotSizes fills sizeTexts only for a non-empty one. A
    // quantity of 1000 gives "450.00", "450.00" and "100.00"; a fourth source lot then keeps its
    // own size. Without a positive quantity every lot does.
    const QStringList sizes = quantity > 0 ? lotSizes(quantity, u"450"_s, false).sizeTexts : QStringList();
    QString last;
    // The last non-blank number in list order counts, not the highest.
    for (const ProductLot& l : target.lots)
        if (!l.cells.value(u"LOT_NO"_s).trimmed().isEmpty())
            last = l.cells.value(u"LOT_NO"_s);
    // All numbers are drawn at once, before lots are appended: after "L-09", two lots get "L-10"
    // and "L-11". With no earlier number they start at 1 behind the date and plan prefix.
    const QStringList numbers = lotNumbers(last, shownDay, target.cells.value(u"ORD_NO"_s), n);

    target.cells.set(u"OLD_IN_CD"_s, sourceCd);
    // The check above reads this cell, so pasting the same source again directly afterwards is
    // refused.
    target.cells.set(u"COPY_IN_CD"_s, sourceCd);
    setOrRemove(target.cells, u"COPY_ORD_NO"_s, source.cells.value(u"ORD_NO"_s));
    setOrRemove(target.cells, u"COPY_DATE"_s, source.cells.value(u"ORD_DT"_s));
    for (int k = 0; k < n; ++k) {
        // Holds only a number and a size. With no LOT_IN_CD here, pastedLot strips the source's
        // code from the copy instead of leaving two lots with one code.
        ProductLot own;
        own.cells.set(u"LOT_NO"_s, numbers[k]);
        own.cells.set(u"LOT_SIZE"_s, k < sizes.size() ? sizes[k] : source.lots[k].cells.value(u"LOT_SIZE"_s));
        target.lots << pastedLot(source.lots[k], own, target.cells, source.cells, shownDay, externalKind(kind));
        productJudgeLot(target, target.lots.last(), rules);
    }
    settleDecision(target);
    target.marked = true;
    return PasteOutcome::Pasted;
}

// Asks only for codes not yet known, so repeated calls with the same map skip the query once every
// source is found.
void productLotSourcesAdd(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                          const QList<ProductLot>& lots, QHash<QString, ProductLotSource>& known)
{
    QStringList codes;
    for (const ProductLot& l : lots) {
        const QString c = l.cells.value(u"OLD_LOT_IN_CD"_s).trimmed();
        if (!c.isEmpty() && !known.contains(c))
            codes << c;
    }
    if (codes.isEmpty())
        return;
    // A failed query leaves the known sources as they were, since entries are added only after it
    // returns; productLotSourceText then falls back to the bare code.
    try {
        const QHash<QString, ProductLotSource> found = productLotSources(db, dept, site, product, codes);
        for (auto it = found.cbegin(); it != found.cend(); ++it)
            known.insert(it.key(), it.value());
    } catch (const qcdb::DbError&) {
    }
}

} // namespace shipping

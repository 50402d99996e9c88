/*
 * Carries a day's deliveries from plan to result. Plan items are read by productPlanItems, turned
 * into deliveries by productPlanImport, given new lots with test dates by productNewLots, and
 * judged lot by lot in productJudgeLot. The functions work on structures held by the caller, and
 * productPlanItems is the one that calls a database procedure. productJudgeLot has to run before
 * productDeliveryDecision, which reads the lots' decision cells and does not judge the readings
 * itself.
 */
#include "shipping/core/ProductCheckDay.h"

#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"

using namespace Qt::StringLiterals;

namespace shipping {

// A failed call is thrown as DbError, so an empty result is not a hidden failure.
qcdb::RowSet productPlanItems(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& ordDt)
{
    qcdb::ProcCall call(db, u"QM_QCC_0001_ITEMS_LST01_SP"_s);
    call.addInput(u"AS_BUMUNCODE"_s, dept);
    call.addInput(u"AS_SUBSITE_CD"_s, site);
    call.addInput(u"AS_ORD_DT"_s, ordDt);
    if (!call.execute())
        throw qcdb::DbError(call.error());
    return call.rows();
}

namespace productday {

bool blank(const QString& s)
{
    return s.trimmed().isEmpty();
}

// A delivery that holds nothing the user or a plan gave it (the free row of an empty day).
bool isFreeRow(const ProductDelivery& d)
{
    // ORD_DT and KIND do not count, since productPlanImport fills them from the day and not from a
    // plan item.
    for (auto it = d.cells.values.cbegin(); it != d.cells.values.cend(); ++it)
        if (!blank(it.value()) && it.key() != u"ORD_DT" && it.key() != u"KIND")
            return false;
    return d.lots.isEmpty();
}

} // namespace productday

using productday::blank;
using productday::isFreeRow;

// Puts the items checked "Y" into the day, matched by ORD_NO. A known number updates its delivery,
// a new one takes the free last row or is appended: items "1" and "2" on a day with just a free
// row end up at indexes 0 and 1. The result holds such indexes, so they fit only while the
// deliveries keep their order.
PlanImportResult productPlanImport(ProductDay& day, const qcdb::RowSet& items)
{
    PlanImportResult r;
    if (items.isEmpty()) {
        r.message = u"등록된 출하예정표가 없습니다.!"_s;
        return r;
    }
    static const QStringList copied{u"CD_DIV"_s,   u"CUST_CD"_s,  u"CUST_NM"_s,  u"FILD_CD"_s, u"FILD_NM"_s,
                                    u"SERKE_NO"_s, u"SERKE_CD"_s, u"BEAHAPBI"_s, u"ORDOUT_QT"_s, u"B1"_s,
                                    u"B2"_s,       u"B3"_s,       u"AD1"_s,      u"AD2"_s,     u"AD3"_s};
    for (int i = 0; i < items.size(); ++i) {
        if (items.text(i, u"CHK"_s).trimmed() != u"Y")
            continue;
        ++r.taken;
        const QString ordNo = items.text(i, u"ORD_NO"_s);
        int at = -1;
        for (int k = 0; k < day.deliveries.size() && at < 0; ++k)
            if (day.deliveries[k].cells.value(u"ORD_NO"_s) == ordNo)
                at = k;
        if (at < 0) {
            if (!day.deliveries.isEmpty() && isFreeRow(day.deliveries.last()))
                at = int(day.deliveries.size()) - 1;
            else {
                day.deliveries << ProductDelivery{};
                at = int(day.deliveries.size()) - 1;
            }
        }
        // Bound only after a possible append, which may move the list's elements.
        ProductDelivery& d = day.deliveries[at];
        // Kept before the cells are overwritten, to tell at the end whether the mix code changed;
        // for a new delivery a filled mix code counts as a change.
        const QString mixBefore = d.cells.value(u"BEAHAPBI"_s);
        d.cells.set(u"ORD_NO"_s, ordNo);
        for (const QString& c : copied)
            d.cells.set(c, items.text(i, c));
        // The item's standards, each left blank by the item filled from its mix code.
        PlanStandards st{items.text(i, u"SLUMP_ST"_s), items.text(i, u"CON_GB"_s), items.text(i, u"AIR_GM"_s),
                         items.text(i, u"YUMHWAMUL_ST"_s)};
        Plan_DefaultStandards(items.text(i, u"BEAHAPBI"_s), st);
        d.cells.set(u"SLUMP_ST"_s, st.slumpSt);
        d.cells.set(u"CON_GB"_s, st.conGb);
        d.cells.set(u"AIR_GM"_s, st.airGm);
        d.cells.set(u"YUMHWAMUL_ST"_s, st.yumhwamulSt);
        d.cells.set(u"ORD_IN_CD"_s, items.text(i, u"IN_CD"_s));
        d.cells.set(u"ORD_DT"_s, day.ordDt);
        d.cells.set(u"KIND"_s, day.kind);
        // Set back to 7 days on each import, also for a delivery that had another value.
        d.cells.set(u"KITAKANGDO_JEARUNGDAY"_s, u"7"_s);
        d.marked = true;
        r.touched << at;
        if (d.cells.value(u"BEAHAPBI"_s) != mixBefore)
            r.mixChanged << at;
    }
    if (r.taken == 0)
        r.message = u"Y로 체크된 출하예정표가 없습니다."_s;
    return r;
}

QString productOtherAgeDays(const ProductDelivery& delivery)
{
    const QString days = delivery.cells.value(u"KITAKANGDO_JEARUNGDAY"_s).trimmed();
    return days.isEmpty() ? u"7"_s : days;
}

// Writes the test date into the first specimen row of each age, adding the row when it is missing.
// Age "00" takes its days from otherAgeDays: with "3", row "00_1" gets the date for 3 days. Other
// ages are their own number of days, and text that is not a number counts as 0.
void productSetTestDates(ProductLot& lot, const QString& ordDt, const QString& otherAgeDays)
{
    for (const QString& age : productStrengthAges()) {
        const int days = age == u"00" ? otherAgeDays.toInt() : age.toInt();
        const QString code = age + u"_1"_s;
        ProductStrengthRow* row = nullptr;
        for (ProductStrengthRow& s : lot.strength)
            if (s.insptCd == code)
                row = &s;
        if (!row) {
            lot.strength << ProductStrengthRow{code, {}};
            row = &lot.strength.last();
        }
        row->cells.set(u"INSPT_DT"_s, testDate(ordDt, days));
    }
}

// Builds the lots but leaves adding them to the delivery to the caller. Count and sizes follow
// from the shipped quantity; lotsBefore supplies the last LOT_NO and tells lotSizes whether lots
// exist already. A delivery without an ORD_NO gets none.
QList<ProductLot> productNewLots(const ProductDelivery& delivery, const QList<ProductLot>& lotsBefore,
                                 const QString& ordDt, const InspectionRules& rules, const QString& otherAgeDays)
{
    const QString ordNo = delivery.cells.value(u"ORD_NO"_s);
    if (blank(ordNo))
        return {};
    const LotSizes sizes =
        lotSizes(delivery.cells.value(u"ORDOUT_QT"_s).trimmed().toDouble(), rules.lotSize, !lotsBefore.isEmpty());
    const QString last = lotsBefore.isEmpty() ? QString() : lotsBefore.last().cells.value(u"LOT_NO"_s);
    const QStringList numbers =
        rules.autoLotNumber ? lotNumbers(last, ordDt, ordNo, sizes.count) : QStringList();
    QList<ProductLot> out;
    for (int i = 0; i < sizes.count; ++i) {
        ProductLot lot;
        lot.marked = true;
        if (i < numbers.size())
            lot.cells.set(u"LOT_NO"_s, numbers[i]);
        if (i < sizes.sizeTexts.size())
            lot.cells.set(u"LOT_SIZE"_s, sizes.sizeTexts[i]);
        productSetTestDates(lot, ordDt, otherAgeDays);
        out << lot;
    }
    return out;
}

// Judges the fresh readings first, then strength and density for each age, and writes means,
// counts and decisions back into the lot. The specimens of an age form a 3 by 3 grid: cell N3 of
// row "28_2" would land in values[1][2].
void productJudgeLot(const ProductDelivery& delivery, ProductLot& lot, const InspectionRules& rules)
{
    const ProductCells& c = lot.cells;
    FreshReadings rd;
    for (int i = 0; i < 3; ++i) {
        rd.slump[i] = c.value(u"SLUMP_"_s + QString::number(i + 1));
        rd.air[i] = c.value(u"AIR_"_s + QString::number(i + 1));
    }
    for (int i = 0; i < 4; ++i)
        rd.chloride[i] = c.value(u"YUMHWAMUL_"_s + QString::number(i + 1));
    const FreshResult f = Lot_JudgeFresh({delivery.cells.value(u"SLUMP_ST"_s), delivery.cells.value(u"AIR_GM"_s),
                                          delivery.cells.value(u"YUMHWAMUL_ST"_s)},
                                         rd, rules);
    const std::pair<const char*, const FreshItem*> items[] = {
        {"SLUMP", &f.slump}, {"AIR", &f.air}, {"YUMHWAMUL", &f.chloride}};
    for (const auto& [name, item] : items) {
        const QString n = QString::fromLatin1(name);
        lot.cells.set(n + u"_AVG"_s, item->avg);
        lot.cells.set(n + u"_CNT"_s, item->cnt);
        lot.cells.set(n + u"_DECISION"_s, item->decision);
    }
    lot.cells.set(u"LOT_DECISION"_s, f.lotDecision);

    const QString mix = delivery.cells.value(u"BEAHAPBI"_s);
    for (const QString& age : productStrengthAges()) {
        // Finds the row or adds it. Adding can move the list's elements, so a row reference or
        // pointer taken earlier must not be used afterwards.
        auto rowOf = [&](const QString& code) -> ProductStrengthRow& {
            for (ProductStrengthRow& s : lot.strength)
                if (s.insptCd == code)
                    return s;
            lot.strength << ProductStrengthRow{code, {}};
            return lot.strength.last();
        };
        for (const StrengthKind kind : {StrengthKind::Strength, StrengthKind::Density}) {
            const QString p = kind == StrengthKind::Strength ? u"N"_s : u"P"_s;
            StrengthGrid g{age, {}};
            bool any = false;
            for (int r = 0; r < 3; ++r) {
                const ProductStrengthRow* s = lot.sheetRow(age + u"_"_s + QString::number(r + 1));
                for (int k = 0; k < 3; ++k) {
                    g.values[r][k] = s ? s->cells.value(p + QString::number(k + 1)) : QString();
                    any = any || !blank(g.values[r][k]);
                }
            }
            const QString avgCol = p + u"AVG"_s;
            // A mean row that already exists is rewritten even when the readings are gone, so no
            // old mean stays behind. Density with neither is skipped, while strength goes on and
            // refreshes its specimen cells.
            const bool stored = lot.sheetRow(age + u"_AVG"_s) != nullptr;
            if (!any && !stored && kind == StrengthKind::Density)
                continue;
            const StrengthResult res = Kangdo_Judge(mix, kind, g, rules);
            for (int r = 0; r < 3; ++r) {
                const QString code = age + u"_"_s + QString::number(r + 1);
                // An absent row is created only when it has a mean to hold.
                if (lot.sheetRow(code) || !res.rowMeans[r].isEmpty())
                    rowOf(code).cells.set(avgCol, res.rowMeans[r]);
            }
            if (any || stored)
                rowOf(age + u"_AVG"_s).cells.set(avgCol, res.mean);
            if (kind != StrengthKind::Strength)
                continue;
            // Index 3 of the decisions belongs to the mean row.
            for (int r = 0; r < 4; ++r) {
                const QString code = r < 3 ? age + u"_"_s + QString::number(r + 1) : age + u"_AVG"_s;
                if (lot.sheetRow(code))
                    rowOf(code).cells.set(u"N_DECISION"_s, res.decisions[r]);
            }
            // Each judged age overwrites this cell, so the last judged one in the order of
            // productStrengthAges decides.
            if (res.judged)
                lot.cells.set(u"KANGDO_DECISION"_s, res.kangdoDecision);
            for (int i = 0; i < 9; ++i)
                lot.cells.set(kangdoSlotColumn(age, i + 1), res.specimens[i]);
            lot.cells.set(kangdoSlotColumn(age, 0), res.copiedCount);
        }
    }
    // Empty cells are not kept, so that a judged lot compares equal to the same lot read back.
    for (auto it = lot.cells.values.begin(); it != lot.cells.values.end();)
        it = it.value().isEmpty() ? lot.cells.values.erase(it) : std::next(it);
    // erase returns the next element, so the iterator must not be advanced again after it. A row
    // whose cells are all removed stays in the list.
    for (ProductStrengthRow& s : lot.strength)
        for (auto it = s.cells.values.begin(); it != s.cells.values.end();)
            it = it.value().isEmpty() ? s.cells.values.erase(it) : std::next(it);
}

// Lot_Decision merges the fresh and the strength decision of each lot, and Plan_Decision gets one
// entry per lot; a delivery without lots passes it an empty list.
QString productDeliveryDecision(const ProductDelivery& delivery)
{
    QStringList results;
    for (const ProductLot& l : delivery.lots)
        results << Lot_Decision(l.cells.value(u"LOT_DECISION"_s), l.cells.value(u"KANGDO_DECISION"_s));
    return Plan_Decision(results);
}

} // namespace shipping

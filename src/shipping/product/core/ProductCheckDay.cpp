#include "shipping/product/core/ProductCheckDay.h"

#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace shipping {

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
    for (auto it = d.cells.values.cbegin(); it != d.cells.values.cend(); ++it)
        if (!blank(it.value()) && it.key() != u"ORD_DT" && it.key() != u"KIND")
            return false;
    return d.lots.isEmpty();
}

} // namespace productday

using productday::blank;
using productday::isFreeRow;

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
        ProductDelivery& d = day.deliveries[at];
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
            const bool stored = lot.sheetRow(age + u"_AVG"_s) != nullptr;
            if (!any && !stored && kind == StrengthKind::Density)
                continue;
            const StrengthResult res = Kangdo_Judge(mix, kind, g, rules);
            for (int r = 0; r < 3; ++r) {
                const QString code = age + u"_"_s + QString::number(r + 1);
                if (lot.sheetRow(code) || !res.rowMeans[r].isEmpty())
                    rowOf(code).cells.set(avgCol, res.rowMeans[r]);
            }
            if (any || stored)
                rowOf(age + u"_AVG"_s).cells.set(avgCol, res.mean);
            if (kind != StrengthKind::Strength)
                continue;
            for (int r = 0; r < 4; ++r) {
                const QString code = r < 3 ? age + u"_"_s + QString::number(r + 1) : age + u"_AVG"_s;
                if (lot.sheetRow(code))
                    rowOf(code).cells.set(u"N_DECISION"_s, res.decisions[r]);
            }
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
    for (ProductStrengthRow& s : lot.strength)
        for (auto it = s.cells.values.begin(); it != s.cells.values.end();)
            it = it.value().isEmpty() ? s.cells.values.erase(it) : std::next(it);
}

QString productDeliveryDecision(const ProductDelivery& delivery)
{
    QStringList results;
    for (const ProductLot& l : delivery.lots)
        results << Lot_Decision(l.cells.value(u"LOT_DECISION"_s), l.cells.value(u"KANGDO_DECISION"_s));
    return Plan_Decision(results);
}

void productJudgeLotOf(ProductDelivery& d, int lot, const InspectionRules& rules)
{
    productJudgeLot(d, d.lots[lot], rules);
    d.cells.set(u"DECISION"_s, productDeliveryDecision(d));
    if (d.cells.value(u"DECISION"_s).isEmpty())
        d.cells.values.remove(u"DECISION"_s);
}

PlanImportResult productPlanImportJudged(ProductDay& day, const qcdb::RowSet& items, const InspectionRules& rules)
{
    const PlanImportResult r = productPlanImport(day, items);
    for (int i : r.mixChanged) {
        ProductDelivery& d = day.deliveries[i];
        for (ProductLot& lot : d.lots) {
            productJudgeLot(d, lot, rules);
            d.cells.set(u"DECISION"_s, productDeliveryDecision(d));
        }
    }
    return r;
}

const QStringList& productPlanPickColumns()
{
    static const QStringList c{u"ORD_NO"_s, u"CD_DIV"_s,  u"CUST_NM"_s, u"FILD_NM"_s, u"SERKE_NO"_s,
                               u"SERKE_CD"_s, u"BEAHAPBI"_s, u"ORDOUT_QT"_s, u"CON_GB"_s, u"B1"_s,
                               u"B2"_s,     u"B3"_s,      u"AD1"_s,     u"AD2"_s,     u"AD3"_s,
                               u"REMARK"_s, u"IN_CD"_s,   u"CUST_CD"_s, u"FILD_CD"_s};
    return c;
}

namespace productday {

// A cell as a grid keeps it: an empty text is no value.
void put(ProductCells& cells, const QString& name, const QString& text)
{
    if (text.isEmpty())
        cells.values.remove(name);
    else
        cells.set(name, text);
}

} // namespace productday

ProductCells productPlanItemTaken(const ProductDay& day, int delivery, const ProductCells& item)
{
    using productday::put;
    const auto taken = [&](const QString& no) {
        for (int i = 0; i < day.deliveries.size(); ++i)
            if (i != delivery && day.deliveries[i].cells.value(u"ORD_NO"_s) == no)
                return true;
        return false;
    };
    QString no = item.value(u"ORD_NO"_s);
    if (taken(no)) {
        int largest = 0;
        for (int i = 0; i < day.deliveries.size(); ++i)
            if (i != delivery)
                largest = std::max(largest, day.deliveries[i].cells.value(u"ORD_NO"_s).trimmed().toInt());
        for (int k = 1; taken(no); ++k)
            no = QString::number(largest + k);
    }
    ProductCells c = day.deliveries[delivery].cells;
    put(c, u"ORD_NO"_s, no);
    for (const QString& name : productPlanPickColumns())
        if (name != u"IN_CD" && name != u"ORD_NO")
            put(c, name, item.value(name));
    put(c, u"ORD_IN_CD"_s, item.value(u"IN_CD"_s));
    put(c, u"SUSIN_CD"_s, item.value(u"CUST_CD"_s));
    put(c, u"SUSIN_NM"_s, item.value(u"CUST_NM"_s));
    PlanStandards st{c.value(u"SLUMP_ST"_s), c.value(u"CON_GB"_s), c.value(u"AIR_GM"_s), c.value(u"YUMHWAMUL_ST"_s)};
    Plan_DefaultStandards(c.value(u"BEAHAPBI"_s), st);
    put(c, u"SLUMP_ST"_s, st.slumpSt);
    put(c, u"CON_GB"_s, st.conGb);
    put(c, u"AIR_GM"_s, st.airGm);
    put(c, u"YUMHWAMUL_ST"_s, st.yumhwamulSt);
    return c;
}

void productStrengthTyped(ProductLot& lot, const QString& insptCd, const ProductCells& row, const QString& column)
{
    ProductStrengthRow* s = nullptr;
    for (ProductStrengthRow& r : lot.strength)
        if (r.insptCd == insptCd)
            s = &r;
    if (!s) {
        lot.strength << ProductStrengthRow{insptCd, {}};
        s = &lot.strength.last();
    }
    for (const QString& c : productStrengthColumns())
        productday::put(s->cells, c, row.value(c));
    if (column.startsWith(u'N') || column.startsWith(u'P')) {
        lot.cells.values.remove(u"OLD_LOT_IN_CD"_s);
        if (insptCd.endsWith(u"_1"_s) && s->cells.value(u"CAR_NM"_s).isEmpty() &&
            !lot.cells.value(u"CAR_NM"_s).isEmpty()) {
            s->cells.set(u"CAR_CD"_s, lot.cells.value(u"CAR_CD"_s));
            s->cells.set(u"CAR_NM"_s, lot.cells.value(u"CAR_NM"_s));
        }
    }
}

void productLotsRemoved(ProductDay& day, int delivery, const QList<int>& ticked)
{
    ProductDelivery& d = day.deliveries[delivery];
    for (qsizetype k = ticked.size() - 1; k >= 0; --k) {
        const ProductLot lot = d.lots.takeAt(ticked[k]);
        if (!lot.cells.value(u"LOT_IN_CD"_s).isEmpty())
            day.deletedLots << lot;
    }
    d.cells.set(u"DECISION"_s, productDeliveryDecision(d));
    if (d.cells.value(u"DECISION"_s).isEmpty())
        d.cells.values.remove(u"DECISION"_s);
}

void productDeliveriesRemoved(ProductDay& day, ProductDay& loaded, const QList<int>& ticked)
{
    for (qsizetype k = ticked.size() - 1; k >= 0; --k) {
        const int at = ticked[k];
        const QString code = day.deliveries[at].cells.value(u"IN_CD"_s);
        day.deliveries.removeAt(at);
        if (at < loaded.deliveries.size() && !code.isEmpty())
            loaded.deliveries.removeAt(at);
    }
}

QStringList productDayState(const ProductDay& day)
{
    ProductDay all = day;
    for (ProductDelivery& d : all.deliveries) {
        d.marked = true;
        for (ProductLot& l : d.lots)
            l.marked = true;
    }
    const ProductDocuments docs = productDocuments(all, true);
    QStringList out;
    for (const QList<qcdb::SaveRow>* doc : {&docs.main, &docs.deliveries, &docs.lots, &docs.strength}) {
        out << u"--"_s;
        for (const qcdb::SaveRow& r : *doc) {
            QString line;
            for (const qcdb::SaveField& f : r.fields)
                if (!f.value.isEmpty())
                    line += f.name + u'=' + f.value + u'\x1f';
            out << line;
        }
    }
    return out;
}

ProductDay productSavingDay(const ProductDay& day, const ProductDay& loaded)
{
    ProductDay d = day;
    QHash<QString, const ProductLot*> stored;
    for (const ProductDelivery& del : loaded.deliveries)
        for (const ProductLot& l : del.lots)
            stored.insert(l.cells.value(u"LOT_IN_CD"_s), &l);
    for (int i = 0; i < d.deliveries.size(); ++i) {
        ProductDelivery& del = d.deliveries[i];
        bool lotMarked = false;
        for (ProductLot& l : del.lots) {
            const ProductLot* before = stored.value(l.cells.value(u"LOT_IN_CD"_s));
            l.marked = !before || before->cells != l.cells || before->strength != l.strength;
            lotMarked = lotMarked || l.marked;
        }
        del.marked = lotMarked || i >= loaded.deliveries.size() || loaded.deliveries[i].cells != del.cells;
    }
    return d;
}

ProductDelivery productAddedDelivery(const QString& ordDt, const QString& kind)
{
    ProductDelivery d;
    d.cells.set(u"ORD_DT"_s, ordDt);
    d.cells.set(u"KIND"_s, kind);
    d.cells.set(u"IN_GB"_s, u"추가"_s);
    return d;
}

void productOtherAgeChanged(ProductDelivery& d, const QString& ordDt)
{
    for (ProductLot& l : d.lots)
        productSetTestDates(l, ordDt, productOtherAgeDays(d));
}

bool productReadingTyped(ProductLot& lot, const QString& column)
{
    const QString family = column.left(column.lastIndexOf(u'_') + 1);
    if (family != u"SLUMP_" && family != u"AIR_" && family != u"YUMHWAMUL_")
        return false;
    lot.cells.values.remove(u"OLD_LOT_IN_CD"_s);
    return true;
}

void productPhotoNamed(ProductDay& day, ProductDay& loaded, int delivery, int lot, const QString& name)
{
    if (delivery < 0 || delivery >= day.deliveries.size() || lot < 0 || lot >= day.deliveries[delivery].lots.size())
        return;
    ProductLot& l = day.deliveries[delivery].lots[lot];
    const QString code = l.cells.value(u"LOT_IN_CD"_s);
    l.cells.set(u"IMAGEPATH"_s, name);
    for (ProductDelivery& d : loaded.deliveries)
        for (ProductLot& stored : d.lots)
            if (stored.cells.value(u"LOT_IN_CD"_s) == code)
                stored.cells.set(u"IMAGEPATH"_s, name);
}

} // namespace shipping

/*
 * Turns one inspection day held in memory from plan to verdict: plan items are merged into
 * deliveries by plan number, deliveries are cut into lots, and readings are judged into lot
 * verdicts that add up to the delivery's DECISION. An import runs before judging, because a
 * changed mix makes earlier verdicts stale. Edits are made on the working day while a loaded copy
 * stays as the reference; comparing the two, deliveries by position and lots by LOT_IN_CD, decides
 * what a save has to write. Cells that become empty are mostly removed instead of kept as empty
 * texts, so that this comparison is not upset by them.
 */
#include "shipping/product/core/ProductCheckDay.h"

#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace shipping {

// A failed call is thrown, so an empty result means that the date has no plan rows and not that
// the read went wrong; productPlanImport relies on this for its message.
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

// Whitespace alone counts as blank, here and wherever verdicts, readings and plan numbers are
// tested.
bool blank(const QString& s)
{
    return s.trimmed().isEmpty();
}

// A delivery that holds nothing the user or a plan gave it (the free row of an empty day).
bool isFreeRow(const ProductDelivery& d)
{
    // The date and kind do not count, since they say nothing about a shipment. A row made by
    // productAddedDelivery is not free, because its IN_GB is filled, so an import does not write a
    // plan item over it.
    for (auto it = d.cells.values.cbegin(); it != d.cells.values.cend(); ++it)
        if (!blank(it.value()) && it.key() != u"ORD_DT" && it.key() != u"KIND")
            return false;
    return d.lots.isEmpty();
}

} // namespace productday

namespace productday {

// The delivery fields the day plan gives, in the shipment grid's order, with the grid's captions.
const QList<std::pair<QString, QString>>& planFields()
{
    // The order here is also the order in which changes are listed to the user. Each name is both
    // the plan's column and the delivery's cell, except ORD_IN_CD, which the plan holds as IN_CD.
    static const QList<std::pair<QString, QString>> f{{u"CD_DIV"_s, u"구분"_s},
                                                      {u"CUST_CD"_s, u"거래처코드"_s},
                                                      {u"CUST_NM"_s, u"거래처명"_s},
                                                      {u"FILD_CD"_s, u"납품처코드"_s},
                                                      {u"FILD_NM"_s, u"납품처명"_s},
                                                      {u"SERKE_NO"_s, u"설계번호"_s},
                                                      {u"SERKE_CD"_s, u"설계코드"_s},
                                                      {u"BEAHAPBI"_s, u"배합비"_s},
                                                      {u"ORDOUT_QT"_s, u"출하량"_s},
                                                      {u"CON_GB"_s, u"콘크리트구분"_s},
                                                      {u"AIR_GM"_s, u"공기량기준"_s},
                                                      {u"SLUMP_ST"_s, u"슬럼프기준"_s},
                                                      {u"YUMHWAMUL_ST"_s, u"염화물량기준"_s},
                                                      {u"B1"_s, u"결합재1"_s},
                                                      {u"B2"_s, u"결합재2"_s},
                                                      {u"B3"_s, u"결합재3"_s},
                                                      {u"AD1"_s, u"혼화제1"_s},
                                                      {u"AD2"_s, u"혼화제2"_s},
                                                      {u"AD3"_s, u"혼화제3"_s},
                                                      {u"ORD_IN_CD"_s, u"출하예정코드"_s}};
    return f;
}

// What item i says of a delivery: its fields, the standards it leaves blank taken from its mix code.
QMap<QString, QString> planValues(const qcdb::RowSet& items, int i)
{
    // The result holds every column of planFields, blank ones too, so writing it to a delivery
    // also clears fields that the plan has emptied.
    QMap<QString, QString> v;
    for (const auto& [column, caption] : planFields())
        if (column != u"ORD_IN_CD")
            v.insert(column, items.text(i, column));
    PlanStandards st{items.text(i, u"SLUMP_ST"_s), items.text(i, u"CON_GB"_s), items.text(i, u"AIR_GM"_s),
                     items.text(i, u"YUMHWAMUL_ST"_s)};
    // Defaults are filled in before anything is compared. With the plan's raw blanks, a delivery
    // that already holds the default standards would show up as changed on each import.
    Plan_DefaultStandards(items.text(i, u"BEAHAPBI"_s), st);
    v.insert(u"SLUMP_ST"_s, st.slumpSt);
    v.insert(u"CON_GB"_s, st.conGb);
    v.insert(u"AIR_GM"_s, st.airGm);
    v.insert(u"YUMHWAMUL_ST"_s, st.yumhwamulSt);
    // The plan item's code goes to ORD_IN_CD. The delivery's own IN_CD is not among the plan
    // values, so an import leaves it alone and issued certificates can still be found by it.
    v.insert(u"ORD_IN_CD"_s, items.text(i, u"IN_CD"_s));
    return v;
}

// A quantity is the same when both texts are the same number ("120" and "120.00"); any other field by its text.
bool sameValue(const QString& column, const QString& a, const QString& b)
{
    // Equal texts are settled first, which also covers two empty quantities; the number test below
    // would call those different because an empty text does not convert.
    if (a == b)
        return true;
    if (column != u"ORDOUT_QT")
        return false;
    // Both texts must be numbers: an empty quantity against "0" is a change, not a match.
    bool okA = false, okB = false;
    const double x = a.trimmed().toDouble(&okA), y = b.trimmed().toDouble(&okB);
    return okA && okB && x == y;
}

// Must run before the plan is written into the delivery, since the old values are read from its
// cells. ORD_NO is not compared; it is the key by which the two were matched.
QList<PlanChange> planChanges(const ProductDelivery& d, const QMap<QString, QString>& plan)
{
    QList<PlanChange> out;
    for (const auto& [column, caption] : planFields()) {
        const QString before = d.cells.value(column), after = plan.value(column);
        if (!sameValue(column, before, after))
            out << PlanChange{column, caption, before, after};
    }
    return out;
}

// The customer and site are added only when at least one of them is filled, and the slash only
// with a site, so a bare row is named by its plan number alone.
QString deliveryName(const ProductCells& c)
{
    QString name = u"예정No "_s + c.value(u"ORD_NO"_s).trimmed();
    const QString customer = c.value(u"CUST_NM"_s).trimmed(), site = c.value(u"FILD_NM"_s).trimmed();
    if (!customer.isEmpty() || !site.isEmpty())
        name += u' ' + customer + (site.isEmpty() ? QString() : u" / "_s + site);
    return name;
}

// Why a delivery changes only on the user's word: what it holds ("판정된 로트와 발행된 외부성적서"); empty when
// nothing. A lot is judged when it has a fresh-concrete or strength verdict.
QString guardOf(const ProductDelivery& d, const QStringList& issued)
{
    // Lots guard a delivery even without a verdict. Two lots of which one is judged give "판정된 로트",
    // two unjudged ones "로트", and an issued certificate is joined on with "와".
    QStringList held;
    if (!d.lots.isEmpty()) {
        bool judged = false;
        for (const ProductLot& l : d.lots)
            judged = judged || !blank(l.cells.value(u"LOT_DECISION"_s)) || !blank(l.cells.value(u"KANGDO_DECISION"_s));
        held << (judged ? u"판정된 로트"_s : u"로트"_s);
    }
    if (!issued.isEmpty())
        held << u"발행된 외부성적서"_s;
    return held.join(u"와 "_s);
}

// Used for messages only, so that a change from or to a blank value stays readable.
QString shown(const QString& value)
{
    return value.trimmed().isEmpty() ? u"(없음)"_s : value;
}

} // namespace productday

using productday::blank;
using productday::isFreeRow;

// Takes each ticked plan item in turn: finds or makes its delivery, works out the differences,
// asks when the delivery is guarded, and only then writes. The day is changed in memory and
// marked; saving is left to the caller. The news lists the taken items in plan order, followed by
// the deliveries that the plan does not mention.
PlanImportResult productPlanImport(ProductDay& day, const qcdb::RowSet& items, const QMap<QString, QStringList>& issued,
                                   const PlanConfirm& confirm)
{
    using Outcome = PlanDeliveryNews::Outcome;
    PlanImportResult r;
    if (items.isEmpty()) {
        r.message = u"등록된 출하예정표가 없습니다.!"_s;
        return r;
    }
    // Runs parallel to day.deliveries and must grow with it; see the append below.
    QList<bool> inPlan(day.deliveries.size(), false);
    for (int i = 0; i < items.size(); ++i) {
        if (items.text(i, u"CHK"_s).trimmed() != u"Y")
            continue;
        ++r.taken;
        const QString ordNo = items.text(i, u"ORD_NO"_s);
        int at = -1;
        // Plan numbers are matched as exact text and the first match wins. Deliveries added
        // earlier in this run are searched too, so a number that occurs twice in the plan ends up
        // in one delivery.
        for (int k = 0; k < day.deliveries.size() && at < 0; ++k)
            if (day.deliveries[k].cells.value(u"ORD_NO"_s) == ordNo)
                at = k;
        const bool added = at < 0;
        if (added) {
            // The placeholder row of an empty day is filled instead of leaving it above the new
            // delivery. Only the last row is considered.
            if (!day.deliveries.isEmpty() && isFreeRow(day.deliveries.last()))
                at = int(day.deliveries.size()) - 1;
            else {
                day.deliveries << ProductDelivery{};
                inPlan << false;
                at = int(day.deliveries.size()) - 1;
            }
        }
        inPlan[at] = true;
        // The reference is taken after the append above, which may move the list's storage and
        // would leave an earlier reference dangling.
        ProductDelivery& d = day.deliveries[at];
        const QMap<QString, QString> plan = productday::planValues(items, i);
        PlanDeliveryNews news;
        news.delivery = at;
        // Named from the cells before the change, so the user recognises the delivery being asked
        // about. An added one has no useful name yet and is named again once it is filled.
        news.name = productday::deliveryName(d.cells);
        news.issued = issued.value(d.cells.value(u"IN_CD"_s));
        news.guard = productday::guardOf(d, news.issued);
        news.changes = productday::planChanges(d, plan);
        if (!news.guard.isEmpty()) {
            // A delivery that holds lots or stands behind an issued certificate keeps every value it was judged and
            // issued with unless the user takes the plan's word for it.
            if (news.changes.isEmpty()) {
                // A guarded delivery that agrees with the plan is left as it is: not marked, not
                // touched, and the user is not asked.
                news.outcome = Outcome::Unchanged;
                r.news << news;
                continue;
            }
            // No callback counts as a refusal. A refused delivery is still ticked off in inPlan,
            // so it is reported once as kept and not again as missing from the plan.
            if (!confirm || !confirm(news)) {
                news.outcome = Outcome::Kept;
                r.news << news;
                continue;
            }
            news.outcome = Outcome::Confirmed;
        }
        // The copy tells Updated from Unchanged further down. It sees more than news.changes does,
        // for instance a quantity going from "120" to "120.00" or the other age's days being reset
        // to 7.
        const ProductCells before = d.cells;
        const QString mixBefore = d.cells.value(u"BEAHAPBI"_s);
        d.cells.set(u"ORD_NO"_s, ordNo);
        for (auto it = plan.cbegin(); it != plan.cend(); ++it)
            d.cells.set(it.key(), it.value());
        d.cells.set(u"ORD_DT"_s, day.ordDt);
        d.cells.set(u"KIND"_s, day.kind);
        // The other age's days are the delivery's own once it has lots: their test dates were set from them.
        if (news.guard.isEmpty())
            d.cells.set(u"KITAKANGDO_JEARUNGDAY"_s, u"7"_s);
        // An unguarded delivery is marked and listed as touched even when the plan brought nothing
        // new.
        d.marked = true;
        r.touched << at;
        // A new delivery gets in here as well, its mix going from empty to the plan's; having no
        // lots, it leaves nothing to judge again.
        if (d.cells.value(u"BEAHAPBI"_s) != mixBefore)
            r.mixChanged << at;
        // Confirmed is kept as set above, because the report words it differently from a plain
        // update.
        if (news.outcome != Outcome::Confirmed)
            news.outcome = added ? Outcome::Added : d.cells == before ? Outcome::Unchanged : Outcome::Updated;
        if (added)
            news.name = productday::deliveryName(d.cells);
        r.news << news;
    }
    // Deliveries without a ticked plan item are reported but neither changed nor removed.
    for (int k = 0; k < day.deliveries.size(); ++k)
        if (!inPlan[k] && !isFreeRow(day.deliveries[k])) {
            PlanDeliveryNews news;
            news.outcome = Outcome::NotInPlan;
            news.delivery = k;
            news.name = productday::deliveryName(day.deliveries[k].cells);
            r.news << news;
        }
    // Without a ticked item every filled delivery would be listed as not in the plan, so the list
    // is dropped and the message stands alone.
    if (r.taken == 0) {
        r.message = u"Y로 체크된 출하예정표가 없습니다."_s;
        r.news.clear();
    }
    return r;
}

// A rehearsal of the import: each kind's day is read into a local copy and given the plan with no
// confirm callback, so whatever would need the user's word comes back as Kept. The copies are then
// dropped and nothing is written to the database.
QList<ProductPlanGuarded> productPlanGuardedChanges(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                                    const QString& product, const QString& ordDt,
                                                    const qcdb::RowSet& items)
{
    QList<ProductPlanGuarded> out;
    if (items.isEmpty())
        return out;
    // A date can hold several kinds, each with its own day, so every stored kind is tried.
    const qcdb::RowSet kinds =
        db.select(u"SELECT DISTINCT KIND FROM QM_QCD_0001 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "
                  u"PRODUCT_CD = ? AND ORD_DT = ? ORDER BY KIND"_s,
                  {dept, site, product, ordDt});
    for (int k = 0; k < kinds.size(); ++k) {
        const QString kind = kinds.text(k, 0);
        // The day as its form would hold it, given the plan items as its import takes them, the user saying no.
        ProductDay day = productDayRead(db, dept, site, product, ordDt, kind);
        // Only deliveries that have a code can be looked up for issued certificates.
        QStringList stored;
        for (const ProductDelivery& d : day.deliveries)
            if (const QString code = d.cells.value(u"IN_CD"_s).trimmed(); !code.isEmpty())
                stored << code;
        const QMap<QString, QStringList> issued = productIssuedOn(db, dept, site, product, stored);
        for (const PlanDeliveryNews& news : productPlanImport(day, items, issued, {}).news)
            if (news.outcome == PlanDeliveryNews::Outcome::Kept)
                out.append({kind, news});
    }
    return out;
}

// Builds the text of the yes/no question for a guarded delivery: its name and what it holds, the
// issued certificates, then one line per changed field such as "배합비: (없음) → 25-24-150".
QString productPlanQuestion(const PlanDeliveryNews& news)
{
    using productday::shown;
    QString text = news.name + u'\n' + news.guard + u"가 있는 출하자료입니다."_s;
    for (const QString& cert : news.issued)
        text += u"\n  "_s + cert;
    text += u"\n출하예정표가 바뀌었습니다:"_s;
    for (const PlanChange& c : news.changes)
        text += u"\n  "_s + c.caption + u": "_s + shown(c.before) + u" → "_s + shown(c.after);
    return text + u"\n\n이 출하자료를 출하예정표대로 바꾸시겠습니까?\n(아니오: 이 출하자료는 그대로 두고 바뀐 "
                  u"출하예정은 가져오지 않습니다.)"_s;
}

// Writes one entry per delivery with its changes indented below. The heading asks for a save only
// if something was added, updated or confirmed.
QString productPlanReport(const PlanImportResult& result)
{
    using Outcome = PlanDeliveryNews::Outcome;
    using productday::shown;
    // With nothing taken, the import's own message is what the user gets.
    if (result.taken == 0)
        return {};
    bool changed = false;
    QStringList lines;
    for (const PlanDeliveryNews& n : result.news) {
        QString line = n.name + u": "_s;
        QStringList changes;
        for (const PlanChange& c : n.changes)
            changes << c.caption + u' ' + shown(c.before) + u" → "_s + shown(c.after);
        switch (n.outcome) {
        case Outcome::Added:
            line += u"새로 추가했습니다."_s;
            // Against an empty row every filled plan field would count as a change, so the list is
            // left out for a new delivery.
            changes.clear();
            changed = true;
            break;
        case Outcome::Updated:
            // The change lines can be missing here, as when only the text of the quantity differs:
            // "120" against "120.00".
            line += u"출하예정표대로 바꾸었습니다."_s;
            changed = true;
            break;
        case Outcome::Confirmed:
            line += u"확인에 따라 출하예정표대로 바꾸었습니다."_s;
            changed = true;
            break;
        case Outcome::Unchanged:
            line += u"변경 없음."_s;
            changes.clear();
            break;
        case Outcome::Kept:
            // The changes stay listed below this line, so the user sees which plan values were not
            // taken.
            line += n.guard + u"가 있어 그대로 두었습니다. 출하예정표의 변경은 가져오지 않았습니다."_s;
            break;
        case Outcome::NotInPlan:
            line += u"체크된 출하예정표에 없습니다. 그대로 두었습니다."_s;
            break;
        }
        if (!changes.isEmpty())
            line += u"\n    "_s + changes.join(u"\n    "_s);
        lines << line;
    }
    const QString head = changed ? u"출하예정표를 가져왔습니다. 저장해야 반영됩니다."_s
                                 : u"출하예정표를 가져왔습니다. 바뀐 출하자료가 없습니다."_s;
    return head + u'\n' + lines.join(u'\n');
}

QString productOtherAgeDays(const ProductDelivery& delivery)
{
    const QString days = delivery.cells.value(u"KITAKANGDO_JEARUNGDAY"_s).trimmed();
    return days.isEmpty() ? u"7"_s : days;
}

// Writes the test date into the first specimen row of each age. With other-age days of "7", row
// 00_1 gets the date for 7 days and row 28_1 the one for 28. Other cells of those rows are kept,
// so it can be run again whenever the days change.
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
            // The pointer is taken again after the append, since the new row exists only now.
            lot.strength << ProductStrengthRow{code, {}};
            row = &lot.strength.last();
        }
        row->cells.set(u"INSPT_DT"_s, testDate(ordDt, days));
    }
}

// Cuts the delivery's quantity into lots by the lot size rule. The lots are returned, not added to
// the delivery, and carry no verdict yet. Whether lots came before matters twice: for the sizes,
// and for the number from which automatic numbering goes on.
QList<ProductLot> productNewLots(const ProductDelivery& delivery, const QList<ProductLot>& lotsBefore,
                                 const QString& ordDt, const InspectionRules& rules, const QString& otherAgeDays)
{
    const QString ordNo = delivery.cells.value(u"ORD_NO"_s);
    // Lot numbers are built from the plan number, so a delivery without one gets no lots.
    if (blank(ordNo))
        return {};
    const LotSizes sizes =
        lotSizes(delivery.cells.value(u"ORDOUT_QT"_s).trimmed().toDouble(), rules.lotSize, !lotsBefore.isEmpty());
    const QString last = lotsBefore.isEmpty() ? QString() : lotsBefore.last().cells.value(u"LOT_NO"_s);
    // Without automatic numbering the list stays empty and the lots are made without a LOT_NO.
    const QStringList numbers = rules.autoLotNumber ? lotNumbers(last, ordDt, ordNo, sizes.count) : QStringList();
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

// Judges the fresh concrete first, then the strength of each age, and writes averages, counts and
// verdicts back into the lot. It can be run repeatedly: results of readings that have since been
// cleared are overwritten with empty texts and swept out at the end.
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
        // Finds a sheet row or appends it. The reference holds only until the next append to
        // lot.strength, so it is used at once and not stored.
        auto rowOf = [&](const QString& code) -> ProductStrengthRow& {
            for (ProductStrengthRow& s : lot.strength)
                if (s.insptCd == code)
                    return s;
            lot.strength << ProductStrengthRow{code, {}};
            return lot.strength.last();
        };
        // Strength comes before density, and the order matters: when strength has readings, its
        // pass creates the _AVG row, and density is then worked out for that age too, even without
        // readings of its own.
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
            // An existing mean row forces a recalculation even with no readings left, so that an
            // old mean is replaced by an empty one.
            const bool stored = lot.sheetRow(age + u"_AVG"_s) != nullptr;
            if (!any && !stored && kind == StrengthKind::Density)
                continue;
            const StrengthResult res = Kangdo_Judge(mix, kind, g, rules);
            for (int r = 0; r < 3; ++r) {
                const QString code = age + u"_"_s + QString::number(r + 1);
                // Existing rows take the new mean even when it is empty; a missing row is created
                // only for a mean that has a value, which avoids empty sheet rows.
                if (lot.sheetRow(code) || !res.rowMeans[r].isEmpty())
                    rowOf(code).cells.set(avgCol, res.rowMeans[r]);
            }
            if (any || stored)
                rowOf(age + u"_AVG"_s).cells.set(avgCol, res.mean);
            if (kind != StrengthKind::Strength)
                continue;
            // Rows 0 to 2 are the specimen sets and row 3 is the mean row. Verdicts go only to
            // rows that exist, hence after the means above, which may have created them.
            for (int r = 0; r < 4; ++r) {
                const QString code = r < 3 ? age + u"_"_s + QString::number(r + 1) : age + u"_AVG"_s;
                if (lot.sheetRow(code))
                    rowOf(code).cells.set(u"N_DECISION"_s, res.decisions[r]);
            }
            // An age that could not be judged leaves the verdict alone, so it does not wipe out
            // the one the other age has given. When both are judged, the later age in the list
            // decides.
            if (res.judged)
                lot.cells.set(u"KANGDO_DECISION"_s, res.kangdoDecision);
            // The specimen values are also copied into the lot's own cells, slots 1 to 9 holding
            // the values and slot 0 their count.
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

// Each lot's fresh and strength verdicts are merged first, then the lots' results are merged into
// one for the delivery.
QString productDeliveryDecision(const ProductDelivery& delivery)
{
    QStringList results;
    for (const ProductLot& l : delivery.lots)
        results << Lot_Decision(l.cells.value(u"LOT_DECISION"_s), l.cells.value(u"KANGDO_DECISION"_s));
    return Plan_Decision(results);
}

// The lot index must be valid. DECISION depends on all lots, so it is worked out again after each
// one, and an empty result is removed to match a delivery read back without a verdict.
void productJudgeLotOf(ProductDelivery& d, int lot, const InspectionRules& rules)
{
    productJudgeLot(d, d.lots[lot], rules);
    d.cells.set(u"DECISION"_s, productDeliveryDecision(d));
    if (d.cells.value(u"DECISION"_s).isEmpty())
        d.cells.values.remove(u"DECISION"_s);
}

// Judges again what the import made stale. Deliveries with lots are guarded, so they reach this
// loop only after the user has confirmed the change; for those without lots the inner loop does
// nothing.
PlanImportResult productPlanImportJudged(ProductDay& day, const qcdb::RowSet& items, const InspectionRules& rules,
                                         const QMap<QString, QStringList>& issued, const PlanConfirm& confirm)
{
    const PlanImportResult r = productPlanImport(day, items, issued, confirm);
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
    static const QStringList c{u"ORD_NO"_s,   u"CD_DIV"_s,   u"CUST_NM"_s,   u"FILD_NM"_s, u"SERKE_NO"_s,
                               u"SERKE_CD"_s, u"BEAHAPBI"_s, u"ORDOUT_QT"_s, u"CON_GB"_s,  u"B1"_s,
                               u"B2"_s,       u"B3"_s,       u"AD1"_s,       u"AD2"_s,     u"AD3"_s,
                               u"REMARK"_s,   u"IN_CD"_s,    u"CUST_CD"_s,   u"FILD_CD"_s};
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

// Returns the cells that the delivery would have after a plan item is picked for it by hand; the
// day itself is not changed. Only listed columns are replaced, so other cells such as the
// delivery's IN_CD survive.
ProductCells productPlanItemTaken(const ProductDay& day, int delivery, const ProductCells& item)
{
    using productday::put;
    // The delivery being filled is left out, so picking its own plan number again is no clash.
    const auto taken = [&](const QString& no) {
        for (int i = 0; i < day.deliveries.size(); ++i)
            if (i != delivery && day.deliveries[i].cells.value(u"ORD_NO"_s) == no)
                return true;
        return false;
    };
    QString no = item.value(u"ORD_NO"_s);
    // A clash takes the next number above the largest in use: with other deliveries 1, 2 and 5,
    // picking item 2 gives 6. Numbers that are not whole count as 0 in the search, and the loop
    // repeats until the number is free.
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
    // The receiver follows the picked customer, replacing whatever was there.
    put(c, u"SUSIN_CD"_s, item.value(u"CUST_CD"_s));
    put(c, u"SUSIN_NM"_s, item.value(u"CUST_NM"_s));
    // Must follow the copy loop, as the defaults depend on the new mix. CON_GB is the item's by
    // now, while the other three standards are not in the pick list and still hold the delivery's
    // texts.
    PlanStandards st{c.value(u"SLUMP_ST"_s), c.value(u"CON_GB"_s), c.value(u"AIR_GM"_s), c.value(u"YUMHWAMUL_ST"_s)};
    Plan_DefaultStandards(c.value(u"BEAHAPBI"_s), st);
    put(c, u"SLUMP_ST"_s, st.slumpSt);
    put(c, u"CON_GB"_s, st.conGb);
    put(c, u"AIR_GM"_s, st.airGm);
    put(c, u"YUMHWAMUL_ST"_s, st.yumhwamulSt);
    return c;
}

// Takes over one edited strength row whole, creating it when missing; cells emptied in the grid
// are removed. The lot is not judged here.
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
    // A value typed in an N or P column makes the sheet the lot's own, so the link to the lot it
    // was pasted from is cut. Typing a car or a date does not cut it.
    if (column.startsWith(u'N') || column.startsWith(u'P')) {
        lot.cells.values.remove(u"OLD_LOT_IN_CD"_s);
        // The first specimen set takes the lot's car if it has none; a car already entered is
        // kept.
        if (insptCd.endsWith(u"_1"_s) && s->cells.value(u"CAR_NM"_s).isEmpty() &&
            !lot.cells.value(u"CAR_NM"_s).isEmpty()) {
            s->cells.set(u"CAR_CD"_s, lot.cells.value(u"CAR_CD"_s));
            s->cells.set(u"CAR_NM"_s, lot.cells.value(u"CAR_NM"_s));
        }
    }
}

// The indexes in ticked must be ascending. They are removed from the end, so with 0 and 2 ticked,
// taking out 2 first leaves 0 valid.
void productLotsRemoved(ProductDay& day, int delivery, const QList<int>& ticked)
{
    ProductDelivery& d = day.deliveries[delivery];
    for (qsizetype k = ticked.size() - 1; k >= 0; --k) {
        const ProductLot lot = d.lots.takeAt(ticked[k]);
        // Only a lot with a code has been stored and needs deleting on save; a new one simply
        // disappears.
        if (!lot.cells.value(u"LOT_IN_CD"_s).isEmpty())
            day.deletedLots << lot;
    }
    d.cells.set(u"DECISION"_s, productDeliveryDecision(d));
    if (d.cells.value(u"DECISION"_s).isEmpty())
        d.cells.values.remove(u"DECISION"_s);
}

// Removes from both days at the same index, because productSavingDay pairs deliveries by position.
// A row without a code has no counterpart in the loaded day. As with lots, ticked must be
// ascending.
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

// Flattens the day into texts that can be compared to see whether anything differs. Everything is
// marked on a copy first, so the marks themselves do not influence the result.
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
            // Empty fields are left out, so a missing cell and an empty one give the same line.
            for (const qcdb::SaveField& f : r.fields)
                if (!f.value.isEmpty())
                    line += f.name + u'=' + f.value + u'\x1f';
            out << line;
        }
    }
    return out;
}

// Returns a copy whose marks come purely from comparison with the loaded day; marks set while
// editing are replaced. An edit that was undone is therefore not saved.
ProductDay productSavingDay(const ProductDay& day, const ProductDay& loaded)
{
    ProductDay d = day;
    // Points into the loaded day, which is not modified while the pointers are in use.
    QHash<QString, const ProductLot*> stored;
    for (const ProductDelivery& del : loaded.deliveries)
        for (const ProductLot& l : del.lots)
            stored.insert(l.cells.value(u"LOT_IN_CD"_s), &l);
    for (int i = 0; i < d.deliveries.size(); ++i) {
        ProductDelivery& del = d.deliveries[i];
        bool lotMarked = false;
        for (ProductLot& l : del.lots) {
            const ProductLot* before = stored.value(l.cells.value(u"LOT_IN_CD"_s));
            // Lots are paired by code, not position, so removing one does not make the rest look
            // changed. A lot whose code was not loaded counts as new.
            l.marked = !before || before->cells != l.cells || before->strength != l.strength;
            lotMarked = lotMarked || l.marked;
        }
        // A marked lot marks its delivery too, even when the delivery's own cells are the same.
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

// Expects the new days to be in the delivery's cells already, and moves the test dates of all its
// lots.
void productOtherAgeChanged(ProductDelivery& d, const QString& ordDt)
{
    for (ProductLot& l : d.lots)
        productSetTestDates(l, ordDt, productOtherAgeDays(d));
}

bool productReadingTyped(ProductLot& lot, const QString& column)
{
    // Cuts after the last underscore: "SLUMP_2" gives "SLUMP_", while "CAR_NM" gives "CAR_" and is
    // no reading. A name without an underscore gives an empty family.
    const QString family = column.left(column.lastIndexOf(u'_') + 1);
    if (family != u"SLUMP_" && family != u"AIR_" && family != u"YUMHWAMUL_")
        return false;
    // A reading typed by hand ends the link to the lot that the values were pasted from. The true
    // result tells the caller that a reading was touched.
    lot.cells.values.remove(u"OLD_LOT_IN_CD"_s);
    return true;
}

// Sets the photo name in the working day and in the loaded one, so the name alone does not make
// the lot look changed to productSavingDay. Indexes outside the day are ignored.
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

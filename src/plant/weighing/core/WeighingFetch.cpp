/*
 * Copies picked aggregate values (names, item codes, 5-mm values, moisture) into the aggregate
 * grid and the weighing row. fetchChoice settles the source from the trigger and two option texts,
 * and pickedFromGradingMoisture brings a pick from the tests into the common PickedAggregates
 * form. applyFetch then fills the grid row by row, applies the item's digit rules and derives the
 * weighing row's columns from the grid. The first four rows are fine aggregates and the rest
 * coarse, a split both functions must share.
 */
#include "plant/weighing/core/WeighingFetch.h"

#include "framework/core/DigitOptionCodes.h"
#include "framework/core/DigitRules.h"

namespace weighing {

namespace {

const QString kGradingAndMoisture = QStringLiteral("입도및표면수");
const QString kManual = QStringLiteral("수동");
const QString kGrading4 = QStringLiteral("입도보정4");
// Option texts are searched, not compared whole, so a text holding 입도보정7-1 also counts as 입도보정7.
const QString kGrading7 = QStringLiteral("입도보정7");
const QString kGrading71 = QStringLiteral("입도보정7-1");

// A picked value by the item's digit rule; a text that is no number stays as it was picked.
QString byRule(const QString& rule, const QString& text)
{
    double v = 0;
    // A blank returns before it is parsed, so an empty pick is not turned into a formatted number.
    if (text.trimmed().isEmpty() || !cellNumber(text, v))
        return text;
    return FormatByDigitRule(rule, v);
}

} // namespace

// For the dialog the manual word is not consulted, and the tests win over the cross field mix. For
// other triggers the manual word comes first, and tests together with 입도보정7 give None, which
// applyFetch answers by copying nothing.
FetchChoice fetchChoice(FetchTrigger trigger, const QString& v, const QString& j)
{
    const bool tests = v.contains(kGradingAndMoisture);
    const bool cross = j.contains(kGrading7);
    if (trigger == FetchTrigger::Dialog) {
        if (tests)
            return {FetchSource::GradingMoisture, false};
        return {cross ? FetchSource::FieldMix7 : FetchSource::FieldMix, false};
    }
    if (v.contains(kManual))
        return {FetchSource::ToDesign, true};
    if (tests && cross)
        return {FetchSource::None, true};
    if (tests)
        return {FetchSource::GradingMoisture, true};
    return {cross ? FetchSource::FieldMix7 : FetchSource::FieldMix, true};
}

// The single 5-mm value goes to A for fine rows and to B for coarse ones, the side applyFetch
// reads for the same row. SG is not filled, so applyFetch has to build cross contents from A and
// B.
PickedAggregates pickedFromGradingMoisture(const GradingMoisturePick& pick)
{
    PickedAggregates out;
    out.found = true; // the test picker's grid is never disabled: an empty pick copies empty cells
    for (int i = 0; i < kAggregateRows; ++i) {
        const GradingMoistureLine& line = pick.lines[size_t(i)];
        PickedAggregate& p = out.rows[size_t(i)];
        p.sizeName = line.specName;
        (i < 4 ? p.A : p.B) = line.fiveMm;
        p.C = line.moisture;
        p.ITEM_CD = line.itemCd;
        p.ITEMG_CD = line.itemgCd;
        p.ITEM_NM = line.itemNm;
        p.ITEMG_NM = line.itemgNm;
    }
    return out;
}

// A false return comes before either target is touched; true means all rows were written, empty
// picks included.
bool applyFetch(const PickedAggregates& pick, FetchSource source, bool dialog, const QString& bj1,
                const FieldMixItemRule& itemRule, AggregateRows& aggregates, WeighingRow& weighing)
{
    if (source == FetchSource::None || source == FetchSource::ToDesign)
        return false;
    const bool fieldMixPicker = source == FetchSource::FieldMix || source == FetchSource::FieldMix7;
    // A silent field-mix pick that found nothing copies nothing; a dialog's OK copies even its empty grid.
    if (fieldMixPicker && !dialog && !pick.found)
        return false;
    const bool grading4 = bj1.contains(kGrading4);
    const bool testCross = source == FetchSource::GradingMoisture && dialog && bj1.contains(kGrading71);

    for (int i = 0; i < kAggregateRows; ++i) {
        const bool fine = i < 4;
        const PickedAggregate& p = pick.rows[size_t(i)];
        AggregateRow& r = aggregates[size_t(i)];
        const QString grading = fine ? QStringLiteral("A") : QStringLiteral("B");
        const QString picked = fine ? p.A : p.B;

        r.set(QStringLiteral("규격명"), p.sizeName);
        // This source brings its four cross contents ready-made and sets no new A or B value.
        if (source == FetchSource::FieldMix7) {
            for (int m = 0; m < 4; ++m)
                r.set("SG" + QString::number(m + 1), p.SG[size_t(m)]);
        } else if (grading4) {
            // That correction takes one 5-mm value per group: the first aggregate's.
            r.set(grading, i == 0 || i == 4 ? picked : QString());
        } else if (testCross) {
            // The tests give no cross contents: a fine row takes its 5-mm value under each coarse aggregate that
            // exists (and a coarse row under each fine one).
            for (int m = 0; m < 4; ++m) {
                const int other = fine ? 4 + m : m;
                // If coarse rows 4 and 5 alone have item codes, a fine row gets its value in SG1
                // and SG2, while SG3 and SG4 are emptied.
                const bool exists = !pick.rows[size_t(other)].ITEM_CD.isEmpty();
                r.set("SG" + QString::number(m + 1), exists ? picked : QString());
            }
        } else {
            r.set(grading, picked);
        }
        r.set("C", p.C);
        r.set("ITEM_CD", p.ITEM_CD);
        r.set("ITEMG_CD", p.ITEMG_CD);
        r.set("ITEM_NM", p.ITEM_NM);
        r.set("ITEMG_NM", p.ITEMG_NM);

        // Runs after the picked values are set, because the rules reformat those cells in place.
        // The SG cells keep their text and only get the rule stored beside them.
        if (!p.ITEM_CD.trimmed().isEmpty() && itemRule) {
            const QString rule = itemRule(kCfgFiveMmDigits, p.ITEM_CD);
            r.set(grading + "_DECIMAL", rule);
            r.set("SG_DECIMAL", rule);
            r.set(grading, byRule(rule, r.value(grading)));
            const QString moistureRule = itemRule(kCfgMoistureDigits, p.ITEM_CD);
            r.set("C_DECIMAL", moistureRule);
            r.set("C", byRule(moistureRule, r.value("C")));
        } else {
            // Emptied so that the rules of an item picked earlier do not linger on this row.
            for (const char* rule : {"A_DECIMAL", "B_DECIMAL", "SG_DECIMAL", "C_DECIMAL"})
                r.set(QString::fromLatin1(rule), QString());
        }

        // The weighing row takes the grid's values after the digit rules.
        const int n = fine ? i + 1 : i - 3;
        // Item columns count from 1 and value columns from 0: row 5, the second coarse one, has n
        // = 2 and k = "1", hence BG2_ITEM_CD, B1 and D1.
        const QString k = QString::number(n - 1);
        const QString prefix = (fine ? QStringLiteral("S") : QStringLiteral("BG")) + QString::number(n);
        // Adding 1 skips the underscore, so "_ITEM_CD" reads the grid's "ITEM_CD".
        for (const char* col : {"_ITEM_CD", "_ITEMG_CD", "_ITEM_NM", "_ITEMG_NM"})
            weighing.set(prefix + QString::fromLatin1(col), r.value(QString::fromLatin1(col + 1)));
        const bool crossToRow = source == FetchSource::FieldMix7 || testCross;
        if (source != FetchSource::FieldMix7)
            weighing.set(grading + k, r.value(grading));
        // SG3 of the second fine row goes to G3_IN_S2, and SG1 of the second coarse row to
        // S1_IN_G2.
        if (crossToRow)
            for (int m = 1; m <= 4; ++m)
                weighing.set(fine ? QStringLiteral("G%1_IN_S%2").arg(m).arg(n)
                                  : QStringLiteral("S%1_IN_G%2").arg(m).arg(n),
                             r.value("SG" + QString::number(m)));
        weighing.set((fine ? QStringLiteral("C") : QStringLiteral("D")) + k, r.value("C"));
    }
    return true;
}

} // namespace weighing

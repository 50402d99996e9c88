/*
 * Spreads the flat cells of one weighing over eight aggregate rows and the per-slot analysis,
 * formatting numbers on the way. Both fills stop at the first text that is no number and return
 * its field, keeping what was already written. The aggregate fill stores digit rules in the rows
 * and reads them back to format the values. The analysis fill empties each slot, the field mix
 * included, so FieldMix_Calc and Error_Judge have to run after it, as Weighing_Recompute does.
 */
#include "plant/weighing/core/WeighingFills.h"

#include "framework/core/DigitOptionCodes.h"
#include "framework/core/DigitRules.h"
#include "plant/weighing/core/WeighingError.h"

namespace weighing {

namespace {

const QString kFillsGrading4 = QStringLiteral("입도보정4");

// A value rewritten by its digit rule when it is not blank.
bool formatted(FillStatus& num, const QString& field, const QString& text, const QString& rule, QString& out)
{
    // A blank passes through as it is, so an unfilled cell is not turned into a formatted zero.
    if (text.trimmed().isEmpty()) {
        out = text;
        return true;
    }
    double v = 0;
    if (!num.read(field, text, v))
        return false;
    out = FormatByDigitRule(rule, v);
    return true;
}

QString joinedName(const QString& itemNm, const QString& groupNm)
{
    // "25mm" with group "25mm" gives "25mm"; with group "G" it gives "25mm/G", and with a blank
    // group "25mm/".
    return itemNm == groupNm ? itemNm : itemNm + QStringLiteral("/") + groupNm;
}

// A tolerance that is always a limit either side: "±" before the set's text. A text that already leads with "±" keeps
// its one sign (a second one would read as no number and leave a limit of 0).
QString signedTolerance(const QString& setText)
{
    return setText.trimmed().startsWith(QStringLiteral("±")) ? setText : QStringLiteral("±") + setText;
}

} // namespace

QString loadedCellText(const QString& column, const QString& text)
{
    // The match ignores case and accepts the name anywhere in the column text.
    if (!column.toUpper().contains(QStringLiteral("CB1_AD")) || text.isEmpty())
        return text;
    double v = 0;
    return cellNumber(text, v) ? FormatNumber(QStringLiteral("#0.00"), v) : text;
}

FillStatus FillAggregateGrid(const WeighingRow& row, const QString& bj1, const FieldMixItemRule& itemRule,
                             AggregateRows& rows)
{
    FillStatus num;
    for (int i = 0; i < kAggregateRows; ++i) {
        const bool fine = i < 4;
        // For i = 5: n is 2 and k is "1", so the row reads the BG2_ item cells, B1, D1 and
        // S1_IN_G2 to S4_IN_G2.
        const int n = fine ? i + 1 : i - 3; // S<n> or G<n>
        const QString k = QString::number(n - 1);
        const QString prefix = (fine ? QStringLiteral("S") : QStringLiteral("BG")) + QString::number(n);
        const QString grading = fine ? QStringLiteral("A") : QStringLiteral("B");
        AggregateRow& r = rows[i];
        const QString itemNm = row.value(prefix + "_ITEM_NM");
        const QString groupNm = row.value(prefix + "_ITEMG_NM");
        const QString itemCd = row.value(prefix + "_ITEM_CD");
        r.set("ITEM_NM", itemNm);
        r.set("ITEMG_NM", groupNm);
        r.set("ITEM_CD", itemCd);
        r.set("ITEMG_CD", row.value(prefix + "_ITEMG_CD"));
        r.set(QStringLiteral("규격명"), joinedName(itemNm, groupNm));
        // The rules have to be in the row before the values below are formatted, since those calls
        // read them back from it. With no itemRule set, the earlier rule cells stay in use too.
        if (!itemCd.trimmed().isEmpty() && itemRule) {
            const QString rule = itemRule(kCfgFiveMmDigits, itemCd);
            r.set(grading + "_DECIMAL", rule);
            r.set("SG_DECIMAL", rule);
            r.set("C_DECIMAL", itemRule(kCfgMoistureDigits, itemCd));
        }
        const QString aggName = aggregateRowName(i);
        QString text;
        // Stopping here leaves this row with its new names and rules but its old values, and the
        // later rows untouched.
        if (!formatted(num, aggName + '.' + grading, row.value(grading + k), r.value(grading + "_DECIMAL"), text))
            return num;
        r.set(grading, text);
        const QString moisture = (fine ? QStringLiteral("C") : QStringLiteral("D")) + k;
        if (!formatted(num, aggName + ".C", row.value(moisture), r.value("C_DECIMAL"), text))
            return num;
        r.set("C", text);
        r.set(grading + "_PRINT", row.value("LBL_" + grading + k));
        r.set("C_PRINT", row.value("LBL_" + moisture.left(1) + k));
        for (int m = 1; m <= 4; ++m) {
            const QString cross =
                fine ? QStringLiteral("G%1_IN_S%2").arg(m).arg(n) : QStringLiteral("S%1_IN_G%2").arg(m).arg(n);
            if (!formatted(num, aggName + ".SG" + QString::number(m), row.value(cross), r.value("SG_DECIMAL"), text))
                return num;
            r.set("SG" + QString::number(m), text);
        }
        r.set("SG_BI", row.value((fine ? QStringLiteral("SG") : QStringLiteral("BG")) + QString::number(n) + "_BI"));
    }
    for (int n = 0; n < 3; ++n)
        rows[n].set("W_BI", row.value("W" + QString::number(n + 1) + "_BI"));
    // The cells are emptied after formatting, so a text that is no number in A1 to A3 or B1 to B3
    // still stops the fill under this option.
    if (bj1.contains(kFillsGrading4)) {
        // That correction takes one 5-mm value per group.
        for (int n = 1; n < 4; ++n) {
            rows[n].set("A", QString());
            rows[4 + n].set("B", QString());
        }
    }
    return num;
}

FillStatus FillAnalysisGrid(const WeighingRow& row, const WeighingOptions& options, WeighingAnalysis& analysis,
                            const AnalysisFillRules& rules)
{
    FillStatus num;
    double factor = 0;
    // The volume is read before anything is emptied, so a bad M3 leaves the analysis as it was.
    if (!num.read("M3", row.value("M3"), factor))
        return num;
    if (factor == 0)
        factor = 1;
    for (AnalysisColumn& c : analysis.slot)
        c = AnalysisColumn{};
    bool anySymbol = false;
    for (int s = 0; s < kSlotCount; ++s) {
        AnalysisColumn& c = analysis.slot[s];
        const QString name = slotName(s);
        const QString perM3 = row.value("CB1_" + name);
        c.symbol = row.value(symbolField(s));
        anySymbol = anySymbol || !c.symbol.trimmed().isEmpty();
        c.perM3 = perM3;
        // FieldMix_Calc rewrites the waters' per-m3 cells from this copy, which is kept apart from
        // the slots.
        if (s >= kW1 && s < kW1 + 3)
            analysis.BW[s - kW1] = perM3;
        if (!perM3.trimmed().isEmpty()) {
            double v = 0;
            if (!num.read("CB1_" + name, perM3, v))
                return num;
            // With M3 2.5, a specified 170 becomes 425 for the batch. The pattern choice relies on
            // the admixtures being the last slots.
            c.batch = FormatNumber(s >= kAD1 ? rules.admixturePattern : QStringLiteral("#0.###"), v * factor);
        }
        c.measured = row.value("MS_" + name);
        c.tolerance = rules.signedAggregateTolerances && s >= kS1 ? signedTolerance(options.tolerance(s))
                                                                  : toleranceText(options.tolerance(s));
    }
    // One symbol in any slot is enough to keep the weighing's own set, blanks included. The
    // weighing row itself is not changed here.
    if (!anySymbol && rules.setSymbolsWhenBlank)
        for (int s = 0; s < kSlotCount; ++s)
            analysis.slot[s].symbol = options.symbol(s);
    return num;
}

bool applyDefaultSymbols(WeighingRow& row, const WeighingOptions& options)
{
    for (const QString& field : symbolFields())
        if (!row.value(field).trimmed().isEmpty())
            return false;
    bool changed = false;
    for (int s = 0; s < kSlotCount; ++s) {
        const QString symbol = options.symbol(s);
        // The comparison has to come before the write. It is exact, so a cell of spaces replaced
        // by an empty symbol counts as a change.
        changed = changed || symbol != row.value(symbolField(s));
        row.set(symbolField(s), symbol);
    }
    return changed;
}

std::array<bool, kSlotCount> usedSlotColumns(const WeighingAnalysis& analysis)
{
    std::array<bool, kSlotCount> shown{};
    for (int s = 0; s < kSlotCount; ++s) {
        const AnalysisColumn& c = analysis.slot[s];
        // A water the correction adds (recovered water) has a field mix but no specified one.
        shown[s] = !c.batch.trimmed().isEmpty() || (s >= kW1 && s < kW1 + 3 && !c.field.trimmed().isEmpty());
    }
    return shown;
}

} // namespace weighing

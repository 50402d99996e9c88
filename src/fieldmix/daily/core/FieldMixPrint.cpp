/*
 * Turns a field-mix record into the texts and columns of its printed report. The layout picks the
 * materials that have amounts, shares out the page width and copies each mix into the chosen
 * columns; the other functions build the dilution, concentration, grading and ratio texts. Names
 * of aggregates come from shared helpers, so the grading and ratio parts use the same wording.
 * Amounts are summed only to decide what is used: the report prints the cell texts as they are.
 * Each result depends only on its arguments, so the functions can be called in any order.
 */
#include "fieldmix/daily/core/FieldMixPrint.h"

#include "fieldmix/engine/core/FieldMixSheet.h"
#include "fieldmix/engine/core/PAS_FCOMBIN.h"
#include "framework/core/DigitRules.h"

#include <algorithm>

using namespace fieldmix;

namespace {

// The mix grid's column order: cements, binders, waters, fine and coarse aggregates, admixtures.
const int kGridOrder[kSlotCount] = {0,  1,  2,  6,  7,  8,  3,  4,  5,  9,  10, 11, 12, 13,
                                    14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
const QString kSsp = QStringLiteral("SSP");

// Column sums skip empty and non-numeric cells.
double cellNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

double specifiedSum(const FieldMixPrintSource& src, int slot)
{
    double sum = 0;
    for (const FieldMixPrintMix& m : src.mixes)
        sum += cellNumber(m.specified[slot]);
    return sum;
}

double fieldSum(const FieldMixPrintSource& src, int slot)
{
    double sum = 0;
    for (const FieldMixPrintMix& m : src.mixes)
        sum += cellNumber(m.field[slot]);
    return sum;
}

bool blank(const QString& s)
{
    return s.trimmed().isEmpty();
}

// The name of an aggregate column: its label, else its title while the record uses it, else nothing.
QString aggregateName(const FieldMixPrintSource& src, int slot)
{
    if (!blank(src.label[slot]))
        return src.label[slot];
    // Only specified amounts count as use here, whereas the column choice in FieldMixPrint_Layout
    // also looks at the field amounts.
    if (specifiedSum(src, slot) != 0)
        return src.title[slot];
    return {};
}

// The names of pair n, each taken from its title when only the other one has a name; both empty when neither has.
void pairNames(const FieldMixPrintSource& src, int n, QString& fine, QString& coarse)
{
    // n runs from 0 to 3 and is the offset from the first slot of both groups, so fine and coarse
    // aggregates are paired by number.
    fine = aggregateName(src, kS1 + n);
    coarse = aggregateName(src, kG1 + n);
    if (fine.isEmpty() && coarse.isEmpty())
        return;
    if (fine.isEmpty())
        fine = src.title[kS1 + n];
    if (coarse.isEmpty())
        coarse = src.title[kG1 + n];
}

} // namespace

double FieldMixPrintLayout::columnWidthCm(int n) const
{
    // n counts from 1. With five columns, 1 to 4 get the full width and 5 gets 0.2 cm less; 0 and
    // 6 give 0.
    if (n < 1 || n > count)
        return 0;
    return n == count ? widthCm - 0.2 : widthCm;
}

FieldMixPrintLayout FieldMixPrint_Layout(const FieldMixPrintSource& src)
{
    FieldMixPrintLayout out;
    int usedSlot[kFieldMixPrintColumns];
    for (int slot : kGridOrder) {
        // Stops when the columns are full, so slots later in the grid order get no column even if
        // they have amounts.
        if (out.count == kFieldMixPrintColumns)
            break;
        // One non-zero sum is enough. The sums run over all mixes, so a material used in a single
        // mix has its column in every row.
        if (specifiedSum(src, slot) == 0 && fieldSum(src, slot) == 0)
            continue;
        usedSlot[out.count] = slot;
        out.material[out.count] = slotName(slot);
        // The label names the column where it says more than the grid's caption.
        const QString& label = src.label[slot];
        out.title[out.count] = !blank(label) && label != src.title[slot] ? label : src.title[slot];
        ++out.count;
    }
    // Remembers the count before SSP is added. usedSlot is filled only up to here, and the row
    // loop must not read past it.
    const int materials = out.count;
    if (out.count < kFieldMixPrintColumns) {
        double ssp = 0;
        for (const FieldMixPrintMix& m : src.mixes)
            ssp += cellNumber(m.SSP);
        if (ssp != 0) {
            out.material[out.count] = kSsp;
            out.title[out.count] = kSsp;
            ++out.count;
        }
    }
    // The test for zero avoids a division by zero when no material has an amount.
    out.widthCm = out.count == 0 ? 0.0 : kFieldMixPrintWidthCm / out.count;

    for (const FieldMixPrintMix& m : src.mixes) {
        FieldMixPrintLayout::Row row;
        row.SERKE_CD = m.SERKE_CD;
        row.BEAHAPBI = m.BEAHAPBI;
        for (int n = 0; n < materials; ++n) {
            row.specified[n] = m.specified[usedSlot[n]];
            row.field[n] = m.field[usedSlot[n]];
        }
        // SSP has no slot and no field amount, so only the specified text is set in its column.
        if (out.count > materials)
            row.specified[materials] = m.SSP;
        out.rows.append(row);
    }
    return out;
}

QString FieldMixPrint_DilutionText(const QStringList& ratios)
{
    QStringList given;
    for (const QString& r : ratios)
        if (!blank(r))
            given << r.trimmed();
    if (given.isEmpty())
        return {};
    // Ratios are compared as text: "5", "" and "5" give "(1:5)", while "5" and "10" give
    // "(1:5,10)". "5" and "5.0" count as different.
    const bool alike = std::all_of(given.cbegin(), given.cend(), [&](const QString& r) { return r == given.first(); });
    return QStringLiteral("(1:") + (alike ? given.first() : given.join(',')) + QStringLiteral(")");
}

QString FieldMixPrintRange::text() const
{
    QString t = FormatNumber(QStringLiteral("#0.0"), min);
    // One value, or several equal ones, prints as a single number without a dash.
    if (min != max)
        t += QStringLiteral(" - ") + FormatNumber(QStringLiteral("#0.0"), max);
    return t;
}

FieldMixPrintRange FieldMixPrint_Range(const QString& dwbjYn, const QStringList& gaugeBj4,
                                       const QStringList& gaugeSolid)
{
    FieldMixPrintRange range;
    const QStringList* values = nullptr;
    // A 'G' anywhere in the setting rules out the first list; the second is then used only if its
    // own word is present too. With neither, the range keeps its defaults.
    if (dwbjYn.contains(QStringLiteral("비율농도")) && !dwbjYn.contains('G'))
        values = &gaugeBj4;
    else if (dwbjYn.contains(QStringLiteral("측정농도")))
        values = &gaugeSolid;
    if (!values || values->isEmpty())
        return range;
    // Both ends start from the first value, not from 0, which would pull the minimum down: "3.2",
    // "2.8" and "3.0" give 2.8 to 3.2.
    range.min = range.max = StrToFloatSafe(values->first());
    for (const QString& v : *values) {
        const double x = StrToFloatSafe(v);
        range.min = std::min(range.min, x);
        range.max = std::max(range.max, x);
    }
    return range;
}

FieldMixPrintGrading FieldMixPrint_Grading(const FieldMixPrintSource& src, const FieldMixAggregate fine[4],
                                           const FieldMixAggregate coarse[4], const QString& bj1)
{
    FieldMixPrintGrading out;
    const bool cross = bj1.contains(QStringLiteral("입도보정7"));
    // One entry per aggregate of the other group that the record uses: its name and the cross content.
    auto crossText = [&](int otherFirst, const FieldMixAggregate& row) {
        QStringList entries;
        for (int r = 0; r < 4; ++r) {
            const int slot = otherFirst + r;
            if (blank(src.label[slot]) && specifiedSum(src, slot) == 0)
                continue;
            const QString name = blank(src.label[slot]) ? src.title[slot] : src.label[slot];
            entries << name + (row.SG[r].isEmpty() ? QStringLiteral(": ") : QStringLiteral(":") + row.SG[r]);
        }
        return QStringLiteral(" ") + entries.join(',');
    };
    for (int n = 0; n < 4; ++n) {
        QString fineName, coarseName;
        pairNames(src, n, fineName, coarseName);
        // A pair without names leaves its entries untouched. If one side has a name, both sides
        // are filled.
        if (fineName.isEmpty() && coarseName.isEmpty())
            continue;
        out.잔골재기호[n] = QStringLiteral(" ") + fineName;
        out.굵은골재기호[n] = QStringLiteral(" ") + coarseName;
        const FieldMixAggregate& s = fine[n];
        const FieldMixAggregate& g = coarse[n];
        // The cross form replaces A and B with lists of the other group's aggregates; the surface
        // water is printed in both forms, only with different padding.
        if (cross) {
            out.남은율[n] = crossText(kG1, s);
            out.통과율[n] = crossText(kS1, g);
            out.잔골재표면수[n] = sheetPadRightAligned(s.C_PRINT, 3) + QStringLiteral("= ") + s.C;
            out.굵은골재표면수[n] = sheetPadRightAligned(g.C_PRINT, 3) + QStringLiteral("= ") + g.C;
        } else {
            out.남은율[n] = sheetPadRightAligned(s.A_PRINT, 10) + QStringLiteral(" = ") + s.A;
            out.통과율[n] = sheetPadRightAligned(g.B_PRINT, 10) + QStringLiteral(" = ") + g.B;
            out.잔골재표면수[n] =
                QStringLiteral(" ") + sheetPadRightAligned(s.C_PRINT, 4) + QStringLiteral(" = ") + s.C;
            out.굵은골재표면수[n] =
                QStringLiteral(" ") + sheetPadRightAligned(g.C_PRINT, 4) + QStringLiteral(" = ") + g.C;
        }
    }
    return out;
}

QString FieldMixPrint_RatioText(const FieldMixPrintSource& src, const FieldMixAggregate fine[4],
                                const FieldMixAggregate coarse[4], const QString& bj1, const QString& wgrateYn)
{
    QString text;
    // Fine ratios come first, then coarse ones, each as name and value, such as "S1:60, G1:40". An
    // aggregate with a blank ratio is left out.
    if (bj1.contains(QStringLiteral("입도보정4"))) {
        QStringList fineNames(4), coarseNames(4);
        for (int n = 0; n < 4; ++n)
            pairNames(src, n, fineNames[n], coarseNames[n]);
        QStringList entries;
        for (int n = 0; n < 4; ++n)
            if (!blank(fine[n].SG_BI))
                entries << fineNames[n].trimmed() + ':' + fine[n].SG_BI.trimmed();
        for (int n = 0; n < 4; ++n)
            if (!blank(coarse[n].SG_BI))
                entries << coarseNames[n].trimmed() + ':' + coarse[n].SG_BI.trimmed();
        text = entries.join(QStringLiteral(", "));
    }
    if (!blank(text))
        text += QStringLiteral("  ");
    if (wgrateYn.contains(QStringLiteral("W사용비율"))) {
        QStringList water;
        // The three water ratios are read from the fine rows 0 to 2, so a row there holds values
        // of an aggregate and of a water side by side.
        for (int n = 0; n < 3; ++n)
            if (!blank(fine[n].W_BI))
                water << src.label[kW1 + n] + ':' + fine[n].W_BI;
        // Without a water ratio the usage ratios are not printed at all.
        text = water.isEmpty() ? QString() : text + QStringLiteral("  ") + water.join(QStringLiteral(", "));
    }
    return text;
}

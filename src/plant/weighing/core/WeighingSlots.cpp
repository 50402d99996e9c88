/*
 * Defines the fixed numbering of a weighing's materials and the names that go with it: columns,
 * option tags, judgement groups and the rows of the aggregate and analysis grids. A slot number is
 * the position in slotNames, and the other lookups derive their keys from it or rely on the same
 * order. The name lists are built on first use and then shared. Grid cells are reached by row and
 * column text, which is translated to a slot and a member; lookups by an unknown name give an
 * empty text or -1.
 */
#include "plant/weighing/core/WeighingSlots.h"

#include "fieldmix/engine/core/FieldMixInput.h"

namespace weighing {

namespace {

// Both ends are included: numbered("G", 1, 4, "_IN_S2") gives G1_IN_S2 to G4_IN_S2.
QStringList numbered(const QString& prefix, int from, int to, const QString& suffix = QString())
{
    QStringList out;
    for (int n = from; n <= to; ++n)
        out << prefix + QString::number(n) + suffix;
    return out;
}

} // namespace

// The order is the slot numbering itself: C from 0, B from 3, W from 6, S from 9, G from 13 and AD
// from 17 to 26. The k...1 constants and kSlotCount have to agree with it.
const QStringList& slotNames()
{
    static const QStringList names = numbered("C", 1, 3) + numbered("B", 1, 3) + numbered("W", 1, 3) +
                                     numbered("S", 1, 4) + numbered("G", 1, 4) + numbered("AD", 1, 10);
    return names;
}

// Runs parallel to slotNames, so slot 3 (B1) pairs with LBL_FLYASH1. weighingColumns lists water
// before fly ash and therefore cannot be used for this lookup.
const QStringList& symbolFields()
{
    static const QStringList names = numbered("LBL_CEMENT", 1, 3) + numbered("LBL_FLYASH", 1, 3) +
                                     numbered("LBL_WATER", 1, 3) + numbered("LBL_SG", 1, 4) + numbered("LBL_BG", 1, 4) +
                                     numbered("LBL_AD", 1, 10);
    return names;
}

QString slotName(int slot)
{
    return slot >= 0 && slot < kSlotCount ? slotNames().at(slot) : QString();
}

QString symbolField(int slot)
{
    return slot >= 0 && slot < kSlotCount ? symbolFields().at(slot) : QString();
}

// Ignores case and surrounding blanks; an unknown name gives -1, which callers must test before
// indexing.
int slotOf(const QString& name)
{
    return int(slotNames().indexOf(name.trimmed().toUpper()));
}

// Goes through the name because the engine has its own numbering, which need not match this one.
int engineSlot(int slot)
{
    return fieldmix::slotIndex(slotName(slot));
}

// The groups stand in their own order, not in slot order, so a position in this array says nothing
// about slot numbers. The ranges must not overlap, as groupOf takes the first that fits.
const std::array<SlotGroupRange, kGroupCount>& judgeGroups()
{
    static const std::array<SlotGroupRange, kGroupCount> groups{{
        {SlotGroup::AD, kAD1, 10, QStringLiteral("SUMAD_DIV")},
        {SlotGroup::S, kS1, 4, QStringLiteral("SUMS_DIV")},
        {SlotGroup::G, kG1, 4, QStringLiteral("SUMG_DIV")},
        {SlotGroup::C, kC1, 3, QStringLiteral("SUMC_DIV")},
        {SlotGroup::W, kW1, 3, QStringLiteral("SUMW_DIV")},
        {SlotGroup::B, kB1, 3, QStringLiteral("SUMB_DIV")},
    }};
    return groups;
}

SlotGroup groupOf(int slot)
{
    for (const SlotGroupRange& g : judgeGroups())
        if (slot >= g.first && slot < g.first + g.count)
            return g.group;
    // Reached only by a slot outside all ranges, such as -1, so AD as an answer does not prove
    // that the slot is valid.
    return SlotGroup::AD;
}

bool cellNumber(const QString& text, double& out)
{
    out = 0;
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QStringLiteral("-"))
        return true;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok)
        out = v;
    return ok;
}

bool CellStatus::read(const QString& field, const QString& text, double& out)
{
    if (cellNumber(text, out))
        return true;
    // Only the first unreadable cell is remembered, so the status names where the trouble began.
    // Later failures still return false but leave the field and text alone, and a later success
    // does not set ok again.
    if (ok) {
        ok = false;
        badField = field;
        badText = text;
    }
    return false;
}

WeighingRow WeighingRow::fromValues(const QHash<QString, QString>& values)
{
    WeighingRow row;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        row.set(it.key(), it.value());
    return row;
}

// These are the names under which a weighing row's values are kept. The A, B, C and D families
// count from 0 to 3, whereas the aggregate names beside them count from 1 to 4.
const QStringList& weighingColumns()
{
    static const QStringList columns = [] {
        QStringList c{"INSPT_TIME", "SERKE_NO", "SERKE_CD", QStringLiteral("배합비"),
                      "M3",         "AD_WATER", "SOLID_C",  "SG_MILDO",
                      "BG_MILDO",   "SG_FM",    "ST_FM",    "ER_DECISION",
                      "REMARK"};
        c << numbered("SG", 1, 4, "_BI") << numbered("BG", 1, 4, "_BI") << numbered("W", 1, 3, "_BI");
        for (const char* part : {"_ITEM_CD", "_ITEM_NM", "_ITEMG_CD", "_ITEMG_NM"})
            c << numbered("S", 1, 4, part) << numbered("BG", 1, 4, part);
        c << numbered("A", 0, 3) << numbered("B", 0, 3) << numbered("C", 0, 3) << numbered("D", 0, 3);
        // The outer loop fixes the aggregate after _IN_, so all G entries of S1 come before those
        // of S2; the next loop does the same for the G aggregates.
        for (int s = 1; s <= 4; ++s)
            c << numbered("G", 1, 4, "_IN_S" + QString::number(s));
        for (int g = 1; g <= 4; ++g)
            c << numbered("S", 1, 4, "_IN_G" + QString::number(g));
        c << numbered("LBL_A", 0, 3) << numbered("LBL_B", 0, 3) << numbered("LBL_C", 0, 3) << numbered("LBL_D", 0, 3);
        c << numbered("LBL_CEMENT", 1, 3) << numbered("LBL_WATER", 1, 3) << numbered("LBL_FLYASH", 1, 3)
          << numbered("LBL_SG", 1, 4) << numbered("LBL_BG", 1, 4) << numbered("LBL_AD", 1, 10);
        c << "SUB_IN_CD"
          << "OPTION_CD";
        c << numbered("C_MARK_S", 1, 4) << numbered("C_MARK_G", 1, 4);
        for (const QString& s : slotNames())
            c << "CB1_" + s;
        for (const QString& s : slotNames())
            c << "MS_" + s;
        c << "LBL_SUMW"
          << "MS_SUMW"
          << "ORDNO";
        return c;
    }();
    return columns;
}

QString aggregateRowName(int index)
{
    if (index < 0 || index >= kAggregateRows)
        return QString();
    // Index 0 is S1, 3 is S4, 4 is G1 (4 - 3) and 7 is G4.
    return index < 4 ? "S" + QString::number(index + 1) : "G" + QString::number(index - 3);
}

const QStringList& aggregateColumns()
{
    static const QStringList columns =
        QStringList{QStringLiteral("규격명"), "A", "B", "C"} + numbered("SG", 1, 4) +
        QStringList{"SG_BI",     "W_BI",      "ITEM_CD",    "ITEM_NM", "ITEMG_CD", "ITEMG_NM", "A_DECIMAL",
                    "B_DECIMAL", "C_DECIMAL", "SG_DECIMAL", "A_PRINT", "B_PRINT",  "C_PRINT"} +
        numbered("SG", 1, 4, "_PRINT");
    return columns;
}

// A name's position must equal the numeric value of its AnalysisRow, because analysisRowName and
// the cell lookups convert between the two by a plain cast.
const QStringList& analysisRowNames()
{
    static const QStringList names{QStringLiteral("출력기호"), QStringLiteral("시방BOM"), QStringLiteral("시방배합"),
                                   QStringLiteral("현장배합"), QStringLiteral("측정치"),  QStringLiteral("오차"),
                                   QStringLiteral("관리오차"), QStringLiteral("판정"),    QStringLiteral("측정치M3")};
    return names;
}

QString analysisRowName(AnalysisRow row)
{
    return analysisRowNames().at(int(row));
}

int analysisRowOf(const QString& name)
{
    return int(analysisRowNames().indexOf(name.trimmed()));
}

QString& AnalysisColumn::cell(AnalysisRow row)
{
    switch (row) {
    case AnalysisRow::Symbol:
        return symbol;
    case AnalysisRow::PerM3:
        return perM3;
    case AnalysisRow::Batch:
        return batch;
    case AnalysisRow::Field:
        return field;
    case AnalysisRow::Measured:
        return measured;
    case AnalysisRow::Error:
        return error;
    case AnalysisRow::Tolerance:
        return tolerance;
    case AnalysisRow::MeasuredPerM3:
        return measuredPerM3;
    case AnalysisRow::Verdict:
        // Verdict leaves the switch and is returned at the end, so each path returns a reference
        // to a real member.
        break;
    }
    return verdict;
}

const QString& AnalysisColumn::cell(AnalysisRow row) const
{
    // Reuses the switch above; dropping const is sound because that overload only picks a member
    // and changes nothing.
    return const_cast<AnalysisColumn*>(this)->cell(row);
}

QString WeighingAnalysis::cell(const QString& row, const QString& column) const
{
    const int r = analysisRowOf(row);
    if (r < 0)
        return QString();
    const QString col = column.trimmed().toUpper();
    if (col.startsWith("BW")) {
        const int n = col.mid(2).toInt();
        // The BW values exist only on the per-m3 row. "BW2" reads BW[1]; a missing or unreadable
        // number converts to 0 and gives an empty text.
        return r == int(AnalysisRow::PerM3) && n >= 1 && n <= 3 ? BW[n - 1] : QString();
    }
    const int s = slotOf(col);
    return s < 0 ? QString() : slot[s].cell(AnalysisRow(r));
}

void WeighingAnalysis::setCell(const QString& row, const QString& column, const QString& text)
{
    const int r = analysisRowOf(row);
    if (r < 0)
        return;
    const QString col = column.trimmed().toUpper();
    if (col.startsWith("BW")) {
        const int n = col.mid(2).toInt();
        if (r == int(AnalysisRow::PerM3) && n >= 1 && n <= 3)
            BW[n - 1] = text;
        // A BW column ends here even when nothing was stored, so a wrong row or number is silently
        // ignored.
        return;
    }
    const int s = slotOf(col);
    if (s >= 0)
        slot[s].cell(AnalysisRow(r)) = text;
}

WeighingOptions WeighingOptions::read(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                      const QString& optionCd)
{
    return WeighingOptions{ProcessOption_Read(db, buMunCode, subsiteCd, optionCd)};
}

QString WeighingOptions::symbol(int slot) const
{
    return set.value(slotName(slot));
}

QString WeighingOptions::tolerance(int slot) const
{
    return set.value("ERROR_" + slotName(slot));
}

QString WeighingOptions::dilution(int slot) const
{
    // AD slots are the last in the numbering, so everything from kAD1 up to the end has a
    // dilution; other slots give an empty text.
    return slot >= kAD1 && slot < kSlotCount ? set.value("DIL_" + slotName(slot)) : QString();
}

QString WeighingOptions::sumSwitch(SlotGroup group) const
{
    for (const SlotGroupRange& g : judgeGroups())
        if (g.group == group)
            return set.value(g.sumSwitch);
    return QString();
}

// The six SUM..._DIV tags must be spelled as in judgeGroups, whose names sumSwitch looks up.
const QStringList& optionTags()
{
    static const QStringList tags{"BJ1",      "BJ2",      "BJ3",      "W_AD",      "W_SUM",    "M3",
                                  "TOTAL_AD", "DWBJ_YN",  "DWBJ_MIN", "WGRATE_YN", "WC",       "TN_DECIMALSIZE",
                                  "TN_MIN",   "SUMW_DIV", "SUMC_DIV", "SUMB_DIV",  "SUMS_DIV", "SUMG_DIV",
                                  "SUMAD_DIV"};
    return tags;
}

const QStringList& roundingTags()
{
    static const QStringList tags{"BJ1_DECIMAL1", "BJ1_DECIMAL2", "BJ2_DECIMAL1",  "BJ2_DECIMAL2",   "BJ3_DECIMAL1",
                                  "M3_DECIMAL1",  "RATE_DECIMAL", "WRATE_DECIMAL", "SEND_M3_DECIMAL"};
    return tags;
}

} // namespace weighing

/*
 * Takes one planned delivery and one of its grading rows, builds the engine's input from their
 * text cells, runs the field mix and turns the answers back into grading-row cells. The setup is
 * read from the database beforehand and shared by a day's computations, while the delivery and the
 * grading row are plain text holders. Control passes from ComputeDeliveryFieldMix to
 * DeliveryFieldMix_Input and the engine, then to DeliveryFieldMix_WriteBack, which must run before
 * DeliveryFieldMix_View can show a new result. Three numberings meet here: the grids' order, the
 * engine's slots and the column names, and the material name is what links them. The last
 * functions derive column widths and visibility for the forms from the same data.
 */
#include "fieldmix/plan/core/DeliveryFieldMix.h"

#include "fieldmix/daily/core/FieldMixCertificate.h"
#include "fieldmix/engine/core/PAS_FCOMBIN.h"
#include "framework/core/SiteConfig.h"

using namespace fieldmix;

namespace {

const QString kBj1Grading4 = QStringLiteral("입도보정4");
const QString kBj1Grading6 = QStringLiteral("입도보정6");
const QString kBj1Grading7 = QStringLiteral("입도보정7");
const QString kCfgViewMode = QStringLiteral("0000000257");

// The material groups of the grids' order with their symbol columns.
struct GridGroup
{
    // A zero-based start and a length. The groups have to follow one another without a gap and
    // cover 0 to 26: 3 + 3 + 3 + 4 + 4 + 10 = 27, the value of kPlanMaterials.
    int first, count;
    const char* symbolPrefix;
};
constexpr GridGroup kGridGroups[] = {{0, 3, "LBL_CEMENT"}, {3, 3, "LBL_FLYASH"}, {6, 3, "LBL_WATER"},
                                     {9, 4, "LBL_SG"},     {13, 4, "LBL_BG"},    {17, 10, "LBL_AD"}};

QString num(int n)
{
    return QString::number(n);
}

// "A number other than 0": a text that is no number does not count.
bool nonZero(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && v != 0;
}

QString aggregateColumn(const char* prefix, int n, const char* suffix)
{
    // Example: ("SG", 2, "_BI") gives "SG2_BI". The parts are read as Latin-1, so a Korean column
    // name cannot be built this way.
    return QString::fromLatin1(prefix) + num(n) + QString::fromLatin1(suffix);
}

} // namespace

namespace fieldmix {

QString planMaterialName(int gridIndex)
{
    return certificateColumnName(gridIndex);
}

QString planSymbolColumn(int gridIndex)
{
    // Example: index 10 lies in the group that starts at 9, so its number is 10 - 9 + 1 = 2 and
    // the column is LBL_SG2.
    for (const GridGroup& g : kGridGroups)
        if (gridIndex >= g.first && gridIndex < g.first + g.count)
            return QString::fromLatin1(g.symbolPrefix) + num(gridIndex - g.first + 1);
    // An index outside 0 to 26 gives an empty name.
    return QString();
}

} // namespace fieldmix

PlanDeliveryMix PlanDeliveryMix::fromCells(const std::function<QString(const QString&)>& cell)
{
    // The accessor is called at once and once per column, and is not kept. It must hold a
    // function, since calling an empty std::function throws.
    PlanDeliveryMix d;
    d.ISU_SQ = cell(QStringLiteral("ISU_SQ"));
    d.SERKE_NO = cell(QStringLiteral("SERKE_NO"));
    d.SERKE_CD = cell(QStringLiteral("SERKE_CD"));
    d.BEAHAPBI = cell(QStringLiteral("배합비"));
    d.WC = cell(QStringLiteral("WC"));
    d.WC1 = cell(QStringLiteral("WC1"));
    d.SA = cell(QStringLiteral("SA"));
    for (int i = 0; i < kPlanMaterials; ++i)
        d.CB1[i] = cell(QStringLiteral("CB1_") + planMaterialName(i));
    return d;
}

PlanGradingRow PlanGradingRow::fromValues(const QHash<QString, QString>& values)
{
    // Goes through set(), which stores keys in upper case, because value() looks them up that way.
    // Two keys that differ only in case end in one cell, and which of them wins is open, as a
    // QHash has no fixed order.
    PlanGradingRow row;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        row.set(it.key(), it.value());
    return row;
}

const QStringList& PlanGradingRow_InputColumns()
{
    // Built on the first call and shared afterwards, so callers may keep the reference. The list
    // holds 139 names: 16 single values and ratios, 32 item columns, 32 values and symbols, 32
    // cross contents and 27 print symbols.
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("AD_WATER"), QStringLiteral("SOLID_C"), QStringLiteral("SG_FM"),
                      QStringLiteral("SG_MILDO"), QStringLiteral("BG_MILDO")};
        for (int n = 1; n <= 4; ++n)
            c << aggregateColumn("SG", n, "_BI");
        for (int n = 1; n <= 4; ++n)
            c << aggregateColumn("BG", n, "_BI");
        // There are three waters but four fine and four coarse aggregates, hence the shorter loop.
        for (int n = 1; n <= 3; ++n)
            c << aggregateColumn("W", n, "_BI");
        for (const char* kind : {"_ITEM_CD", "_ITEMG_CD", "_ITEM_NM", "_ITEMG_NM"})
            for (const char* prefix : {"S", "BG"})
                for (int n = 1; n <= 4; ++n)
                    c << aggregateColumn(prefix, n, kind);
        // Values are numbered from 0 and each is followed by its symbol: A0, LBL_A0, A1, LBL_A1
        // and so on. The aggregate names above count from 1, so A1 belongs to aggregate 2.
        for (const char* value : {"A", "B", "C", "D"})
            for (int k = 0; k < 4; ++k)
                c << QString::fromLatin1(value) + num(k)
                  << QStringLiteral("LBL_") + QString::fromLatin1(value) + num(k);
        // Within one fine aggregate the coarse number runs first: G1_IN_S1, G2_IN_S1 and so on.
        // The next loop does the same with the roles exchanged.
        for (int s = 1; s <= 4; ++s)
            for (int g = 1; g <= 4; ++g)
                c << QStringLiteral("G%1_IN_S%2").arg(g).arg(s);
        for (int g = 1; g <= 4; ++g)
            for (int s = 1; s <= 4; ++s)
                c << QStringLiteral("S%1_IN_G%2").arg(s).arg(g);
        for (int i = 0; i < kPlanMaterials; ++i)
            c << planSymbolColumn(i);
        return c;
    }();
    return columns;
}

const QStringList& PlanGradingRow_ResultColumns()
{
    // These 46 names have to stay in step with the cells that DeliveryFieldMix_ResultCells
    // inserts: 27 quantities, 3 waters, 3 ratios, 3 heights, 2 totals and 8 correction texts.
    static const QStringList columns = [] {
        QStringList c;
        for (int i = 0; i < kPlanMaterials; ++i)
            c << QStringLiteral("CB2_") + planMaterialName(i);
        for (int n = 1; n <= 3; ++n)
            c << QStringLiteral("S_W") + num(n);
        c << QStringLiteral("WC1") << QStringLiteral("WC2") << QStringLiteral("SA");
        for (int n = 1; n <= 3; ++n)
            c << QStringLiteral("BJH") + num(n);
        c << QStringLiteral("TOTAL1") << QStringLiteral("TOTAL2");
        for (int n = 1; n <= 4; ++n)
            c << QStringLiteral("IPDO3_A") + num(n);
        for (int n = 1; n <= 4; ++n)
            c << QStringLiteral("IPDO3_B") + num(n);
        return c;
    }();
    return columns;
}

DeliveryFieldMixSetup DeliveryFieldMix_Setup(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                             const QString& productCd, const QString& optionCd)
{
    DeliveryFieldMixSetup s;
    s.buMunCode = buMunCode;
    s.subsiteCd = subsiteCd;
    s.productCd = productCd;
    // Kept as given, while the set is read with the trimmed code; ComputeDeliveryFieldMix trims
    // again before it tests for an empty one.
    s.optionCd = optionCd;
    s.options = ProcessOption_Read(db, buMunCode, subsiteCd, optionCd.trimmed());
    s.site = FieldMix_SiteOptions(db, buMunCode, subsiteCd);
    s.itemRule = FieldMix_ItemRules(db, buMunCode, subsiteCd);
    s.viewMode = SiteConfig_GetOn(db, buMunCode, subsiteCd, kCfgViewMode, QString(), QString());
    // The reader below stores the connection's address and uses it whenever a computation asks for
    // the fineness modulus. The database object must therefore outlive the setup and its copies.
    qcdb::QcDatabase* conn = &db;
    s.standardFM = [conn](const FieldMixDesignKey& key) { return FieldMix_ReadStandardFM(*conn, key); };
    return s;
}

FieldMixInput DeliveryFieldMix_Input(const DeliveryFieldMixSetup& setup, const PlanDeliveryMix& delivery,
                                     const PlanGradingRow& row)
{
    FieldMixInput in;
    in.options = setup.options;
    in.site = setup.site;
    // The list's order is C, B, W, S, G, AD; the engine takes the waters before the binders.
    for (int i = 0; i < kPlanMaterials; ++i) {
        // The name turns the grid position into the engine's slot. Quantity and symbol go to the
        // same slot, which keeps each symbol with its material. The slot is used as an index
        // unchecked, so slotIndex has to know each of the 27 names.
        const int slot = slotIndex(planMaterialName(i));
        in.specified[slot] = delivery.CB1[i];
        in.labels[slot] = row.value(planSymbolColumn(i));
    }
    in.AD_WATER = row.value(QStringLiteral("AD_WATER"));
    in.SOLID_C = row.value(QStringLiteral("SOLID_C"));
    in.SG_FM = row.value(QStringLiteral("SG_FM"));
    in.SG_MILDO = row.value(QStringLiteral("SG_MILDO"));
    in.BG_MILDO = row.value(QStringLiteral("BG_MILDO"));
    // One pass fills a fine and a coarse aggregate. With n = 2 the values come from A1, C1, B1 and
    // D1, but the ratios from SG2_BI, W2_BI and BG2_BI, because the value columns count from 0.
    for (int n = 1; n <= 4; ++n) {
        const QString k = num(n - 1);
        FieldMixAggregate& s = in.fine[n - 1];
        FieldMixAggregate& g = in.coarse[n - 1];
        s.A = row.value("A" + k);
        s.C = row.value("C" + k);
        s.A_PRINT = row.value("LBL_A" + k);
        s.C_PRINT = row.value("LBL_C" + k);
        s.SG_BI = row.value(aggregateColumn("SG", n, "_BI"));
        // No W4_BI column is read, so the fourth fine aggregate keeps its default here.
        if (n <= 3)
            s.W_BI = row.value(aggregateColumn("W", n, "_BI"));
        g.B = row.value("B" + k);
        // The engine calls this value C for both kinds, but for a coarse aggregate the grading row
        // keeps it in column D; the symbol follows from LBL_D.
        g.C = row.value("D" + k);
        g.B_PRINT = row.value("LBL_B" + k);
        g.C_PRINT = row.value("LBL_D" + k);
        g.SG_BI = row.value(aggregateColumn("BG", n, "_BI"));
        for (int j = 1; j <= 4; ++j) {
            // The array index is the foreign aggregate and n the one that contains it: n = 2, j =
            // 3 puts G3_IN_S2 into fine[1].SG[2] and, on the next line, S3_IN_G2 into
            // coarse[1].SG[2].
            s.SG[j - 1] = row.value(QStringLiteral("G%1_IN_S%2").arg(j).arg(n));
            g.SG[j - 1] = row.value(QStringLiteral("S%1_IN_G%2").arg(j).arg(n));
        }
        s.ITEM_CD = row.value(aggregateColumn("S", n, "_ITEM_CD"));
        s.ITEMG_CD = row.value(aggregateColumn("S", n, "_ITEMG_CD"));
        s.ITEM_NM = row.value(aggregateColumn("S", n, "_ITEM_NM"));
        s.ITEMG_NM = row.value(aggregateColumn("S", n, "_ITEMG_NM"));
        g.ITEM_CD = row.value(aggregateColumn("BG", n, "_ITEM_CD"));
        g.ITEMG_CD = row.value(aggregateColumn("BG", n, "_ITEMG_CD"));
        g.ITEM_NM = row.value(aggregateColumn("BG", n, "_ITEM_NM"));
        g.ITEMG_NM = row.value(aggregateColumn("BG", n, "_ITEMG_NM"));
    }
    // The standard fineness modulus of the design is asked for only where the correction uses it.
    if (setup.options.value(QStringLiteral("BJ1")) == kBj1Grading6 && setup.standardFM)
        in.ST_FM =
            setup.standardFM({setup.buMunCode, setup.subsiteCd, setup.productCd, delivery.SERKE_NO, delivery.SERKE_CD});
    return in;
}

DeliveryFieldMixResult ComputeDeliveryFieldMix(const DeliveryFieldMixSetup& setup, const PlanDeliveryMix& delivery,
                                               const PlanGradingRow* grading, bool worksheets)
{
    DeliveryFieldMixResult r;
    // Set before the early return, so a result that did not run still carries the delivery's
    // ratios.
    r.WC1 = delivery.WC1;
    r.SA = delivery.SA;
    // Without a set or a grading row there is nothing to compute: the field-mix rows stay empty.
    if (setup.optionCd.trimmed().isEmpty() || !grading)
        return r;
    // The guard above has ruled out a null grading row. The input stays in the result, so later
    // readers see what the engine was given.
    r.input = DeliveryFieldMix_Input(setup, delivery, *grading);
    r.engine = FieldMix_CalcIssue(r.input, setup.itemRule, FieldMixIssueRules::planDelivery(worksheets));
    // The engine's outcome is mapped to the delivery's own status. Only Computed lets
    // DeliveryFieldMix_ResultCells produce cells.
    switch (r.engine.status) {
    case FieldMixStatus::Computed:
        r.status = DeliveryFieldMixStatus::Computed;
        break;
    case FieldMixStatus::BadNumber:
        r.status = DeliveryFieldMixStatus::BadNumber;
        r.badField = r.engine.badField;
        r.badText = r.engine.badText;
        break;
    // Without a formula there are no answers to store, so the case is reported like a run that did
    // not take place and the grading row keeps its cells.
    case FieldMixStatus::NoFormula:
        r.status = DeliveryFieldMixStatus::NotRun;
        break;
    }
    return r;
}

QHash<QString, QString> DeliveryFieldMix_ResultCells(const DeliveryFieldMixResult& r)
{
    QHash<QString, QString> cells;
    // Returning no cells, instead of empty texts, is what keeps the old values in the row after a
    // failed computation: the loop in DeliveryFieldMix_WriteBack then has nothing to write.
    if (r.status != DeliveryFieldMixStatus::Computed)
        return cells;
    const FieldMixResult& e = r.engine;
    // The engine's quantities lie in slot order, so the position is looked up by name. Reading
    // e.field[i] directly would mix up waters and binders.
    for (int i = 0; i < kPlanMaterials; ++i)
        cells.insert(QStringLiteral("CB2_") + planMaterialName(i), e.field[slotIndex(planMaterialName(i))]);
    for (int n = 0; n < 3; ++n)
        cells.insert(QStringLiteral("S_W") + num(n + 1), e.specifiedWater[n]);
    // The field water ratio shown is the specified one.
    cells.insert(QStringLiteral("WC1"), r.WC1);
    cells.insert(QStringLiteral("WC2"), r.WC1);
    cells.insert(QStringLiteral("SA"), r.SA);
    // The heights are numbers, unlike the other outputs, and are written with up to 15 significant
    // digits and no trailing zeros: 12.5 becomes "12.5".
    for (int n = 0; n < 3; ++n)
        cells.insert(QStringLiteral("BJH") + num(n + 1), QString::number(e.sheetHeights[n], 'g', 15));
    cells.insert(QStringLiteral("TOTAL1"), e.TOTAL_SPEC);
    cells.insert(QStringLiteral("TOTAL2"), e.TOTAL_FIELD);
    for (int n = 0; n < 4; ++n) {
        cells.insert(QStringLiteral("IPDO3_A") + num(n + 1), e.IPDO3_A[n]);
        cells.insert(QStringLiteral("IPDO3_B") + num(n + 1), e.IPDO3_B[n]);
    }
    return cells;
}

void DeliveryFieldMix_WriteBack(const DeliveryFieldMixResult& r, PlanGradingRow& row)
{
    const QHash<QString, QString> cells = DeliveryFieldMix_ResultCells(r);
    // Hash order does not matter, since the names are distinct. Cells of the row that are not
    // result columns stay untouched.
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        row.set(it.key(), it.value());
}

// --- the compact view ----------------------------------------------------------------------------------------------

const QList<PlanMixViewColumn>& PlanMixView_Columns()
{
    // The first column takes the row names, so material i is found in view column i + 1.
    static const QList<PlanMixViewColumn> columns = [] {
        QList<PlanMixViewColumn> c{{QStringLiteral("구분"), QString(), 100}};
        for (int i = 0; i < kPlanMaterials; ++i)
            c.append({planMaterialName(i), certificateColumnCaption(i), 40});
        return c;
    }();
    return columns;
}

const QStringList& PlanMixView_Rows()
{
    static const QStringList rows{QStringLiteral("구분"), QStringLiteral("출력기호"), QStringLiteral("시방배합"),
                                  QStringLiteral("현장배합")};
    return rows;
}

PlanMixView DeliveryFieldMix_View(const DeliveryFieldMixSetup& setup, const PlanDeliveryMix& delivery,
                                  const PlanGradingRow* grading)
{
    // Cells that are not set stay empty; without a grading row that holds for the whole field-mix
    // line.
    PlanMixView v;
    for (int i = 0; i < kPlanMaterials; ++i) {
        v.specified[i] = delivery.CB1[i];
        if (grading) {
            v.symbol[i] = grading->value(planSymbolColumn(i));
            // Taken from the row's stored cell and not from the engine, so a new computation
            // appears here after it has been written back.
            v.field[i] = grading->value(QStringLiteral("CB2_") + planMaterialName(i));
        } else {
            // A delivery without grading rows shows the symbols of the set.
            v.symbol[i] = setup.options.value(planMaterialName(i));
        }
    }
    return v;
}

std::optional<std::array<bool, kPlanMaterials>> DeliveryFieldMix_ViewColumns(const PlanMixView& view,
                                                                             const QString& mode)
{
    // The mode is compared without outer blanks, and a blank one falls back to the view by
    // quantities.
    const QString m = mode.trimmed().isEmpty() ? QStringLiteral("배합기준") : mode.trimmed();
    const bool mixOnly = m == QStringLiteral("배합기준");
    const bool userSymbols = m == QStringLiteral("사용자기호+배합기준");
    if (!mixOnly && !userSymbols && m != QStringLiteral("기호+배합기준"))
        return std::nullopt;
    std::array<bool, kPlanMaterials> shown{};
    for (int i = 0; i < kPlanMaterials; ++i) {
        // Presence of text decides, not its value: a material whose quantity reads "0" is still
        // shown.
        const bool mix = !view.specified[i].trimmed().isEmpty() || !view.field[i].trimmed().isEmpty();
        QString symbol = view.symbol[i].trimmed();
        // A user's own symbol is one that differs from the column's caption.
        if (userSymbols && symbol == certificateColumnCaption(i))
            symbol.clear();
        // With quantities alone the symbol is ignored; otherwise either one is enough. A material
        // without quantities whose symbol equals the caption is shown in the symbol mode but
        // hidden in the user-symbol mode, where that symbol was cleared above.
        shown[i] = mixOnly ? mix : mix || !symbol.isEmpty();
    }
    return shown;
}

QList<QPair<QString, int>> DeliveryFieldMix_GradingListWidths(const QString& bj1, const PlanDeliveryMix& delivery)
{
    QList<QPair<QString, int>> w;
    // The cross contents take precedence: a text that names both corrections is treated as the
    // cross layout, and the ratios are off.
    const bool cross = bj1.contains(kBj1Grading7);
    const bool ratios = !cross && bj1.contains(kBj1Grading4);
    for (int n = 1; n <= 4; ++n) {
        const QString k = num(n - 1);
        // The delivery's specified quantity of aggregate n decides whether its columns are needed;
        // blank, non-numeric and zero quantities give width 0.
        const bool fine = nonZero(delivery.CB1[certificateColumnIndex("S" + num(n))]);
        const bool coarse = nonZero(delivery.CB1[certificateColumnIndex("G" + num(n))]);
        if (cross) {
            // In this layout the list holds the 32 cross columns and nothing for A to D, whose
            // widths the caller has to settle elsewhere.
            for (int j = 1; j <= 4; ++j)
                w.append({QStringLiteral("G%1_IN_S%2").arg(j).arg(n), fine ? 50 : 0});
            for (int j = 1; j <= 4; ++j)
                w.append({QStringLiteral("S%1_IN_G%2").arg(j).arg(n), coarse ? 50 : 0});
        } else if (ratios) {
            // Hides a to a3 and, two lines on, b to b3, while the moisture columns C and D still
            // follow the delivery's quantities.
            w.append({"A" + k, 0});
            w.append({"C" + k, fine ? 35 : 0});
            w.append({"B" + k, 0});
            w.append({"D" + k, coarse ? 35 : 0});
        } else {
            w.append({"A" + k, fine ? 35 : 0});
            w.append({"C" + k, fine ? 35 : 0});
            w.append({"B" + k, coarse ? 35 : 0});
            w.append({"D" + k, coarse ? 35 : 0});
        }
    }
    if (ratios) {
        // The loop has just set A0 and B0 to 0. Appended after it, these entries win, so the first
        // a and b stay visible even if the delivery lacks those aggregates. They are the cells
        // GradingGrid_Locked leaves open under this correction.
        w.append({QStringLiteral("A0"), 35});
        w.append({QStringLiteral("B0"), 35});
    }
    return w;
}

/*
 * Turns the texts of a field-mix form or a stored design into engine input, runs the engine and
 * sorts its output back by material code. There are two ways in, one for a saved record with its
 * own display modes and one for an issued report that takes them from item settings; both apply
 * the process options first and then overwrite parts of what these set. A cell that holds no
 * number is noted while filling goes on, and the calculation is then skipped. Two database reads
 * supply a design mix and its standard fineness modulus.
 */
#include "fieldmix/engine/core/FieldMixInput.h"

#include "fieldmix/engine/core/PAS_FCOMBIN.h"
#include "framework/core/DigitRules.h"
#include "framework/core/SiteConfig.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/core/CellValue.h"

#include <memory>

using namespace fieldmix;

namespace fieldmix {

// Gives -1 for a code that is no slot name, so callers check the result before they index with it.
int slotIndex(const QString& code)
{
    for (int i = 0; i < kSlotCount; ++i)
        if (slotName(i) == code)
            return i;
    return -1;
}

QString slotCaption(int index)
{
    // Listed in the order G1 to G4, not by size: kG1 + 2 gives "20G".
    static const char* coarse[] = {"25G", "40G", "20G", "13G"};
    if (index >= kG1 && index < kG1 + 4)
        return QString::fromLatin1(coarse[index - kG1]);
    return slotName(index);
}

} // namespace fieldmix

namespace {

const QString kGrading4 = QStringLiteral("입도보정4");
const QString kGrading6 = QStringLiteral("입도보정6");
// Searched for within BJ1, not compared with it, so that "입도보정7-1" and "입도보정7-2" both match. The
// two formulas above have to match in full.
const QString kGrading7 = QStringLiteral("입도보정7");
const QString kSludgeGeneralG = QStringLiteral("보정함 일반식 G");

// The grids' reading of a number cell: empty or "-" is 0, another text that is no number ("1e3", "2,400") is
// refused, by the rule every number cell keeps. The first refused cell is kept; reading goes on with 0 so that a
// builder runs through, and the caller never runs the engine.
struct Numbers
{
    FieldMixFill fill;
    double operator()(const QString& field, const QString& text)
    {
        const QString t = text.trimmed();
        if (t.isEmpty() || t == QStringLiteral("-"))
            return 0;
        double v = 0;
        if (cellValue::readNumber(t, &v))
            return v;
        // Later bad cells do not replace the first, so the message names the one met first in
        // reading order. The text is kept untrimmed, as it was entered.
        if (fill.status != FieldMixStatus::BadNumber) {
            fill.status = FieldMixStatus::BadNumber;
            fill.badField = field;
            fill.badText = text;
        }
        return 0;
    }
};

// The cell a specified quantity comes from, to name it when it holds no number.
QString specifiedField(int i)
{
    // The specified water has cells with a prefix of its own: kW1 + 1 gives "S_W2", while kS1
    // gives "CB1_S1".
    if (i >= kW1 && i <= kW3)
        return QStringLiteral("S_W%1").arg(i - kW1 + 1);
    return QStringLiteral("CB1_") + slotName(i);
}

// Takes n from 0 but names aggregates from 1: (false, 2, "C") gives "G3.C".
QString aggField(bool fine, int n, const char* column)
{
    return QStringLiteral("%1%2.%3").arg(fine ? 'S' : 'G').arg(n + 1).arg(QString::fromLatin1(column));
}

// A standard fineness modulus counts only when its whole text is a number.
double standardFM(const QString& text)
{
    // Differs from Numbers in that other text, such as a number followed by a word, gives 0 and
    // does not stop the calculation.
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

// What both builders share: the specified mix, the water and aggregate usage ratios, the sludge data and the
// fineness inputs of "입도보정6".
void fillCommon(const FieldMixInput& in, TFieldCOMBIN& e, Numbers& num)
{
    const QString bj1 = in.options.value(QStringLiteral("BJ1"));
    for (int i = 0; i < kSlotCount; ++i)
        e.Input.Qty[i] = num(specifiedField(i), in.specified[i]);
    // Optional cells are read only when their option is on, so a bad text in an unused one does
    // not block the run. The three water ratios are kept in the first three fine aggregates.
    if (in.options.value(QStringLiteral("WGRATE_YN")).contains('W'))
        for (int n = 0; n < 3; ++n)
            e.MixPer.W_BI[n] = num(aggField(true, n, "W_BI"), in.fine[n].W_BI);
    if (bj1 == kGrading4) {
        for (int n = 0; n < 4; ++n) {
            // Both groups keep their usage ratio in a member called SG_BI; the engine has SG_BI
            // for fine and BG_BI for coarse.
            e.MixPer.SG_BI[n] = num(aggField(true, n, "SG_BI"), in.fine[n].SG_BI);
            e.MixPer.BG_BI[n] = num(aggField(false, n, "SG_BI"), in.coarse[n].SG_BI);
        }
    }
    e.AD_WATER = num(QStringLiteral("AD_WATER"), in.AD_WATER);
    e.SOLID_C = num(QStringLiteral("SOLID_C"), in.SOLID_C);
    // Cleared first, so that under any correction other than "입도보정6" the engine gets zeros here
    // and no earlier values.
    e.ST_FM = e.SG_FM = e.SG_MILDO = e.BG_MILDO = 0;
    if (bj1 == kGrading6) {
        e.ST_FM = standardFM(in.ST_FM);
        e.SG_FM = num(QStringLiteral("SG_FM"), in.SG_FM);
        e.BG_MILDO = num(QStringLiteral("BG_MILDO"), in.BG_MILDO);
        e.SG_MILDO = num(QStringLiteral("SG_MILDO"), in.SG_MILDO);
    }
}

// Grading data of the aggregates. The cross-content corrections take the moistures and the cross contents and no
// 5-mm values; every other correction the 5-mm values and the moistures.
// The display modes of an issued mix: read by item code; an aggregate without an item code gets none.
struct ItemModes
{
    const FieldMixItemRule& itemRule;
    QString operator()(const QString& cfg, const QString& item) const
    {
        // A rule that is not set yields an empty mode and is not called. FieldMix_FillRecord
        // passes such a rule.
        return item.trimmed().isEmpty() || !itemRule ? QString() : itemRule(cfg, item);
    }
    // The one moisture mode of a group: that of its last aggregate with an item code.
    QString lastOfGroup(const FieldMixAggregate (&group)[4]) const
    {
        // Searches from the fourth aggregate back. With item codes in the first and third, the
        // third decides for the group.
        for (int n = 3; n >= 0; --n)
            if (!group[n].ITEM_CD.trimmed().isEmpty())
                return (*this)(kCfgMoistureDigits, group[n].ITEM_CD);
        return QString();
    }
};

void fillGrading(const FieldMixInput& in, TFieldCOMBIN& e, Numbers& num, bool recordModes,
                 const FieldMixItemRule& itemRule,
                 FieldMixIssueRules::MoistureModes moisture = FieldMixIssueRules::MoistureModes::PerItem)
{
    // Holds for either variant of the correction and decides below which half of the grading data
    // is read.
    const bool cross = in.options.value(QStringLiteral("BJ1")).contains(kGrading7);
    const ItemModes rule{itemRule};
    // The modes stored with a record take precedence; the group mode is considered for an issued
    // mix only.
    const bool groupModes = !recordModes && moisture == FieldMixIssueRules::MoistureModes::LastItemOfGroup;
    const QString fineMoisture = groupModes ? rule.lastOfGroup(in.fine) : QString();
    const QString coarseMoisture = groupModes ? rule.lastOfGroup(in.coarse) : QString();
    for (int n = 0; n < 4; ++n) {
        const FieldMixAggregate& s = in.fine[n];
        const FieldMixAggregate& g = in.coarse[n];
        e.LblInput.C_PRINT[n] = s.C_PRINT;
        e.AbcdInput.C[n] = num(aggField(true, n, "C"), s.C);
        e.LblInput.D_PRINT[n] = g.C_PRINT;
        e.AbcdInput.D[n] = num(aggField(false, n, "C"), g.C);
        if (recordModes) {
            e.AbcdInput.C_DECIMAL[n] = s.C_DECIMAL;
            e.AbcdInput.D_DECIMAL[n] = g.C_DECIMAL;
        } else if (groupModes) {
            e.AbcdInput.C_DECIMAL[n] = fineMoisture;
            e.AbcdInput.D_DECIMAL[n] = coarseMoisture;
        } else {
            e.AbcdInput.C_DECIMAL[n] = rule(kCfgMoistureDigits, s.ITEM_CD);
            e.AbcdInput.D_DECIMAL[n] = rule(kCfgMoistureDigits, g.ITEM_CD);
        }
        if (cross) {
            for (int k = 0; k < 4; ++k) {
                e.AbcdInput.G_IN_S[n][k] = num(aggField(true, n, "SG") + QString::number(k + 1), s.SG[k]);
                e.AbcdInput.S_IN_G[n][k] = num(aggField(false, n, "SG") + QString::number(k + 1), g.SG[k]);
            }
            // The 5 mm values are left unread here, so a bad text in one of them does not stop a
            // cross-content calculation.
            continue;
        }
        e.LblInput.A_PRINT[n] = s.A_PRINT;
        e.AbcdInput.A[n] = num(aggField(true, n, "A"), s.A);
        e.LblInput.B_PRINT[n] = g.B_PRINT;
        e.AbcdInput.B[n] = num(aggField(false, n, "B"), g.B);
        // The 5 mm digits go by each aggregate's own item even when the moistures share one mode
        // per group.
        e.AbcdInput.A_DECIMAL[n] = recordModes ? s.A_DECIMAL : rule(kCfgFiveMmDigits, s.ITEM_CD);
        e.AbcdInput.B_DECIMAL[n] = recordModes ? g.B_DECIMAL : rule(kCfgFiveMmDigits, g.ITEM_CD);
    }
}

} // namespace

// Returns a lookup that remembers its answers. It holds a plain pointer to db, so the database
// object must outlive the returned rule and its copies.
FieldMixItemRule FieldMix_ItemRules(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    // Shared by all copies of the rule, because passing the rule by value would otherwise start a
    // new cache each time.
    auto cache = std::make_shared<QHash<QString, QString>>();
    qcdb::QcDatabase* conn = &db;
    return [conn, buMunCode, subsiteCd, cache](const QString& cfgCd, const QString& itemCd) {
        // The tab keeps the two parts apart: without it "A" with "BC" and "AB" with "C" would make
        // the same key.
        const QString key = cfgCd + QChar('\t') + itemCd;
        auto it = cache->constFind(key);
        if (it != cache->constEnd())
            return *it;
        const QString rule = DigitOptionRule(SiteConfig_GetOn(*conn, buMunCode, subsiteCd, cfgCd, QString(), itemCd));
        // An empty rule is stored too, so an item without a setting is looked up once. A setting
        // changed later is not seen by a rule already in use.
        cache->insert(key, rule);
        return rule;
    };
}

FieldMixFill FieldMix_FillRecord(const FieldMixInput& in, TFieldCOMBIN& e, bool emptyFormulaComputes)
{
    // Returns before the engine is touched. An empty formula goes on only when the caller asks for
    // it.
    if (in.options.value(QStringLiteral("BJ1")).isEmpty() && !emptyFormulaComputes)
        return {FieldMixStatus::NoFormula, {}, {}};
    Numbers num;
    const double m3 = num(QStringLiteral("M3"), in.M3);
    // A volume that is empty, "-" or 0 counts as 1 m3. An unreadable one also reads as 0, but it
    // has marked the fill as bad, so the result is not computed. This call comes first because the
    // labels and inputs set below must stand over it.
    ProcessOption_Apply(in.options, e, in.site, m3 == 0 ? 1 : m3, UnitWaterRounding::Own);
    // The record's own labels, not the set's material names.
    for (int i = 0; i < kSlotCount; ++i)
        e.LblInput.Slot[i] = in.labels[i];
    fillCommon(in, e, num);
    fillGrading(in, e, num, true, {});
    return num.fill;
}

// Moistures are shown by each aggregate's own item setting and the worksheets are always drawn.
// The label rules, one per material group, take effect in FieldMix_FillIssue.
FieldMixIssueRules FieldMixIssueRules::designReport()
{
    FieldMixIssueRules r;
    r.labels[C] = {true, false, true, false};
    r.labels[W] = {true, true, true, false};
    r.labels[B] = r.labels[AD] = {false, false, true, false};
    r.labels[S] = r.labels[G] = {true, false, true, true};
    r.moisture = MoistureModes::PerItem;
    r.worksheets = true;
    return r;
}

// One moisture mode serves a whole group here, and the caller decides whether worksheets are
// drawn.
FieldMixIssueRules FieldMixIssueRules::planDelivery(bool worksheets)
{
    FieldMixIssueRules r;
    r.labels[C] = r.labels[W] = r.labels[S] = {true, false, true, false};
    r.labels[B] = r.labels[G] = r.labels[AD] = {true, false, false, false};
    r.moisture = MoistureModes::LastItemOfGroup;
    r.worksheets = worksheets;
    return r;
}

namespace {

// Each test is only an upper bound, so the order of the tests must follow that of the slots: C, W,
// B, S, G, AD. kW3 fails the first test, passes the second and is W.
FieldMixIssueRules::Group slotGroup(int i)
{
    if (i < kW1)
        return FieldMixIssueRules::C;
    if (i < kB1)
        return FieldMixIssueRules::W;
    if (i < kS1)
        return FieldMixIssueRules::B;
    if (i < kG1)
        return FieldMixIssueRules::S;
    if (i < kAD1)
        return FieldMixIssueRules::G;
    return FieldMixIssueRules::AD;
}

} // namespace

FieldMixFill FieldMix_FillIssue(const FieldMixInput& in, TFieldCOMBIN& e, const FieldMixItemRule& itemRule,
                                const FieldMixIssueRules& rules)
{
    Numbers num;
    // An issued report is always per cubic metre, its unit water rounded as external reports are, but for the
    // recovered-water rule "보정함 일반식 G", whose final water keeps the set's own rounding.
    ProcessOption_Apply(in.options, e, in.site, 1, UnitWaterRounding::External);
    // Follows ProcessOption_Apply, so that the set's value is the one that stands.
    if (in.options.value(QStringLiteral("DWBJ_YN")) == kSludgeGeneralG)
        e.M3_DECIMAL1 = in.options.value(QStringLiteral("M3_DECIMAL1"));
    // Must precede the label loop, which asks e.Input.Qty whether a material is in use.
    fillCommon(in, e, num);
    // A blank symbol falls back to the column's caption where the material is in use, as the rules of the slot's
    // group say.
    for (int i = 0; i < kSlotCount; ++i) {
        const FieldMixLabelRule& rule = rules.labels[slotGroup(i)];
        const QString& symbol = in.labels[i];
        // A symbol made only of spaces is blank for groups that trim; for the others it is printed
        // as entered.
        const bool blank = rule.trimmedBlank ? symbol.trimmed().isEmpty() : symbol.isEmpty();
        QString label = symbol;
        if (blank) {
            bool inUse = e.Input.Qty[i] != 0;
            // Water with no specified quantity can still be in use through its usage ratio: W2
            // with quantity 0 and ratio 30 gets the caption "W2". The ratio is read here even when
            // WGRATE_YN leaves it out, so a bad text in it can stop the report.
            if (!inUse && rule.fallback && rule.waterRatioCounts && i >= kW1 && i <= kW3)
                inUse = num(aggField(true, i - kW1, "W_BI"), in.fine[i - kW1].W_BI) != 0;
            if (rule.fallback && inUse)
                label = slotCaption(i);
            else if (rule.blankPassesEmpty)
                label = QString();
        }
        e.LblInput.Slot[i] = label;
    }
    fillGrading(in, e, num, false, itemRule, rules.moisture);
    e.worksheets = rules.worksheets;
    return num.fill;
}

// Call it after Calc(). The engine may place a material at another position, and SlotCode says
// which code each position holds, so results are sorted by code and not by position.
FieldMixResult FieldMix_Collect(const TFieldCOMBIN& e)
{
    FieldMixResult r;
    r.status = FieldMixStatus::Computed;
    for (int pos = 0; pos < kSlotCount; ++pos) {
        const int slot = slotIndex(e.SlotCode.Slot[pos]);
        // Positions without a known code are skipped. If position kG1 holds the code "G3", its
        // text goes to field[kG1 + 2].
        if (slot >= 0)
            r.field[slot] = e.ResultText.Slot[pos];
    }
    // The specified water per m3 after the split, from the copy taken before any multiplication by the volume.
    for (int pos = kW1; pos <= kW3; ++pos) {
        const int slot = slotIndex(e.SlotCode.Slot[pos]);
        // The check keeps the index within the three waters; a position holding any other code is
        // left out.
        if (slot >= kW1 && slot <= kW3)
            r.specifiedWater[slot - kW1] = FormatNumber(QStringLiteral("#0.####"), e.InputCopy.Qty[pos]);
    }
    r.SSP = e.SSP;
    r.GAUGE_BJ4_VALUE = FormatNumber(QStringLiteral("#0.####"), e.SludgeConc);
    r.GAUGE_SOLID_VALUE = FormatNumber(QStringLiteral("#0.####"), e.SludgeSolids);
    r.TOTAL_SPEC = FormatNumber(QStringLiteral("#0.##"), e.UnitMassSpec);
    r.TOTAL_FIELD = FormatNumber(QStringLiteral("#0.##"), e.UnitMassField);
    for (int i = 0; i < 4; ++i) {
        // The same sorting for the grading values: the engine's i-th fine or coarse aggregate goes
        // to the place its code names, and codes outside S1 to S4 or G1 to G4 are dropped.
        const int s = slotIndex(e.SlotCode.S(i + 1));
        if (s >= kS1 && s < kS1 + 4)
            r.IPDO3_A[s - kS1] = e.Abcd.IPDO3_A[i];
        const int g = slotIndex(e.SlotCode.G(i + 1));
        if (g >= kG1 && g < kG1 + 4)
            r.IPDO3_B[g - kG1] = e.Abcd.IPDO3_B[i];
    }
    r.sheets[0] = e.PicGrading;
    r.sheets[1] = e.PicSurface;
    r.sheets[2] = e.PicWater;
    r.sheetHeights[0] = double(e.PicGradingHeight);
    r.sheetHeights[1] = double(e.PicSurfaceHeight);
    r.sheetHeights[2] = double(e.PicWaterHeight);
    return r;
}

namespace {

FieldMixResult notComputed(const FieldMixFill& fill)
{
    // Carries only the reason and the first bad cell, so the caller must check the status before
    // it uses the results.
    FieldMixResult r;
    r.status = fill.status;
    r.badField = fill.badField;
    r.badText = fill.badText;
    return r;
}

} // namespace

FieldMixResult FieldMix_CalcRecord(const FieldMixInput& in)
{
    auto e = std::make_unique<TFieldCOMBIN>();
    const FieldMixFill fill = FieldMix_FillRecord(in, *e);
    // A refused cell was read as 0, so running the engine now would give a plausible but wrong
    // mix.
    if (fill.status != FieldMixStatus::Computed)
        return notComputed(fill);
    e->Calc();
    return FieldMix_Collect(*e);
}

FieldMixResult FieldMix_CalcIssue(const FieldMixInput& in, const FieldMixItemRule& itemRule,
                                  const FieldMixIssueRules& rules)
{
    auto e = std::make_unique<TFieldCOMBIN>();
    const FieldMixFill fill = FieldMix_FillIssue(in, *e, itemRule, rules);
    if (fill.status != FieldMixStatus::Computed)
        return notComputed(fill);
    // Reached only with every cell read as a number; whether worksheets are drawn was set from the
    // rules during filling.
    e->Calc();
    return FieldMix_Collect(*e);
}

FieldMixDesignMix FieldMix_ReadDesign(qcdb::QcDatabase& db, const FieldMixDesignKey& key)
{
    FieldMixDesignMix mix;
    // Without both design keys nothing is queried, and found tells the caller that no design was
    // read.
    if (key.serkeNo.isEmpty() || key.serkeCd.isEmpty())
        return mix;
    const qcdb::RowSet rs =
        db.select("SELECT * FROM QM_QCG_0001_TABLE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? "
                  "AND SERKE_NO = ? AND SERKE_CD = ? AND KIND = ? ORDER BY IN_CD LIMIT 1",
                  {key.buMunCode, key.subsiteCd, key.productCd, key.serkeNo, key.serkeCd, QStringLiteral("시방배합")});
    if (rs.isEmpty())
        return mix;
    mix.found = true;
    mix.BEAHAPBI = rs.text(0, "BEAHAPBI");
    for (int i = 0; i < kSlotCount; ++i) {
        const QString text = rs.text(0, slotName(i));
        // Admixture amounts are shown with two decimals, but a blank stays blank so that an unused
        // admixture does not look like an amount. The other materials keep their stored text.
        if (i >= kAD1)
            mix.specified[i] = text.isEmpty() ? QString() : FormatNumber(QStringLiteral("#0.00"), StrToFloatSafe(text));
        else
            mix.specified[i] = text;
    }
    return mix;
}

// The inner query finds the SERKE_NO2 of the design's first row, and the outer one takes the first
// matching standard under it. The values are bound by position, so the list must follow the
// question marks: seven for the standard, then five for the design.
QString FieldMix_ReadStandardFM(qcdb::QcDatabase& db, const FieldMixDesignKey& key)
{
    // The mix design writes the item as "기준조립률", the field-mix forms have asked for "기준조립율": either names it.
    const qcdb::RowSet rs = db.select(
        "SELECT K.KIJUN_VALUE FROM QM_QCG_0001_ST_KIJUN K WHERE K.부문코드 = ? AND K.SUBSITE_CD = ? "
        "AND K.PRODUCT_CD = ? AND K.SERKE_NO = ? AND K.KIJUN_KIND = ? AND K.KIJUN_NM IN (?, ?) "
        "AND K.SERKE_NO2 = (SELECT T.SERKE_NO2 FROM QM_QCG_0001_TABLE T WHERE T.부문코드 = ? AND T.SUBSITE_CD = ? "
        "AND T.PRODUCT_CD = ? AND T.SERKE_NO = ? AND T.SERKE_CD = ? ORDER BY T.IN_CD LIMIT 1) "
        "ORDER BY K.IN_CD, K.SUNBUN LIMIT 1",
        {key.buMunCode, key.subsiteCd, key.productCd, key.serkeNo, QStringLiteral("일반기준"),
         QStringLiteral("기준조립율"), QStringLiteral("기준조립률"), key.buMunCode, key.subsiteCd, key.productCd,
         key.serkeNo, key.serkeCd});
    // Without a matching design or standard the text is empty, which standardFM() reads as 0.
    return rs.isEmpty() ? QString() : rs.text(0, "KIJUN_VALUE");
}

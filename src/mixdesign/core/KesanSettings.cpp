/*
 * Turns the stored options and item records of a snapshot into the number formats and material
 * slots a mix calculation works with, and checks a mix code against the base tables. Preparation
 * has two halves, the formats of the calculated quantities and the slots of each material
 * category, and the mode decides which are built. The formats then serve both for printing and for
 * rounding, so that a figure used further on can agree with the one shown. In each category entry
 * 0 holds category-wide values and the materials start at 1.
 */
#include "mixdesign/core/KesanSettings.h"

#include "framework/core/DigitRules.h"
#include "framework/core/Utilities.h"
#include "framework/quality/core/TBeahapbi.h"

namespace mixdesign {

namespace {

const QString kSosuSet = QStringLiteral("배합설계소수점설정");

// The word plus a slot number names the item record, as in 시멘트1, and the prefix is the start of
// the printf format up to the decimal point.
struct CatDef
{
    Cat cat;
    const char16_t* word;
    int count;
    const char16_t* prefix;
};

// In the order the settings are built.
const CatDef kCats[] = {
    {Cat::Cement, u"시멘트", 3, u"%4."}, {Cat::Binder, u"혼화재료", 3, u"%4."}, {Cat::Coarse, u"굵은골재", 4, u"%4."},
    {Cat::Fine, u"잔골재", 4, u"%4."},   {Cat::Water, u"사용수", 3, u"%4."},    {Cat::Admix, u"혼화제", 3, u"%5."},
};

// The stored option decides the digits; the prefix brings the field width and the final f the
// fixed-point conversion.
QString quantityFormat(const MixSnapshot& snap, const QString& set, const QString& option, const QString& prefix)
{
    return DigitRuleCode(snap.Cfg_Kijun_Value(set, option), prefix, QStringLiteral("f"));
}

} // namespace

QString Cat_Word(Cat c)
{
    for (const CatDef& d : kCats)
        if (d.cat == c)
            return QString::fromUtf16(d.word);
    return QString();
}

// An empty mode builds formats and slots, "옵션" only the formats, and another mode only the slots,
// leaving the quantity formats as they were. The unit and the format of k are refreshed in each
// case.
void Kesan_Prepare(const MixSnapshot& snap, KesanSettings& set, const QString& mode)
{
    set.unit = snap.unit;
    set.kFormat = set.unit == u"MPa" ? QStringLiteral("%5.1f") : QStringLiteral("%5.0f");
    if (mode.isEmpty() || mode == u"옵션") {
        set.fcrFormat = quantityFormat(snap, kSosuSet, QStringLiteral("배합강도"), QStringLiteral("%5."));
        set.vFormat = quantityFormat(snap, kSosuSet, QStringLiteral("변동계수"), QStringLiteral("%6."));
        set.alphaFormat = quantityFormat(snap, kSosuSet, QStringLiteral("할증계수"), QStringLiteral("%5."));
        set.sigmaFormat = quantityFormat(snap, kSosuSet, QStringLiteral("표준편차"), QStringLiteral("%5."));
        set.volFormat = quantityFormat(snap, kSosuSet, QStringLiteral("골재용적"), QStringLiteral("%5."));
        set.wcFormat = quantityFormat(snap, kSosuSet, QStringLiteral("W/C"), QStringLiteral("%4."));
        set.saFormat = quantityFormat(snap, kSosuSet, QStringLiteral("S/A"), QStringLiteral("%4."));
        set.cwAFormat = quantityFormat(snap, kSosuSet, QStringLiteral("C/W A값"), QStringLiteral("%4."));
        set.cwBFormat = quantityFormat(snap, kSosuSet, QStringLiteral("C/W B값"), QStringLiteral("%4."));
        set.wcAFormat = quantityFormat(snap, kSosuSet, QStringLiteral("W/C A값"), QStringLiteral("%4."));
        set.wcBFormat = quantityFormat(snap, kSosuSet, QStringLiteral("W/C B값"), QStringLiteral("%4."));
        set.avgFormat = quantityFormat(snap, kSosuSet, QStringLiteral("평균값"), QStringLiteral("%5."));
        set.xyFormat = quantityFormat(snap, QStringLiteral("참고자료설정기준"), QStringLiteral("관계식XI,YI소수점"),
                                      QStringLiteral("%6."));
        if (mode == u"옵션")
            return;
    }
    for (const CatDef& d : kCats) {
        MixCategory& cat = set.cat(d.cat);
        // Replacing the category first keeps a repeated call from inheriting old slots. One entry
        // more than the slot count is needed because entry 0 is not a material: three cements take
        // four entries.
        cat = MixCategory();
        cat.entries.resize(d.count + 1);
        const QString word = QString::fromUtf16(d.word);
        const QString prefix = QString::fromUtf16(d.prefix);
        for (int n = 1; n <= d.count; ++n) {
            MixSlot& s = cat[n];
            const QString row = word + QString::number(n);
            s.symbol = snap.Item_Kijun_Text(row, QStringLiteral("KIHO"));
            // A coarse slot's symbol is its size, while the table column carries a code made from
            // it. For the other categories symbol and column are the same text.
            s.column = d.cat == Cat::Coarse ? GSize_ToCode(s.symbol) : s.symbol;
            s.display = s.symbol;
            // Set before the check for an empty symbol, so unused slots have a format as well and
            // entry 0 can take over that of slot 1.
            s.format = DigitRuleCode(snap.Item_Kijun_Text(row, QStringLiteral("SOSU")), prefix, QStringLiteral("f"));
            if (s.symbol.isEmpty())
                continue;
            s.usage = snap.Item_Kijun_Value(row, QStringLiteral("YUL"));
            s.density = snap.Item_Kijun_Value(row, QStringLiteral("PMILDO"));
            // A density of 0 would make mass divided by density undefined; 1 keeps it finite.
            if (s.density == 0)
                s.density = 1;
            if (d.cat == Cat::Fine)
                s.fm = snap.Item_Kijun_Value(row, QStringLiteral("JORIPYUL"));
            if (d.cat == Cat::Admix) {
                s.dilution = snap.Item_Kijun_Value(row, QStringLiteral("HEESUK"));
                s.itemgNm = snap.Item_Kijun_Text(row, QStringLiteral("ITEMG_NM"));
            }
        }
        cat[0].format = cat[1].format;
    }
    MixCategory& fine = set.cat(Cat::Fine);
    double fm = 0;
    // Each share is rounded before it is added, so the sum can differ slightly from a blend
    // rounded once at the end. Before rounding, 2.8 at 60 % and 2.5 at 40 % contribute 1.68 and
    // 1.00.
    for (int n = 1; n <= fine.size(); ++n)
        if (!fine[n].symbol.isEmpty())
            fm += RoundDigits(2, fine[n].fm * fine[n].usage / 100);
    fine[0].fm = fm;
    MixCategory& water = set.cat(Cat::Water);
    for (int n = 1; n <= water.size(); ++n)
        water.anySymbol = water.anySymbol || !water[n].symbol.isEmpty();
    // With no water registered, slot 1 still gets a name and a column for its amount. The flag
    // stays false, so this stand-by slot can be told from a registered one.
    if (!water.anySymbol) {
        water[1].symbol = water[1].column = water[1].display = QStringLiteral("W1");
    }
}

KesanSettings Kesan_Prepare(const MixSnapshot& snap)
{
    KesanSettings set;
    Kesan_Prepare(snap, set, QString());
    return set;
}

QString TableCol_Format(const KesanSettings& set, const QString& name)
{
    // Dropping the digits leaves the category, so AD2 becomes AD. The whole remainder is compared,
    // which keeps SA apart from S.
    const QString letters = NonNumericPart(name);
    auto slotFormat = [&](Cat c, const QString& symbol) {
        const MixCategory& cat = set.cat(c);
        const int n = c == Cat::Admix ? 3 : cat.size();
        for (int i = 1; i <= n && i <= cat.size(); ++i)
            if (cat[i].symbol == symbol && !symbol.isEmpty())
                return cat[i].format;
        return QStringLiteral("%4.0f");
    };
    if (letters == u"WC")
        return set.wcFormat;
    if (letters == u"SA")
        return set.saFormat;
    if (letters == u"BKANGDO")
        return set.fcrFormat;
    if (letters == u"TOTAL")
        return QStringLiteral("%4.0f");
    if (letters == u"C")
        return slotFormat(Cat::Cement, name);
    if (letters == u"B")
        return slotFormat(Cat::Binder, name);
    if (letters == u"W")
        return slotFormat(Cat::Water, name);
    // Coarse slots are stored under their size, so the column code has to be turned back before
    // the search.
    if (letters == u"G")
        return slotFormat(Cat::Coarse, GCode_ToSize(name));
    if (letters == u"S")
        return slotFormat(Cat::Fine, name);
    if (letters == u"AD")
        return slotFormat(Cat::Admix, name);
    return QStringLiteral("%4.0f");
}

// Both limits belong to the middle step: 21 and 35 give 8.5, 20.9 gives 7 and 35.1 gives 10.
double Pcha_Moreum_Value(double fc)
{
    if (fc < 21)
        return 7;
    if (fc <= 35)
        return 8.5;
    return 10;
}

// Row 0 is never searched, so a row number of 0 can mean "not found". The parsed size, strength
// and slump are filled in even when the check fails.
BeahapbiCheck Beahapbi_Check(const MixSnapshot& snap, const QString& code)
{
    BeahapbiCheck r;
    const TBeahapbi b = Beahapbi_Parse(code);
    r.size = StrToIntSafe(b.SizeText);
    r.fc = b.Strength;
    r.slump = StrToFloatSafe(b.SlumpText);
    const QString group = GSize_Group(b.SizeText);
    for (int row = 1; row < snap.chisu.rowCount() && !r.sizeRow; ++row)
        if (snap.chisu.text(row, QStringLiteral("CHISU")) == group)
            r.sizeRow = row;
    // The search begins at row 2 and compares text, not numbers, so 24 and 24.0 would count as
    // different strengths.
    for (int row = 2; row < snap.kangdo.rowCount() && !r.strengthRow; ++row)
        if (snap.kangdo.text(row, QStringLiteral("KANGDO")) == b.StrengthText)
            r.strengthRow = row;
    for (int row = 1; row < snap.slump.rowCount() && !r.slumpRow; ++row)
        if (snap.slump.text(row, QStringLiteral("SLUMP")) == b.SlumpText)
            r.slumpRow = row;
    r.ok = r.sizeRow && r.strengthRow && r.slumpRow;
    if (!r.ok)
        r.message = code + QStringLiteral("잘못된 배합입니다.\r\n기본자료에 등록되어있지 않는 배합입니다.\r\n") +
                    snap.modeName + QStringLiteral("표에서 삭제하십시요!");
    return r;
}

// The format must hold exactly one conversion for a double, since printf formatting does not check
// its arguments.
QString fmt(const QString& format, double x)
{
    return QString::asprintf(format.toUtf8().constData(), x);
}

QString fmt(const QString& format, double x, double y)
{
    return QString::asprintf(format.toUtf8().constData(), x, y);
}

QString numText(double x)
{
    if (x == 0)
        return QStringLiteral("0");
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 is shown as 0.3.
    return QString::number(x, 'g', 15);
}

// Takes the digits from the display format, so calculating and printing share one rounding rule.
double roundFmt(const QString& format, double x)
{
    return RoundDigits(DigitRuleFromText(format), x);
}

} // namespace mixdesign

/*
 * Holds the calculation rules of a concrete mix, from required strength to the amount of each
 * material. Fcr_Compute gives the strength from which Wc_Ratio derives the water-cement ratio, and
 * Sa_Terms and W_Inputs gather the corrections for sand ratio and water. Water_Split and
 * Binder_Split then set amounts, Aggregate_Volume finds the volume they leave, and Fine_Split and
 * Coarse_Split share it out. The split functions write into the material slots, numbered from 1,
 * and later steps read those amounts, so the order matters. Ratios and usages passed between these
 * steps are percentages.
 */
#include "mixdesign/core/KesanRules.h"

#include "framework/core/DigitRules.h"
#include "framework/core/Utilities.h"

#include <cmath>

namespace mixdesign {

// Picks a rule by words in the method name and takes the larger of its two strengths. For the
// standard deviation rule with strength 24, no temperature addition, sigma 2.4 and k 1.64, the
// candidates are 24 + 3.936 = 27.936 and 20.4 + 7.2 = 27.6, so the first one governs before
// rounding.
FcrResult Fcr_Compute(const FcrInput& in)
{
    FcrResult r;
    const double limit = in.unit == u"MPa" ? 9 : 90;
    // Strengths up to 9 MPa, or 90 in another unit, are taken as flexural. Only these use the
    // flexural factor, and a factor of 0 counts as not entered and becomes 1.
    r.flexural = in.fc <= limit;
    r.flex = (!r.flexural || in.flex == 0) ? 1 : in.flex;
    r.base = in.fc * r.flex + in.T;
    r.k = in.k == 0 ? 1.64 : in.k;
    const QString& m = in.method;
    const QString& F = in.fcrFormat;
    const double B = r.base;
    const double s = in.sigma;
    r.aciHigh = in.fc > 35 && m.contains(QStringLiteral("ACI고강도"));
    // With exactAij set the name must be equal to 건축학회; a longer name containing it then falls
    // through the other tests to the branch that returns no strength.
    const bool aij = in.exactAij ? m == u"건축학회" : m.contains(QStringLiteral("건축학회"));
    if (aij) {
        r.kind = FcrResult::Kind::Aij;
        r.fcr1 = roundFmt(F, B + RoundDigits(2, std::sqrt(r.k)) * s);
        r.fcr2 = roundFmt(F, 0.85 * B + r.k * s);
    } else if (m.contains(QStringLiteral("표준편차")) && m.contains(QStringLiteral("모름"))) {
        // Must be tested before the plain 표준편차 rule, whose word is also in this name. With sigma
        // unknown, a margin looked up by strength replaces the sigma term and there is a single
        // candidate.
        r.kind = FcrResult::Kind::StdUnknown;
        r.margin = Pcha_Moreum_Value(in.fc);
        r.fcr1 = roundFmt(F, B + r.margin);
    } else if (m.contains(QStringLiteral("표준편차"))) {
        r.kind = FcrResult::Kind::Std;
        r.fcr1 = roundFmt(F, B + r.k * s);
        r.fcr2 = roundFmt(F, 0.85 * B + 3 * s);
    } else if (m.contains(QStringLiteral("ACI"))) {
        r.kind = FcrResult::Kind::Aci;
        r.fcr1 = roundFmt(F, B + 1.34 * s);
        // With strength 24 and sigma 3 the candidates are 28.02 and 24 - 3.5 + 6.99 = 27.49, so
        // the first governs; with sigma 5 they are 30.7 and 32.15, and the second does.
        r.fcr2 = r.aciHigh ? roundFmt(F, 0.9 * B + 2.33 * s) : roundFmt(F, B - 3.5 + 2.33 * s);
    } else if (m.contains(QStringLiteral("건축학회"))) {
        return r; // a name that only contains the word when equality is asked: no rule, fcr 0
    } else {
        // The given factor applies unless the method is KSF4009 with a coefficient of variation,
        // which replaces it by a calculated one.
        r.alpha = in.alpha;
        if (m.contains(QStringLiteral("KSF4009")) && in.V != 0) {
            r.kind = FcrResult::Kind::Ksf;
            // For V = 10 the divisors are 0.7 and about 0.827, giving factors of about 1.214 and
            // 1.209 before rounding; the larger one is used.
            const double d1 = 1 - 3 * in.V / 100;
            const double d2 = 1 - std::sqrt(3.0) * in.V / 100;
            // A coefficient of variation of 33.3 % or more leaves no positive divisor: no factor exists.
            if (d1 <= 0 || d2 <= 0) {
                r.badV = true;
                r.alpha = 0;
                return r;
            }
            r.a1 = roundFmt(in.alphaFormat, 0.85 / d1);
            r.a2 = roundFmt(in.alphaFormat, 1 / d2);
            r.alpha = r.a1 > r.a2 ? r.a1 : r.a2;
        }
        // The temperature addition is added after the multiplication, so the factor does not
        // enlarge it; that is why base is not used here. A factor of 0 means none is known, and no
        // strength is calculated.
        if (r.alpha != 0)
            r.fcr = roundFmt(F, in.fc * r.alpha * r.flex + in.T);
        return r;
    }
    r.fcr = r.fcr1 > r.fcr2 ? r.fcr1 : r.fcr2;
    return r;
}

// Collects what the base data and settings provide. Sigma, V, alpha and exactAij are not set here
// and keep their initial values until the caller fills them.
FcrInput Fcr_Input(const MixSnapshot& s, const KesanSettings& set, const QString& method, double fc, int seasonRow)
{
    FcrInput in;
    in.method = method;
    in.fc = fc;
    in.T = s.Kejur_Kijun_Value(seasonRow, QStringLiteral("BKANGDO_VALUE"));
    in.flex = s.Ilban_Kijun_Value(QStringLiteral("휨계수"));
    in.k = s.Ilban_Kijun_Value(QStringLiteral("계수"));
    in.unit = set.unit;
    in.fcrFormat = set.fcrFormat;
    in.alphaFormat = set.alphaFormat;
    return in;
}

// Solves the chosen relation for W/C as a plain fraction: with C/W, A = -10, B = 20 and fcr = 30
// give 20 / 40 = 0.5. Sa_Terms and Binder_Split expect percent instead. On every failure ratio is
// 0 and the return value tells the reason.
WcFail Wc_Ratio(bool cw, double A, double B, double fcr, double K, double& ratio)
{
    ratio = 0;
    if (cw) {
        // fcr = A + B x C/W has no positive C/W for a required strength at or below A.
        if (fcr - A <= 0)
            return WcFail::NotAboveA;
        ratio = B / (fcr - A);
    } else {
        if (K == 0)
            return WcFail::NoK;
        if (fcr / K + B <= 0)
            return WcFail::BadDenominator;
        ratio = A / (fcr / K + B);
    }
    // The denominators are positive by now, so a negative result can only come from a negative
    // numerator.
    if (ratio < 0) {
        ratio = 0;
        return WcFail::Negative;
    }
    return WcFail::None;
}

// A limit of 0 means that none is set. For a calculated 52 with limits 50 and 45 the average
// option gives 49 and the minimum option 45. Averaging needs both limits; if one is missing, the
// calculated value is kept unless the option also names the minimum. Only the average is rounded
// here.
double Wc_Limit(double calc, double D, double Wt, const QString& option, const QString& wcFormat)
{
    if (D != 0 && Wt != 0 && option.contains(QStringLiteral("평균값")))
        return roundFmt(wcFormat, (calc + D + Wt) / 3);
    double wc = calc;
    if (option.contains(QStringLiteral("최소값"))) {
        if (D != 0 && wc > D)
            wc = D;
        if (Wt != 0 && wc > Wt)
            wc = Wt;
    }
    return wc;
}

// Adds the reference and the nine corrections only; the other members are the inputs from which
// these were worked out. The sum is carried in long double to limit accumulated rounding error.
double SaTerms::sum() const
{
    long double t = ref;
    for (double c : {slump, crushedSand, fm, coarse, wc, size, strength, air, work})
        t += c;
    return double(t);
}

SaTerms Sa_Terms(const MixSnapshot& s, const KesanSettings& set, int strengthRow, int slumpRow, int sizeRow,
                 const QString& coarseKind, double wc)
{
    const QString SA = QStringLiteral("S/A");
    SaTerms t;
    t.WC0 = s.Ilban_Kijun_Value(QStringLiteral("기준W/C"));
    const double SA0 = s.Ilban_Kijun_Value(QStringLiteral("기준S/A"));
    const double row = s.Kangdo_Kijun_Value(strengthRow, QStringLiteral("SA_VALUE"));
    t.ref = row == 0 ? SA0 : row;
    // When a general reference exists, a strength row with its own value is shown as a correction
    // to it: reference 45 and row 47 give 45 and +2. Without a general reference the row's value
    // is itself the reference.
    if (SA0 != 0) {
        t.strength = row != 0 ? row - SA0 : 0;
        t.ref = SA0;
    }
    t.slump = s.Slump_Kijun_Value(slumpRow);
    t.crushedSand = s.SaW_Kijun_Value(SA, QStringLiteral("부순모래사용시"));
    t.FM = s.Cfg_Kijun_Value(kKibon, QStringLiteral("조립률적용기준")) == u"평균조립률적용"
               ? set.cat(Cat::Fine)[0].fm
               : s.Item_Kijun_Value(QStringLiteral("잔골재1"), QStringLiteral("JORIPYUL"));
    t.FM0 = s.Ilban_Kijun_Value(QStringLiteral("기준조립률"));
    t.dFm = s.SaW_Kijun_Value(SA, QStringLiteral("조립률증감시"));
    // The correction is stated per 0.1 of fineness modulus: 2.9 against a reference of 2.8 with
    // 0.5 per step gives +0.5.
    t.fm = RoundDigits(2, (t.FM - t.FM0) / 0.1 * t.dFm);
    t.coarse = s.SaW_Kijun_Value(SA, coarseKind + QStringLiteral("사용시"));
    t.dWc = s.SaW_Kijun_Value(SA, QStringLiteral("W/C증감시"));
    // The correction is stated per 0.05 of W/C, while wc is in percent: 50 against 55 is one step
    // down, so a value of 1 gives -1.
    t.wc = RoundDigits(2, (wc - t.WC0) / 100 / 0.05 * t.dWc);
    t.A0 = s.Ilban_Kijun_Value(QStringLiteral("기준공기량"));
    t.A1 = s.Ilban_Kijun_Value(QStringLiteral("설계공기량"));
    t.dAir = s.SaW_Kijun_Value(SA, QStringLiteral("공기량증감시"));
    // Reference less design air, so with a positive value per percent a mix with more air than the
    // reference gets a lower sand ratio.
    t.air = RoundDigits(2, (t.A0 - t.A1) * t.dAir);
    t.size = s.Chisu_Kijun_Value(sizeRow, QStringLiteral("SA_VALUE"));
    t.work = s.SaW_Kijun_Value(SA, QStringLiteral("워커빌리티및포장용"));
    return t;
}

// Only gathers the values; the corrections themselves are not worked out here, apart from the
// strength difference, which follows the same rule as in Sa_Terms.
WInputs W_Inputs(const MixSnapshot& s, int strengthRow, int seasonRow, int sizeRow, const QString& coarseKind)
{
    const QString Wk = QStringLiteral("W");
    WInputs in;
    const double W0 = s.Ilban_Kijun_Value(QStringLiteral("기준W"));
    const double row = s.Kangdo_Kijun_Value(strengthRow, QStringLiteral("W_VALUE"));
    in.w0 = row == 0 ? W0 : row;
    if (W0 != 0) {
        in.strength = row != 0 ? row - W0 : 0;
        in.w0 = W0;
    }
    const double generalSa = s.Ilban_Kijun_Value(QStringLiteral("기준S/A"));
    // Must choose the reference as Sa_Terms does, general value first and strength row second, or
    // the water correction would start from another sand ratio.
    in.saRef = generalSa != 0 ? generalSa : s.Kangdo_Kijun_Value(strengthRow, QStringLiteral("SA_VALUE"));
    in.SL1 = s.Ilban_Kijun_Value(QStringLiteral("SLUMP보정값"));
    in.SL0 = s.Ilban_Kijun_Value(QStringLiteral("기준SLUMP"));
    in.dSlump = s.SaW_Kijun_Value(Wk, QStringLiteral("슬럼프증감시"));
    in.A0 = s.Ilban_Kijun_Value(QStringLiteral("기준공기량"));
    in.A1 = s.Ilban_Kijun_Value(QStringLiteral("설계공기량"));
    in.dAir = s.SaW_Kijun_Value(Wk, QStringLiteral("공기량증감시"));
    in.crushedSand = s.SaW_Kijun_Value(Wk, QStringLiteral("부순모래사용시"));
    in.coarse = s.SaW_Kijun_Value(Wk, coarseKind + QStringLiteral("사용시"));
    in.dSa = s.SaW_Kijun_Value(Wk, QStringLiteral("S/A증감시"));
    in.work = s.SaW_Kijun_Value(Wk, QStringLiteral("워커빌리티및포장용"));
    in.season = s.Kejur_Kijun_Value(seasonRow, QStringLiteral("W_VALUE"));
    in.size = s.Chisu_Kijun_Value(sizeRow, QStringLiteral("W_VALUE"));
    return in;
}

// The waters from the second on take their percentage of W and the first takes the rest, whatever
// its own usage says.
void Water_Split(MixCategory& water, double W)
{
    double u0 = 0;
    for (int n = 1; n <= water.size(); ++n) {
        water[n].amount = 0;
        if (n >= 2 && !water[n].symbol.isEmpty())
            u0 += water[n].usage;
    }
    water.usage = u0;
    water.total = W;
    water[1].amount = W - W * u0 / 100;
    for (int n = 2; n <= water.size(); ++n)
        if (!water[n].symbol.isEmpty())
            water[n].amount = W * water[n].usage / 100;
    double sum = 0;
    int last = 1;
    for (int n = 1; n <= water.size(); ++n) {
        water[n].amount = roundFmt(water[n].format, water[n].amount);
        sum += water[n].amount;
        if (water[n].amount != 0)
            last = n;
    }
    // Rounding may change the sum, so the last water with an amount takes the difference. For W =
    // 171 with two further waters of 30 % each, whole numbers give 68, 51 and 51, which is 170,
    // and the last becomes 52.
    if (sum != W)
        water[last].amount += W - sum;
}

// Works out the binder total from W and wc, then the mineral admixtures, then the cements. Amounts
// are cleared first, so an early return leaves them all at 0 with a flag telling why.
BinderResult Binder_Split(const MixSnapshot& s, MixMaterials& m, int strengthRow, double W, double wc)
{
    BinderResult r;
    MixCategory& cem = m[size_t(Cat::Cement)];
    MixCategory& bin = m[size_t(Cat::Binder)];
    for (int n = 1; n <= cem.size(); ++n)
        cem[n].amount = 0;
    for (int n = 1; n <= bin.size(); ++n)
        bin[n].amount = 0;
    cem.total = cem.usage = bin.total = bin.usage = 0;
    // Decides where the mineral admixtures' usages come from: the material list, the same for
    // every strength, or the row of the strength table. The cement usages are already in their
    // slots.
    const bool fromItems = s.Cfg_Kijun_Value(kKibon, QStringLiteral("결합재사용량계산")) == u"사용자재기준으로계산";
    double uB = 0;
    for (int n = 1; n <= bin.size(); ++n) {
        if (bin[n].symbol.isEmpty())
            continue;
        bin[n].usage = fromItems
                           ? s.Item_Kijun_Value(QStringLiteral("혼화재료") + QString::number(n), QStringLiteral("YUL"))
                           : s.Kangdo_Kijun_Value(strengthRow, "B" + QString::number(n) + "_VALUE");
        uB += bin[n].usage;
    }
    double uC = 0;
    for (int n = 2; n <= cem.size(); ++n)
        if (!cem[n].symbol.isEmpty())
            uC += cem[n].usage;
    bin.usage = uB;
    cem.usage = uC;
    const QString method = s.Cfg_Kijun_Value(kKibon, QStringLiteral("결합재계산"));
    r.ratio = method == u"비율법";
    r.mixed = method == u"혼합법";
    const double cemUse = uC + cem[1].usage;
    // Under 비율법 cements and admixtures are shares of one whole, so anything but 100 in all stops
    // the calculation; 0 passes as not entered. Under the other methods a cement sum other than
    // 100 only raises a warning.
    if (r.ratio && cemUse + uB != 100 && cemUse + uB != 0) {
        r.ratioRefused = true;
        return r;
    }
    r.cementWarning = !r.ratio && cemUse != 100 && cemUse != 0;
    // wc is in percent: 175 of water at 50 gives 350 of binder. The check that follows is for a
    // zero total and for the infinite or undefined quotient of wc = 0.
    r.total = roundFmt(cem[1].format, W / wc * 100);
    if (r.total == 0 || !std::isfinite(r.total)) {
        r.zero = true;
        return r;
    }
    for (int n = 1; n <= bin.size(); ++n) {
        if (bin[n].symbol.isEmpty())
            continue;
        bin[n].amount = roundFmt(bin[n].format, r.total * bin[n].usage / 100);
        bin.total += bin[n].amount;
    }
    double C = r.total;
    // Under 혼합법 the cements share what the admixtures leave: of 350 with 20 % admixture 280
    // remain. The lower bound of 0 covers usages above 100 %.
    if (r.mixed)
        C = roundFmt(cem[1].format, std::max(0.0, r.total - bin.total));
    cem.total = C;
    double sub = 0;
    for (int n = 2; n <= cem.size(); ++n) {
        if (cem[n].symbol.isEmpty())
            continue;
        cem[n].amount = roundFmt(cem[n].format, C * cem[n].usage / 100);
        sub += cem[n].amount;
    }
    // The first cement takes the remainder, so rounding differences end up in it. Under 비율법 the
    // admixtures are taken off here: of 350 with 30 % second cement and 20 % admixture, 350 - 105
    // - 70 = 175 is left.
    cem[1].amount = C - sub - (r.ratio ? bin.total : 0);
    return r;
}

// Starts from the 1000 litres of a cubic metre and takes off amount divided by density for each
// binder and water, then the air at 10 litres per percent. Cement 350 at 3.15, water 175 at 1 and
// 4.5 % air leave about 668.9. Slots with an amount need a non-zero density. terms counts the
// materials taken off, without the air.
double Aggregate_Volume(const MixMaterials& m, double airPercent, const QString& volFormat, int* terms)
{
    long double v = 1000;
    int n = 0;
    for (Cat c : {Cat::Cement, Cat::Binder, Cat::Water}) {
        const MixCategory& cat = m[size_t(c)];
        for (int i = 1; i <= cat.size(); ++i)
            if (cat[i].amount != 0) {
                v -= (long double)cat[i].amount / cat[i].density;
                ++n;
            }
    }
    v -= airPercent * 10;
    if (terms)
        *terms = n;
    return roundFmt(volFormat, double(v));
}

// Multiplies the sand's share of the volume by density and usage; the first sand takes the
// percentage left by the others. V = 700 and sa = 45 give 315 litres, so with density 2.6 and 40 %
// for the second sand the amounts are 491.4 and 327.6 before rounding. The total is the sum of the
// rounded amounts.
double Fine_Split(MixCategory& fine, double V, double sa)
{
    double uS = 0;
    for (int n = 1; n <= fine.size(); ++n) {
        fine[n].amount = 0;
        if (n >= 2 && !fine[n].symbol.isEmpty())
            uS += fine[n].usage;
    }
    fine.usage = uS;
    const double base = V * sa / 100;
    fine[1].amount = roundFmt(fine[1].format, base * fine[1].density * (100 - uS) / 100);
    for (int n = 2; n <= fine.size(); ++n)
        if (!fine[n].symbol.isEmpty())
            fine[n].amount = roundFmt(fine[n].format, base * fine[n].density * fine[n].usage / 100);
    fine.total = 0;
    for (int n = 1; n <= fine.size(); ++n)
        fine.total += fine[n].amount;
    return fine.total;
}

// Returns the slot whose symbol matches the size group of the mix, or 0 if there is none, in which
// case all amounts stay 0. Apart from the case of two equal halves the amounts are left unrounded.
int Coarse_Split(MixCategory& g, int size, double sa, double V, bool* singleOut)
{
    double uG = 0;
    for (int n = 1; n <= g.size(); ++n) {
        g[n].amount = 0;
        if (!g[n].symbol.isEmpty())
            uG += g[n].usage;
    }
    g.usage = uG;
    const QString sizeText = numText(size);
    const QString key = GSize_Group(sizeText) + "G";
    const double rest = (100 - sa) * V / 100;
    int a = 0;
    bool single = false;
    for (int n = 1; n <= g.size(); ++n) {
        if (g[n].symbol != key)
            continue;
        a = n;
        g[n].display = sizeText + "G";
        // The aggregate stands alone if its usage is 100 or no usage is entered at all; it then
        // gets the whole remaining volume and the others stay at 0.
        if (g[n].usage == 100 || uG == 0) {
            g[n].amount = rest * g[n].density;
            single = true;
            break;
        }
    }
    if (singleOut)
        *singleOut = single;
    if (!a || single)
        return a;
    for (int n = 1; n <= g.size(); ++n)
        if (!g[n].symbol.isEmpty())
            g[n].amount = rest * g[n].density * g[n].usage / 100;
    if (g[a].usage == 50) {
        for (int i = 1; i <= g.size(); ++i) {
            // The partner must have the same density and also a usage of 50, since only then can
            // both amounts be taken from one rounded whole.
            if (i == a || g[i].amount == 0 || g[i].density != g[a].density || g[i].usage != g[a].usage)
                continue;
            // Two halves of one aggregate: round the whole, then split it, so the halves add up exactly.
            g.total = RoundDigits(0, rest * g[a].density);
            g[a].amount = RoundDigits(0, g[a].usage / 100 * g.total);
            g[i].amount = g.total - g[a].amount;
            break;
        }
    }
    return a;
}

// Gives the binder amount to which admixture percentages refer, so it needs the amounts set by
// Binder_Split. Materials are matched by symbol, not by slot position, and basis must be spelled
// exactly as in the tests.
double Admix_Base(const MixMaterials& m, const QString& basis)
{
    const MixCategory& cem = m[size_t(Cat::Cement)];
    const MixCategory& bin = m[size_t(Cat::Binder)];
    double cSum = 0, c1 = 0;
    for (int n = 1; n <= cem.size(); ++n) {
        cSum += cem[n].amount;
        if (cem[n].symbol == u"C1")
            c1 += cem[n].amount;
    }
    auto binders = [&](std::initializer_list<const char16_t*> symbols) {
        double sum = 0;
        for (int n = 1; n <= bin.size(); ++n)
            for (const char16_t* sym : symbols)
                if (bin[n].symbol == QString::fromUtf16(sym))
                    sum += bin[n].amount;
        return sum;
    };
    if (basis == u"C")
        return cSum;
    if (basis == u"C1")
        return c1;
    if (basis == u"C+B1")
        return cSum + binders({u"B1"});
    if (basis == u"C+B1+B2")
        return cSum + binders({u"B1", u"B2"});
    if (basis == u"C+B2+B3")
        return cSum + binders({u"B2", u"B3"});
    double all = cSum; // "C+B" and any other text: every cement and mineral admixture
    for (int n = 1; n <= bin.size(); ++n)
        all += bin[n].amount;
    return all;
}

// Reads each admixture's usage, again from the material list or the strength row, and applies it
// to base. Slots without a symbol or usage end with an amount of 0.
void Admix_Split(const MixSnapshot& s, MixCategory& ad, int strengthRow, double base, double W, bool byWater,
                 QVector<bool>* waterBased)
{
    const bool fromItems = s.Cfg_Kijun_Value(kKibon, QStringLiteral("AD사용량계산")) == u"사용자재기준으로계산";
    // One entry more than there are slots, because the entries are addressed by slot numbers
    // starting at 1.
    if (waterBased)
        waterBased->fill(false, ad.size() + 1);
    for (int n = 1; n <= ad.size(); ++n) {
        MixSlot& sl = ad[n];
        sl.amount = 0;
        if (sl.symbol.isEmpty())
            continue;
        sl.usage = fromItems ? s.Item_Kijun_Value(QStringLiteral("혼화제") + QString::number(n), QStringLiteral("YUL"))
                             : s.Kangdo_Kijun_Value(strengthRow, "AD" + QString::number(n) + "_VALUE");
        if (sl.usage == 0)
            continue;
        sl.amount = roundFmt(sl.format, base * sl.usage / 100);
        // The rounded dose is enlarged by its dilution and rounded again: a dose of 3.5 with
        // dilution 2 becomes 10.5.
        sl.amount = roundFmt(sl.format, (sl.dilution + 1) * sl.amount);
        // This kind of admixture is dosed on the water instead, which replaces the amount just
        // calculated, dilution included: 1 % of 175 gives 1.75.
        if (byWater && sl.itemgNm == u"수중불분리성혼화제") {
            sl.amount = roundFmt(sl.format, W * sl.usage / 100);
            if (waterBased)
                (*waterBased)[n] = true;
        }
    }
}

} // namespace mixdesign

/*
 * Fits the strength relation of a relation record from its three stages and prepares the numbers,
 * captions, report lines and graph input that go with it. Digits_Load supplies the formats that
 * Kwan_Kesan hands to the fit and uses in its captions, while stageAverage works out one stage's
 * average and ratio, the same kind of values that Kwan_Kesan reads as kangdoAvg and kangdobi.
 * Kwan_Kesan fills its result step by step and returns early when a step cannot go on, so fitted
 * and finished must be tested before the later fields are used. The functions share no changing
 * state: everything passes through arguments and results.
 */
#include "mixdesign/analysis/core/StrengthRelation.h"

#include "framework/core/DigitRules.h"
#include "mixdesign/core/PrintfText.h"
#include "mixdesign/design/core/MixLoaders.h"
#include "mixdesign/trial/core/TrialKwankeSik.h"
#include "qcdb/core/RowSet.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "report/core/ReportServices.h"

#include <algorithm>
#include <cmath>

namespace mixdesign {

namespace {

// The captions as the report shows them after Report_WBLabels: the form's labels copy them.
void relabel(RelationResult& r, const QString& wbwc)
{
    // Report_WBLabels works on a whole report, so each caption is put into a memo of a temporary
    // one-page report, relabelled there and copied back. This keeps the form's captions equal to
    // the printed ones.
    Report report;
    ReportPage* page = report.addPage();
    QList<QString*> texts;
    for (QString& t : r.labels)
        texts << &t;
    texts << &r.dataTitle << &r.graphTitle;
    QList<ReportMemo*> memos;
    for (QString* t : texts) {
        auto memo = std::make_unique<ReportMemo>();
        memo->text = *t;
        // The page takes over the memo; the plain pointer kept here is good only while the local
        // report lives. Entry i of memos belongs to entry i of texts, which the copy back relies
        // on.
        memos << static_cast<ReportMemo*>(page->addChild(std::move(memo)));
    }
    Report_WBLabels(report, wbwc);
    for (int i = 0; i < texts.size(); ++i)
        *texts[i] = memos[i]->text;
}

} // namespace

RelationDigits Digits_Load(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                           const QString& designInCd, const RelationDigits& previous)
{
    // Starting from the previous digits is what lets a setting without a row keep its format; only
    // names found in the rows below are overwritten.
    RelationDigits d = previous;
    const MixKey key{dept, site, product, designInCd};
    const qcdb::RowSet digits = CfgKijun_Read(db, key, QStringLiteral("배합설계소수점설정"));
    for (int i = 0; i < digits.size(); ++i) {
        const QString name = digits.text(i, "CFG_NM");
        const QString value = digits.text(i, "CFG_VALUE");
        struct Setting
        {
            const char16_t* name;
            QString RelationDigits::*format;
            const char* prefix;
        };
        // Each entry ties a setting's name to the field it fills and to the width of its format.
        // With the prefix "%4.", a rule of two decimals gives "%4.2f".
        static const Setting settings[] = {
            {u"W/C", &RelationDigits::wc, "%4."},      {u"배합강도", &RelationDigits::kangdo, "%5."},
            {u"C/W A값", &RelationDigits::cwA, "%4."}, {u"C/W B값", &RelationDigits::cwB, "%4."},
            {u"W/C A값", &RelationDigits::wcA, "%4."}, {u"W/C B값", &RelationDigits::wcB, "%4."},
            {u"표준편차", &RelationDigits::sd, "%6."}, {u"평균값", &RelationDigits::avg, "%6."},
        };
        for (const Setting& s : settings)
            if (name == QStringView(s.name))
                d.*s.format = DigitRuleCode(value, QString::fromLatin1(s.prefix), QStringLiteral("f"));
        if (name == u"표준편차")
            d.sdRule = value;
        else if (name == u"평균값")
            d.avgRule = value;
    }
    const qcdb::RowSet chamgo = CfgKijun_Read(db, key, QStringLiteral("참고자료설정기준"));
    for (int i = 0; i < chamgo.size(); ++i) {
        const QString name = chamgo.text(i, "CFG_NM");
        const QString value = chamgo.text(i, "CFG_VALUE");
        if (name == u"관계식XI,YI소수점") {
            d.xy = DigitRuleCode(value, QStringLiteral("%5."), QStringLiteral("f"));
        } else if (name == u"강도시료수") {
            // The stage grid holds nine specimen columns; a count never set (or 0) prints them all.
            const int n = StrToIntSafe(value);
            // The upper limit matters as well as the zero: a stored 12 prints nine specimens, a 5
            // stays 5, and a negative count is treated like 0.
            d.specimens = n <= 0 ? 9 : std::min(n, 9);
        }
    }
    return d;
}

RelationResult Kwan_Kesan(const RelationInput& in)
{
    RelationResult r;
    r.kind = Relation_Kind(in.wcGb);
    const bool wcRel = r.kind == RelationKind::WC;
    const RelationDigits& d = in.digits;

    // All three stages are filled and their x values set before the first return, so r.x is usable
    // even when no fit follows. A stage counts as typed only with an average above 0.
    std::array<KwankeSikStage, 3> stages;
    for (int i = 0; i < 3; ++i) {
        stages[i].wc = in.wc[i];
        stages[i].strength = in.kangdoAvg[i];
        stages[i].ratio = in.kangdobi[i];
        stages[i].typed = in.kangdoAvg[i] > 0;
        r.x[i] = KwankeSik_StageX(r.kind, in.wc[i]);
    }
    // A record whose stages hold no strength yet has no relation, and nothing to say about it.
    if (std::none_of(stages.cbegin(), stages.cend(), [](const KwankeSikStage& s) { return s.strength > 0; }))
        return r;

    KwankeSikFormats f;
    f.xy = d.xy;
    f.wc = d.wc;
    f.cwA = d.cwA;
    f.cwB = d.cwB;
    f.wcA = d.wcA;
    f.wcB = d.wcB;
    // The relation record decides its optimum to one decimal whatever its W/C setting, which only shows it (45.8 as
    // "45.80"); C/W_opt follows from that rounded optimum.
    const KwankeSikFit fit = KwankeSik_Fit(r.kind, stages, in.fcr, in.K, f, 1);
    // A message has priority over a notice. A notice can accompany a complete result, so r.message
    // being filled does not mean that the calculation stopped.
    r.message = fit.message.isEmpty() ? fit.notice : fit.message;
    if (!fit.fitted)
        return r;
    r.fitted = true;
    r.A = fit.A;
    r.B = fit.B;
    r.sums = fit.sums;

    const KwankeSikFormula formula = KwankeSik_Formula(fit, f);
    const QString data = QStringLiteral("KwanKesikData_Kwan_3_");
    r.lines[data + "Xi"] = formula.xi;
    r.lines[data + "Yi"] = formula.yi;
    r.lines[data + "Xi2"] = formula.xi2;
    r.lines[data + "XiYi"] = formula.xiyi;
    // The test is on fit.message and not on r.message, because a mere notice must not end the
    // calculation. On a stop here the term lines stay in the result, while the formula lines,
    // cells, captions and graph remain unset.
    if (!fit.message.isEmpty())
        return r;

    r.finished = true;
    r.wcOpt = fit.wc;
    r.cwOpt = fit.cwOpt;
    r.lines[data + "A_KESAN"] = formula.aKesan;
    r.lines[data + "A_KESAN2"] = formula.aKesan2;
    r.lines[data + "A_Value"] = {formula.aValue};
    r.lines[data + "B_KESAN"] = formula.bKesan;
    r.lines[data + "B_KESAN2"] = formula.bKesan2;
    r.lines[data + "B_Value"] = {formula.bValue};
    r.lines[data + "Wc_KESAN"] = formula.wcKesan;
    r.lines[data + "Wc_KESAN2"] = formula.wcKesan2;
    r.lines[data + "Wc_Value"] = {formula.wcValue};
    r.cellA = formula.aValue.trimmed();
    r.cellB = formula.bValue.trimmed();
    r.cellWc = formula.wcValue.trimmed();

    if (wcRel) {
        r.labels = {"배  합  비    = " + in.beahapbi,
                    "관계식 W/C(%) = " + pf(d.wcA, fit.A) + " / ((Fcr/K) + " + pf(d.wcB, fit.B) + ") x 100 ",
                    "최  적 W/C(%) = " + pf(d.wc, fit.wc), QStringLiteral("물 시멘트비 ( W/C )"),
                    QStringLiteral("(%)")};
        r.dataTitle = QStringLiteral("W/C 관계식 산출");
        r.graphTitle = QStringLiteral("W/C 관계식 그래프");
    } else {
        // The C/W optimum has its own fixed format: for an optimum W/C of 45.8, C/W is 100 / 45.8
        // = 2.183 and the caption shows 2.18.
        r.labels = {"배 합 비 = " + in.beahapbi,
                    "관계식 Fcr = " + pf(d.cwA, fit.A) + " + " + pf(d.cwB, fit.B) + " x C/W",
                    "최적 C/W" + QString::asprintf(" = %4.2f", fit.cwOpt) + ",  최적 W/C(%) = " + pf(d.wc, fit.wc),
                    QStringLiteral("시멘트 물비 ( C/W )"), QString()};
        r.dataTitle = QStringLiteral("C/W 관계식 산출");
        r.graphTitle = QStringLiteral("C/W 관계식 그래프");
    }
    r.unitLabel = in.unit;
    // This has to come after the captions and both titles are set, since it rewrites them in
    // place. The unit label is not among the texts it changes.
    relabel(r, in.wbwc);

    // The graph: strength over the stage W/C (W/C relation) or over the stage C/W (C/W relation), on the record's
    // scale, which spans the first and the last stage's strengths.
    KwankeSikGraphInput g;
    g.kind = r.kind;
    g.scale = KwankeSikScale::Stages;
    g.points = int(fit.stages.size());
    for (int k = 0; k < g.points; ++k) {
        // fit.stages lists the stages that take part, so stage values go through it while
        // fit.sums.X is already numbered by point. With stages 0 and 2 in the fit, point 1 reads
        // stages[2] but sums.X[1]; mixing the two would pair x and y wrongly.
        g.x[k] = wcRel ? stages[fit.stages[k]].wc : fit.sums.X[k];
        g.y[k] = stages[fit.stages[k]].strength;
    }
    g.lineX1 = fit.xa;
    g.lineY1 = fit.ya;
    g.lineX2 = fit.xb;
    g.lineY2 = fit.yb;
    // The optimum must be in the unit of the x axis: percent for W/C, the plain ratio for C/W.
    g.optimum = wcRel ? fit.wc : fit.cwOpt;
    g.fcr = in.fcr;
    g.fcrFormat = QStringLiteral("%4.1f");
    r.graph = g;
    return r;
}

// Example: the specimens "24.0", "" and "27.0" with n = 3 and K = 30 average 51 / 2 = 25.5, and
// the ratio is 25.5 / 30 = 0.85.
StageAverage stageAverage(const QStringList& specimens, int n, double K, const QString& avgFormat,
                          const QString& xyFormat)
{
    StageAverage a;
    n = n <= 0 ? 9 : std::min(n, 9);
    double sum = 0;
    int count = 0;
    // An empty specimen is one not tested yet: it counts neither in the sum nor in the number averaged.
    for (int i = 0; i < n && i < specimens.size(); ++i) {
        const double v = StrToFloatSafe(specimens[i]);
        if (v > 0) {
            sum += v;
            ++count;
        }
    }
    // A stage without a specimen has no strength: no average nor ratio is shown for it.
    if (count == 0)
        return a;
    // The average is kept unrounded and the ratio is taken from it, not from the shown text; only
    // the ratio is rounded, to the decimals of xyFormat.
    a.average = sum / count;
    a.ratio = K != 0 ? RoundDigits(DigitRuleFromText(xyFormat), a.average / K) : 0;
    // The formats carry a minimum width, so "%5.2f" writes 0.85 with a leading blank, which is
    // trimmed for the grid cell.
    a.averageText = pf(avgFormat, a.average).trimmed();
    a.ratioText = pf(xyFormat, a.ratio).trimmed();
    return a;
}

} // namespace mixdesign

// A verdict never stands on a reading that is missing or refused, in any form that judges readings: for each verdict
// a reading it needs is given as a number (the verdict stands), emptied, "-" (not measured) or a text that is not a
// number — and the verdict is then never a pass. Where the form's own rules judge over the readings that are there
// (a lot's average over the slump cells filled, a strength set's mean over its specimens), an empty or "-" cell is
// simply not one of them, never a 0 among them.
#include "framework/quality/core/Judgement.h"
#include "framework/quality/core/ReadingCheck.h"
#include "plant/checks/core/MixerPerformance.h"
#include "plant/checks/core/ScaleReliability.h"
#include "plant/checks/core/SludgeWater.h"
#include "plant/checks/core/SlumpDifference.h"
#include "plant/weighing/core/WeighingError.h"
#include "shipping/product/core/ProductJudgement.h"

#include <gtest/gtest.h>

#include <functional>

namespace shell_verdict_reading_test {

namespace {

const QString kPass = QStringLiteral("합격");
const QString kFail = QStringLiteral("불합격");

shipping::InspectionRules productRules()
{
    shipping::InspectionRules r;
    r.slumpTests = 2;
    r.airTests = 1;
    r.chlorideTests = 1;
    r.slumpRule = QStringLiteral("정수5");
    r.airRule = QStringLiteral("1자리");
    r.chlorideRule = QStringLiteral("3자리");
    r.strengthRule = QStringLiteral("1자리");
    return r;
}

// The lot of a delivery "25-24-150": slump 150 ± 25 (SLUMP_1 = the reading, SLUMP_2 = 155), air 4.5 ± 1.5 at 4.5,
// chloride 0.30 이하 at 0.02.
QString productLotWithSlump(const QString& reading)
{
    shipping::FreshReadings r;
    r.slump = {reading, QStringLiteral("155"), QString()};
    r.air = {QStringLiteral("4.5"), QString(), QString()};
    r.chloride = {QStringLiteral("0.02"), QString(), QString(), QString()};
    return shipping::Lot_JudgeFresh(
               {QStringLiteral("150 ± 25"), QStringLiteral("4.5 ± 1.5"), QStringLiteral("0.30 이하")}, r,
               productRules())
        .lotDecision;
}

// The same lot with its chloride reading given and the slump alone filled.
QString productChloride(const QString& reading)
{
    shipping::FreshReadings r;
    r.chloride = {reading, QString(), QString(), QString()};
    return shipping::Lot_JudgeFresh({QString(), QString(), QStringLiteral("0.30 이하")}, r, productRules())
        .chloride.decision;
}

// The 28-day strength of a lot of nominal strength 24: three sets of 25.0 with the first specimen given.
QString productStrength(const QString& specimen)
{
    shipping::StrengthGrid g{QStringLiteral("28"), {}};
    for (auto& row : g.values)
        row = {QStringLiteral("25.0"), QStringLiteral("25.0"), QStringLiteral("25.0")};
    g.values[0][0] = specimen;
    return shipping::Kangdo_Judge(QStringLiteral("25-24-150"), shipping::StrengthKind::Strength, g, productRules())
        .kangdoDecision;
}

// Production mix inspection: cement C1 of a 2 m3 batch, field mix 330 kg/m3, ±1 %; the weighed mass given.
QString productionMix(const QString& measured)
{
    weighing::WeighingAnalysis a;
    weighing::AnalysisColumn& c = a.slot[weighing::slotOf(QStringLiteral("C1"))];
    c.batch = QStringLiteral("660");
    c.field = QStringLiteral("330");
    c.measured = measured;
    c.tolerance = QStringLiteral("±1");
    c.error = QStringLiteral("0");
    c.verdict = kPass; // what an earlier run left
    if (!weighing::Error_Judge(a, {}, weighing::JudgeSettings{}, 2.0).ok)
        return QStringLiteral("(run stopped)");
    return c.verdict;
}

// Mixer performance: the front and rear samples of the worked example, the rear's coarse aggregate ms given.
QString mixer(const QString& rearMs)
{
    const mixerperformance::SampleInput front{QStringLiteral("7.0"), QStringLiteral("4.5"), QStringLiteral("16.10"),
                                              QStringLiteral("6.20")};
    const mixerperformance::SampleInput rear{QStringLiteral("7.0"), QStringLiteral("4.6"), QStringLiteral("16.05"),
                                             rearMs};
    return mixerperformance::calc({{front, rear}, QStringLiteral("2.60"), QStringLiteral("표시함"), QString()})
        .DECISION;
}

// Sludge water, dry-mass kind: S 9 g over the CK given, standard "3.0 이하"; the lot decision shown.
QString sludge(const QString& ck)
{
    const sludgeWater::Trial t{QString(), QStringLiteral("9"),       QString(), ck, QString(),
                               QString(), QStringLiteral("3.0 이하")};
    return sludgeWater::calc(QStringLiteral("건조후슬러지수질량"), {t, sludgeWater::Trial{}}, true).decision;
}

struct Judged
{
    const char* form;
    const char* good; // a reading the verdict stands on
    std::function<QString(const QString&)> verdictWith;
    bool emptyIsNoReadingAmongOthers = false; // the form judges over the readings there are
};

} // namespace

TEST(VerdictReading, NoPassStandsOnAMissingOrRefusedReading)
{
    const Judged forms[] = {
        {"시험기록 판정 (염화물 0.30 이하)", "0.02",
         [](const QString& v) { return Judge_PassFail(QStringLiteral("0.30 이하"), v); }},
        {"시험기록 판정 (2.5 이상 2.70 이하)", "2.6",
         [](const QString& v) { return Judge_PassFail(QStringLiteral("2.50 이상 2.70 이하"), v); }},
        {"제품검사 염화물", "0.02", productChloride},
        {"제품검사 로트 (슬럼프 1)", "150", productLotWithSlump, true},
        {"제품검사 28일 강도 (공시체 1)", "25.0", productStrength, true},
        {"운반차 슬럼프차 (1/4 지점)", "160",
         [](const QString& v) { return plantcheck::slumpDifference(v, QStringLiteral("150"), {}).verdict; }},
        {"계량기 신뢰성 (ⓑ)", "100",
         [](const QString& v) {
             return plantcheck::scaleJudge(QStringLiteral("100"), v, QStringLiteral("1"), {kPass, kFail, 2}).verdict;
         }},
        {"생산배합 검사 (C1 측정치)", "660", productionMix},
        {"믹서 성능 (후면 굵은골재)", "6.05", mixer},
        {"슬러지수 (CK)", "300", sludge},
    };
    for (const Judged& f : forms) {
        EXPECT_EQ(f.verdictWith(QString::fromUtf8(f.good)), kPass) << f.form << " with " << f.good;
        for (const char* bad : {"", " ", "-", "5x0", "1a5", "2,400", "불검출"}) {
            const QString text = QString::fromUtf8(bad);
            const QString v = f.verdictWith(text);
            const bool missing = readingCheck::readingOf(text) == readingCheck::Reading::Missing;
            if (missing && f.emptyIsNoReadingAmongOthers)
                EXPECT_EQ(v, kPass) << f.form << " with \"" << bad << "\": judged on the other readings alone";
            else
                EXPECT_NE(v, kPass) << f.form << " with \"" << bad << "\"";
        }
    }
}

// The lot's verdict is withheld, not failed, while one of its items has a refused reading; a fail of another item
// still fails the lot. A "-" is neither counted nor averaged as 0.
TEST(VerdictReading, ProductLotWithholdsItsVerdictOnARefusedReading)
{
    const shipping::FreshStandards st{QStringLiteral("150 ± 25"), QStringLiteral("6 이하"),
                                      QStringLiteral("0.30 이하")};
    shipping::FreshReadings r;
    r.slump = {QStringLiteral("150"), QStringLiteral("5x0"), QString()};
    r.air = {QStringLiteral("4.5"), QString(), QString()};
    shipping::FreshResult f = shipping::Lot_JudgeFresh(st, r, productRules());
    EXPECT_EQ(f.slump.decision, QString());
    EXPECT_EQ(f.slump.avg, QString());
    EXPECT_EQ(f.air.decision, kPass);
    EXPECT_EQ(f.lotDecision, QString());

    r.air = {QStringLiteral("7.0"), QString(), QString()};
    EXPECT_EQ(shipping::Lot_JudgeFresh(st, r, productRules()).lotDecision, kFail);

    // Air "-" under "6 이하": read as 0 it passed; now there is no air reading at all.
    r.slump = {QStringLiteral("150"), QStringLiteral("-"), QString()};
    r.air = {QStringLiteral("-"), QString(), QString()};
    f = shipping::Lot_JudgeFresh(st, r, productRules());
    EXPECT_EQ(f.slump, (shipping::FreshItem{QStringLiteral("150"), QStringLiteral("1"), kPass}));
    EXPECT_EQ(f.air, (shipping::FreshItem{QString(), QStringLiteral("0"), QString()}));
    EXPECT_EQ(f.lotDecision, kPass);
}

// A strength set with a specimen that is not a number gets no verdict, pass or fail, and the specimen takes no slot of
// the lot; a "-" is left out of its set's mean and of the slots.
TEST(VerdictReading, StrengthVerdictWithheldOnARefusedSpecimen)
{
    shipping::StrengthGrid g{QStringLiteral("28"), {}};
    g.values[0] = {QStringLiteral("15.0"), QStringLiteral("62O"), QString()};
    const shipping::StrengthResult refused =
        shipping::Kangdo_Judge(QStringLiteral("25-24-150"), shipping::StrengthKind::Strength, g, productRules());
    EXPECT_TRUE(refused.judged);
    EXPECT_EQ(refused.kangdoDecision, QString()) << "15.0 alone would fail";
    EXPECT_EQ(refused.copiedCount, QStringLiteral("1"));

    g.values[0] = {QStringLiteral("25.0"), QStringLiteral("-"), QStringLiteral("26.0")};
    const shipping::StrengthResult dashed =
        shipping::Kangdo_Judge(QStringLiteral("25-24-150"), shipping::StrengthKind::Strength, g, productRules());
    EXPECT_EQ(dashed.rowMeans[0], QStringLiteral("25.5"));
    EXPECT_EQ(dashed.kangdoDecision, kPass);
    EXPECT_EQ(dashed.copiedCount, QStringLiteral("2"));
    EXPECT_EQ(dashed.specimens[1], QStringLiteral("26.0"));
}

// The production mix inspection: a group judged by its sum gets no verdict while one of its materials was not weighed.
TEST(VerdictReading, ProductionMixSumWithheldWhileAMaterialWasNotWeighed)
{
    weighing::WeighingAnalysis a;
    for (const auto& [slot, measured] : {std::pair{"S1", "1213.2"}, std::pair{"S2", "-"}}) {
        weighing::AnalysisColumn& c = a.slot[weighing::slotOf(QString::fromUtf8(slot))];
        c.batch = QStringLiteral("600");
        c.field = QStringLiteral("600");
        c.measured = QString::fromUtf8(measured);
        c.tolerance = QStringLiteral("±3");
    }
    std::array<QString, weighing::kGroupCount> sums;
    for (int g = 0; g < weighing::kGroupCount; ++g)
        sums[g] = QStringLiteral("Y");
    ASSERT_TRUE(weighing::Error_Judge(a, sums, weighing::JudgeSettings{}, 2.0).ok);
    for (const char* slot : {"S1", "S2"}) {
        EXPECT_EQ(a.slot[weighing::slotOf(QString::fromUtf8(slot))].error, QString()) << slot;
        EXPECT_EQ(a.slot[weighing::slotOf(QString::fromUtf8(slot))].verdict, QString()) << slot;
    }
}

} // namespace shell_verdict_reading_test

/*
 * Defines the compressive strength ratio of admixtures at 3, 7 and 28 days. One loop adds two
 * readings, a result, a run and a decimals entry per age, and the calculation rebuilds the same
 * row names to pair each result with its readings.
 */
#include "testrecords/core/AdmixtureTests.h"
#include "testrecords/core/TrialTestCalc.h"

namespace {

const char* const kDays[] = {"3", "7", "28"};

QString strengthRatioKey(const char* days)
{
    return QStringLiteral("압축강도비") + days + QStringLiteral("일(혼화제)");
}

TestRecordDef strengthRatioDef()
{
    TestRecordDef d = MaterialTrialDef("QCA_0043_01", "혼화제압축강도비", true);
    d.relatedStdUserCd = strengthRatioKey("1"); // the one-day key, though the test has no one-day age
    // k counts from 1 because it numbers the results, while kDays counts from 0. For k = 2 the
    // rows are S22, S21 and S2 at 7 days, and trial 3 of S22 is stored in S22_3.
    for (int k = 1; k <= 3; ++k) {
        const QString s = "S" + QString::number(k), days = kDays[k - 1];
        d.rows << ItemRow_Reading(s + "2", "시험콘크리트 " + days + "일 압축강도", s + "2", "MPa", s + "2_%n")
               << ItemRow_Reading(s + "1", "기준콘크리트 " + days + "일 압축강도", s + "1", "MPa", s + "1_%n")
               << TrialResultRow(k, s, "압축강도비(재령" + days + "일)", s, "%", s + "2/" + s + "1x100",
                                 strengthRatioKey(kDays[k - 1]));
        d.runs << QStringList{s + "2", s + "1"}; // each age is counted apart
        d.newDecimals << NewRecordDecimal{"DECIMAL" + QString::number(k), strengthRatioKey(kDays[k - 1]), "1"};
    }
    d.testColumnWidths = {{"계산식", 150}, {"1회", 70}, {"2회", 70}, {"3회", 70}, {"평균", 60}};
    d.calc = [](QcGridModel& a_gr, QcGridModel& c_gr, int) {
        TrialTest test;
        // These names must match the result rows made above. Strengths of 27 and 30 give 90 %.
        for (const QString s : {"S1", "S2", "S3"})
            test.results << TrialResult{s, Trial_Ratio(s + "2", s + "1")};
        TrialTest_Calc(StrengthRatioDef(), test, a_gr, c_gr);
    };
    return d;
}

} // namespace

const TestRecordDef& StrengthRatioDef()
{
    static const TestRecordDef def = strengthRatioDef();
    return def;
}

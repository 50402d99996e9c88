#include "testrecords/core/AdmixtureTests.h"
#include "testrecords/core/TrialTestCalc.h"

namespace {

// The item master keeps this test under two spellings: the related standard and the decimals of a new record under
// "…양", the unit and the site's standard under "…량".
const QString kStdKey = QStringLiteral("전체알카리양(혼화제)");
const QString kAlkaliKey = QStringLiteral("전체알카리량(혼화제)");

bool alkali(TrialCells& t, int, double* value)
{
    const double ma = t("MA"), ra = t("RA");
    if (ma + ra == 0)
        return false;
    *value = ma * ra / 100;
    return true;
}

TestRecordDef totalAlkaliDef()
{
    TestRecordDef d = MaterialTrialDef("QCA_0045_01", "혼화제전체알카리량", true);
    d.relatedStdUserCd = kStdKey;
    d.rows = {
        ItemRow_Reading("MA", "1㎥당 혼화제 사용량", "ma", "㎏/㎥", "MA%n"),
        ItemRow_Reading("RA", "혼화제 중의 전체 알카리량", "Ra", "%", "RA%n"),
        TrialResultRow(1, "RM", "콘크리트중 혼화제의 전체 알카리량", "Rm", "㎏/㎥", "ma x Ra / 100", kAlkaliKey),
    };
    d.newDecimals = {{"DECIMAL1", kStdKey, "1"}};
    d.testColumnWidths = {{"시험항목", 230}, {"계산식", 150}, {"1회", 70}, {"2회", 70}, {"3회", 70}, {"평균", 60}};
    d.calc = [](QcGridModel& a_gr, QcGridModel& c_gr, int) {
        TrialTest_Calc(TotalAlkaliDef(), {1, {{"RM", alkali}}}, a_gr, c_gr);
    };
    return d;
}

} // namespace

const TestRecordDef& TotalAlkaliDef()
{
    static const TestRecordDef def = totalAlkaliDef();
    return def;
}

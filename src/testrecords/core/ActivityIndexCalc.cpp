/*
 * Builds the definition of a trial test that sets a test mortar's mean strength against a
 * reference mortar's at 7, 28 and 91 days. One table of ages drives both the grid rows and the
 * calculation, so the row names joined in the two loops must stay alike. The definition is built
 * on first use and shared from then on.
 */
#include "testrecords/core/MineralAdmixtureTests.h"
#include "testrecords/core/TrialTestCalc.h"

namespace {

struct Age
{
    const char* days; // "7"
    const char* c1;   // field pattern of c1
    const char* c2;
};
const Age kAges[] = {{"7", "C71_%n", "C72_%n"}, {"28", "C281_%n", "C282_%n"}, {"91", "C911_%n", "C912_%n"}};

// One key per material and age: slag powder, fly ash or silica fume, by the record's material group.
QString activityKey(const char* days)
{
    return QStringLiteral("활성도지수") + days + QStringLiteral("일(%m)");
}

TestRecordDef activityIndexDef()
{
    TestRecordDef d = MaterialTrialDef("QCA_0037_01", "혼화재료활성도지수", false);
    d.relatedStdUserCd = activityKey("7");
    d.materialOf = [](const QString& group) { return MineralAdmixture_Material(group, true); };
    int k = 0;
    for (const Age& age : kAges) {
        const QString g = QString(age.days) + "일";
        TestItemRow c1 = ItemRow_Reading(g + "C1", "기준 모르타르 평균압축강도 (c1)", "", "MPa", age.c1);
        TestItemRow c2 = ItemRow_Reading(g + "C2", "시험 모르타르 평균압축강도 (c2)", "", "MPa", age.c2);
        // k is raised here and reused for the decimals cell below: 7, 28 and 91 days get DECIMAL1,
        // DECIMAL2 and DECIMAL3.
        TestItemRow a = TrialResultRow(++k, g + "A", "활성도지수", "", "%", "A = c2/c1 x 100", activityKey(age.days));
        d.runs << QStringList{c1.name, c2.name}; // each age is counted apart
        for (TestItemRow* r : {&c1, &c2, &a}) {
            r->group = g;
            d.rows << *r;
        }
        d.newDecimals << NewRecordDecimal{"DECIMAL" + QString::number(k), activityKey(age.days), "0"};
    }
    d.testColumnWidths = {{"시험항목2", 200}, {"계산식", 150}, {"1회", 70}, {"2회", 70}, {"3회", 70}, {"평균", 60}};
    d.calc = [](QcGridModel& a_gr, QcGridModel& c_gr, int) {
        TrialTest test{0, {}};
        for (const Age& age : kAges) {
            const QString g = QString(age.days) + "일";
            // C2 goes before C1 to match the formula c2/c1 x 100: 44 MPa against 40 MPa makes 110
            // %.
            test.results << TrialResult{g + "A", Trial_Ratio(g + "C2", g + "C1")};
        }
        // The shared definition can be asked for here because the lambda runs after the static is
        // built; a call while activityIndexDef() is still running would re-enter that
        // initialisation.
        TrialTest_Calc(ActivityIndexDef(), test, a_gr, c_gr);
    };
    return d;
}

} // namespace

const TestRecordDef& ActivityIndexDef()
{
    static const TestRecordDef def = activityIndexDef();
    return def;
}

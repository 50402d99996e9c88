/*
 * Defines the record of the 0.08 mm washing test and recalculates it. The definition names the
 * rows, options and report hooks and points to the calculation, which in turn uses the definition
 * to clear results, set units and show rows. The header field TEST_CHECK steers the flow: blank
 * stops the calculation, and its text decides whether the check rows are shown and computed. Row A
 * alone feeds the lot verdict.
 */
#include "testrecords/core/FinesCalc.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "testrecords/core/AggregateReports.h"
#include "testrecords/core/TestRecordCalc.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/core/TestRecordMember.h"
#include "widgets/core/QcGridModel.h"

#include <cmath>

namespace {

const QString kFinesA = QStringLiteral("A"), kCheck = QStringLiteral("A_CHECK");

void addFinesParts(TestRecordDef& m);

TestRecordDef finesDef()
{
    TestRecordDef d;
    d.programId = QStringLiteral("QCA_0007_01");
    d.table = QStringLiteral("QM_QCA_0007");
    d.testTabCaption = QStringLiteral("시험");
    d.relatedStdUserCd = QStringLiteral("0.08mm체통과량(골재)");
    d.lotOptionName = QStringLiteral("로트명변경(0.08mm체통과량(골재))");
    d.decisionOptionName = QStringLiteral("로트판정변경(0.08mm체통과량(골재))");
    d.reportFile = QStringLiteral("0.08mm체통과량시험.fr3");
    d.printLayoutName = QStringLiteral("레미콘0.08mm체를통과하는시험");
    d.blankMenuName = QStringLiteral("Binprint");
    d.externalMenuName = QStringLiteral("Send_Print");
    d.rows = {
        ItemRow_Reading("B", "씻기 전 시료의 건조질량", "B", "g", "B%n"),
        ItemRow_Reading("C", "씻기 후 시료의 건조질량", "C", "g", "C%n"),
        ItemRow_Result(1, kFinesA, "0.08mm체 통과 잔입자 백분율", "A", "%", "(B-C)/B x 100", "0.08mm체통과량(골재)",
                       "RESULT%n_1"),
        ItemRow_Computed("검산T", "-검산"),
        ItemRow_Reading("R", "남은양의 질량", "R", "g", "R%n"),
        ItemRow_Computed(kCheck, "0.08mm체 통과 잔입자 백분율", "A", "%", "R/B x 100", "RESULT%n_2"),
    };
    d.calc = Fines_RecordCalc;
    // The check mass is taken only when the check is made.
    d.unusedReadings = [](QcGridModel& a) {
        // "실시안함" does not contain "실시함", because 안 splits it, so this search tells the two choices
        // apart. R is listed as unused for a blank choice too.
        return Grid_GetNamed(a, QStringLiteral("TEST_CHECK")).contains(QStringLiteral("실시함")) ? QStringList()
                                                                                                 : QStringList{"R"};
    };
    d.usesDecimalsOption = false;
    d.prepareReport = [](Report& report, QcGridModel& a) {
        Fines_PrepareReport(report, Grid_GetNamed(a, "TEST_CHECK"));
    };
    d.fillReport = [](Report& report, QcGridModel&, const QcGridModel& c) { Fines_FillAverages(report, c); };
    addFinesParts(d);
    return d;
}

void addFinesParts(TestRecordDef& m)
{
    m.header.fields << recordLayout::headerField("TEST_CHECK", 15, 1);
    m.choiceCell = QStringLiteral("TEST_CHECK");
    m.choiceTitle = QStringLiteral("검산실시유무");
    // The calculation, the layout and the unused readings search for these texts, so a change here
    // must be made there as well.
    m.choices = {"실시안함", "실시함"};
    m.choiceCaptions = {"실시안함 ", "실시함 "};
    m.copiedHeaderFields = {"TEST_CHECK"};
    m.newDecimals = {{"DECIMAL1", "0.08mm체통과량(골재)", "1"}};
    m.testColumnWidths = {{"시험항목", 190}, {"계산식", 120}};
}

} // namespace

const TestRecordDef& FinesDef()
{
    // Built once, on the first call; later calls return the same object.
    static const TestRecordDef def = finesDef();
    return def;
}

void Fines_ApplyLayout(QcGridModel& c_gr, const QString& testCheck)
{
    // Hiding needs the explicit "실시안함", so with a blank choice the check rows stay visible.
    const bool hideCheck = testCheck.contains(QStringLiteral("실시안함"));
    for (const TestItemRow& r : FinesDef().rows)
        Row_Show(c_gr, r.name, !(hideCheck && (r.name == "검산T" || r.name == "R" || r.name == kCheck)));
}

void Fines_RecordCalc(QcGridModel& a_gr, QcGridModel& c_gr, int)
{
    clearResults(FinesDef(), c_gr);
    Units_Default(FinesDef(), c_gr);
    const QString check = Grid_GetNamed(a_gr, QStringLiteral("TEST_CHECK"));
    // Clearing, units and layout come before the return for a blank choice, so the grid is in
    // order even when nothing is computed.
    Fines_ApplyLayout(c_gr, check);
    const int n = Row_Decimals(c_gr, kFinesA, 1);
    if (check.isEmpty())
        return;

    for (int k = 1; k <= 2; ++k) {
        const double b = trialNumber(c_gr, k, "B"), c = trialNumber(c_gr, k, "C");
        // A trial with neither mass is skipped and its result stays empty.
        if (b + c == 0)
            continue;
        // With B = 500 and C = 490 this gives 10/500 x 100 = 2, shown as "2.0" at one decimal. B =
        // 0 gives 0 instead of a division by zero.
        setTrial(c_gr, k, kFinesA, Decimals_Text(n, b != 0 ? (b - c) / b * 100 : 0));
    }
    summarizeRow(c_gr, kFinesA, n, MeanError::FirstSecond);

    if (check.contains(QStringLiteral("실시함"))) {
        int checked = 0;
        for (int k = 1; k <= 2; ++k) {
            const double b = trialNumber(c_gr, k, "B");
            if (b == 0)
                continue;
            // Counts the trials that have a B, as the average below divides by this number and not
            // by a fixed 2.
            ++checked;
            setTrial(c_gr, k, kCheck, Decimals_Text(1, trialNumber(c_gr, k, "R") / b * 100));
        }
        if (checked > 0) {
            // Both values are read back from the grid, so the mean and the difference rest on the
            // one-decimal figures shown. A trial left unwritten has to read 0 here for the sum to
            // hold: 2.1 alone gives 2.1 / 1.
            const double a1 = trialNumber(c_gr, 1, kCheck), a2 = trialNumber(c_gr, 2, kCheck);
            Grid_SetCellByNames(c_gr, QStringLiteral("평균"), kCheck, Decimals_Text(1, (a1 + a2) / checked));
            // A difference between trials has a meaning only when both were checked.
            if (checked == 2)
                Grid_SetCellByNames(c_gr, QStringLiteral("비고"), kCheck, Decimals_Text(1, std::fabs(a1 - a2)));
        }
    }
    // Naming row A alone keeps the check out of the verdict.
    Record_Decide(a_gr, c_gr, {kFinesA});
}

/*
 * Describes the aggregate unit-mass test as a table-driven record definition and calculates its
 * two trials. The definition is built once and handed out by reference; through it the record code
 * reaches the calculation, the list of unneeded readings and the report choice. All of these turn
 * on the text of the header cell SAMPLE_STATE, so the visible rows, the readings asked for and the
 * formulas agree only while they test the same words in it. A calculation clears old results, lays
 * out the rows, fills T per trial, then derives G and K from T where the state asks for them, and
 * decides the lot last.
 */
#include "testrecords/fresh/core/UnitMassCalc.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/ReadingCheck.h"
#include "testrecords/core/AggregateReports.h"
#include "testrecords/core/TestRecordCalc.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/core/TestRecordMember.h"
#include "widgets/core/QcGridModel.h"

namespace {

const QString kT = QStringLiteral("T"), kG = QStringLiteral("G"), kK = QStringLiteral("K");
// The code tests these texts by substring (절건, 기건, 실적률), not by position. A new or reworded state
// must keep those words, or its trials are skipped.
const QStringList kStates = {"절건상태", "기건상태", "절건상태+실적률", "기건상태+실적률"};

void addUnitMassParts(TestRecordDef& m);

TestRecordDef unitMassDef()
{
    TestRecordDef d;
    d.programId = QStringLiteral("QCA_0004_01");
    d.table = QStringLiteral("QM_QCA_0004");
    d.testTabCaption = QStringLiteral("시험");
    d.relatedStdUserCd = QStringLiteral("단위용적질량KG/L(골재)");
    d.lotOptionName = QStringLiteral("로트명변경(골재단위용적질량시험)");
    d.decisionOptionName = QStringLiteral("로트판정변경(골재단위용적질량시험)");
    d.reportFile = QStringLiteral("단위용적질량절건시험.fr3");
    d.printLayoutName = QStringLiteral("레미콘단위용적질량및실적률시험");
    d.blankMenuName = QStringLiteral("Binprint");
    d.externalMenuName = QStringLiteral("SEND_PRINT");
    d.rows = {
        ItemRow_Computed("단위용적질량T", "단위용적질량"),
        ItemRow_Reading("V", "  용기의용적", "V", "L", "V%n"),
        ItemRow_Reading("M1", "  용기안의 시료의 질량", "m1", "㎏", "M1%n"),
        ItemRow_Reading("M2", "  건조 전 시료의 질량", "m2", "㎏", "M2%n"),
        ItemRow_Reading("MD", "  건조 후 시료의 질량", "md", "㎏", "MD%n"),
        ItemRow_Result(1, kT, "  단위용적질량", "T", "㎏/L", "", "단위용적질량KG/L(골재)", "RESULT%n_1"),
        ItemRow_Computed("실적률T", "실적률"),
        ItemRow_Reading("DD", "  골재의 절건밀도", "dD", "㎏/L", "DD%n"),
        ItemRow_Reading("DS", "  골재의 표건밀도", "dS", "㎏/L", "DS%n"),
        ItemRow_Reading("Q", "  골재의 흡수율", "Q", "%", "Q%n"),
        ItemRow_Result(2, kG, "  실적률", "G", "%", "", "실적률(골재)", "RESULT%n_2"),
        ItemRow_Result(3, kK, "공극률", "K", "%", " 100-실적률", "공극률(골재)", "RESULT%n_3"),
    };
    d.calc = UnitMass_RecordCalc;
    // The sample state decides which readings a trial takes; without a state nothing is computed or asked for.
    d.unusedReadings = [](QcGridModel& a) {
        const QString state = Grid_GetNamed(a, QStringLiteral("SAMPLE_STATE"));
        if (state.isEmpty())
            return QStringList{"V", "M1", "M2", "MD", "DD", "DS", "Q"};
        const bool oven = state.contains(QStringLiteral("절건"));
        // For example, an oven-dried state with 실적률 leaves V, M1 and DD to be typed; an air-dried
        // one without it leaves V, M1, M2 and MD. This must match the rows UnitMass_ApplyLayout
        // hides, or a hidden reading would be asked for.
        QStringList unused = oven ? QStringList{"M2", "MD", "DS", "Q"} : QStringList{"DD"};
        if (!state.contains(QStringLiteral("실적률")))
            unused << (oven ? QStringList{"DD"} : QStringList{"DS", "Q"});
        return unused;
    };
    d.reportFileOf = [](QcGridModel& a) { return UnitMass_ReportFile(Grid_GetNamed(a, "SAMPLE_STATE")); };
    d.prepareReport = [](Report& report, QcGridModel& a) {
        UnitMass_PrepareReport(report, Grid_GetNamed(a, "SAMPLE_STATE"));
    };
    addUnitMassParts(d);
    return d;
}

void addUnitMassParts(TestRecordDef& m)
{
    m.header.fields << recordLayout::headerField("SAMPLE_STATE", 15, 1);
    m.choiceCell = QStringLiteral("SAMPLE_STATE");
    m.choiceTitle = QStringLiteral("시료상태");
    m.choices = kStates;
    // Captions are built in the order of the choices, so both lists pair up by index.
    for (const QString& s : kStates)
        m.choiceCaptions << s + " ";
    m.copiedHeaderFields = {"SAMPLE_STATE"};
    m.newDecimals = {{"DECIMAL1", "단위용적질량KG/L(골재)", "3"},
                     {"DECIMAL2", "실적률(골재)", "1"},
                     {"DECIMAL3", "공극률(골재)", "1"}};
    m.densityFetch = true;
    m.testColumnWidths = {{"시험항목", 160}, {"계산식", 170}, {"단위", 50}, {"품질기준", 90}, {"허용차", 90},
                          {"1회", 80},       {"2회", 80},     {"평균", 80}, {"비고", 100}};
}

} // namespace

const TestRecordDef& UnitMassDef()
{
    // Built on the first call and kept for the life of the program, so callers may hold the
    // reference. The build only stores UnitMass_RecordCalc; calling it there would re-enter this
    // initialization.
    static const TestRecordDef def = unitMassDef();
    return def;
}

void UnitMass_ApplyLayout(QcGridModel& c_gr, const QString& sampleState)
{
    if (sampleState.isEmpty())
        return;
    const bool oven = sampleState.contains(QStringLiteral("절건"));
    const bool solid = sampleState.contains(QStringLiteral("실적률"));
    // Every row is shown first, so rows hidden for the previous state come back when the state
    // changes.
    for (const TestItemRow& r : UnitMassDef().rows)
        Row_Show(c_gr, r.name, true);
    const QString formula = QStringLiteral("계산식");
    Grid_SetCellByNames(c_gr, formula, kT, oven ? "T = m1 / V" : "T = (m1/V) x (md/m2)");
    Grid_SetCellByNames(c_gr, formula, kG, oven ? "G = T/dD x 100" : "G = (T/dS) x (100+Q)");
    QStringList hidden;
    if (oven)
        hidden << "M2"
               << "MD"
               << "DS"
               << "Q";
    else
        hidden << "DD";
    // Without 실적률 the heading, the densities, the absorption and both derived results go too. A
    // row may then be listed twice, such as DS and Q for an oven-dried state.
    if (!solid)
        hidden << "실적률T"
               << "DD"
               << "DS"
               << "Q" << kG << kK;
    for (const QString& r : hidden)
        Row_Show(c_gr, r, false);
}

void UnitMass_RecordCalc(QcGridModel& a_gr, QcGridModel& c_gr, int densityDecimals)
{
    const TestRecordDef& def = UnitMassDef();
    // Clearing comes before the check for an empty state, so a record whose state was removed does
    // not keep its old results.
    clearResults(def, c_gr);
    Units_Default(def, c_gr);
    const QString state = Grid_GetNamed(a_gr, QStringLiteral("SAMPLE_STATE"));
    UnitMass_ApplyLayout(c_gr, state);
    const int a = Row_Decimals(c_gr, kT, 3);
    if (state.isEmpty())
        return;
    const bool oven = state.contains(QStringLiteral("절건"));
    const bool air = !oven && state.contains(QStringLiteral("기건"));

    for (int n = 1; n <= 2; ++n) {
        const double v = trialNumber(c_gr, n, "V"), m1 = trialNumber(c_gr, n, "M1");
        const double m2 = trialNumber(c_gr, n, "M2"), md = trialNumber(c_gr, n, "MD");
        double t = 0;
        // A trial with nothing typed is skipped and gets no T, while one with a mass but no volume
        // gets 0 instead of a division by zero. With V = 10, m1 = 15.234 and three decimals, T is
        // 1.523.
        if (oven && v + m1 != 0)
            t = v != 0 ? RoundDigits(a, m1 / v) : 0;
        else if (air && v + m1 + md + m2 != 0)
            t = v != 0 && m2 != 0 ? RoundDigits(a, (m1 / v) * (md / m2)) : 0;
        else
            continue;
        setTrial(c_gr, n, kT, Decimals_Text(a, t));
    }
    summarizeRow(c_gr, kT, a, MeanError::SecondFirst);

    // G and K join this list only when the state has 실적률, so the verdict does not rest on rows
    // that are hidden.
    QStringList judged = {kT};
    // A density or absorption is shown with the density decimals; one not typed stays empty (it is no 0).
    const auto reshow = [&](int n, const char* row, double value) {
        if (readingCheck::readingOf(Grid_GetCellByRow(c_gr, Grid_ColByName(c_gr, trialCaption(n)), row)) ==
            readingCheck::Reading::Number)
            setTrial(c_gr, n, row, Decimals_Text(densityDecimals, value));
    };
    if (state.contains(QStringLiteral("실적률"))) {
        const int b = Row_Decimals(c_gr, kG, 1);
        const int k = Row_Decimals(c_gr, kK, 1);
        for (int n = 1; n <= 2; ++n) {
            // T is read back from the row filled above, so G follows from the rounded T that the
            // user sees.
            const double t = trialNumber(c_gr, n, kT);
            double g = 0;
            if (oven) {
                const double d = trialNumber(c_gr, n, "DD");
                if (t == 0 || d == 0)
                    continue;
                reshow(n, "DD", d);
                // With T = 1.523, dD = 2.6 and one decimal, G is 58.6 and K becomes 41.4.
                g = RoundDigits(b, t / d * 100);
            } else if (air) {
                const double s = trialNumber(c_gr, n, "DS"), q = trialNumber(c_gr, n, "Q");
                // Only T and the density are required; a zero absorption still gives a result,
                // with the factor at 100.
                if (t == 0 || s == 0)
                    continue;
                reshow(n, "DS", s);
                reshow(n, "Q", q);
                g = RoundDigits(b, t / s * (q + 100));
            } else {
                continue;
            }
            setTrial(c_gr, n, kG, Decimals_Text(b, g));
            // K is taken from the rounded G, so the two shown values add up to 100 when both rows
            // use the same decimals.
            setTrial(c_gr, n, kK, Decimals_Text(k, 100 - g));
        }
        summarizeRow(c_gr, kG, b, MeanError::SecondFirst);
        summarizeRow(c_gr, kK, k, MeanError::SecondFirst);
        judged << kG << kK;
    }
    Record_Decide(a_gr, c_gr, judged);
}

/*
 * Derives everything about this test from one grade letter in the header: the lot verdict, the
 * printed sentence and the choices offered for input. The definition, built on first use, ties
 * these together by storing the calculation and a report filler that both read the cell GRADE. The
 * scale on the test page is separate: a fixed, read-only table that neither reads nor changes the
 * record.
 */
#include "testrecords/core/OrganicImpurityCalc.h"

#include "framework/core/GridAccess.h"
#include "testrecords/core/AggregateReports.h"
#include "testrecords/core/TestRecordCalc.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/core/TestRecordMember.h"
#include "widgets/core/QcGridModel.h"

namespace {

// The order carries meaning: the verdict is taken from the position in this list, with the first
// three passing. A grade inserted or moved here shifts that limit.
const QStringList kGrades = {"A", "B", "C", "D", "E"};

void addOrganicImpurityParts(TestRecordDef& m);

TestRecordDef organicImpurityDef()
{
    TestRecordDef d;
    d.programId = QStringLiteral("QCA_0006_01");
    d.table = QStringLiteral("QM_QCA_0006");
    d.testTabCaption = QStringLiteral("시험");
    d.relatedStdUserCd = QStringLiteral("유기불순물(골재)");
    d.lotOptionName = QStringLiteral("로트명변경(잔골재유기불순물시험)");
    d.decisionOptionName = QStringLiteral("로트판정변경(잔골재유기불순물시험)");
    d.reportFile = QStringLiteral("유기불순물시험.fr3");
    d.printLayoutName = QStringLiteral("레미콘유기불순물시험");
    d.blankMenuName = QStringLiteral("Binprint");
    d.externalMenuName = QStringLiteral("SEND_PRINT");
    // Only stored here and not called, so building the definition does not run the calculation.
    d.calc = OrganicImpurity_RecordCalc;
    d.usesDecimalsOption = false;
    // The test grid argument goes unused, since the report needs only the grade from the header.
    d.fillReport = [](Report& report, QcGridModel& a, const QcGridModel&) {
        OrganicImpurity_FillGrade(report, Grid_GetNamed(a, "GRADE"));
    };
    addOrganicImpurityParts(d);
    return d;
}

void addOrganicImpurityParts(TestRecordDef& m)
{
    // Appended, so the header fields already in the definition remain.
    m.header.fields << recordLayout::headerField("GRADE", 15, 1);
    m.choiceCell = QStringLiteral("GRADE");
    m.choiceTitle = QStringLiteral("시험결과등급");
    m.choices = kGrades;
    // Adds one caption for each choice in the same order, so the two lists stay parallel. The two
    // spaces belong to the caption only; the choice itself is the bare letter.
    for (const QString& g : kGrades)
        m.choiceCaptions << g + "  ";
    m.copiedHeaderFields = {"GRADE"};
    // The grade is the record's one result, kept in the header: the test page only shows the grade scale.
    m.testGrids.clear();
}

} // namespace

// Built once on the first call; later callers share the same object.
const TestRecordDef& OrganicImpurityDef()
{
    static const TestRecordDef def = organicImpurityDef();
    return def;
}

// The match is exact and case-sensitive: "C" has index 2 and passes, "D" has index 3 and fails,
// while "c" or an empty cell gives -1 and an empty verdict.
void OrganicImpurity_RecordCalc(QcGridModel& a_gr, QcGridModel&, int)
{
    const int grade = kGrades.indexOf(Grid_GetNamed(a_gr, QStringLiteral("GRADE")));
    QString decision;
    // The test for a found grade has to come first, because -1 also satisfies grade <= 2 and would
    // turn a missing grade into a pass.
    if (grade >= 0)
        decision = grade <= 2 ? QStringLiteral("합격") : QStringLiteral("불합격");
    Decision_Set(a_gr, decision);
}

// "B" becomes "B : 표준색보다연함". The letters are listed here apart from kGrades, so a grade added
// there would print as its bare letter until it gets a branch here.
QString OrganicGrade_PrintText(const QString& grade)
{
    if (grade == "A" || grade == "B")
        return grade + QStringLiteral(" : 표준색보다연함");
    if (grade == "C")
        return grade + QStringLiteral(" : 표준색과동일함");
    if (grade == "D" || grade == "E")
        return grade + QStringLiteral(" : 표준색보다진함");
    return grade;
}

// Rebuilds the grid from nothing, so calling it again gives the same table. Cell calls take the
// column first, then the row.
void OrganicGradeScale_SetupModel(QcGridModel& c_gr)
{
    struct Line
    {
        const char* grade;
        const char* colour;
        const char* use;
    };
    // Must stay in the order of the row names set below, since the rows are filled by position.
    const Line lines[] = {
        {"A", "무색,담황색", "좋은콘크리트에 사용할 수 있음"},
        {"B", "농황색", "콘크리트에 사용해도 좋음"},
        {"C", "적황색", "강도를 검토하여 사용할 수 있음"},
        {"D", "담적황색", "사용할 수가 없다"},
        {"E", "암적갈색", "사용할 수가 없다"},
    };
    c_gr.beginUpdate();
    c_gr.clear();
    c_gr.setColCount(4);
    c_gr.setRowCount(6);
    c_gr.setFixedRows(1);
    c_gr.setFixedCols(0);
    // These are the names for lookup; the visible headings are written into row 0 further down and
    // may differ, as the last one does by a space.
    c_gr.setColumnHeaders({"", "등급구분", "시험용액색도", "사용여부품질기준"});
    c_gr.setRowHeaders({"", "A", "B", "C", "D", "E"});
    // Width 0 keeps column 0 out of sight.
    const int widths[] = {0, 40, 120, 200};
    const char* heads[] = {"", "등급구분", "시험용액색도", "사용여부 품질기준"};
    for (int c = 0; c < 4; ++c) {
        c_gr.setColWidth(c, widths[c]);
        c_gr.setCellText(c, 0, QString::fromUtf8(heads[c]));
        c_gr.setAlignment(c, 0, Qt::AlignCenter);
    }
    for (int i = 0; i < 5; ++i) {
        // Row 0 holds the headings, so grade A lands in row 1.
        const int r = i + 1;
        c_gr.setCellText(1, r, QString::fromUtf8(lines[i].grade));
        c_gr.setCellText(2, r, QString::fromUtf8(lines[i].colour));
        c_gr.setCellText(3, r, QString::fromUtf8(lines[i].use));
        c_gr.setAlignment(1, r, Qt::AlignCenter);
        for (int c = 0; c < 4; ++c)
            c_gr.setReadOnly(c, r, true);
    }
    c_gr.endUpdate();
}

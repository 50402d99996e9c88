// The process aggregate test's pages filled on the real templates: the moisture page takes the header's named cells,
// the remark and the coarse section of the record's method; a missing template is named, not printed over; the blank
// and external prints show or hide the approval box and recipient lines on every page.
#include "plant/aggregate/core/AggregateTestPrint.h"

#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordLayout.h"
#include "plant/aggregate/core/AggregateTestGrids.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "report/core/TaggedMemoFill.h"
#include "widgets/core/QcGridModel.h"

#include <QFileInfo>
#include <QHash>
#include <gtest/gtest.h>

namespace plant_aggregate_test_print_test {

using namespace aggregatePrint;

namespace {

QString reportsDir()
{
    return QString(QC_SOURCE_DIR) + "/reports/";
}

AggregateTestPrint record(const QString& kind, const QString& gMethod)
{
    static const QHash<QString, QString> header{
        {"LOTNO", "L-2026-041"}, {"INSPT_DT", "2026-04-10"}, {"BP_DIV", "1호기"}, {"LOTSIZE", "500"}};
    AggregateTestPrint r;
    r.kind = kind;
    r.reportDir = reportsDir();
    r.sMethod = "질량법";
    r.gMethod = gMethod;
    r.header = [](const QString& name) { return header.value(name); };
    r.remarks = "우천으로 시료 재채취";
    return r;
}

// The text of the memo bound to a header cell; "<missing>" when no memo is.
QString headerMemo(const Report& report, const QString& column)
{
    for (ReportMemo* m : report.allMemos()) {
        QString col, row, grid;
        if (m->tag == 1 && TaggedMemoFill::parseBinding(m->tagStr, &col, &row, &grid) && grid == "A_GR" &&
            col == column)
            return m->text;
    }
    return "<missing>";
}

} // namespace

TEST(AggregateTestPrint, MoisturePageTakesHeaderRemarkAndTheCoarseSectionOfItsMethod)
{
    const struct
    {
        const char* kind;
        const char* gMethod;
        bool gradingBand, ksCoarse, contentCoarse;
    } cases[] = {
        {"입도및표면수", "", true, true, false},
        {"입도및표면수", "함수율측정법", true, false, true},
        {"표면수", "", false, true, false},
        {"표면수", "함수율측정법", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " / " + c.gMethod);
        const AggregateTestPrint r = record(c.kind, c.gMethod);
        EXPECT_EQ(reportFile(r.kind, r.sMethod), "공정골재입도및표면수_질량.fr3");
        Report report;
        ASSERT_TRUE(report.loadFromFile(reportsDir() + reportFile(r.kind, r.sMethod)));
        AggregatePrintGrids grids;
        AggregatePrint_Blank(grids);
        QcGridModel rows;
        EXPECT_TRUE(recordFill(report, r, grids, rows).isEmpty());

        ASSERT_EQ(report.pageCount(), 1);
        EXPECT_EQ(headerMemo(report, "LOTNO"), "L-2026-041");
        EXPECT_EQ(headerMemo(report, "INSPT_DT"), "2026-04-10");
        EXPECT_EQ(headerMemo(report, "BP_DIV"), "1호기");
        ASSERT_NE(report.findMemo("SP_MEMO"), nullptr);
        EXPECT_EQ(report.findMemo("SP_MEMO")->text, "우천으로 시료 재채취");
        EXPECT_EQ(report.findBand("Header1") != nullptr, c.gradingBand);
        EXPECT_EQ(report.findBand("Header3") != nullptr, c.ksCoarse);
        EXPECT_EQ(report.findBand("Header4") != nullptr, c.contentCoarse);
    }
}

TEST(AggregateTestPrint, MissingTemplateIsNamedAndLeavesNoPage)
{
    AggregateTestPrint r = record(kKindAll, "");
    r.reportDir = "/nowhere/";
    Report report;
    AggregatePrintGrids grids;
    AggregatePrint_Blank(grids);
    QcGridModel rows;
    EXPECT_EQ(recordFill(report, r, grids, rows), QStringList{"/nowhere/공정골재입도및표면수_질량.fr3"});
    EXPECT_EQ(report.pageCount(), 0);
}

TEST(AggregateTestPrint, BlankFormShowsTheApprovalBoxByOptionAndExternalLinesHideIt)
{
    for (const QString& kind : {kKindGrading, kKindSingle}) {
        for (const bool box : {true, false}) {
            SCOPED_TRACE((kind + (box ? " box" : " no box")).toStdString());
            Report report;
            ASSERT_TRUE(report.loadFromFile(reportsDir() + reportFile(kind, "질량법")));
            AggregatePrintGrids grids;
            QcGridModel sieves;
            EXPECT_TRUE(blankFill(report, record(kind, ""), grids, box, sieves).isEmpty());
            ASSERT_NE(report.findObject("KulJea_Box"), nullptr);
            EXPECT_EQ(report.findObject("KulJea_Box")->visible, box);

            externalFill(report, "○○건설 귀하", "2026-04-11", "김품질");
            EXPECT_FALSE(report.findObject("KulJea_Box")->visible);
            const struct
            {
                const char* memo;
                const char* text;
            } lines[] = {{"susin", "○○건설 귀하"}, {"bday", "2026-04-11"}, {"Her", "김품질"}};
            for (const auto& l : lines) {
                const ReportMemo* m = report.findMemo(l.memo);
                ASSERT_NE(m, nullptr) << l.memo;
                EXPECT_TRUE(m->visible) << l.memo;
                EXPECT_EQ(m->text, l.text) << l.memo;
            }
        }
    }
}

// The form hands over its header grid as it stands: the record reads the methods and the named cells of the form's
// own header layout, a cell typed after the record was made included, and the kind and method name a template that
// is there.
TEST(AggregateTestPrint, RecordOfTheFormsHeaderReadsItsCellsAsThePrintReadsThem)
{
    QcGridModel header;
    recordLayout::layOutHeader(aggregateGrids::header(), header);
    Grid_SetNamed(header, "S_WMETHOD", "용적법");
    Grid_SetNamed(header, "LOTNO", "L-2026-041");
    const AggregateTestPrint r = recordOf(header, kKindMoisture, reportsDir(), "비고");
    EXPECT_EQ(r.sMethod, "용적법");
    EXPECT_EQ(r.gMethod, "");
    EXPECT_EQ(r.header("LOTNO"), "L-2026-041");
    EXPECT_EQ(r.header("NO_SUCH_CELL"), "");
    Grid_SetNamed(header, "LOTNO", "L-2026-042");
    EXPECT_EQ(r.header("LOTNO"), "L-2026-042");
    EXPECT_EQ(r.remarks, "비고");
    const QString file = reportFile(r.kind, r.sMethod);
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(r.reportDir + file)) << file.toStdString();
}

} // namespace plant_aggregate_test_print_test

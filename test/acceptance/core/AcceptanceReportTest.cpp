/*
 * Fills the acceptance report templates from opened records and checks the memos, pictures and
 * page counts, exporting some results as PDF. The fixture opens a record, fetches its test results
 * and judges the items, because the report is filled from grids that must already hold all of
 * that. A test then loads a template and fills it, and where pages are wanted it applies the print
 * settings and prepares the report before the export. The batch test leaves this path to the batch
 * function, and the last test only looks up object names in the templates.
 */
#include "acceptance/core/AcceptanceReport.h"
#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/AcceptanceProcedures.h"
#include "acceptance/core/AcceptanceRecord.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/QualityItems.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "widgets/core/QcGridModel.h"

namespace acceptance_acceptance_report_test {

namespace {

const AcceptanceKey kKey{"000000000", "00001", "1-52P"};
const QString kReports = QC_SOURCE_DIR + "/reports/";

// A missing memo gives a marker text and not an empty string, so a check for an empty memo fails
// when the template has lost the memo.
QString text(const Report& r, const QString& name)
{
    const ReportMemo* m = r.findMemo(name);
    return m ? m->text : QStringLiteral("<none>");
}

QString pdfPath(const QString& name)
{
    return qctest::keptPath(name + ".pdf");
}

class AcceptanceReportTest : public qctest::DbTest
{
protected:
    bool demoSeed() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        registerAcceptanceProcedures();
        registerReportProcedures();
    }
    void openAndFetch(const AcceptanceDef& def, const QString& code)
    {
        AcceptanceHeader_Layout(a, def);
        remarks = AcceptanceRecord_Open(*db, def, kKey, code, a, c, d);
        // The lookup key comes from the header grid, so it can only be built once the record is
        // open.
        TestFetchKey key{kKey.buMunCode,
                         kKey.subsiteCd,
                         kKey.productCd,
                         Grid_GetNamed(a, def.header.itemCd),
                         Grid_GetNamed(a, def.header.inspectionDate),
                         Grid_GetNamed(a, def.header.lotNo),
                         true};
        TestResults_Fetch(*db, d, def.items, def.kind, key);
        ItemRow_Judge(d, def.items, 0, Grid_GetNamed(a, def.header.grading), def.judge);
    }
    // Counts the items whose standard is not blank; each comparison adds 0 or 1. The report test
    // uses the number to find the row where the grading verdict is printed.
    int itemsWithStandard(const AcceptanceDef& def)
    {
        int n = 0;
        for (int r = 2; r < d.rowCount(); ++r)
            n += !Grid_GetCellByCol(d, def.items.standard, r).trimmed().isEmpty();
        return n;
    }
    QcGridModel a, c, d;
    QString remarks;
};

} // namespace

TEST_P(AcceptanceReportTest, ItemsGradingVerdictSieveTableAndChart)
{
    for (const AcceptanceDef* def : AcceptanceDefs()) {
        const bool fine = def->kind == AggregateKind::Fine;
        openAndFetch(*def, fine ? "QC0000101DEMO00000001" : "QC0001401DEMO00000001");
        Report report;
        ASSERT_TRUE(report.loadFromFile(kReports + def->reportFile));
        AcceptanceReport_Fill(report, *def, a, c, d, {.massOption = "1", .remarks = "특기 없음"});
        const int items = itemsWithStandard(*def);
        // The verdict takes the row after the last item, so fewer than 13 items keep it at row 13
        // or above, clear of rows 14 to 16. With 10 items the verdict is in row 11 and row 12
        // stays empty.
        ASSERT_LT(items, 13);
        const QString verdictRow = QString::number(items + 1);
        EXPECT_EQ(text(report, "Testitem" + verdictRow), "입도판정");
        EXPECT_EQ(text(report, "DECISION" + verdictRow), "합격");
        EXPECT_EQ(text(report, "Testitem" + QString::number(items + 2)), "");
        EXPECT_EQ(report.findObject("Testitem14"), nullptr) << "rows 14 to 16 are removed when unused";
        // fr1cm converts centimetres to report units, and the tolerance leaves room for
        // floating-point rounding.
        EXPECT_NEAR(report.findObject("child2")->height, 7.9 * fr1cm, 0.01);
        EXPECT_EQ(text(report, "C_체크기_1"), fine ? "10mm" : "40mm");
        // The mass and the percentage below belong together. If nothing stayed on the sieve
        // before, 12.4 out of 500 leaves 97.52 passing, printed as 97.5, and 310 out of 10000
        // leaves 96.9.
        EXPECT_EQ(text(report, "C_남은량_2"), fine ? "12.4" : "310.0");
        EXPECT_EQ(text(report, "C_통과율_2"), fine ? "97.5" : "96.9");
        EXPECT_EQ(text(report, "A_관련규격"), fine ? "KS F 2526" : "KS F 2527");
        EXPECT_EQ(text(report, "SP_MEMO"), "특기 없음");
        EXPECT_FALSE(report.findPicture("Picture1")->image.isNull());

        // The settings are applied after the filling and before prepare, which builds the pages
        // that the export writes.
        Report_ApplyPrintSettings(report, *db, qctest::tempDir() + "/PR.INI", kKey.buMunCode, kKey.subsiteCd,
                                  def->printLayoutName);
        ASSERT_TRUE(report.prepare());
        EXPECT_EQ(report.preparedPages().size(), 1u);
        QString error;
        EXPECT_TRUE(exportReportPdf(report, pdfPath(fine ? "fine_internal" : "coarse_internal"), &error))
            << error.toStdString();
    }
}

TEST_P(AcceptanceReportTest, MassesPrintAsTypedWhenWholeAndRelabelledCaptions)
{
    const AcceptanceDef& def = AcceptanceDef_Fine();
    openAndFetch(def, "QC0000101DEMO00000001");
    // Offset -1 reaches the caption beside the named field. The report is expected to print this
    // caption, so a relabelled header shows up on paper without a change to the template.
    Grid_SetNamedOffset(a, "로트번호", "시료번호", -1);
    Grid_SetCellByCol(c, "남은량", 3, "100");
    QcGridModel table;
    Sieve_ReportTable(table, c, def, "0");
    // The mass option is 0 here, and a whole mass stays without decimals; the test above uses
    // option 1 and expects 310.0 for a whole mass.
    EXPECT_EQ(table.cellText(2, 3), "100") << "exactly 100 g is printed as typed";
    EXPECT_EQ(table.cellText(2, 4), "61.8");
    EXPECT_EQ(table.rowHeaders().value(2), "NO1");

    Report report;
    report.loadFromFile(kReports + def.reportFile);
    AcceptanceReport_Fill(report, def, a, c, d, {});
    EXPECT_EQ(text(report, "PLBL_LOTNO"), "시료번호");
    EXPECT_EQ(text(report, "ITEMG_LBL"), "자 재 명");
}

TEST_P(AcceptanceReportTest, BlankFormFillsNothingOfTheRecord)
{
    const AcceptanceDef& def = AcceptanceDef_Fine();
    // A complete record is opened on purpose: empty memos then show that the blank flag held the
    // values back, not that there were none.
    openAndFetch(def, "QC0000101DEMO00000001");
    for (bool approval : {false, true}) {
        Report report;
        report.loadFromFile(kReports + def.reportFile);
        AcceptanceReport_Fill(report, def, a, c, d, {.blank = true, .approvalOnBlank = approval});
        EXPECT_EQ(text(report, "Testitem1"), "");
        EXPECT_EQ(text(report, "A_로트번호"), "");
        // On a blank form the approval box follows its own flag, so it is checked in both states.
        EXPECT_EQ(report.findObject("KulJea_Box")->visible, approval);
        EXPECT_FALSE(report.findPicture("Picture1")->image.isNull()) << "the empty chart";
        if (approval) {
            Report_ApplyPrintSettings(report, *db, qctest::tempDir() + "/PR.INI", kKey.buMunCode, kKey.subsiteCd,
                                      def.printLayoutName);
            report.prepare();
            exportReportPdf(report, pdfPath("fine_blank"));
        }
    }
}

TEST_P(AcceptanceReportTest, BatchAppendsOneReportPerRecordInListOrder)
{
    const AcceptanceDef& def = AcceptanceDef_Fine();
    Report collect;
    // The list names the same record twice and expects two reports with one page each, so repeated
    // codes are not merged.
    EXPECT_EQ(AcceptanceReport_Batch(*db, def, kKey, {"QC0000101DEMO00000001", "QC0000101DEMO00000001"}, kReports,
                                     qctest::tempDir() + "/PR.INI", collect),
              2);
    EXPECT_EQ(collect.preparedPages().size(), 2u);
    exportReportPdf(collect, pdfPath("fine_batch"));
}

QC_INSTANTIATE_DB_SUITE(AcceptanceReportTest);

// A plain TEST, because it only loads template files: it needs neither a database nor the fixture
// and runs once.
TEST(AcceptanceTemplates, EveryTemplateHoldsTheObjectsItsPrintNames)
{
    struct Case
    {
        const char* file;
        QStringList objects;
    } cases[] = {
        {"잔골재인수검사시험.fr3",
         {"susin", "bday", "Her", "KulJea_Box", "Picture1", "SP_MEMO", "child2", "memo41", "Testitem16", "DECISION16",
          "PLBL_LOTNO", "ITEMG_LBL", "SITE_NM"}},
        {"굵은골재인수검사시험.fr3", {"susin", "Picture1", "Testitem1", "ST1", "AVGTEST1", "PLBL_REMARK"}},
        {"잔골재인수검사.fr3", {"susin", "bday", "Her", "Site_Image", "KulJea_Box"}},
        {"레미콘종합출력부순모래.fr3",
         {"Child2", "Child_Band_0004_1_MF1", "Child_Band_0004_3_MF1", "SITE_NM", "SP_MEMO"}},
        {"레미콘종합출력천연모래.fr3", {"Child2", "Child_Band_0004_4", "PLBL_LOTSIZE", "Her"}},
        {"레미콘종합출력굵은골재부순골재.fr3", {"Child2", "Band_0013", "Band_ALK", "KulJea_Box"}},
        {"레미콘종합출력굵은골재천연골재.fr3", {"Child2", "Band_0009", "ITEM_LBL"}},
    };
    for (const Case& c : cases) {
        Report report;
        ASSERT_TRUE(report.loadFromFile(kReports + c.file)) << c.file;
        for (const QString& name : c.objects)
            EXPECT_NE(report.findObject(name), nullptr) << c.file << " " << name.toStdString();
    }
}

} // namespace acceptance_acceptance_report_test

/*
 * Tests the combined aggregate certificate from the stored record to the finished PDF, on a seeded
 * test database. A test opens an acceptance record into the header and item grids, and the linked
 * test records are then gathered into a work grid whose rows are found by name. The certificate is
 * filled from the header, item and work grids together, and a text for the sample state decides
 * which unit-mass sections show. The order matters: the record must be open before the work grid
 * is filled, and the work grid must be filled before the report.
 */
#include "acceptance/core/CombinedCertificate.h"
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
#include "testrecords/core/DensityCalc.h"
#include "widgets/core/QcGridModel.h"

namespace acceptance_combined_certificate_test {

namespace {

// The test records inserted below carry the same three values as this key.
const AcceptanceKey kKey{"000000000", "00001", "1-52P"};
const QString kReports = QC_SOURCE_DIR + "/reports/";

// Holds the grids that one certificate passes through, so a test can change a cell between two
// steps and see the effect further on.
class CombinedCertificateTest : public qctest::DbTest
{
protected:
    // The tests open records by their DEMO codes, which come from this seed.
    bool demoSeed() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        registerAcceptanceProcedures();
        registerReportProcedures();
    }
    // Brings one record to the state in which a certificate can be made. Tests that write their
    // own link codes pass false for fetch, so the item rows stay as the record was opened.
    void open(const AcceptanceDef& def, const QString& code, bool fetch = true)
    {
        // Comes first because header cells are addressed by name, and the layout is what gives
        // them their names.
        AcceptanceHeader_Layout(a, def);
        remarks = AcceptanceRecord_Open(*db, def, kKey, code, a, c, d);
        if (fetch) {
            // Item code, inspection date and lot number are read from the header, so the key can
            // only be built after the record has been opened.
            TestFetchKey key{kKey.buMunCode,
                             kKey.subsiteCd,
                             kKey.productCd,
                             Grid_GetNamed(a, def.header.itemCd),
                             Grid_GetNamed(a, def.header.inspectionDate),
                             Grid_GetNamed(a, def.header.lotNo),
                             true};
            TestResults_Fetch(*db, d, def.items, def.kind, key);
            // Judged after the fetch, so that the decisions rest on the fetched values.
            ItemRow_Judge(d, def.items, 0, Grid_GetNamed(a, def.header.grading), def.judge);
        }
    }
    // Lays the work grid out again on each call, so a second fill in the same test shows nothing
    // left over from the first. The returned text is the sample state of the linked unit-mass
    // record, empty when none is linked.
    QString fill(const AcceptanceDef& def)
    {
        CombinedGrid_Init(f, def);
        return CombinedGrid_Fill(*db, def, kKey, Grid_GetNamed(a, def.header.itemCd), d, f);
    }
    QString cell(const char* col, const char* row) { return Grid_GetCellByRow(f, Grid_ColByName(f, col), row); }
    // Returns the first item row with this user code, or -1 when there is none. The search starts
    // at row 2, below the headings.
    int itemRow(const AcceptanceDef& def, const QString& user)
    {
        for (int r = 2; r < d.rowCount(); ++r)
            if (Grid_GetCellByCol(d, def.items.userCd, r) == user)
                return r;
        return -1;
    }
    // The header is in a, the item rows are in d and the work grid is in f.
    QcGridModel a, c, d, f;
    QString remarks;
};

} // namespace

// Needs no database. The row counts leave out the heading row, and laying out the coarse member in
// the grid used for the fine one shows that the fine rows are gone.
TEST(CombinedGrid, LayoutOfBothMembersAndWaterDensity)
{
    QcGridModel f;
    CombinedGrid_Init(f, AcceptanceDef_Fine());
    EXPECT_EQ(f.rowCount() - 1, 58);
    EXPECT_EQ(Grid_GetCellByRow(f, Grid_ColByName(f, "구분"), "0002_시험온도"), "밀도 및 흡수율");
    EXPECT_EQ(Grid_GetCellByRow(f, Grid_ColByName(f, "단위"), "0008_단위용적질량"), "㎏/㎥");
    CombinedGrid_Init(f, AcceptanceDef_Coarse());
    EXPECT_EQ(f.rowCount() - 1, 56);
    EXPECT_EQ(Grid_RowByName(f, "0005_잔골재염분측정방법"), -1);
    EXPECT_EQ(Grid_GetCellByRow(f, Grid_ColByName(f, "구분"), "0013_시험전의시료의질량"), "마모감량");

    // Temperatures without a table entry give "0.0000": 31 degrees has none, and 20.5 is not
    // interpolated between its neighbours.
    for (auto [t, want] : {std::pair{20.0, "0.9982"}, {4.0, "1.0000"}, {31.0, "0.0000"}, {20.5, "0.0000"}})
        EXPECT_EQ(WaterDensity_Text(t), want) << t;
}

// Works on the seeded links alone, so most checks ask for presence or shape, not for a figure.
TEST_P(CombinedCertificateTest, LinkedDemoRecordsFillTheWorkGrid)
{
    const AcceptanceDef& def = AcceptanceDef_Fine();
    open(def, "QC0000101DEMO00000001");
    EXPECT_EQ(fill(def), "") << "no unit-mass record is linked";
    EXPECT_TRUE(cell("시험일자", "0002_시험일자").startsWith("밀도 및 흡수율\r(KS F 2504)\r2024-03-04"));
    EXPECT_FALSE(cell("1회", "0002_표건밀도").isEmpty());
    EXPECT_FALSE(cell("평균", "0002_표건밀도").isEmpty());
    // Six characters fit a density with four decimals, such as 0.9982.
    EXPECT_EQ(cell("1회", "0002_물의밀도").size(), 6);
    EXPECT_EQ(cell("1회", "0006_시험용액색도"), "연함");
    EXPECT_EQ(cell("측정내용", "0006_등급"), "* 등급 :B");
    EXPECT_EQ(cell("측정내용", "0006_시험용액색도"), "* 시험용액색도:농황색");
    EXPECT_EQ(cell("시험일자", "0010_시험일자"), "점토덩어리\r(KS F 2512)") << "not linked: heading alone";
}

// Writes one chloride and one unit-mass record and links them by hand, which gives known figures
// to follow into the work grid.
TEST_P(CombinedCertificateTest, ChlorideAndUnitMassRecords)
{
    const AcceptanceDef& def = AcceptanceDef_Fine();
    open(def, "QC0000101DEMO00000001", false);
    // The second result is null on purpose, to show how a missing trial affects the mean.
    db->exec(
        "INSERT INTO QM_QCA_0005 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, ITEM_CD, INSPT_DT, RTEST_SELECT, "
        "RESULT1_1, RESULT1_2) VALUES ('000000000', '00001', '1-52P', 'CL1', '1001', '2024-05-01', '질산은적정법', "
        "'0.012', NULL)");
    db->exec("INSERT INTO QM_QCA_0004 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, ITEM_CD, INSPT_DT, SAMPLE_STATE, "
             "V1, M11, M21, MD1, RESULT1_1, DS1, Q1, RESULT1_2, V2, M12, M22, MD2, RESULT2_1, DS2, Q2, RESULT2_2) "
             "VALUES ('000000000', '00001', '1-52P', 'UM1', '1001', '2024-05-01', '기건상태+실적률', "
             "'10', '16.2', '16.4', '16.2', '1.6204', '2.60', '1.2', '62.3', "
             "'10', '16.4', '16.6', '16.4', '1.6402', '2.60', '1.2', '63.1')");
    // The link code in the item row is what leads the fill to a record, so both codes must be in
    // place before the first fill.
    Grid_SetCellByCol(d, "관련시험코드", itemRow(def, "염화물량(골재)"), "CL1");
    Grid_SetCellByCol(d, "관련시험코드", itemRow(def, "단위용적질량KG/L(골재)"), "UM1");
    EXPECT_EQ(fill(def), "기건상태+실적률");
    EXPECT_EQ(cell("1회", "0005_잔골재염분측정방법"), "0.0120");
    EXPECT_EQ(cell("2회", "0005_잔골재염분측정방법"), "");
    // The mean is taken over the one result present; counting the missing one as zero would give
    // 0.0060.
    EXPECT_EQ(cell("평균", "0005_잔골재염분측정방법"), "0.0120");
    EXPECT_EQ(cell("측정내용", "0005_잔골재염분측정방법"), "측정방법:질산은적정법");
    EXPECT_EQ(cell("1회", "0004기건_단위용적질량"), "1.620");
    // (1.6204 + 1.6402) / 2 = 1.6303, shown with three decimals; the solid ratio is (62.3 + 63.1)
    // / 2 = 62.7.
    EXPECT_EQ(cell("평균", "0004기건_단위용적질량"), "1.630");
    EXPECT_EQ(cell("평균", "0004기건_실적률"), "62.7");
    EXPECT_EQ(cell("1회", "0004절건_용기의용적"), "") << "the oven-dry rows stay empty";

    // With both results missing the trial cell is blank but the mean is still written, as 0.0000.
    // The link stays in the item row, so the fill reads the changed record again.
    db->exec("UPDATE QM_QCA_0005 SET RESULT1_1 = NULL");
    fill(def);
    EXPECT_EQ(cell("1회", "0005_잔골재염분측정방법"), "");
    EXPECT_EQ(cell("평균", "0005_잔골재염분측정방법"), "0.0000");

    // A record of another material is not linked.
    db->exec("UPDATE QM_QCA_0004 SET ITEM_CD = '1002'");
    EXPECT_EQ(fill(def), "");
}

// Fills the real template for different sample states, then checks the closing line at two widths
// and exports the result.
TEST_P(CombinedCertificateTest, SectionsUnitMassBandsClosingLineAndPdf)
{
    const AcceptanceDef& def = AcceptanceDef_Fine();
    open(def, "QC0000101DEMO00000001");
    Grid_SetNamed(a, "자재종류", "콘크리트용 부순골재");
    EXPECT_EQ(def.certificateTemplate("콘크리트용 부순골재"), "레미콘종합출력부순모래.fr3");
    // A material type without a template of its own gives an empty name.
    EXPECT_EQ(def.certificateTemplate("잔골재"), "");
    const QString state = fill(def);

    for (const char* sample : {"기건상태", "기건상태+실적률", "절건상태", "절건상태+실적률", ""}) {
        // Filling hides bands and changes frames, so each state starts from a newly loaded
        // template.
        Report report;
        ASSERT_TRUE(report.loadFromFile(kReports + def.certificateTemplate("콘크리트용 부순골재")));
        // Unit-mass sections follow the state only while an item carries the unit-mass standard.
        Grid_SetCellByCol(d, "품질기준", itemRow(def, "단위용적질량KG/L(골재)"), "1.5 이상");
        // Returns the names it could not place in the template; an empty list means that the
        // template and the code agree.
        const QStringList missing = CombinedCertificate_Fill(report, def, a, d, f, sample, "특기");
        EXPECT_TRUE(missing.isEmpty()) << missing.join(",").toStdString();
        auto shown = [&](const char* b) { return report.findBand(b)->visible; };
        const QString s = sample;
        // The air-dry state opens sections 1 and 2 and the oven-dry state 3 and 4, the second of
        // each pair only with the solid ratio. An empty state opens none of them.
        EXPECT_EQ(shown("Child_Band_0004_1"), s.contains("기건"));
        EXPECT_EQ(shown("Child_Band_0004_2"), s == "기건상태+실적률");
        EXPECT_EQ(shown("Child_Band_0004_3"), s.startsWith("절건"));
        EXPECT_EQ(shown("Child_Band_0004_4"), s == "절건상태+실적률");
        // With a second section following, the first one's memo keeps only its right border;
        // standing alone it is framed on all sides.
        EXPECT_EQ(report.findMemo("Child_Band_0004_1_MF1")->frame.sides,
                  s == "기건상태+실적률" ? FrameRight : FrameAll);
        EXPECT_FALSE(shown("Band_0010")) << "no item carries the clay-lump standard";
        EXPECT_TRUE(shown("Band_0002"));
        EXPECT_EQ(report.findMemo("ITEMG_LBL")->text, "자 재 명:");
    }

    Grid_SetCellByCol(d, "품질기준", itemRow(def, "단위용적질량KG/L(골재)"), QString());
    Report report;
    report.loadFromFile(kReports + def.certificateTemplate("콘크리트용 부순골재"));
    CombinedCertificate_Fill(report, def, a, d, f, "기건상태+실적률", "특기사항 없음");
    EXPECT_FALSE(report.findBand("Child_Band_0004_1")->visible) << "no unit-mass standard hides every section";
    EXPECT_EQ(report.findMemo("SP_MEMO")->text, "특기사항 없음");
    EXPECT_EQ(report.findMemo("F_1회_0006_시험용액색도")->text, "연함");
    // The site name spans 18 cm: the last visible section gets the closing line.
    int lines = 0;
    // Adds one for each memo whose name starts with CloseLine, so a second line anywhere in the
    // report would be counted too.
    for (ReportMemo* m : report.allMemos())
        lines += m->name.startsWith("CloseLine");
    EXPECT_EQ(lines, 1);
    // The test for null keeps a missing line an ordinary failure; reading its parent directly
    // would crash the run.
    EXPECT_EQ(report.findMemo("CloseLine1") ? report.findMemo("CloseLine1")->parent()->name : QString(), "Band_0005")
        << "chloride is the last section with a standard";

    report.findMemo("SITE_NM")->width = 17 * fr1cm;
    Report narrow;
    narrow.loadFromFile(kReports + def.certificateTemplate("콘크리트용 부순골재"));
    // Set before the fill, because the width is read while the certificate is being filled.
    narrow.findMemo("SITE_NM")->width = 17 * fr1cm;
    CombinedCertificate_Fill(narrow, def, a, d, f, state, QString());
    EXPECT_EQ(narrow.findMemo("CloseLine1"), nullptr) << "exactly 17 cm draws no line";

    // Print settings have to be applied before prepare, which turns the bands into the pages that
    // are exported.
    Report_ApplyPrintSettings(report, *db, qctest::tempDir() + "/PR.INI", kKey.buMunCode, kKey.subsiteCd,
                              def.certificateLayout);
    ASSERT_TRUE(report.prepare());
    EXPECT_TRUE(exportReportPdf(report, qctest::keptPath("fine_certificate.pdf")));
}

// The alkali reaction has no test record here: its result and date are typed into the item row and
// must reach the work grid from there.
TEST_P(CombinedCertificateTest, CoarseCertificateWithAlkaliFromTheItemGrid)
{
    const AcceptanceDef& def = AcceptanceDef_Coarse();
    open(def, "QC0001401DEMO00000001");
    const int alkali = itemRow(def, "알카리골재반응(골재-부순골재)");
    // A missing item gives -1 and would send the writes below to a row that doesn't exist, so the
    // test stops here.
    ASSERT_GT(alkali, 1);
    Grid_SetCellByCol(d, "TEST_VAL1", alkali, "무해");
    Grid_SetCellByCol(d, "REMARK", alkali, "한국건설생활환경시험연구원");
    Grid_SetCellByCol(d, "검사일자", alkali, "2024-04-20");
    EXPECT_EQ(fill(def), "절건상태+실적률");
    EXPECT_EQ(cell("시험일자", "알카리골재반응_시험일자"), "알카리골재반응\r(KS F 2545)\r2024-04-20");
    EXPECT_EQ(cell("1회", "알카리골재반응시험결과"), "무해");
    EXPECT_FALSE(cell("1회", "0003_표건밀도").isEmpty());
    EXPECT_FALSE(cell("평균", "0004절건_실적률").isEmpty());

    // The coarse header keeps the material type under this name, while the fine one uses 자재종류.
    Grid_SetNamed(a, "MITEMG_NM", "콘크리트용 부순골재");
    Report report;
    ASSERT_TRUE(report.loadFromFile(kReports + def.certificateTemplate("콘크리트용 부순골재")));
    EXPECT_TRUE(CombinedCertificate_Fill(report, def, a, d, f, "절건상태+실적률", QString()).isEmpty());
    EXPECT_TRUE(report.findBand("Band_ALK")->visible);
    Report_ApplyPrintSettings(report, *db, qctest::tempDir() + "/PR.INI", kKey.buMunCode, kKey.subsiteCd,
                              def.certificateLayout);
    ASSERT_TRUE(report.prepare());
    EXPECT_TRUE(exportReportPdf(report, qctest::keptPath("coarse_certificate.pdf")));
}

// Runs the suite once for each database parameter. It covers the whole suite, including the test
// defined below it.
QC_INSTANTIATE_DB_SUITE(CombinedCertificateTest);

// Adds two item rows that the seeded record is not relied on to have, and links them to inserted
// records.
TEST_P(CombinedCertificateTest, SoftParticlesAndAbrasionFromTheSecondAggregateSeries)
{
    const AcceptanceDef& def = AcceptanceDef_Coarse();
    open(def, "QC0001401DEMO00000001", false);
    db->exec(
        "INSERT INTO QM_QCA_0009 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, ITEM_CD, INSPT_DT, TEST_SECTION, RESULT) "
        "VALUES ('000000000', '00001', '1-52P', 'SP1', '2001', '2024-05-01', '질량법', '2.1')");
    db->exec("INSERT INTO QM_QCA_0013 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, ITEM_CD, INSPT_DT, IPDO_SECTION, "
             "BSIEVE1, BSIEVE2, ASIEVE1, M2, RESULT) VALUES ('000000000', '00001', '1-52P', 'AB1', '2001', "
             "'2024-05-01', 'B', '2500', '2500', '1250', '3900', '22.0')");
    // Items that link to the two tests.
    for (const auto& [user, code] : {std::pair{"연한석편(골재)", "SP1"}, {"마모율(굵은골재)", "AB1"}}) {
        d.addRow();
        // A row is added at the end, so its index is the new row count less one.
        const int r = d.rowCount() - 1;
        Grid_SetCellByCol(d, def.items.userCd, r, user);
        // A link needs the table as well as the code; the table is looked up from the item's user
        // code, the same key the item row carries.
        Grid_SetCellByCol(d, def.items.table, r, ResultMap_Link(user).table);
        Grid_SetCellByCol(d, def.items.linkCode, r, code);
    }
    fill(def);
    EXPECT_EQ(cell("측정내용", "0009_연석질량백분율"), "* 골재의 연석질량 백분율(질량법)");
    EXPECT_EQ(cell("1회", "0009_연석질량백분율"), "2.1");
    // The weight before the test is not stored as such: it is the sum of the two sieve fractions,
    // 2500 + 2500.
    EXPECT_EQ(cell("1회", "0013_시험전의시료의질량"), "5000") << "the fractions of grading B";
    EXPECT_EQ(cell("1회", "0013_시험후1.7망체"), "3900");
    EXPECT_EQ(cell("1회", "0013_마모감량"), "22.0");
    EXPECT_EQ(cell("시험일자", "0013_시험일자"), "마모감량\rKS F 2508\r2024-05-01");
}

} // namespace acceptance_combined_certificate_test

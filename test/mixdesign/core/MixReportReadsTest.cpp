// The cement display condition of the mix report (one cement, binders reported with it) on plain values, and the
// reads of the design a report takes on every backend: the standards of a second design over those of the first,
// the option sets' menu module.
#include "mixdesign/report/core/MixReportReads.h"
#include "common/TestDb.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"

#include <gtest/gtest.h>

namespace mixdesign_mix_report_reads_test {

using namespace mixdesign;

namespace {

const QStringList kItems = {"C1", "C2", "B1", "B2"};

TEST(CementDisplay, OneCementAndBindersWithIt)
{
    struct Case
    {
        const char* name;
        QList<bool> ticks;
        bool leave;
        const char* text;
        const char* message;
    } cases[] = {
        {"cement and binders", {true, false, true, true}, false, "C1,B1,B2", ""},
        {"a second cement unticked", {true, true, true, false}, false, "C1,B1", "C를 1개 선택하세요!"},
        {"the later cement goes", {false, true, false, false}, false, "C2", ""},
        {"binders alone while ticking", {false, false, true, false}, false, "B1", ""},
        {"binders alone when left", {false, false, true, true}, true, "", "C를 1개 선택하세요!"},
        {"nothing ticked when left", {false, false, false, false}, true, "", ""},
        {"two cements when left", {true, true, false, false}, true, "C1", "C를 1개 선택하세요!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CementDisplay d = c.leave ? CementDisplay_Leave(kItems, c.ticks) : CementDisplay_Tick(kItems, c.ticks);
        EXPECT_EQ(d.text, c.text);
        EXPECT_EQ(d.message, c.message);
        EXPECT_EQ(CementDisplay_Ticks(kItems, d.text), d.ticks);
    }
    // The offered symbols are those of the shown cement and binder slots, cements first.
    QList<bool> shown(Report_SlotColumns().size(), false);
    for (const char* s : {"B2", "C1", "W1", "C3", "AD1"})
        shown[Report_SlotColumns().indexOf(QString::fromLatin1(s))] = true;
    EXPECT_EQ(CementDisplay_Items(shown), QStringList({"C1", "C3", "B2"}));
}

class MixReportReadsDb : public qctest::DbTest
{
protected:
    bool demoSeed() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        qcdb::registerCoreProcedures();
        registerMixDesignProcedures();
    }
};

// A design read after another takes its own rows and options; rows and ratio formats it does not name keep what
// the first gave (the form's standards belong to the form); the display falls back to "W/C".
TEST_P(MixReportReadsDb, DesignStandardsOverThoseHeld)
{
    const MixKey demo{"000000000", "00001", "1-52P", "QCG202601050000000001"};
    db->exec("DELETE FROM QM_QCG_0001_CFG_KIJUN WHERE IN_CD = ? AND CFG_NM IN ('WBWC표시', 'W/C')", {demo.inCd});
    db->exec("INSERT INTO QM_QCG_0001_CFG_KIJUN (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUNBUN, CFG_KIND, CFG_NM, "
             "CFG_VALUE) VALUES (?, ?, ?, ?, 90, '기본자료옵션설정', 'WBWC표시', 'W/B'), "
             "(?, ?, ?, ?, 91, '배합설계소수점설정', 'W/C', '1자리')",
             {demo.dept, demo.site, demo.product, demo.inCd, demo.dept, demo.site, demo.product, demo.inCd});
    const ReportDesign first = MixReport_ItemKijunLoad(*db, demo, ReportDesign());
    EXPECT_EQ(first.wbwcPyosi, "W/B");
    EXPECT_EQ(first.formats.wc, "%4.1f");
    EXPECT_EQ(Sosu_Format(first.formats, first.rows, "C1"), "%4.0f");
    EXPECT_EQ(Sosu_Format(first.formats, first.rows, "AD1"), "%5.2f");
    const QList<bool> shown = Jaeryo_Columns(first.rows);
    EXPECT_TRUE(shown[Report_SlotColumns().indexOf("G1")]); // "25G"

    // A design with one row of its own and no options.
    const MixKey other{demo.dept, demo.site, demo.product, "OTHER"};
    db->exec(
        "INSERT INTO QM_QCG_0001_ITEM_KIJUN (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUNBUN, ITEM_KIJUN_NM, KIHO, "
        "SOSU) VALUES (?, ?, ?, ?, 1, '혼화제1', 'AD1', '1자리')",
        {other.dept, other.site, other.product, other.inCd});
    const ReportDesign second = MixReport_ItemKijunLoad(*db, other, first);
    EXPECT_EQ(second.wbwcPyosi, "W/C");
    EXPECT_EQ(second.formats.wc, "%4.1f");
    EXPECT_EQ(Sosu_Format(second.formats, second.rows, "AD1"), "%5.1f");
    EXPECT_EQ(Sosu_Format(second.formats, second.rows, "C1"), "%4.0f");
    EXPECT_TRUE(Jaeryo_Columns(second.rows)[Report_SlotColumns().indexOf("C1")]);

    // The design's air standard, and none for a design without one.
    EXPECT_FALSE(MixReport_AirStandard(*db, demo).isEmpty());
    EXPECT_EQ(MixReport_AirStandard(*db, other), "");
    EXPECT_FALSE(MixReport_DesignHeader(*db, other).found);
    EXPECT_EQ(MixReport_DesignHeader(*db, demo).serkeNo, "2026-01");
}

// The option sets open under their menu row's module, whatever the report form's own; without a row, the fallback.
TEST_P(MixReportReadsDb, OptionSetModuleOfTheMenu)
{
    EXPECT_EQ(MixReport_OptionSetModule(*db, "QM"), "QMG");
    db->exec("DELETE FROM bsMenu WHERE PROG_CD = 'QCG_0009_01'");
    EXPECT_EQ(MixReport_OptionSetModule(*db, "QM"), "QM");
}

QC_INSTANTIATE_DB_SUITE(MixReportReadsDb);

} // namespace

} // namespace mixdesign_mix_report_reads_test

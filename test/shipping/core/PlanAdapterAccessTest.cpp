// 키온's adapter: the month's Access file of the plant's shipping program (a year's files in a folder of their own),
// the deliveries of the day and plant merged into the QC day plan on every backend, and every way the source can be
// missing told once with the plan left as it was.
#include "DayPlanFixture.h"
#include "common/JetWriter.h"
#include "common/TestDb.h"
#include "qcdb/core/IniFile.h"
#include "shipping/dayplan/core/PlanAdapters.h"
#include "shipping/dayplan/core/PlanSettings.h"

#include <QDir>
#include <QFile>

using qctest::JetTable;
using qctest::JetType;
using qctest::writeJetFile;
namespace dayplantest {
namespace shipping_plan_adapter_access_test {
using namespace shipping;
namespace {

// The date fixes the other names the tests expect: folder Year2026, file GSSuSa03.mdb for the
// month, and 20260310 in the table's Wkd column.
const QString kDay = QStringLiteral("2026-03-10");

// The month's table su: the day and plant as text, the names padded as the vendor's program leaves them.
JetTable monthTable(bool withSiteColumn = true)
{
    JetTable su{"su",
                {{"Wkd", JetType::Text, 8},
                 {"StTm", JetType::Text, 2},
                 {"Sna", JetType::Text, 50},
                 {"Bco", JetType::Text, 10},
                 {"Bsi", JetType::Text, 20},
                 {"SuQty", JetType::Double},
                 {"SaQty", JetType::Double}},
                {}};
    // Only rows 0, 3 and 4 are of 20260310 and plant 10; row 1 is of plant 20 and row 2 of the
    // next day. The last two carry an empty design code, a code written 12.0 and null cells.
    su.rows = {
        {QString("20260310"), QString("10"), QString(" 가나건설 "), QString("0123"), QString("25-24-150"), 12.0, 6.5},
        {QString("20260310"), QString("20"), QString("세론건설"), QString("0457"), QString("25-30-180"), 8.0, 8.0},
        {QString("20260311"), QString("10"), QString("가나건설"), QString("0123"), QString("25-24-150"), 5.0, 5.0},
        {QString("20260310"), QString("10"), QString("다라건설"), QString(""), QString("25-18-100"), 3.0, 1.25},
        {QString("20260310"), QString("10"), QString("마바건설"), QString("12.0"), QVariant(), 7.0, QVariant()},
    };
    if (withSiteColumn) {
        // The column and each row's cell go in at the same index 3, so values stay under their
        // titles; sites needs one entry for every row of su.
        su.columns.insert(3, {"Hna", JetType::Text, 50});
        const QStringList sites{"아파트 ", "학교", "아파트", " 병원", "공장"};
        for (int r = 0; r < su.rows.size(); ++r)
            su.rows[r].insert(3, sites[r]);
    }
    return su;
}

// Holds a fresh plan grid and a folder tree that stands in for the plant's disk; a test writes the
// settings and the month's file first, then calls import().
class KionAdapterTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        prepareQc(*db);
        plan = planGrid();
        // The backend's name is part of the folder, so the runs on different databases do not
        // share files, and the removal clears what an earlier test left.
        root = qctest::tempDir() + "/kion-" + QString::fromStdString(GetParam());
        QDir(root).removeRecursively();
        QDir().mkpath(root + "/INI");
        QDir().mkpath(root + "/z");
        // Only the path is set here; the file itself stays absent until writeSettings or an import
        // creates it, which the first missing-source case depends on.
        ini = root + "/INI/출하예정경로.ini";
    }
    // The site's settings: the vendor's folder on drive Z, which this machine holds in a folder of its own.
    void writeSettings(const QString& plant)
    {
        IniFile f(ini);
        ASSERT_TRUE(f.writeString(PlanSettings::section(), "경로", "Z:\\"));
        ASSERT_TRUE(f.writeString(PlanSettings::section(), "공장구분", plant));
        // Maps Z to root/z, so Z:\Year2026 is looked for in root/z/Year2026.
        ASSERT_TRUE(f.writeString(PlanSettings::driveSection(), "Z", root + "/z"));
    }
    void writeMonth(const JetTable& su)
    {
        QDir().mkpath(root + "/z/Year2026");
        ASSERT_EQ(writeJetFile(root + "/z/Year2026/GSSuSa03.mdb", {su}), QString());
    }
    DayPlanImportOutcome import(DayPlanImportMode mode = DayPlanImportMode::Plan)
    {
        const PlanAdapter* kion = planAdapterByHandler("Kion_Muka_BtnClick");
        EXPECT_NE(kion, nullptr);
        return planAdapterImport(*kion, *db, *plan, context(), kDay, mode, hooks, ini);
    }
    // A fresh grid already counts 1 here, its blank first data row.
    int dataRows() const { return plan->rowCount() - plan->fixedRows(); }
    // The row is counted from the top of the grid, heading included, so the first delivery is row
    // 1.
    QStringList planRow(int row) const
    {
        QStringList cells;
        for (const char* c : {"CUST_NM", "FILD_NM", "SERKE_CD", "BEAHAPBI", "ORD_QT", "ORDOUT_QT"})
            cells << cell(*plan, c, row);
        return cells;
    }

    std::unique_ptr<QcGridModel> plan;
    PlanHooks hooks;
    QString root;
    QString ini;
};

TEST_P(KionAdapterTest, TheDaysDeliveriesOfThePlantTwiceWithTheSameResult)
{
    EXPECT_EQ(planAdapter("키온"), planAdapterByHandler("Kion_Muka_BtnClick"));
    writeSettings("10");
    writeMonth(monthTable());

    // The delivered amount SaQty fills ORDOUT_QT, while ORD_QT stays empty although SuQty holds
    // 12, 3 and 7. An empty design code becomes 0, 12.0 becomes 12, and null cells come out empty.
    const QList<QStringList> expected{
        {"가나건설", "아파트", "0123", "25-24-150", "", "6.5"}, // the file's 123 is the lab's design 0123
        {"다라건설", "병원", "0", "25-18-100", "", "1.25"},
        {"마바건설", "공장", "12", "", "", ""},
    };
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        const DayPlanImportOutcome out = import();
        EXPECT_EQ(out.rowsRead, 3);
        EXPECT_EQ(out.rowsMerged, 3);
        // Three rows, not four: the grid's blank row is used up by the first pass. The assertion
        // is fatal so that the loop below does not read rows that are not there.
        ASSERT_EQ(dataRows(), 3) << "the second import finds the rows of the first";
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(planRow(r + 1), expected[r]) << "row " << r + 1;
    }
}

TEST_P(KionAdapterTest, AMissingSourceOrSettingIsToldOnceAndThePlanStaysAsItWas)
{
    const QString year = "Z:\\Year2026";
    const QString month = year + "\\GSSuSa03.mdb";
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        QString message;
    };
    // Each case gets one step further than settings alone allow: folder, file, matching rows,
    // column, readable content. Missing folders and files are told with the vendor's Z: path, but
    // a file that was found and cannot be used is told with its mapped local path.
    const std::vector<Case> cases{
        {"no settings file yet: the defaults are written, the plant is the site's to set", [] {},
         planMissingKeyMessage(ini, "공장구분")},
        {"no folder of the year", [&] { writeSettings("10"); }, year + " 경로를 찾을수가 없습니다."},
        {"no file of the month",
         [&] {
             writeSettings("10");
             QDir().mkpath(root + "/z/Year2026");
         },
         month + " 파일을 찾을수가 없습니다."},
        {"nothing of the day at that plant",
         [&] {
             // No row of the table has plant 30, so the file is read without error and yields
             // nothing.
             writeSettings("30");
             writeMonth(monthTable());
         },
         "해당일자에 출하된 자료가 없습니다."},
        {"a column the statement reads is missing",
         [&] {
             writeSettings("10");
             writeMonth(monthTable(false));
         },
         root + "/z/Year2026/GSSuSa03.mdb su: Hna 열이 없습니다."},
        {"a file that is no Access file",
         [&] {
             writeSettings("10");
             QDir().mkpath(root + "/z/Year2026");
             // The file object ends with the lambda, which closes it and flushes the text before
             // the import opens it.
             QFile f(root + "/z/Year2026/GSSuSa03.mdb");
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("Wkd;StTm;Sna\n20260310;10;가나건설\n");
         },
         root + "/z/Year2026/GSSuSa03.mdb 파일을 읽을 수 없습니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Everything is built anew for each case; a settings file or month file left by the case
        // before would hide what this one takes away.
        QDir(root).removeRecursively();
        QDir().mkpath(root + "/INI");
        QDir().mkpath(root + "/z");
        plan = planGrid();
        c.arrange();
        const DayPlanImportOutcome out = import();
        EXPECT_EQ(out.messages, QStringList{c.message});
        EXPECT_EQ(out.rowsMerged, 0);
        EXPECT_EQ(dataRows(), 1);
        // Six empty cells: the grid's one blank row was not touched.
        EXPECT_EQ(planRow(1), QStringList(6));
    }

    // The first case left the defaults in a new file: the vendor's folder, and no plant.
    QDir(root).removeRecursively();
    QDir().mkpath(root + "/INI");
    import();
    const IniFile written(ini);
    EXPECT_EQ(written.readString(PlanSettings::section(), "경로"), "z:\\");
    // The existence check shows that the key was written with an empty value, which the empty
    // string read below would not prove by itself.
    EXPECT_TRUE(written.valueExists(PlanSettings::section(), "공장구분"));
    EXPECT_EQ(written.readString(PlanSettings::section(), "공장구분"), "");
}

QC_INSTANTIATE_DB_SUITE(KionAdapterTest);

} // namespace
} // namespace shipping_plan_adapter_access_test
} // namespace dayplantest

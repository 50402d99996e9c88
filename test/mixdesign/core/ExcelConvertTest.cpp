// Mix rows from a spreadsheet: the workbook read as the user sees its active sheet, the checks of the column
// mapping, the remembered mapping and the merge into the mix table, on every backend.
#include "mixdesign/convert/core/ExcelConvert.h"
#include "WorkbookFixture.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/design/core/MixLayouts.h"
#include "qcdb/core/RecordFamily.h"
#include "widgets/core/QcGridModel.h"

#include <QDir>

namespace mixdesign_excel_convert_test {

using namespace mixdesign;

namespace {

WorkbookSheet read(const QString& path)
{
    WorkbookSheet s;
    QString error;
    EXPECT_TRUE(Workbook_ReadActiveSheet(path, s, &error)) << error.toStdString();
    return s;
}

} // namespace

TEST(Workbook, ActiveSheetUsedRangeAsText)
{
    const QString dir = qctest::tempDir();
    // Written from B3: the used range starts there; numbers read as the user sees them.
    const WorkbookSheet s = read(writeWorkbook(
        dir + "/used.xlsx", {{"코드", "배합비", "W/C"}, {"0012", "25-24-150", "#48.5"}, {"#15", "", "#50"}}, 2, 1));
    EXPECT_EQ(s.name, "배합표");
    ASSERT_EQ(s.rowCount(), 3);
    EXPECT_EQ(s.row(0), QStringList({"코드", "배합비", "W/C"}));
    EXPECT_EQ(s.row(1), QStringList({"0012", "25-24-150", "48.5"}));
    EXPECT_EQ(s.row(2), QStringList({"15", "", "50"}));

    WorkbookSheet none;
    QString error;
    QFile csv(dir + "/table.csv");
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("a,b\n");
    csv.close();
    EXPECT_FALSE(Workbook_ReadActiveSheet(csv.fileName(), none, &error));
    EXPECT_TRUE(error.contains(".xlsx")) << error.toStdString();
    EXPECT_FALSE(Workbook_ReadActiveSheet(dir + "/broken.xlsx", none, &error));
}

// The binary workbook made once by test/data/mix_table_xls.pl and the same rows written here as .xlsx load the same
// grid: the sheet each opens on (the second), its used range from B3, numbers and texts as the user sees them.
TEST(Workbook, XlsLoadsLikeXlsx)
{
    const QList<QStringList> rows = {{"일련번호", "설계코드", "배합비", "W/C", "C1", "비고"},
                                     {"#1", "0012", "25-24-150", "#48.5", "#320", ""},
                                     {"#2", "13", "25-27-150", "#45", "#335.5", "AE감수제 0.8%"}};
    const WorkbookSheet xlsx = read(writeWorkbook(qctest::tempDir() + "/same.xlsx", rows, 2, 1));
    const WorkbookSheet xls = read(QString(QC_TEST_DATA + "/mix_table.xls"));
    EXPECT_EQ(xls.name, "배합표");
    EXPECT_EQ(xls.name, xlsx.name);
    ASSERT_EQ(xls.rowCount(), xlsx.rowCount());
    for (int r = 0; r < xls.rowCount(); ++r)
        EXPECT_EQ(xls.row(r), xlsx.row(r));
    EXPECT_EQ(xls.row(1), QStringList({"1", "0012", "25-24-150", "48.5", "320", ""}));

    // A file that only bears the name is refused with a message.
    QFile fake(qctest::tempDir() + "/fake.xls");
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("일련번호,설계코드\n");
    fake.close();
    WorkbookSheet none;
    QString error;
    EXPECT_FALSE(Workbook_ReadActiveSheet(fake.fileName(), none, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ExcelMapping, TitleAndLayoutChecks)
{
    const QString dir = qctest::tempDir();
    struct Case
    {
        QStringList titles;
        const char* message; // the columns named, empty when the titles pass
    } cases[] = {
        {{"코드", "배합비", "", "W/C"}, "3열에"},
        {{"코드", "#2005", "배합비"}, "2열에"},
        {{"코드", "배합비", "W/C"}, ""},
    };
    for (const Case& c : cases) {
        const WorkbookSheet s =
            read(writeWorkbook(dir + "/titles.xlsx", {c.titles, QStringList(c.titles.size(), "1")}));
        const QString msg = ExcelConvert_TitleCheck(s);
        if (QString::fromUtf8(c.message).isEmpty())
            EXPECT_TRUE(msg.isEmpty()) << msg.toStdString();
        else
            EXPECT_TRUE(msg.startsWith(QString::fromUtf8(c.message))) << msg.toStdString();
    }

    // The remembered mapping says 설계코드 is 코드 in column 2; the new sheet has 번호 there.
    const WorkbookSheet s = read(writeWorkbook(dir + "/layout.xlsx", {{"순번", "번호", "배합비", "W/C"}}));
    ExcelMapping m;
    m.set("일련번호", "일련", 1);
    m.set("설계코드", "코드", 2);
    m.set("배합비", "배합비", 3);
    m.set("G1", "25G", 9);
    const QStringList differing = ExcelConvert_LayoutCheck(s, m);
    EXPECT_EQ(differing, QStringList({"코드", "25G"}));
    EXPECT_EQ(ExcelConvert_LayoutMessage(differing),
              "코드,25G?엑셀파일형식이 변경되었습니다 원본셀기호를 다시 설정히세요");
    EXPECT_EQ(m.column("배합비"), 0);   // every checked choice is cleared
    EXPECT_EQ(m.column("일련번호"), 1); // the serial number is neither checked nor cleared
    EXPECT_EQ(ExcelConvert_SaveCheck(m), "설계코드 컬럼이 선택되어 있지 않습니다");
    m.set("설계코드", "번호", 2);
    EXPECT_EQ(ExcelConvert_SaveCheck(m), "배합비 컬럼이 선택되어 있지 않습니다");
    EXPECT_EQ(ExcelConvert_TitleChoices(s), QStringList({"", "순번", "번호", "배합비", "W/C"}));
}

namespace {

class ExcelImportDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerMixDesignProcedures();
        design.dept = "D";
        design.site = "S";
        design.product = "1-52P";
        design.kind = "시방배합";
        design.serkeNo = "300";
        design.serkeNo2 = "1";
        // Another design of the same number keeps code 20 and serial 7.
        qcdb::insertRecordRow(*db, "QM_QCG_0001_TABLE",
                              {{"부문코드", "D"},
                               {"SUBSITE_CD", "S"},
                               {"PRODUCT_CD", "1-52P"},
                               {"IN_CD", "OTHER"},
                               {"T_IN_CD", "T_OTHER"},
                               {"SERKE_NO", "300"},
                               {"SERKE_NO2", "2"},
                               {"I_NO", "7"},
                               {"SERKE_CD", "20"}});
    }
    MixSaveContext design;
};

} // namespace

TEST_P(ExcelImportDb, MappingRememberedAndRowsMerged)
{
    ExcelMapping m;
    EXPECT_TRUE(ExcelConvert_Load(*db).titles.isEmpty());
    m.set("일련번호", "순번", 1);
    m.set("설계코드", "코드", 2);
    m.set("배합비", "배합비", 3);
    m.set("WC", "W/C", 4);
    m.set("C1", "시멘트", 5);
    m.set("AD1", "혼화제", 6);
    ExcelConvert_Store(*db, m, "D", "S"); // first use: one row appended
    m.set("특기사항", "비고", 7);
    ExcelConvert_Store(*db, m, "D", "S"); // then that row is edited
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCG_0001_EXCELCONVERT").toInt(), 1);
    const ExcelMapping back = ExcelConvert_Load(*db);
    EXPECT_EQ(back.title("설계코드"), "코드");
    EXPECT_EQ(back.column("특기사항"), 7);
    EXPECT_EQ(back.column("G2"), 0);

    QcGridModel t;
    MixTable_Layout(t, true);
    auto put = [&](int r, const char* no, const char* code) {
        Grid_SetCellByCol(t, "I_NO", r, no);
        Grid_SetCellByCol(t, "SERKE_CD", r, code);
        Grid_SetCellByCol(t, "GUBUN", r, "시방");
    };
    t.setRowCount(4);
    put(1, "12", "12");
    put(2, "15", "15");
    put(3, "3", "3");
    const WorkbookSheet s = read(writeWorkbook(qctest::tempDir() + "/import.xlsx",
                                               {{"순번", "코드", "배합비", "W/C", "시멘트", "혼화제", "비고"},
                                                {"#12", "0012", "25-24-150", "#50", "#340", "#3.4", "보통"},
                                                {"#15", "1.5", "25-27-150", "#47", "#360", "", ""},
                                                {"#4", "3", "25-30-150", "#44", "", "", ""},
                                                {"#9", "20", "25-21-150", "#55", "", "", ""},
                                                {"#7", "21", "25-18-150", "#60", "", "", ""},
                                                {"#8", "22", "25-35-150", "#40", "#400", "#4", ""}}));
    QStringList asked;
    const ExcelImportResult r = ExcelConvert_Import(*db, t, s, back, design, false, [&](const QString& q) {
        asked << q;
        return ImportAnswer::Yes;
    });
    // 0012 matches 12 and 1.5 reads as 15: both asked and overwritten, the sheet's text kept.
    EXPECT_EQ(asked.value(0), "설계코드:0012가 이미등록되어있습니다\n\r덮어 쓸까요?");
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(Grid_GetCellByCol(t, "SERKE_CD", 1), "0012");
    EXPECT_EQ(Grid_GetCellByCol(t, "BEAHAPBI", 1), "25-24-150");
    EXPECT_EQ(Grid_GetCellByCol(t, "REMARK", 1), "보통");
    EXPECT_EQ(Grid_GetCellByCol(t, "TOTAL", 1), "340"); // the admixture stays out of the total
    EXPECT_EQ(Grid_GetCellByCol(t, "I_NO", 1), "12");
    EXPECT_EQ(Grid_GetCellByCol(t, "BEAHAPBI", 2), "25-27-150");
    EXPECT_TRUE(t.changedMark(2));
    // Refused rows keep their reasons and change nothing.
    EXPECT_EQ(r.status.value(3), "3 일련번호로 등록되어 있음! 일련번호가 틀림");
    EXPECT_TRUE(Grid_GetCellByCol(t, "BEAHAPBI", 3).isEmpty());
    EXPECT_EQ(r.status.value(4), "300 - 2에 설계코드가 등록되어 있습니다");
    EXPECT_EQ(r.status.value(5), "300 - 2에 일련번호 등록되어 있습니다");
    EXPECT_TRUE(r.refused);
    EXPECT_EQ(r.merged, QList<bool>({false, true, true, false, false, false, true}));
    // The one new row is added at the end, with its serial number; no empty row is left by the refusals.
    ASSERT_EQ(t.rowCount(), 5);
    EXPECT_EQ(Grid_GetCellByCol(t, "SERKE_CD", 4), "22");
    EXPECT_EQ(Grid_GetCellByCol(t, "I_NO", 4), "8");
    EXPECT_EQ(Grid_GetCellByCol(t, "GUBUN", 4), "시방");
    EXPECT_EQ(Grid_GetCellByCol(t, "TOTAL", 4), "400");

    // Cancel ends the import at once.
    QcGridModel empty;
    MixTable_Layout(empty, true);
    Grid_SetCellByCol(empty, "SERKE_CD", 1, "22");
    Grid_SetCellByCol(empty, "I_NO", 1, "8");
    const ExcelImportResult c =
        ExcelConvert_Import(*db, empty, s, back, design, true, [](const QString&) { return ImportAnswer::Cancel; });
    EXPECT_TRUE(c.cancelled);
    EXPECT_EQ(empty.rowCount(), 5); // the rows merged before the question on 22 stay
}

QC_INSTANTIATE_DB_SUITE(ExcelImportDb);

} // namespace mixdesign_excel_convert_test

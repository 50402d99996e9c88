// The trial tab and its windows driven as a user would: register, refuse a second blank record, fill, save, switch,
// reload and delete; the chooser of base-data transfers and the material viewer.
#include "mixdesign/design/SihumTab.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "mixdesign/convert/ExcelConvertDialog.h"
#include "mixdesign/convert/OlderConvertDialog.h"
#include "mixdesign/core/MixDesignGrids.h"
#include "mixdesign/core/OlderDbFixture.h"
#include "mixdesign/core/WorkbookFixture.h"
#include "mixdesign/design/TrialDialogs.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "widgets/QcGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mixdesign_sihum_tab_test {

using namespace mixdesign;

namespace {

// The cells of a grid that only shows that could be typed (none is the rule).
QStringList typedCells(QcGrid* grid)
{
    QStringList out;
    const QcGridModel& g = *grid->model();
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c)
            if (grid->cellEditable(c, r))
                out << QStringLiteral("%1,%2").arg(c).arg(r);
    return out;
}

class SihumTabDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerMixDesignProcedures();
        MessageBox::clear();
        MixSaveContext c;
        c.dept = "D";
        c.site = "S";
        c.product = "1-52P";
        c.kind = "시험배합";
        c.serkeNo = "T-9";
        c.serkeNo2 = "1";
        const MixSaveResult r =
            Mix_CallSave(*db, "QM_QCG_0001_INS01_SP", {{"@MYXML", Qadd_Doc("QCG_0003_01", c)}}, {}, true);
        ASSERT_TRUE(r.ok());
        design.sihum.key = {"D", "S", "1-52P", r.rsInCd};
        design.sihum.sibang = false;
        design.sihum.options.set("참고자료설정기준", "시험배치수", "5");
        design.serkeNo = "T-9";
        design.serkeNo2 = "1";
        design.serkeDt = "2026-05-06";
        design.serkejaCd = "E07";
        design.serkejaNm = "이설계";
    }
    SihumTab::Design design;
};

} // namespace

TEST_P(SihumTabDb, RegisterSaveSwitchAndDelete)
{
    SihumTab tab(false);
    tab.setForm(nullptr, db.get());
    tab.setDesign(design);
    tab.loadDesign();
    EXPECT_FALSE(tab.grid("Chamgo_in_gr")->isEnabled()); // no record yet
    EXPECT_FALSE(tab.SpeedButton38->isEnabled());        // the calculation is not there yet

    tab.SpeedButton25->click();
    const SihumGrids g = tab.grids();
    const QString first = Grid_GetCellByCol(*g.list, "S_IN_CD", 1);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(tab.grid("Chamgo_in_gr")->isEnabled());
    EXPECT_EQ(tab.batchCount(), 5);
    EXPECT_EQ(typedCells(tab.grid("Chamgo_b_gr")), QStringList()); // the list of records is only shown
    // Dated and signed like its design.
    EXPECT_EQ(Grid_GetNamed(*g.in, "SIHUM_DT"), "2026-05-06");
    EXPECT_EQ(Grid_GetNamed(*g.in, "시험자"), "이설계/E07");
    EXPECT_EQ(db->scalar("SELECT SIHUMJA_NM FROM QM_QCG_0001_SIHUM WHERE S_IN_CD = ?", {first}).toString(), "이설계");
    EXPECT_FALSE(tab.isModified());

    // A second record before the first has its codes is refused.
    tab.SpeedButton25->click();
    EXPECT_TRUE(MessageBox::shownTexts().contains(Sihum_PendingMessage()));
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCG_0001_SIHUM").toInt(), 1);

    // The record gets its codes and slumps, is saved, and a second record can be registered.
    Grid_SetNamed(*g.in, "BEAHAPBI", "25-24-150");
    Grid_SetNamed(*g.in, "SERKE_CD", "11");
    Grid_SetNamed(*g.in, "배합비/설계코드", "25-24-150/11");
    Grid_SetCellByCol(*g.beachi, "SLUMP1", 2, "155");
    EXPECT_TRUE(tab.isModified());
    MessageBox::clear();
    MessageBox::presetAnswers({MessageBox::Yes}); // save the edits before registering
    tab.SpeedButton25->click();
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCG_0001_SIHUM").toInt(), 2);
    EXPECT_EQ(
        db->scalar("SELECT SLUMP1 FROM QM_QCG_0001_SIHUM_BEACHI WHERE S_IN_CD = ? AND BEACHI_CD = ?", {first, "2"})
            .toString(),
        "155");

    // Back to the first record: its values come back.
    int firstRow = 1;
    while (Grid_GetCellByCol(*g.list, "S_IN_CD", firstRow) != first)
        ++firstRow;
    g.list->setCurrentCell(1, firstRow);
    QCoreApplication::processEvents();
    EXPECT_EQ(Grid_GetNamed(*g.in, "배합비/설계코드"), "25-24-150/11");
    EXPECT_EQ(Grid_GetCellByCol(*g.beachi, "SLUMP1", 2), "155");

    // Delete: No keeps it, Yes removes it with its rows.
    MessageBox::presetAnswers({MessageBox::No});
    tab.SpeedButton22->click();
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCG_0001_SIHUM WHERE S_IN_CD = ?", {first}).toInt(), 1);
    MessageBox::presetAnswers({MessageBox::Yes});
    tab.SpeedButton22->click();
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCG_0001_SIHUM WHERE S_IN_CD = ?", {first}).toInt(), 0);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_QCG_0001_SIHUM_BEACHI WHERE S_IN_CD = ?", {first}).toInt(), 0);
    EXPECT_EQ(g.list->rowCount(), 2);
}

QC_INSTANTIATE_DB_SUITE(SihumTabDb);

TEST(TrialWindows, ChooserAndMaterialViewer)
{
    TFQCG_0001_01_JUNSONG chooser;
    chooser.setDesigns({{"100 - 1", "100", "1", "K1"}, {"T-1 - 1", "T-1", "1", "K2"}}, "200 - 1");
    EXPECT_EQ(chooser.chosen().inCd, ""); // nothing chosen at first
    chooser.KibonData_JunSong_Cbo->setCurrentIndex(1);
    chooser.reload = [] { return QList<DesignChoice>{{"T-1 - 1", "T-1", "1", "K2"}, {"300 - 1", "300", "1", "K3"}}; };
    chooser.JunSong_Rebtn->click();
    EXPECT_EQ(chooser.chosen().inCd, "K2"); // refreshing keeps the chosen design
    chooser.setFetch(true, "시방배합", "시험배합");
    EXPECT_EQ(chooser.windowTitle(), "시험배합에서 기본자료및 사용자재기준 가져오기");
    EXPECT_EQ(chooser.Button1->text(), "가져오기");

    SihumTab tab(true);
    Grid_SetCellByCol(*tab.grids().jaeryo[4], "C1", 2, "321");
    TFQCG_0001_01_BEACHI_LIST viewer;
    viewer.setFrom(tab.grids().jaeryo, 20, "11", "25-24-150");
    EXPECT_EQ(Grid_GetCellByCol(*viewer.grids[4]->model(), "C1", 2), "321");
    EXPECT_EQ(Grid_GetCellByCol(*viewer.grids[7]->model(), "DANKE_CD", 18), "SLUMP_92");
    EXPECT_EQ(viewer.BeachiYangLabel->text(), "시험배치량은 20ℓ");
}

namespace {

class ExcelDialogDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        MessageBox::clear();
    }
};

} // namespace

TEST_P(ExcelDialogDb, MappingChosenCheckedAndKept)
{
    const QString dir = qctest::tempDir();
    TFQCG_0001_EXCELCONVERT dlg(*db);
    // A sheet whose third title is empty is not taken.
    dlg.loadFile(writeWorkbook(dir + "/bad.xlsx", {{"코드", "배합비", "", "W/C"}, {"1", "2", "3", "4"}}));
    EXPECT_TRUE(MessageBox::shownTexts().value(0).startsWith("3열에 타이틀명을 입력해주세요!"));
    EXPECT_FALSE(dlg.EXCEL_a_gr->cellEditable(3, 1)); // nothing to choose from

    dlg.loadFile(writeWorkbook(dir + "/good.xlsx", {{"코드", "배합비", "W/C"}, {"12", "25-24-150", "#50"}}));
    EXPECT_TRUE(dlg.SpeedButton13->isEnabled());
    EXPECT_EQ(dlg.EXCEL_c_gr->model()->cellText(3, 0), "배합비"); // sheet column 2 is grid column 3
    EXPECT_EQ(typedCells(dlg.EXCEL_c_gr), QStringList());         // the sheet is only shown
    EXPECT_TRUE(dlg.EXCEL_a_gr->cellEditable(3, 1));
    // Choosing "코드" for 설계코드 only: the save refuses without 배합비 and the dialog stays open.
    QcGrid* a = dlg.EXCEL_a_gr;
    emit a->comboChanged(Grid_ColByName(*a->model(), "설계코드"), 1, 1, "코드");
    MessageBox::clear();
    dlg.saveClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"배합비 컬럼이 선택되어 있지 않습니다"}));
    EXPECT_NE(dlg.result(), 1);
    emit a->comboChanged(Grid_ColByName(*a->model(), "배합비"), 1, 2, "배합비");
    dlg.saveClick();
    EXPECT_EQ(dlg.result(), 1);
    // First use: the mapping is kept for the next time.
    EXPECT_EQ(ExcelConvert_Load(*db).column("배합비"), 2);
    TFQCG_0001_EXCELCONVERT again(*db);
    EXPECT_EQ(again.mapping().title("설계코드"), "코드");
    // A workbook in the binary format is taken the same way; its titles differ from the kept mapping.
    MessageBox::clear();
    again.loadFile(QString(QC_TEST_DATA + "/mix_table.xls"));
    EXPECT_EQ(again.EXCEL_c_gr->model()->cellText(3, 0), "설계코드");
    EXPECT_TRUE(again.SpeedButton13->isEnabled());
    EXPECT_TRUE(
        MessageBox::shownTexts().value(0).endsWith("엑셀파일형식이 변경되었습니다 원본셀기호를 다시 설정히세요"))
        << MessageBox::shownTexts().join("|").toStdString();
}

QC_INSTANTIATE_DB_SUITE(ExcelDialogDb);

TEST(OlderConvertWindow, StepsThroughTheFormAndStopsOnRepeats)
{
    QTemporaryDir dir;
    {
        QSqlDatabase older = QSqlDatabase::addDatabase("QSQLITE", "older-window");
        older.setDatabaseName(dir.filePath("older.db"));
        ASSERT_TRUE(older.open());
        buildOlderDb(older);
        mixtest::DesignGrids g;
        QStringList steps;
        bool registerOk = true;
        OlderConvertForm form;
        form.registerDesign = [&](const OlderDesign& d) {
            steps << "등록:" + d.serkeNo;
            return registerOk;
        };
        form.loadPage = [&](const QString& p) { steps << "load:" + p; };
        form.savePage = [&](const QString& p) {
            steps << "save:" + p;
            return true;
        };
        form.header = &g.header;
        form.ilban = &g.ilban;
        form.saw = &g.saw;
        form.slump = &g.slump;
        form.chisu = &g.chisu;
        form.kejur = &g.kejur;
        form.kangdo = &g.kangdo;
        form.items = &g.items;
        form.mixTable = &g.table;
        form.sosu = &g.sosu;
        form.kibon = &g.kibon;
        TFQCG_0001_01_CONVERT dlg(older, form);
        ASSERT_EQ(dlg.DBGrid3->model()->rowCount(), 3);
        EXPECT_EQ(typedCells(dlg.DBGrid3), QStringList()); // the older designs are only shown

        // A-8 repeats mix number 5: the rows are shown and nothing is registered.
        MessageBox::clear();
        MessageBox::presetAnswers({MessageBox::Ok});
        int listed = 0;
        TFmProgram::ExecDialog = [&](QDialog*) {
            ++listed;
            return 0;
        };
        dlg.DBGrid3->model()->setCurrentCell(1, 2);
        EXPECT_FALSE(dlg.Btn_AddClick());
        EXPECT_EQ(listed, 1);
        EXPECT_EQ(dlg.Convert_Label->text(), "동일 배합번호로 컨버트 종료");
        EXPECT_TRUE(steps.isEmpty());

        // A registration that fails writes nothing else and leaves "컨버트 시작".
        dlg.DBGrid3->model()->setCurrentCell(1, 1);
        registerOk = false;
        MessageBox::presetAnswers({MessageBox::Ok});
        EXPECT_FALSE(dlg.Btn_AddClick());
        EXPECT_EQ(dlg.Convert_Label->text(), "컨버트 시작");
        EXPECT_EQ(steps, QStringList({"load:시방배합등록 및 계산", "등록:A-7"}));

        steps.clear();
        registerOk = true;
        MessageBox::presetAnswers({MessageBox::Ok});
        EXPECT_TRUE(dlg.Btn_AddClick());
        EXPECT_EQ(dlg.Convert_Label->text(), "컨버트 완료");
        EXPECT_EQ(steps.mid(2, 3),
                  QStringList({"save:시방배합등록 및 계산", "load:기본자료기준", "save:기본자료기준"}));
        EXPECT_EQ(Grid_GetCellByCol(g.table, "BEAHAPBI", 1), "25-24-120");
        EXPECT_EQ(Grid_GetCellByCol(g.ilban, "기준SLUMP", 1), "120");
        TFmProgram::ExecDialog = [](QDialog* d) { return d->exec(); };
    }
    QSqlDatabase::removeDatabase("older-window");
}

namespace {

// The trial tab and its dialogs on the demo design, each kept as a picture when asked.
class TrialShots : public qctest::DbTest
{
protected:
    bool demoSeed() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        registerMixDesignProcedures();
        MessageBox::clear();
    }
};

// Shown at a working size, as a user sees it.
void shoot(QWidget* w, const QString& name)
{
    w->resize(1280, 900);
    w->show();
    qctest::grab(w, name);
}

} // namespace

TEST_P(TrialShots, DemoTrialRecordsInBothModes)
{
    for (const bool sibang : {false, true}) {
        SihumTab tab(sibang);
        tab.setForm(nullptr, db.get());
        SihumTab::Design d;
        d.sihum.key = {"000000000", "00001", "1-52P", "QCG202601060000000002"};
        d.sihum.sibang = sibang;
        d.sihum.kkangdo = "40";
        d.serkeNo = "2026-02";
        d.serkeNo2 = "1";
        tab.setDesign(d);
        tab.loadDesign();
        const SihumGrids g = tab.grids();
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
        EXPECT_EQ(Grid_GetCellByCol(*g.beachi, "SLUMP2", 1), "175");
        EXPECT_EQ(Grid_GetCellByCol(*g.danke, "KANGDO2", 3), "33.7");
        EXPECT_EQ(Grid_GetCellByCol(*g.list, "BEAHAPBI", 2), "25-24-150");
        shoot(&tab, sibang ? "trial-tab-sibang" : "trial-tab-trial");
    }
    TFQCG_0001_01_CHAMGO_01 formulas;
    EXPECT_FALSE(formulas.text->text().isEmpty());
    shoot(&formulas, "CHAMGO_01");
    SihumTab tab(false);
    TFQCG_0001_01_BEACHI_LIST viewer;
    Grid_SetCellByCol(*tab.grids().jaeryo[0], "C1", 1, "414");
    viewer.setFrom(tab.grids().jaeryo, 20, "1", "25-30-180");
    // The copied material grids are only shown, the two rows of a batch read as one (every second row grey).
    for (QcGrid* g : viewer.grids) {
        SCOPED_TRACE(g->objectName().toStdString());
        EXPECT_EQ(typedCells(g), QStringList());
        QcGrid::CellStyle odd, even;
        g->getCellColor(1, 1, odd);
        g->getCellColor(1, 2, even);
        EXPECT_EQ(odd.background, QColor(0xd2, 0xd5, 0xd8));
        EXPECT_FALSE(even.background.isValid());
    }
    shoot(&viewer, "BEACHI_LIST");
    TFQCG_0001_01_JUNSONG chooser;
    chooser.setDesigns(JunSong_OtherDesigns(*db, {"000000000", "00001", "1-52P", "QCG202601060000000002"}),
                       "2026-02 - 1");
    EXPECT_EQ(chooser.Sorce_SerkenoEdit->text(), "2026-02 - 1");
    EXPECT_EQ(chooser.KibonData_JunSong_Cbo->currentIndex(), -1) << "nothing is chosen for the user";
    shoot(&chooser, "JUNSONG");
    TFQCG_0001_EXCELCONVERT excel(*db);
    excel.loadFile(
        writeWorkbook(qctest::tempDir() + "/shot.xlsx", {{"순번", "코드", "배합비", "W/C", "S/a", "시멘트", "물"},
                                                         {"#1", "1", "25-24-150", "#51", "#48.5", "#343", "#175"},
                                                         {"#2", "2", "25-27-150", "#47.5", "#47.8", "#371", "#176"}}));
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_TRUE(excel.SpeedButton13->isEnabled()) << "the titles of the sheet are recognised";
    shoot(&excel, "EXCELCONVERT");
}

QC_INSTANTIATE_DB_SUITE(TrialShots);

} // namespace mixdesign_sihum_tab_test

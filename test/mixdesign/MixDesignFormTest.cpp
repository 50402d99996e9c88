// The mix-design form on the demo database: modes, the demo design's tabs, the calculation, saves and a new design.
#include "common/CellRules.h"
#include "common/DataModuleTest.h"
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/Shots.h"
#include "common/TickBox.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/core/SaveXml.h"
#include "master/core/MasterProcedures.h"
#include "mixdesign/MixTableDialogs.h"
#include "mixdesign/design/PAS_QCG_0001_01.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace mixdesign_mix_design_form_test {

namespace {

class MixDesignForm : public qctest::DbTest
{
protected:
    bool demoSeed() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        registerMixDesignProcedures();
        registerTestRecordProcedures();
        registerMasterProcedures();
        raw = qctest::installDataModule(std::move(db));
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
    }
    void TearDown() override
    {
        delete form;
        TERPSetData::destroy();
        MessageBox::clear();
    }
    TFQCG_0001_01* open(const QString& progId, const QString& title)
    {
        form = new TFQCG_0001_01;
        form->MyProgramId = form->MyProgCd = progId;
        form->MyModuleCd = "QMG";
        form->MyProductCd = "1-52P";
        form->MyBuMunCode = "000000000";
        form->MySubsiteCd = "00001";
        form->MyTitle = title;
        form->resize(1200, 800);
        form->show();
        return form;
    }
    QcGridModel& g(QcGrid* grid) { return *grid->model(); }
    int page(QWidget* sheet) { return form->Menu_AdvPageControl->indexOf(sheet); }
    qcdb::QcDatabase* raw = nullptr;
    TFQCG_0001_01* form = nullptr;
};

} // namespace

TEST_P(MixDesignForm, ModesByTitle)
{
    open("QCG_0001_01", "시방배합설계");
    EXPECT_EQ(form->Kind, "시방배합");
    EXPECT_EQ(form->Menu_AdvPageControl->tabText(0), "시방배합등록 및 계산");
    EXPECT_TRUE(form->Menu_AdvPageControl->isTabVisible(page(form->kita_AdvTabSheet)));
    EXPECT_EQ(Grid_GetCellByCol(g(form->in_b_gr), "설계번호", 1), "2026-01 - 1"); // only designs of the mode
    EXPECT_EQ(g(form->in_b_gr).rowCount(), 2);
    delete form;
    form = nullptr;

    open("QCG_0003_01", "시험배합설계");
    EXPECT_EQ(form->Kind, "시험배합");
    EXPECT_EQ(form->RegProgCd, "QCG_0001_01"); // trial designs register under the specified program id
    EXPECT_EQ(form->Menu_AdvPageControl->tabText(4), "설계배합표(시험)");
    EXPECT_FALSE(form->Menu_AdvPageControl->isTabVisible(page(form->kita_AdvTabSheet)));
    EXPECT_EQ(Grid_GetCellByCol(g(form->in_b_gr), "설계번호", 1), "2026-02 - 1");
    EXPECT_GE(Grid_ColByName(g(form->sb_table_in_gr), "전송"), 0);
}

TEST_P(MixDesignForm, DemoDesignCalculatesItsStoredRows)
{
    open("QCG_0001_01", "시방배합설계");
    EXPECT_EQ(Grid_GetNamed(g(form->sb_kesan_in_gr), "일련NO범위"), "1 - 3");
    ASSERT_EQ(g(form->sb_kesan_tbl_gr).rowCount(), 4);
    const QString wc2 = Grid_GetCellByCol(g(form->sb_kesan_tbl_gr), "WC", 2);
    MessageBox::presetAnswers({MessageBox::Ok});
    form->SB_AutoKesan("자동계산");
    EXPECT_EQ(Grid_GetCellByCol(g(form->sb_kesan_tbl_gr), "WC", 2), wc2);
    EXPECT_EQ(Grid_GetCellByCol(g(form->sb_kesan_tbl_gr), "TOTAL", 1), "2292");
    EXPECT_EQ(Grid_GetCellByCol(g(form->sb_kesan_tbl_gr), "WC", 3), "");
    EXPECT_FALSE(form->designChanged()); // the rows come out as they are stored: nothing to save
    EXPECT_TRUE(form->KesanMemo->toPlainText().startsWith("(1) 배합강도(fcr)"));
    // Saving the first tab stores the rows and clears the mark.
    QString status;
    form->ActivePage_Save(0, "출력", status);
    EXPECT_EQ(status, "성공");
    EXPECT_FALSE(form->designChanged());
    EXPECT_EQ(raw->scalar("SELECT BKANGDO FROM QM_QCG_0001_TABLE WHERE T_IN_CD = 'QCGT20260105000000002'").toString(),
              "33.5");

    // Printing the ticked rows.
    int pages = 0;
    TFQCG_0001_01::ShowPreview = [&](Report& r, QWidget*) { pages = r.pageCount(); };
    const int print = Grid_ColByName(g(form->sb_kesan_tbl_gr), "출력");
    g(form->sb_kesan_tbl_gr).setChecked(print, 1, true);
    g(form->sb_kesan_tbl_gr).setChecked(print, 2, true);
    form->SB_AutoKesan("자동출력");
    EXPECT_EQ(pages, 2);
}

TEST_P(MixDesignForm, NewDesignAndTabQuestions)
{
    open("QCG_0001_01", "시방배합설계");
    QString status;
    form->QM_QCG_OOO1_Qadd("0", "0", status);
    ASSERT_EQ(status, "성공");
    EXPECT_EQ(g(form->in_b_gr).rowCount(), 3); // inserted at the current row
    EXPECT_EQ(Grid_GetNamed(g(form->in_a_gr), "설계번호"), "0 - 0");
    const QString key = form->currentKey();
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCG_0001_CFG_KIJUN WHERE IN_CD = ?", {key}).toInt(), 36);
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCG_0001_ITEM_KIJUN WHERE IN_CD = ?", {key}).toInt(), 20);

    // An edit, then a tab change: Cancel stays, No reloads and goes on.
    form->Menu_AdvPageControl->setCurrentWidget(form->st_kijun_AdvTabSheet);
    Grid_SetCellByCol(g(form->st_kijun_ilban_gr), "기준W", 1, "175");
    emit form->st_kijun_ilban_gr->cellChanged(Grid_ColByName(g(form->st_kijun_ilban_gr), "기준W"), 1);
    EXPECT_TRUE(form->designChanged());
    MessageBox::presetAnswers({MessageBox::Cancel});
    form->Menu_AdvPageControl->setCurrentWidget(form->item_kijun_AdvTabSheet);
    EXPECT_EQ(form->Menu_AdvPageControl->currentWidget(), form->st_kijun_AdvTabSheet);
    MessageBox::presetAnswers({MessageBox::Yes});
    form->Menu_AdvPageControl->setCurrentWidget(form->item_kijun_AdvTabSheet);
    EXPECT_EQ(form->Menu_AdvPageControl->currentWidget(), form->item_kijun_AdvTabSheet);
    EXPECT_EQ(raw->scalar("SELECT KIJUN_VALUE FROM QM_QCG_0001_ST_KIJUN WHERE IN_CD = ? AND KIJUN_NM = '기준W'", {key})
                  .toString(),
              "175");

    // The new design goes again: no saved mix rows.
    MessageBox::presetAnswers({MessageBox::Yes});
    form->Btn_DeleteClick();
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCG_0001 WHERE IN_CD = ?", {key}).toInt(), 0);
    EXPECT_EQ(g(form->in_b_gr).rowCount(), 2);
    // The demo design has saved rows: refused.
    MessageBox::presetAnswers({MessageBox::Ok});
    form->Btn_DeleteClick();
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCG_0001 WHERE KIND = '시방배합'").toInt(), 1);
}

QC_INSTANTIATE_DB_SUITE(MixDesignForm);

TEST_P(MixDesignForm, TrialDesignInAnEmptyListAndEditingRules)
{
    open("QCG_0003_01", "시험배합설계");
    delete form;
    form = nullptr;
    // A product without designs: the list is empty and the new design fills row 1.
    form = new TFQCG_0001_01;
    form->MyProgramId = form->MyProgCd = "QCG_0003_01";
    form->MyModuleCd = "QMG";
    form->MyProductCd = "EMPTY";
    form->MyBuMunCode = "000000000";
    form->MySubsiteCd = "00001";
    form->MyTitle = "시험배합설계";
    form->show();
    EXPECT_TRUE(form->currentKey().isEmpty());
    EXPECT_FALSE(form->in_a_gr->isEnabled());
    QString status;
    form->QM_QCG_OOO1_Qadd("0", "0", status);
    ASSERT_EQ(status, "성공");
    EXPECT_EQ(g(form->in_b_gr).rowCount(), 2);
    EXPECT_FALSE(form->currentKey().isEmpty());
    EXPECT_TRUE(form->in_a_gr->isEnabled());
    QFile ins(XmlPath + "QCG_0001_01_INS.xml");
    ASSERT_TRUE(ins.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ins.readAll().contains("<PROG_CD><![CDATA[QCG_0001_01]]></PROG_CD>")); // trial designs number as such
    EXPECT_EQ(raw->scalar("SELECT KIND FROM QM_QCG_0001 WHERE IN_CD = ?", {form->currentKey()}).toString(), "시험배합");

    // W3 is refused for a material that is not reclaimed water.
    QcGridModel& items = g(form->item_kijun_gr);
    const int kiho = Grid_ColByName(items, "KIHO"), row = Grid_RowByName(items, "사용수1");
    QString v = "W3";
    MessageBox::presetAnswers({MessageBox::Ok});
    form->item_kijun_gr->cellValidate(kiho, row, v);
    EXPECT_EQ(v, items.cellText(kiho, row));
    Grid_SetCellByCol(items, "ITEM_NM", row, "회수수");
    v = "W3";
    form->item_kijun_gr->cellValidate(kiho, row, v);
    EXPECT_EQ(v, "W3");

    // An amount typed in the mix table recomputes the total, admixtures only with "AD포함함".
    form->Menu_AdvPageControl->setCurrentWidget(form->sb_table_AdvTabSheet);
    form->Btn_BeahapAddClick();
    QcGridModel& t = g(form->sb_table_in_gr);
    for (const auto& [col, val] :
         {std::pair{"C1", "340"}, {"W1", "170"}, {"S1", "800"}, {"G1", "1000"}, {"AD1", "3.4"}}) {
        Grid_SetCellByCol(t, col, 1, val);
        emit form->sb_table_in_gr->cellChanged(Grid_ColByName(t, col), 1);
    }
    EXPECT_EQ(Grid_GetCellByCol(t, "TOTAL", 1), "2310");
    Grid_SetNamed(g(form->cfg_kibon_cfg_gr), "재료량합계", "AD포함함");
    emit form->sb_table_in_gr->cellChanged(Grid_ColByName(t, "C1"), 1);
    EXPECT_EQ(Grid_GetCellByCol(t, "TOTAL", 1), "2313");
    EXPECT_TRUE(form->designChanged());
    // No: the tab's edits go and the tab changes.
    MessageBox::presetAnswers({MessageBox::No});
    form->Menu_AdvPageControl->setCurrentWidget(form->cfg_AdvTabSheet);
    EXPECT_EQ(form->Menu_AdvPageControl->currentWidget(), form->cfg_AdvTabSheet);
    EXPECT_FALSE(form->designChanged());
    EXPECT_EQ(Grid_GetCellByCol(t, "TOTAL", 1), "");
}

// The header's lookups: the designer shown as "name/code" with both kept beside, the concrete kind, the cursor one row
// down after a pick; a lookup given up changes nothing.
TEST_P(MixDesignForm, HeaderLookupsWriteTheDesignerAndTheConcreteKind)
{
    open("QCG_0001_01", "시방배합설계");
    qctest::DialogAnswers answers;
    QcGridModel& a = g(form->in_a_gr);
    TCellColRow designer, kind;
    Grid_NamedCell(a, "설계자", designer);
    Grid_NamedCell(a, "CON_GB", kind);
    ASSERT_GE(designer.Col, 0);
    ASSERT_GE(kind.Col, 0);
    const QStringList before = {a.cellText(designer.Col, designer.Row), Grid_GetNamed(a, "SERKEJA_CD"),
                                Grid_GetNamed(a, "CON_GB")};
    a.setCurrentCell(designer.Col, designer.Row);
    answers.dialogs(QDialog::Rejected);
    emit form->in_a_gr->ellipsisClicked(designer.Col, designer.Row);
    emit form->in_a_gr->ellipsisClicked(kind.Col, kind.Row);
    EXPECT_EQ(QStringList(
                  {a.cellText(designer.Col, designer.Row), Grid_GetNamed(a, "SERKEJA_CD"), Grid_GetNamed(a, "CON_GB")}),
              before);
    EXPECT_EQ(a.currentRow(), designer.Row);

    answers.dialogs(qctest::popRowChosen("MER", "최유진"));
    emit form->in_a_gr->ellipsisClicked(designer.Col, designer.Row);
    EXPECT_EQ(a.cellText(designer.Col, designer.Row), "최유진/4");
    EXPECT_EQ(Grid_GetNamed(a, "SERKEJA_CD"), "4");
    EXPECT_EQ(Grid_GetNamed(a, "SERKEJA_NM"), "최유진");
    EXPECT_EQ(a.currentCol(), designer.Col);
    EXPECT_EQ(a.currentRow(), std::min(designer.Row + 1, a.rowCount() - 1));

    QString offered;
    answers.dialogs([&offered](QDialog* d) {
        auto* pop = qobject_cast<TFB_POP*>(d);
        QcGridModel& p = *pop->pop_gr->model();
        offered = Grid_GetCellByCol(p, "CON_GB", p.rowCount() - 1);
        p.setCurrentCell(p.currentCol(), p.rowCount() - 1);
        return int(QDialog::Accepted);
    });
    emit form->in_a_gr->ellipsisClicked(kind.Col, kind.Row);
    ASSERT_FALSE(offered.isEmpty());
    EXPECT_EQ(Grid_GetNamed(a, "CON_GB"), offered);
    EXPECT_EQ(a.currentRow(), std::min(kind.Row + 1, a.rowCount() - 1));
}

TEST_P(MixDesignForm, FlashDoesNotWait)
{
    open("QCG_0001_01", "시방배합설계");
    QElapsedTimer clock;
    clock.start();
    form->Message_Flash("1 => 25-24-150", "a 또는 b 값이 없습니다.");
    EXPECT_LT(clock.elapsed(), 200);
    EXPECT_TRUE(form->MessagePanel->isVisible());
    QEventLoop loop;
    QTimer::singleShot(700, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(form->MessagePanel->isVisible());
    // On a tab without a message panel nothing shows.
    form->Menu_AdvPageControl->setCurrentWidget(form->cfg_AdvTabSheet);
    form->Message_Flash("x", "y");
    EXPECT_FALSE(form->MessagePanel->isVisible());
}

// The open design's unsaved state is the base's: edits in two tabs mark the list row, undoing them clears it, and
// the one question saves every edited tab in tab order, stopping at a tab that refuses.
TEST_P(MixDesignForm, OneQuestionSettlesEveryEditedTab)
{
    open("QCG_0001_01", "시방배합설계");
    const QString key = form->currentKey();
    QcGridModel& ilban = g(form->st_kijun_ilban_gr);
    QcGridModel& table = g(form->sb_table_in_gr);
    QcGridModel& items = g(form->item_kijun_gr);
    auto type = [&](QcGrid* grid, const char* col, int row, const QString& text) {
        Grid_SetCellByCol(*grid->model(), col, row, text);
        emit grid->cellChanged(Grid_ColByName(*grid->model(), col), row);
    };
    const QString baseW = Grid_GetCellByCol(ilban, "기준W", 1);
    const QString remark = Grid_GetCellByCol(table, "REMARK", 1);
    const QString tIn = Grid_GetCellByCol(table, "T_IN_CD", 1);
    ASSERT_FALSE(form->designChanged());

    type(form->st_kijun_ilban_gr, "기준W", 1, "177");
    type(form->sb_table_in_gr, "REMARK", 1, "재검토");
    EXPECT_TRUE(form->designChanged());
    EXPECT_TRUE(form->currentRowMarked());
    type(form->st_kijun_ilban_gr, "기준W", 1, baseW);
    type(form->sb_table_in_gr, "REMARK", 1, remark);
    EXPECT_FALSE(form->designChanged()); // back to what was loaded: nothing to save
    EXPECT_FALSE(form->currentRowMarked());

    // Cancel stays with the edits.
    type(form->st_kijun_ilban_gr, "기준W", 1, "177");
    type(form->sb_table_in_gr, "REMARK", 1, "재검토");
    MessageBox::presetAnswers({MessageBox::Cancel});
    EXPECT_FALSE(form->MyFormCanClose());
    EXPECT_TRUE(form->designChanged());

    // A tab that refuses (a symbol given twice) stops the save; the tabs are one write, so none of them is stored.
    const int kiho = Grid_ColByName(items, "KIHO");
    const int w1 = Grid_RowByName(items, "사용수1"), w2 = Grid_RowByName(items, "사용수2");
    items.setCellText(kiho, w1, "W1");
    type(form->item_kijun_gr, "KIHO", w2, "W1");
    MessageBox::presetAnswers({MessageBox::Yes, MessageBox::Ok});
    EXPECT_FALSE(form->MyFormCanClose());
    auto storedW = [&] {
        return raw->scalar("SELECT KIJUN_VALUE FROM QM_QCG_0001_ST_KIJUN WHERE IN_CD = ? AND KIJUN_NM = '기준W'", {key})
            .toString();
    };
    auto storedRemark = [&] {
        return raw->scalar("SELECT REMARK FROM QM_QCG_0001_TABLE WHERE T_IN_CD = ?", {tIn}).toString();
    };
    EXPECT_EQ(storedW(), baseW);
    EXPECT_NE(storedRemark(), "재검토");
    EXPECT_TRUE(form->designChanged());

    // Mended, Yes saves them all.
    type(form->item_kijun_gr, "KIHO", w2, "W2");
    MessageBox::presetAnswers({MessageBox::Yes});
    EXPECT_TRUE(form->MyFormCanClose());
    EXPECT_EQ(storedW(), "177");
    EXPECT_EQ(storedRemark(), "재검토");
    EXPECT_FALSE(form->designChanged());

    // No discards: the design is loaded again as stored.
    type(form->st_kijun_ilban_gr, "기준W", 1, "181");
    MessageBox::presetAnswers({MessageBox::No});
    EXPECT_TRUE(form->MyFormCanClose());
    EXPECT_EQ(Grid_GetCellByCol(ilban, "기준W", 1), "177");
    EXPECT_EQ(storedW(), "177");
    EXPECT_FALSE(form->designChanged());
}

// The edited tabs are saved as one write: a procedure that fails is said once, nothing of the design is stored (the
// tabs saved before it go back with it), and every edited tab keeps its edits, marked, for the next try.
TEST_P(MixDesignForm, AFailingTabLeavesTheDesignAsStored)
{
    open("QCG_0001_01", "시방배합설계");
    const QString key = form->currentKey();
    auto type = [&](QcGrid* grid, int col, int row, const QString& text) {
        grid->model()->setCellText(col, row, text);
        emit grid->cellChanged(col, row);
    };
    auto typeNamed = [&](QcGrid* grid, const char* name, const QString& text) {
        TCellColRow rec;
        Grid_NamedCell(*grid->model(), name, rec);
        type(grid, rec.Col, rec.Row, text);
    };
    auto typeAt = [&](QcGrid* grid, const char* col, int row, const QString& text) {
        type(grid, Grid_ColByName(*grid->model(), col), row, text);
    };
    auto stored = [&](const char* sql) { return raw->scalar(sql, {key}).toString(); };
    const char* headerRemark = "SELECT COALESCE(REMARK, '') FROM QM_QCG_0001 WHERE IN_CD = ?";
    const char* baseW = "SELECT KIJUN_VALUE FROM QM_QCG_0001_ST_KIJUN WHERE IN_CD = ? AND KIJUN_NM = '기준W'";
    const char* itemRemark =
        "SELECT COALESCE(REMARK, '') FROM QM_QCG_0001_ITEM_KIJUN WHERE IN_CD = ? AND ITEM_KIJUN_NM = '사용수1'";
    const struct
    {
        const char* failing;
        std::function<void()> edit;
        QList<std::pair<const char*, QString>> typed; // what the edits store once the save goes through
    } cases[] = {
        // The header page is written first, then the base data's procedure fails.
        {"QM_QCG_0001_KIBON_KIJUN_UDT01_SP",
         [&] {
             typeNamed(form->in_a_gr, "REMARK", "재검토 설계");
             typeAt(form->st_kijun_ilban_gr, "기준W", 1, "177");
         },
         {{headerRemark, "재검토 설계"}, {baseW, "177"}}},
        // The material standards are written, then the mix table that follows them fails.
        {"QM_QCG_0001_TABLE_UDT01_SP",
         [&] {
             QcGridModel& items = g(form->item_kijun_gr);
             typeAt(form->item_kijun_gr, "REMARK", Grid_RowByName(items, "사용수1"), "세척수 사용");
         },
         {{itemRemark, "세척수 사용"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        QStringList before;
        for (const auto& [sql, value] : c.typed)
            before << stored(sql);
        c.edit();
        ASSERT_TRUE(form->designChanged());
        qcdb::ProcRegistry::add(c.failing, [](qcdb::ProcContext&) { return 5003; });
        MessageBox::clear();
        MessageBox::presetAnswers({MessageBox::Yes});
        EXPECT_FALSE(form->MyFormCanClose());
        registerMixDesignProcedures();
        ASSERT_EQ(MessageBox::shownTexts().size(), 2); // the question, then the failure once
        EXPECT_EQ(MessageBox::shownTexts().last(), ErrorCode_Message(5003));
        EXPECT_FALSE(raw->inTransaction());
        for (int i = 0; i < c.typed.size(); ++i)
            EXPECT_EQ(stored(c.typed[i].first), before[i]) << c.typed[i].first;
        EXPECT_TRUE(form->designChanged());
        EXPECT_TRUE(g(form->in_b_gr).changedMark(1));

        // The same question stores them now.
        MessageBox::clear();
        MessageBox::presetAnswers({MessageBox::Yes});
        EXPECT_TRUE(form->MyFormCanClose());
        EXPECT_EQ(MessageBox::shownTexts().size(), 1);
        for (const auto& [sql, value] : c.typed)
            EXPECT_EQ(stored(sql), value) << sql;
        EXPECT_FALSE(form->designChanged());
    }
}

// "설계출력" of the three rows of the demo design: one page per row, exported as PDF; when pictures are asked for,
// every tab of the demo design in both modes is kept beside it.
TEST_P(MixDesignForm, ThreeRowDesignPrintAndEveryTab)
{
    auto grabTabs = [&](const QString& prefix) {
        if (qctest::shotDir().isEmpty())
            return;
        for (int i = 0; i < form->Menu_AdvPageControl->count(); ++i) {
            if (!form->Menu_AdvPageControl->isTabVisible(i))
                continue;
            MessageBox::presetAnswers({MessageBox::No});
            form->Menu_AdvPageControl->setCurrentIndex(i);
            QApplication::processEvents();
            qctest::grab(form, QStringLiteral("%1-tab%2").arg(prefix).arg(i));
        }
        form->Menu_AdvPageControl->setCurrentIndex(0);
    };
    // A fourth row the base data cover, in the calculation range; the third (strength 35) is not covered.
    raw->exec("INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, I_NO, SERKE_NO, "
              "SERKE_NO2, KIND, SERKE_CD, BEAHAPBI, GUBUN) VALUES ('000000000', '00001', '1-52P', "
              "'QCG202601050000000001', 'QCGT20260105000000004', 4, '2026-01', '1', '시방배합', '4', '25-27-150', "
              "'시방')");
    raw->exec("UPDATE QM_QCG_0001 SET END_I_NO = '4' WHERE IN_CD = 'QCG202601050000000001'");
    open("QCG_0001_01", "시방배합설계");
    QcGridModel& t = g(form->sb_kesan_tbl_gr);
    ASSERT_EQ(t.rowCount(), 5);
    const int print = Grid_ColByName(t, "출력");
    for (int r : {1, 2, 4})
        t.setChecked(print, r, true);
    const QString pdf = qctest::keptPath("설계출력-3rows.pdf");
    int pages = 0;
    QString error;
    bool exported = false;
    TFQCG_0001_01::ShowPreview = [&](Report& r, QWidget*) {
        pages = r.pageCount();
        exported = exportReportPdf(r, pdf, &error);
    };
    MessageBox::presetAnswers({MessageBox::Ok, MessageBox::Ok, MessageBox::Ok});
    form->SB_AutoKesan("자동출력");
    EXPECT_EQ(pages, 3);
    EXPECT_TRUE(exported) << error.toStdString();
    EXPECT_GT(QFile(pdf).size(), 1000);
    grabTabs("QCG_0001_01");
    delete form;
    form = nullptr;
    open("QCG_0003_01", "시험배합설계");
    grabTabs("QCG_0003_01");
}

// "설계코드변경" through the dialog seam: the renumbered rows are edits of the design, which the close question saves.
TEST_P(MixDesignForm, RenumberedCodesAreSavedByTheQuestion)
{
    open("QCG_0001_01", "시방배합설계");
    qctest::DialogAnswers answers;
    answers.dialogs([](QDialog* d) {
        auto* chain = qobject_cast<TFQCG_0001_01_SERKENOCHAIN*>(d);
        if (!chain)
            return int(QDialog::Rejected);
        chain->StringGrid1->model()->setCellText(4, 2, "1"); // hundreds of the design code
        chain->ChangeBtn->click();
        return int(QDialog::Accepted);
    });
    form->SpeedButton14Click();
    EXPECT_EQ(Grid_GetCellByCol(g(form->sb_kesan_tbl_gr), "SERKE_CD", 1), "101");
    EXPECT_TRUE(form->designChanged());
    EXPECT_TRUE(form->currentRowMarked());
    MessageBox::presetAnswers({MessageBox::Yes});
    EXPECT_TRUE(form->MyFormCanClose());
    EXPECT_EQ(raw->scalar("SELECT SERKE_CD FROM QM_QCG_0001_TABLE WHERE T_IN_CD = 'QCGT20260105000000001'").toString(),
              "101");
    EXPECT_FALSE(form->designChanged());
}

// What changes a design without a typed edit marks its list row: rows the other-work tab works out or proposes, mix
// rows cleared or registered through their dialogs. Loading the design again clears the mark.
TEST_P(MixDesignForm, ChangesWithoutTypingMarkTheListRow)
{
    open("QCG_0001_01", "시방배합설계");
    qctest::DialogAnswers answers;
    QcGridModel& table = g(form->sb_table_in_gr);
    const struct
    {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"other work worked out",
         [&] {
             form->Menu_AdvPageControl->setCurrentWidget(form->kita_AdvTabSheet);
             form->Kita_CalcClick(false);
         }},
        {"other work proposed",
         [&] {
             form->Menu_AdvPageControl->setCurrentWidget(form->kita_AdvTabSheet);
             form->SpeedButton6Click();
         }},
        {"mix row cleared",
         [&] {
             EXPECT_TRUE(qctest::tickBox(form->sb_table_in_gr, "삭제", 1));
             answers.dialogs([](QDialog* d) { return qobject_cast<TFQCG_0001_01_TABLE_DEL*>(d) ? 1 : 0; });
             form->SpeedButton9Click();
         }},
        {"mix rows registered",
         [&] {
             const int rows = table.rowCount();
             answers.dialogs([](QDialog* d) {
                 if (auto* add = qobject_cast<TFQCG_0001_01_AUTOINS*>(d))
                     add->AutoBtn->click();
                 return int(QDialog::Accepted);
             });
             answers.boxes({MessageBox::Ok, MessageBox::Ok});
             form->SpeedButton8Click();
             EXPECT_GT(table.rowCount(), rows);
         }},
    };
    for (const auto& c : cases) {
        form->Data_Detail_Load(1, "전체");
        ASSERT_FALSE(form->currentRowMarked()) << c.what;
        c.act();
        EXPECT_TRUE(form->currentRowMarked()) << c.what;
    }
    form->Data_Detail_Load(1, "전체");
    EXPECT_FALSE(form->currentRowMarked());
}

// Moving to another design with edits open: Cancel stays with them, No drops them, Yes saves them; the design
// moved to opens unmarked.
TEST_P(MixDesignForm, LeavingAnEditedDesign)
{
    open("QCG_0001_01", "시방배합설계");
    QString status;
    form->QM_QCG_OOO1_Qadd("0", "0", status); // the new design at row 1, the demo design below it
    ASSERT_EQ(status, "성공");
    const QString fresh = form->currentKey();
    QcGridModel& list = g(form->in_b_gr);
    QcGridModel& ilban = g(form->st_kijun_ilban_gr);
    const int col = Grid_ColByName(ilban, "기준W");
    auto stored = [&] {
        return raw
            ->scalar("SELECT KIJUN_VALUE FROM QM_QCG_0001_ST_KIJUN WHERE IN_CD = ? AND KIJUN_NM = '기준W'", {fresh})
            .toString();
    };
    const QString before = stored();
    const struct
    {
        int answer;
        QString key;     // the open design afterwards
        QString storedW; // what the new design stores
    } cases[] = {{MessageBox::Cancel, fresh, before},
                 {MessageBox::No, "QCG202601050000000001", before},
                 {MessageBox::Yes, "QCG202601050000000001", "183"}};
    for (const auto& c : cases) {
        list.setCurrentRow(1);
        ASSERT_EQ(form->currentKey(), fresh);
        ilban.setCellText(col, 1, "183");
        emit form->st_kijun_ilban_gr->cellChanged(col, 1);
        ASSERT_TRUE(form->currentRowMarked());
        MessageBox::presetAnswers({c.answer});
        list.setCurrentRow(2);
        EXPECT_EQ(form->openCode(), c.key) << c.answer;
        EXPECT_EQ(stored(), c.storedW) << c.answer;
        if (c.answer != MessageBox::Cancel) {
            EXPECT_FALSE(form->designChanged()) << c.answer;
            QCoreApplication::processEvents();
            EXPECT_FALSE(list.changedMark(1) || list.changedMark(2)) << c.answer;
        } else {
            EXPECT_TRUE(form->designChanged()); // the edits stay, on the design still open
        }
    }
}

// The cells of the design's header, of the summary over every page and of the calculation panel, in both modes: labels
// fixed, the number typed in its two parts and red, choices and lookups yellow, dates masked, the options the panel
// only shows locked and plain, nothing typed in the summary.
TEST_P(MixDesignForm, HeaderSummaryAndPanelCells)
{
    for (const auto& [progId, title] : {std::pair{"QCG_0001_01", "시방배합설계"}, {"QCG_0003_01", "시험배합설계"}}) {
        SCOPED_TRACE(title);
        open(progId, QString::fromUtf8(title));
        const struct
        {
            QcGrid* grid;
            int col, row;
            const char* rule;
        } cases[] = {
            {form->in_a_gr, 0, 0, "fixed"},
            {form->in_a_gr, 1, 0, "typed custom fg=#ff0000"}, // 설계번호
            {form->in_a_gr, 1, 1, "typed pick bg=yellow"},    // CON_GB
            {form->in_a_gr, 1, 2, "typed choice[표준배합|동절기배합|하절기배합] bg=yellow"},
            {form->in_a_gr, 1, 3, "typed number"}, // KKANGDO
            {form->in_a_gr, 3, 0,
             "typed choice[KSF4009규격|표준편차|ACI|ACI고강도|건축학회|할증계수|표준편차모름] bg=yellow"},
            {form->in_a_gr, 3, 1, "typed choice[W/C관계식|C/W관계식] bg=yellow"},
            {form->in_a_gr, 3, 2, "typed text"}, // B_ITEM_NM
            {form->in_a_gr, 3, 3, "typed text"}, // REMARK
            {form->in_a_gr, 5, 0, "typed mask mask=####-##-##"},
            {form->in_a_gr, 5, 1, "typed pick bg=yellow"}, // 설계자
            {form->in_a_gr, 5, 3, "typed mask mask=####-##-##"},
            {form->in_a_gr, 7, 0, "fixed"}, // SERKE_NO, kept out of sight
            {form->in_a_gr, 9, 0, "fixed"}, // UNIT
            {form->sb_kesan_in_gr, 0, 0, "fixed"},
            {form->sb_kesan_in_gr, 1, 0, "typed custom"}, // 일련NO범위
            {form->sb_kesan_in_gr, 1, 1, "locked text"},  // 배합비, shown only
            {form->sb_kesan_in_gr, 5, 1, "locked text"},
            {form->st_kijun_a_gr, 0, 0, "fixed"},
            {form->st_kijun_a_gr, 0, 1, "locked text fg=#ff0000"},
            {form->st_kijun_a_gr, 1, 1, "locked text"},
            {form->kita_a_gr, 0, 1, "locked text fg=#ff0000"},
        };
        for (const auto& c : cases)
            EXPECT_EQ(qctest::cellRule(c.grid, c.col, c.row), QString::fromUtf8(c.rule))
                << c.grid->objectName().toStdString() << " " << c.col << "," << c.row;
        // The number stands out bold, in the header and the summary alike.
        for (QcGrid* grid : {form->in_a_gr, form->cfg_a_gr}) {
            QcGrid::CellStyle style;
            grid->getCellColor(grid == form->in_a_gr ? 1 : 0, grid == form->in_a_gr ? 0 : 1, style);
            EXPECT_TRUE(style.bold) << grid->objectName().toStdString();
        }
        delete form;
        form = nullptr;
    }
}

} // namespace mixdesign_mix_design_form_test

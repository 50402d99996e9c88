// The prints of the mix-design form's tabs and the tools of its mix table, driven on the demo design.
#include "common/DataModuleTest.h"
#include "common/FormFixture.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "master/core/MasterProcedures.h"
#include "mixdesign/MixTableDialogs.h"
#include "mixdesign/design/PAS_QCG_0001_01.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "widgets/QcGrid.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace mixdesign_mix_design_prints_test {

namespace {

// Key of the demo design whose mix rows the tests extend, print and search. The print shows it
// under its number, 2026-01 - 1.
const QString kDesign = "QCG202601050000000001";

// Drives the form on the demo database with the preview replaced by a recorder: a test answers the
// dialogs in advance, triggers a button or menu item, then reads what the recorder kept. The
// recorder holds the file name and text lines of the last report only, while previews counts on
// until a test sets it back to 0.
class MixDesignPrints : public qctest::DbTest
{
protected:
    bool demoSeed() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        registerMixDesignProcedures();
        registerTestRecordProcedures();
        registerMasterProcedures();
        // The data module takes over the database here, so the moved-from db must not be used
        // afterwards. The tests reach the tables through raw, which does not own them.
        raw = qctest::installDataModule(std::move(db));
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        // ShowPreview is static and outlives the test, and the replacement captures this fixture.
        // The earlier function is kept so that TearDown can put it back before the fixture is
        // gone.
        saved = TFQCG_0001_01::ShowPreview;
        TFQCG_0001_01::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            file = QFileInfo(r.fileName()).fileName();
            // Cleared per report, so a code printed by an earlier preview cannot satisfy a later
            // check.
            texts.clear();
            for (const PreparedPage& p : r.preparedPages())
                for (const QStringList& line : preparedPageTextRows(p))
                    texts << line.join(' ');
            // With an empty name no PDF is written. The name stays set until a test changes it, so
            // further previews export to the same path.
            if (!pdfName.isEmpty())
                exportReportPdf(r, qctest::tempDir() + "/" + pdfName + ".pdf");
        };
    }
    void TearDown() override
    {
        // The form goes first, while the preview function and the data it was opened with are
        // still in place. A test that never opened one deletes a null pointer, which does nothing.
        delete form;
        TFQCG_0001_01::ShowPreview = saved;
        TERPSetData::destroy();
        MessageBox::clear();
    }
    // Stored rows 4..10 of the demo design after its rows 1..3: 25-24-150 again at 4, 25-21-150 once at 5.
    void storeRows()
    {
        const QStringList codes = {"25-24-150", "25-21-150", "25-30-120", "25-30-150",
                                   "25-30-180", "25-33-150", "25-40-150"};
        for (int i = 0; i < codes.size(); ++i) {
            // The index runs from 0 and the serial number from 4: i = 0 gives number 4 and a
            // T_IN_CD ending in 04, i = 6 gives 10 and an ending of 10. The design code is the
            // same number as text, so either one identifies the row.
            const int no = i + 4;
            raw->exec(
                "INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, I_NO, SERKE_NO, "
                "SERKE_NO2, KIND, SERKE_CD, BEAHAPBI, W1, C1, GUBUN) VALUES ('000000000', '00001', '1-52P', ?, "
                "?, ?, '2026-01', '1', '시방배합', ?, ?, '170', '350', '시방')",
                {kDesign, QString("QCGT202601059999999%1").arg(no, 2, 10, QChar('0')), no, QString::number(no),
                 codes[i]});
        }
    }
    // The identifiers are set before show(). Product, division and site equal the literals in
    // storeRows(). Rows a test wants in the grid are stored before this call.
    TFQCG_0001_01* open()
    {
        form = new TFQCG_0001_01;
        form->MyProgramId = form->MyProgCd = "QCG_0001_01";
        form->MyModuleCd = "QMG";
        form->MyProductCd = "1-52P";
        form->MyBuMunCode = "000000000";
        form->MySubsiteCd = "00001";
        form->MyTitle = "시방배합설계";
        form->resize(1200, 800);
        form->show();
        return form;
    }
    void showTab(QWidget* sheet) { form->Menu_AdvPageControl->setCurrentWidget(sheet); }
    QcGridModel& table() { return *form->sb_table_in_gr->model(); }
    // Compares whole words between single spaces, so a code inside a longer word does not count. A
    // text that itself contains a space can never match here; such texts are searched in the
    // joined lines instead.
    bool printed(const QString& text) const
    {
        for (const QString& line : texts)
            if (line.split(' ').contains(text))
                return true;
        return false;
    }
    qctest::DialogAnswers answers;
    qcdb::QcDatabase* raw = nullptr;
    TFQCG_0001_01* form = nullptr;
    std::function<void(Report&, QWidget*)> saved;
    int previews = 0;
    QString file, pdfName;
    QStringList texts;
};

} // namespace

TEST_P(MixDesignPrints, MixTableOfARange)
{
    storeRows();
    open();
    showTab(form->sb_table_AdvTabSheet);
    // Row 0 is the heading, followed by the three demo rows and the seven stored ones.
    ASSERT_EQ(table().rowCount(), 11);
    QString offered;
    answers.dialogs([&](QDialog* d) {
        auto* range = qobject_cast<TFQCG_0001_01_TABLE_DEL*>(d);
        // Read before the edits are overwritten, to catch the range the form proposes by itself:
        // the first to the last serial number.
        offered = range->Start_Edit->text() + "-" + range->End_Edit->text();
        EXPECT_FALSE(range->BitBtn1->isVisibleTo(range));
        EXPECT_EQ(range->BitBtn2->text(), "출력");
        range->Start_Edit->setText("5");
        range->End_Edit->setText("8");
        return int(TFQCG_0001_01_TABLE_DEL::ResultAll);
    });
    pdfName = "설계배합표_5-8";
    form->findChild<QAbstractButton*>("SpeedButton34")->click();
    // Stops the test here if nothing was printed, since the checks below read what the recorder
    // kept; the message boxes shown are added to the failure text.
    ASSERT_EQ(previews, 1) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(offered, "1-10");
    EXPECT_EQ(file, "레미콘설계배합표(시방).fr3"); // the demo's five materials: portrait, filled up to 13
    // Numbers 5 to 8 are the second to fifth codes of storeRows(). Numbers 4 and 9, 25-24-150 and
    // 25-33-150, lie just outside, so the two lists together show that both ends of the range are
    // included.
    for (const char* code : {"25-21-150", "25-30-120", "25-30-150", "25-30-180"})
        EXPECT_TRUE(printed(code)) << code;
    for (const char* code : {"25-24-150", "25-33-150", "25-27-150"})
        EXPECT_FALSE(printed(code)) << code;
    EXPECT_TRUE(texts.join("\n").contains("2026-01 - 1")); // the header block
    EXPECT_EQ(form->frxReport1->findMemo("J13_LABEL")->visible, true);
    EXPECT_EQ(form->frxReport1->findMemo("J14_LABEL")->visible, false);

    // Cancel prints nothing.
    answers.dialogs(2);
    form->SpeedButton34Click();
    EXPECT_EQ(previews, 1);
}

TEST_P(MixDesignPrints, TabPrintsBlankFormsAndAMissingTemplate)
{
    open();
    // Base data, materials and options of the demo design.
    showTab(form->st_kijun_AdvTabSheet);
    pdfName = "기본자료";
    form->findChild<QAbstractButton*>("SpeedButton10")->click();
    EXPECT_EQ(file, "레미콘시방배합기본자료.fr3");
    EXPECT_EQ(form->frxReport1->findMemo("ibansahang1")->lines().value(0), "55");
    showTab(form->item_kijun_AdvTabSheet);
    pdfName = "사용자재기준";
    form->findChild<QAbstractButton*>("SpeedButton11")->click();
    EXPECT_EQ(file, "레미콘시방배합사용자재기준.fr3");
    showTab(form->cfg_AdvTabSheet);
    pdfName = "설계옵션";
    form->findChild<QAbstractButton*>("SpeedButton12")->click();
    EXPECT_EQ(file, "레미콘시방배합설계옵션.fr3");
    EXPECT_EQ(form->frxReport1->findMemo("Option1Title")->text, "◈ 배합설계 계산조건설정");
    EXPECT_EQ(form->frxReport1->findMemo("Option2Title")->text, "◈ 설계참고설정기준");
    EXPECT_EQ(form->frxReport1->findMemo("Option30")->lines().value(0), "W/C");
    EXPECT_EQ(form->frxReport1->findMemo("Option31")->lines().value(0), "1자리");
    EXPECT_EQ(previews, 3);

    // A blank form per tab, the approval box as the site says.
    raw->exec("DELETE FROM BSCONFIG_SITE WHERE CFG_CD = '0000000260'");
    // The general entry is added only if absent, so it is not inserted twice. The site's value was
    // deleted above, which leaves the insert below as its one row.
    if (raw->scalar("SELECT COUNT(*) FROM BSCONFIG WHERE CFG_CD = '0000000260'").toInt() == 0)
        raw->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, CFG_KIND) VALUES ('0000000260', '빈양식결재란', '일반')");
    raw->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES ('000000000', '00001', "
              "'0000000260', 'Y')");
    const std::pair<QWidget*, QString> blanks[] = {
        {form->in_AdvTabSheet, "레미콘시방배합설계.fr3"},
        {form->st_kijun_AdvTabSheet, "레미콘시방배합기본자료.fr3"},
        {form->item_kijun_AdvTabSheet, "레미콘시방배합사용자재기준.fr3"},
        {form->sb_table_AdvTabSheet, "레미콘설계배합표(시방).fr3"},
        {form->cfg_AdvTabSheet, "레미콘시방배합설계옵션.fr3"},
    };
    // The current tab decides which template the blank form uses. The count returns to 0 for each
    // tab, so every pass must produce exactly one preview.
    for (const auto& [sheet, name] : blanks) {
        showTab(sheet);
        previews = 0;
        pdfName = "빈양식_" + QFileInfo(name).completeBaseName();
        form->BinPrintItem->trigger();
        ASSERT_EQ(previews, 1) << name.toStdString();
        EXPECT_EQ(file, name);
        EXPECT_TRUE(form->frxReport1->findObject("KulJea_Box")->visible) << name.toStdString();
    }
    // The blank mix table prints no rows; the blank options only their labels.
    EXPECT_FALSE(printed("25-24-150"));
    showTab(form->cfg_AdvTabSheet);
    // The setting changes while the form is open, and the next print must already hide the box:
    // the value is looked up per print.
    raw->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = 'N' WHERE CFG_CD = '0000000260'");
    form->BinPrintClick();
    EXPECT_FALSE(form->frxReport1->findObject("KulJea_Box")->visible);
    EXPECT_EQ(form->frxReport1->findMemo("Option30")->lines().value(0), "W/C");
    EXPECT_EQ(form->frxReport1->findMemo("Option31")->text, "");
    // The trial tab's blank form is the trial report's template; the tab of other work prints nothing.
    showTab(form->Chamgo_AdvTabSheet);
    previews = 0;
    MessageBox::clear();
    form->BinPrintClick();
    // Two outcomes pass: a preview of the trial template, or no preview and a message ending with
    // that template's name.
    EXPECT_TRUE(previews == 1 ? file == "레미콘시험배합설계.fr3"
                              : MessageBox::shownTexts().value(0).endsWith("레미콘시험배합설계.fr3"));
    showTab(form->kita_AdvTabSheet);
    previews = 0;
    MessageBox::clear();
    form->BinPrintClick();
    EXPECT_EQ(previews, 0);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());

    // A template that is not there: named, nothing previewed.
    ReportPath = qctest::tempDir() + "/비어있는폴더/";
    // The path was redirected after the form opened, so it has to be read at print time. SetUp
    // sets it again for the next test.
    showTab(form->st_kijun_AdvTabSheet);
    form->SpeedButton10Click();
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(MessageBox::shownTexts().value(0),
              "출력양식 파일이 없습니다.\n" + ReportPath + "레미콘시방배합기본자료.fr3");
}

TEST_P(MixDesignPrints, MixTableTools)
{
    storeRows();
    open();
    showTab(form->sb_table_AdvTabSheet);
    const int cNo = Grid_ColByName(table(), "I_NO"), cDel = Grid_ColByName(table(), "삭제");

    // Serial number search: exact text only.
    form->Serch_Edt->setText("7");
    form->findChild<QPushButton*>("Button1")->click();
    EXPECT_EQ(table().cellText(cNo, table().currentRow()), "7");
    // 7 is only the beginning of 70, so a match on part of the text would wrongly succeed. The
    // failed search must also leave the current row where it was.
    form->Serch_Edt->setText("70");
    form->Button1Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"찾으려면 일련No가 없습니다."}));
    EXPECT_EQ(table().cellText(cNo, table().currentRow()), "7");

    // Range ticking: from the current row's number to 8.
    table().setCurrentRow(5);
    // Same dialog as for the range print, but here the select button is the visible one, and the
    // start comes from the current row.
    answers.dialogs([](QDialog* d) {
        auto* range = qobject_cast<TFQCG_0001_01_TABLE_DEL*>(d);
        EXPECT_EQ(range->Start_Edit->text(), "5");
        EXPECT_EQ(range->BitBtn1->text(), "선택");
        EXPECT_FALSE(range->BitBtn2->isVisibleTo(range));
        range->End_Edit->setText("8");
        return 1;
    });
    form->findChild<QPushButton*>("Button4")->click();
    // Serial numbers 1 to 10 stand in rows 1 to 10, so the row index can be compared with the
    // range directly. Rows 4 and 9 check its edges.
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(table().isChecked(cDel, r), r >= 5 && r <= 8) << r;
    EXPECT_FALSE(form->designChanged());

    // Repeated mix codes: the two 25-24-150 rows by serial number; the chosen one becomes current.
    QStringList listed;
    answers.dialogs([&](QDialog* d) {
        auto* list = qobject_cast<TFQCG_0001_01_BEAHAP_LIST*>(d);
        QcGridModel& a = *list->a_gr->model();
        // Stops at the first row without a serial number, so blank rows in the list are not taken
        // as entries.
        for (int r = 1; r < a.rowCount() && !a.cellText(1, r).isEmpty(); ++r)
            listed << a.cellText(1, r) + "/" + a.cellText(2, r) + "/" + a.cellText(3, r);
        a.setCurrentRow(2);
        return 1;
    });
    form->findChild<QPushButton*>("Button2")->click();
    EXPECT_EQ(listed, QStringList({"1/1/25-24-150", "4/4/25-24-150"}));
    EXPECT_EQ(Grid_GetCellByCol(table(), "SERKE_CD", table().currentRow()), "4");
    // Deleted in the database, not in the grid. The search must then find no pair, so it goes by
    // the stored rows.
    raw->exec("DELETE FROM QM_QCG_0001_TABLE WHERE IN_CD = ? AND I_NO = 4", {kDesign});
    MessageBox::clear();
    form->Button2Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"동일한 배합번호는 없습니다."}));

    // The table as comma-separated text: no row numbers or check boxes; a remark with commas, quotes and a line
    // break reads back as one field.
    Grid_SetCellByCol(table(), "REMARK", 2, "A, \"B\"\n다음 줄");
    const QString csv = qctest::tempDir() + "/배합표.csv";
    QFile::remove(csv);
    form->SaveDialog1 = [&] { return csv; };
    form->findChild<QAbstractButton*>("SpeedButton13")->click();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll().mid(3));
    EXPECT_TRUE(text.startsWith("일련No,설계코드,   배합비   ,W/C,S/a,")) << text.left(80).toStdString();
    EXPECT_TRUE(text.contains(",\"A, \"\"B\"\"\n다음 줄\","));
    // One line end for the heading and one for each of the ten grid rows; the row deleted from the
    // database is still in the grid. The break inside the remark is a bare line feed and is not
    // counted.
    EXPECT_EQ(text.count("\r\n"), 11);
    form->SaveDialog1 = [] { return QString(); }; // given up: nothing written
    // Removed first, so that a file found afterwards could only come from the cancelled save.
    QFile::remove(csv);
    form->SpeedButton13Click();
    EXPECT_FALSE(QFile::exists(csv));
}

QC_INSTANTIATE_DB_SUITE(MixDesignPrints);

} // namespace mixdesign_mix_design_prints_test

// The mix-table dialogs driven as a user would.
#include "mixdesign/core/MixDesignGrids.h"

#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "mixdesign/MixTableDialogs.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "widgets/QcGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace mixdesign_mix_table_dialogs_test {

using namespace mixtest;

TEST(MixTableDialogs, AutomaticRegistrationAndRenumbering)
{
    // The dialogs work on grids held here, so g is declared first and outlives them; results are
    // read from g.table and g.kesan, not from the dialogs.
    DesignGrids g;
    g.fillStandard();
    TFQCG_0001_01_AUTOINS dlg(g.table, g.chisu, g.kangdo, g.slump);
    EXPECT_EQ(dlg.HochingCombo->count(), 4);
    // Stops the test on a wrong count, because item(0) below would be null for an empty list.
    ASSERT_EQ(dlg.SlumpMemo->count(), 3);
    dlg.SlumpMemo->item(0)->setCheckState(Qt::Unchecked); // 80 left out
    dlg.AutoBtn->click();
    EXPECT_EQ(dlg.Convert_Label->text(), "완료");
    EXPECT_EQ(Grid_GetCellByCol(g.table, "BEAHAPBI", 1), "25-24-150");
    EXPECT_EQ(Grid_GetCellByCol(g.table, "BEAHAPBI", 2), "25-24-180");

    // Renumbering the calculation table rewrites the digits asked for.
    for (int r = 1; r <= 2; ++r) {
        // Row 0 is the header, so data row r needs a row count of r + 1.
        g.kesan.setRowCount(r + 1);
        for (const char* c : {"I_NO", "SERKE_CD", "BEAHAPBI"})
            Grid_SetCellByCol(g.kesan, c, r, Grid_GetCellByCol(g.table, c, r));
    }
    TFQCG_0001_01_SERKENOCHAIN chain(g.kesan, g.table);
    chain.StringGrid1->model()->setCellText(4, 2, "1"); // hundreds of the design code
    chain.ChangeBtn->click();
    // Only the hundreds digit was entered, so the codes become 101 and 102 while I_NO carries no
    // added digit.
    EXPECT_EQ(Grid_GetCellByCol(g.kesan, "SERKE_CD", 1), "101");
    EXPECT_EQ(Grid_GetCellByCol(g.kesan, "SERKE_CD", 2), "102");
    EXPECT_EQ(Grid_GetCellByCol(g.kesan, "I_NO", 2), "2");
}

TEST(MixTableDialogs, RangeChooserResults)
{
    TFQCG_0001_01_TABLE_DEL d;
    d.BitBtn2->click();
    // The dialog is never executed; the click alone has to set the result code.
    EXPECT_EQ(d.result(), TFQCG_0001_01_TABLE_DEL::ResultAll);
    EXPECT_EQ(d.Start_Edit->text(), "0");
}

// TEST_P needs a fixture class named after its suite; the database comes from DbTest.
class MixCopyDialog : public qctest::DbTest
{
};

TEST_P(MixCopyDialog, RepeatsAskBeforeTheCopy)
{
    registerMixDesignProcedures();
    // Shares department, site, product and design number with the dialog below, so its I_NO 5
    // collides with the second copy row, whose code 2 is not stored.
    db->exec(
        "INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, I_NO, SERKE_NO, SERKE_CD) "
        "VALUES ('D', 'S', 'P', 'K', 'T1', 5, '2026-01', '5')");
    TFQCG_0001_01_SERKENOCOPY d(*db);
    d.Dept = "D";
    d.Site = "S";
    d.Product = "P";
    d.SerkeNo = "2026-01";
    d.setRows({{"1", "1", "25-24-150"}, {"5", "2", "25-24-180"}});
    // Queued before the click, since the question is asked inside Btn_AddClick.
    MessageBox::presetAnswers({MessageBox::Yes});
    d.Btn_AddClick(); // serial number 5 is stored already: asked, and Yes stays for correction
    EXPECT_EQ(d.Convert_Label->text(), "오류확인");
    EXPECT_EQ(d.copyRows()[1].iNoX, "X");
    // Numbering restarts at 11, so the two rows become 11 and 12, clear of the stored 5, and the
    // second attempt is accepted.
    d.Edit_no->setText("11");
    d.Button1Click();
    d.Btn_AddClick();
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.copyRows()[1].iNo, "12");
}

QC_INSTANTIATE_DB_SUITE(MixCopyDialog);

} // namespace mixdesign_mix_table_dialogs_test

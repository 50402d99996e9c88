/*
 * Checks a pick-list dialog by itself on a hand-made list, then the cell pickers that open such a
 * dialog from a plan grid, against a test database. The dialog is shown, searched and
 * double-clicked directly, without an event loop. In the picker tests a scripted answer plays the
 * user and must be registered before pick() runs, because the dialog is answered inside that call.
 * The fixture fills the grid cells from a PlanRow and hands both to the picker, so a result shows
 * in the returned cell as well as in the row.
 */
#include "shipping/erpplan/TFPOPUP_ERP.h"
#include "common/CellRules.h"
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "shipping/core/ErpPlanFixture.h"
#include "shipping/erpplan/PlanCellPickers.h"
#include "shipping/erpplan/core/PlanPickers.h"
#include "widgets/QcGrid.h"

#include <QPushButton>

namespace shipping_tfpopup_erp_test {

using namespace shipping;
using namespace plantest;

namespace {

// The second caption is spelt differently from its column name, which lets the test tell captions
// from names. FA occurs in the first and the third entry, so a search for it has two hits.
PickList threeRanges()
{
    PickList list;
    list.caption = "혼화재료선택";
    list.columns = {"시작설계코드", "마감설계코드", "혼화재료1"};
    list.captions = {"시작설계코드", "마감설게코드", "혼화재료1"};
    list.rows = {{"0001", "0009", "FA"}, {"0100", "0199", "GGBS"}, {"0120", "0130", "FA"}};
    return list;
}

TEST(TFPOPUP_ERPTest, ListIsLaidOutBehindAHiddenFirstColumnAndLocatesExactly)
{
    TFPOPUP_ERP dialog;
    dialog.showList(threeRanges());
    const QcGridModel& g = *dialog.pop_gr->model();
    EXPECT_EQ(dialog.windowTitle(), "혼화재료선택");
    // Column names start with an empty one for the hidden column, so the list's column 1 becomes
    // grid column 2. Row 0 carries the captions, which makes four grid rows out of three entries.
    EXPECT_EQ(g.columnHeaders(), (QStringList{"", "시작설계코드", "마감설계코드", "혼화재료1"}));
    EXPECT_EQ(g.cellText(2, 0), "마감설게코드");
    EXPECT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.colWidth(0), 0);
    for (int c = 1; c < g.colCount(); ++c)
        EXPECT_GT(g.colWidth(c), 0) << c;
    EXPECT_EQ(dialog.chosenRow(), 0);
    // Only chosen from: nothing typed, the hidden first column and the captions never reached.
    EXPECT_EQ(qctest::cellRule(dialog.pop_gr, 0, 1), "fixed");
    EXPECT_EQ(qctest::cellRule(dialog.pop_gr, 1, 0), "fixed");
    EXPECT_EQ(qctest::cellRule(dialog.pop_gr, 3, 2), "locked text");

    dialog.Pop_Locate("혼화재료1", "FA");
    EXPECT_EQ(dialog.chosenRow(), 0); // the first entry that equals
    dialog.Pop_Locate("시작설계코드", "0120");
    EXPECT_EQ(dialog.chosenRow(), 2);
    dialog.Pop_Locate("시작설계코드", "012"); // no exact match: the selection stays
    EXPECT_EQ(dialog.chosenRow(), 2);

    emit dialog.pop_gr->cellDoubleClicked(1, 0); // the caption row chooses nothing
    // Rejected is also the result of a dialog that was never closed, so this proves just that the
    // click did not accept.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The arguments are column and row. Grid row 3 lies under the caption row and is therefore
    // entry 2 for chosenRow().
    emit dialog.pop_gr->cellDoubleClicked(1, 3);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenRow(), 2);
}

// The plan grid's cells as a form hands them to the pickers: columns by header name, one data row.
class PlanCellPickerTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        MessageBox::clear();
        prepareErpPlanTables(*db);
        CommonOption_SetOn(*db, kDept, "설계코드제품코드대체", "N");
        addRegister(*db, "D-1", "300123", "25-24-150", {"0123", "0150"});
        // Both design numbers can be offered, but the register entry and the range are laid in for
        // D-1, the one a test chooses; D-0 is where the cell starts.
        db->exec(
            "INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 사용유무) VALUES (?, ?, 3, 'D-0', 'Y'), "
            "(?, ?, 3, 'D-1', 'Y')",
            {kDept, kSite, kDept, kSite});
        // The product code 0123 lies within 0100 to 0199, so choosing D-1 is expected to bring
        // GGBS and SLAG into the row.
        addRange(*db, "D-1", "0100", "0199", "GGBS", "", "OPC", "SLAG");
        ctx.buMunCode = kDept;
        ctx.siteCode = kSite;

        grid = new QcGrid("b_gr", &form);
        QcGridModel& g = *grid->model();
        const QStringList columns = {"설계번호", "설계코드", "시멘트종류1", "콘크리트구분", "염화물량"};
        g.setColCount(columns.size());
        g.setRowCount(2);
        g.setColumnHeaders(columns);
        row.productKind = "3";
        row.buMunCode = kDept;
        row.designNo = "D-0";
        row.productCode = "0123";
        row.standardName = "25-24-150";
        for (const QString& c : columns)
            Grid_SetCellByCol(g, c, 1, planRowValue(row, c));
        // Set after the loop, which would overwrite it. Picking this same text later must count as
        // no change.
        Grid_SetCellByCol(g, "콘크리트구분", 1, "보통콘크리트");
    }
    void TearDown() override { MessageBox::clear(); }
    std::optional<PickedCell> pick(const QString& column)
    {
        // Grid row 1 is the data row. The row goes in to be changed in place, so tests check it
        // after the call.
        return runPlanCellPicker(&form, grid, Grid_ColByName(*grid->model(), column), 1, *db, ctx, row);
    }

    TFmProgram form;
    QcGrid* grid = nullptr;
    PlanRow row;
    PlanContext ctx;
    qctest::DialogAnswers answers;
};

TEST_P(PlanCellPickerTest, ChosenDesignNumberDerivesTheCodeAndBlends)
{
    int preselected = -1;
    answers.dialogs([&](QDialog* d) {
        auto* dialog = qobject_cast<TFPOPUP_ERP*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        // Read before Pop_Locate moves the selection, since the preselected entry cannot be seen
        // afterwards.
        preselected = dialog->chosenRow();
        EXPECT_EQ(dialog->windowTitle(), "설계번호선택");
        dialog->Pop_Locate("설계번호", "D-1");
        return int(QDialog::Accepted);
    });
    const std::optional<PickedCell> picked = pick("설계번호");
    ASSERT_TRUE(picked);
    EXPECT_EQ(preselected, 0); // the cell's D-0
    EXPECT_EQ(picked->value, "D-1");
    EXPECT_TRUE(picked->rowChanged);
    EXPECT_EQ(row.designCode, "0123");
    EXPECT_EQ(row.blend1, "GGBS");
    EXPECT_EQ(row.cement2, "SLAG");
}

TEST_P(PlanCellPickerTest, CancelEmptySourceAndTypedColumnsLeaveTheRow)
{
    // A full copy, so that a change to whichever field PlanRow compares is noticed at the end.
    const PlanRow before = row;
    int dialogs = 0;
    answers.dialogs([&](QDialog*) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(pick("설계번호"));
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(pick("시멘트종류1")); // 시멘트종류등록 is empty: its message, no list
    EXPECT_FALSE(pick("염화물량"));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"등록된 자료가 없습니다 ERP모듈에서 시멘트종류등록을 먼저하세요!"});
    EXPECT_EQ(MessageBox::shown().value(0).caption, "알림");
    EXPECT_EQ(row, before);
}

TEST_P(PlanCellPickerTest, FixedListsOfferTheFilterEntryAndMarkOnlyAChange)
{
    answers.dialogs(qctest::popRowChosen("CON_GB", "출력안함"));
    std::optional<PickedCell> picked = pick("콘크리트구분");
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->value, "출력안함");
    EXPECT_TRUE(picked->rowChanged);

    // The second pick returns to the fixture's text and must report no change, so the first pick
    // may not have left its own value behind as the one compared with.
    answers.dialogs(qctest::popRowChosen("CON_GB", "보통콘크리트"));
    picked = pick("콘크리트구분");
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->value, "보통콘크리트");
    EXPECT_FALSE(picked->rowChanged);
}

QC_INSTANTIATE_DB_SUITE(PlanCellPickerTest);

} // namespace

} // namespace shipping_tfpopup_erp_test

/*
 * Drives the lookup popup on the demo data as a calling form would, through its buttons, keys and
 * public methods. The fixture points the shared TERPSetData at the test database, and open() then
 * builds a popup and loads one kind of list. Searching, locating, adding and copying move the
 * current row, and the tests read the outcome back from that row by column name. Anything that
 * waits for a user must be arranged first: key presses and clicks are queued before exec(), and
 * message box answers are preset before the call that asks.
 */
#include "lookups/TFB_POP.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "lookups/core/PopMaintenance.h"
#include "qcdb/core/Sequence.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <memory>

namespace lookups_tfb_pop_test {

namespace {

class TFB_POPTest : public qctest::DbTest
{
protected:
    // The names, codes and row counts expected below are those of the demo rows.
    bool demoSeed() const override { return true; }
    void SetUp() override
    {
        // The base class runs first, since db is handed out below.
        DbTest::SetUp();
        qcdb::registerCoreProcedures();
        registerLookupProcedures();
        TERPSetData::create();
        TERPSetData::instance()->ADOConnection1 = db.get();
        TERPSetData::instance()->Erp_DataBase = db.get();
        // The message log is shared by all tests, so it is emptied before and after each one;
        // otherwise shownTexts() would also return an earlier test's messages.
        MessageBox::clear();
    }
    void TearDown() override
    {
        TERPSetData::destroy(); // owns neither connection
        MessageBox::clear();
    }
    // Returns a loaded popup that is not yet shown. A kind that does not exist still gives a
    // usable popup, which LayoutFollowsTheKind relies on at its end.
    std::unique_ptr<TFB_POP> open(const QString& kind, const PopFilter& filter = {})
    {
        auto pop = std::make_unique<TFB_POP>();
        pop->MyBuMunCode = "000000000";
        pop->MySubsiteCd = "00001";
        pop->MyProductCd = "1-52P";
        pop->Pop_DataLoad(kind, filter);
        return pop;
    }
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the key has been handled when this returns.
    static void press(QWidget* w, int key)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? " " : QString());
        QApplication::sendEvent(w, &e);
    }
    // Row 0 holds the captions, so data starts at row 1.
    static QString cell(TFB_POP& p, const QString& column, int row)
    {
        return Grid_GetCellByCol(*p.pop_gr->model(), column, row);
    }
    static QString current(TFB_POP& p, const QString& column) { return p.chosen(column); }
};

TEST_P(TFB_POPTest, SearchThenEnterChoosesTheRowAndTheCallerReadsItsFieldsByName)
{
    auto pop = open("검사자");
    EXPECT_EQ(pop->windowTitle(), "검사자선택");
    EXPECT_EQ(pop->Hint, "검사자");
    // The result is the number of rows left in the list: of the four staff only 이서연 starts with
    // this text.
    EXPECT_EQ(pop->Pop_Serch("MER", "이"), 1);
    EXPECT_EQ(pop->Pop_Serch("MER", "없는이름"), 4); // nothing matches: the whole list (staff in use) stays
    EXPECT_EQ(pop->Pop_Serch("MER", ""), 4);
    ASSERT_EQ(pop->Pop_Serch("MER", "최"), 1);
    // exec() blocks in its own event loop, so the key press is queued beforehand and fires once
    // that loop runs. With the popup as context, the timer is dropped if the popup is destroyed
    // first.
    QTimer::singleShot(0, pop.get(), [&] { press(pop->pop_gr, Qt::Key_Return); });
    ASSERT_EQ(pop->exec(), QDialog::Accepted);
    EXPECT_EQ(current(*pop, "MER"), "최유진");
    EXPECT_EQ(current(*pop, "MER_CD"), "4");
    const QString kept = TFB_POP::cellValue(current(*pop, "MER"), current(*pop, "MER_CD"));
    EXPECT_EQ(kept, "최유진/4");

    // The next lookup from that cell locates the code after the "/" in the whole list; Space chooses too.
    auto again = open("검사자");
    // 0 here means located rather than searched: "4" is looked up in MER_CD and the list stays
    // whole, four staff plus the caption row making 5.
    EXPECT_EQ(again->Pop_Prepare(kept, "MER_CD", "MER"), 0);
    EXPECT_EQ(again->pop_gr->model()->rowCount(), 5);
    EXPECT_EQ(current(*again, "MER"), "최유진");
    QTimer::singleShot(0, again.get(), [&] { press(again->pop_gr, Qt::Key_Space); });
    EXPECT_EQ(again->exec(), QDialog::Accepted);
    // Typed text without "/" searches by name.
    auto typed = open("검사자");
    EXPECT_EQ(typed->Pop_Prepare("박", "MER_CD", "MER"), 1);
    EXPECT_EQ(current(*typed, "MER_CD"), "3");
    QTimer::singleShot(0, typed.get(), [&] { typed->Btn_Cancel->click(); });
    EXPECT_EQ(typed->exec(), QDialog::Rejected);
}

TEST_P(TFB_POPTest, LayoutFollowsTheKind)
{
    auto sup = open("제조자명");
    // Refers into the popup's own model, so sup must stay alive while g is used.
    const QcGridModel& g = *sup->pop_gr->model();
    EXPECT_EQ(g.columnHeaders(), (QStringList{"CUST_CD", "CUST_NM", "FILD_CD", "FILD_NM"}));
    EXPECT_EQ(g.cellText(1, 0), "제조자명");
    EXPECT_EQ(g.cellText(3, 0), "생산공장명");
    // The four column widths plus 30 for the rest: 610.
    EXPECT_EQ(sup->width(), 40 + 250 + 40 + 250 + 30);
    EXPECT_FALSE(sup->add_Panel->isHidden());
    EXPECT_FALSE(sup->Btn_Copy->isHidden());
    EXPECT_EQ(sup->add_gr->model()->columnHeaders(), g.columnHeaders());
    EXPECT_EQ(sup->add_gr->model()->colWidth(1), 250);

    auto sales = open("거래처명(영업)");
    EXPECT_EQ(sales->windowTitle(), "거래처/납품처명 등록자료");
    EXPECT_EQ(sales->pop_gr->model()->colWidth(4), 0); // ADDR hidden, still read back
    sales->Pop_Locate("FILD_CD", "13");
    EXPECT_EQ(current(*sales, "ADDR"), "세종특별자치시 조치원읍 군청로 93");
    EXPECT_TRUE(sales->pop_gr->cellFixed(4, 1)); // the cursor never lands in a hidden column

    auto staff = open("결재자");
    EXPECT_FALSE(staff->add_Panel->isHidden());
    EXPECT_TRUE(staff->Btn_Copy->isHidden());
    EXPECT_EQ(staff->width(), 302);

    auto bp = open("B/P구분");
    // The caption row, the two units, and one row the popup itself puts before them; loadPopRows
    // returns just the two units for this kind.
    EXPECT_EQ(bp->pop_gr->model()->rowCount(), 4);
    EXPECT_EQ(cell(*bp, "CB_F1", 1), "");
    EXPECT_EQ(cell(*bp, "CB_F1", 2), "1호기");
    EXPECT_EQ(bp->width(), 180);
    EXPECT_TRUE(bp->add_Panel->isHidden());

    auto usage = open("자재사용량검사_자재선택");
    // Four materials fill rows 1 to 4. A locate that finds nothing must leave the current row
    // where it was.
    EXPECT_EQ(usage->pop_gr->model()->currentRow(), 4); // the last loaded row is current
    usage->Pop_Locate("ITEM_NM", "없는자재");
    EXPECT_EQ(usage->pop_gr->model()->currentRow(), 4);

    auto opts = open("공정관리옵션NO");
    EXPECT_GT(opts->pop_gr->model()->colWidth(0), 0);
    // Only the option number is visible; the other columns have width 0 but keep their values for
    // the caller, as BJ1 shows.
    for (int c = 1; c < opts->pop_gr->model()->colCount(); ++c)
        EXPECT_EQ(opts->pop_gr->model()->colWidth(c), 0);
    EXPECT_EQ(current(*opts, "BJ1"), "입도보정1");

    auto con = open("콘크리트구분", PopFilter::entry("출력안함"));
    // Six choices plus the caption row; the text passed as the entry becomes the last choice, in
    // row 6.
    EXPECT_EQ(con->pop_gr->model()->rowCount(), 7);
    con->Pop_Locate("CON_GB", "");
    EXPECT_EQ(con->pop_gr->model()->currentRow(), 1);
    con->Pop_Locate("CON_GB", "출력안함");
    EXPECT_EQ(con->pop_gr->model()->currentRow(), 6);

    // A name that is no kind changes nothing.
    auto none = open("없는종류");
    EXPECT_EQ(none->windowTitle(), "FB_POP");
    EXPECT_TRUE(none->Hint.isEmpty());
}

TEST_P(TFB_POPTest, AnEmptyListShowsOneEmptyRowThatACallerMayTakeAtOnce)
{
    auto pop = open("믹서트럭출하예정표", PopFilter::entry("2030-01-01"));
    EXPECT_EQ(pop->pop_gr->model()->rowCount(), 2);
    // Nothing matches, so the whole list stays, and here that is the single empty row: hence 1,
    // not 0.
    EXPECT_EQ(pop->Pop_Serch("FILD_NM", "세종"), 1);
    EXPECT_EQ(current(*pop, "FILD_NM"), "");
    EXPECT_EQ(pop->width(), 610);
}

TEST_P(TFB_POPTest, PanelAddsAVehicleShowsItCurrentAndDeletesIt)
{
    auto pop = open("차량번호");
    Grid_SetCellByCol(*pop->add_gr->model(), "CAR_NM", 0, "");
    pop->Btn_Add->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"차량번호를 입력하시고 신규등록을 하세요!"});

    Grid_SetCellByCol(*pop->add_gr->model(), "CAR_NM", 0, "세종77마1234");
    pop->Btn_Add->click();
    // The caption row, three seeded vehicles and the new one; its code 4 follows the seeded 1 to
    // 3.
    EXPECT_EQ(pop->pop_gr->model()->rowCount(), 5);
    EXPECT_EQ(current(*pop, "CAR_NM"), "세종77마1234");
    EXPECT_EQ(current(*pop, "CAR_CD"), "4");
    EXPECT_EQ(Grid_GetCellByCol(*pop->add_gr->model(), "CAR_NM", 0), "세종77마1234"); // the entry row keeps it

    // Drops the message of the refused add, so that the log later holds exactly the two delete
    // questions, one answered No and one Yes.
    MessageBox::clear();
    MessageBox::presetAnswers({MessageBox::No});
    pop->Btn_DelClick();
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_CAR").toInt(), 4);
    MessageBox::presetAnswers({MessageBox::Yes});
    pop->Btn_DelClick();
    ASSERT_EQ(MessageBox::shown().size(), 2);
    EXPECT_EQ(MessageBox::shown()[1].text, "해당 자료를 삭제하시겠습니까?");
    EXPECT_EQ(MessageBox::shown()[1].caption, "경고");
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_CAR").toInt(), 3);
    EXPECT_EQ(pop->pop_gr->model()->rowCount(), 4);
}

TEST_P(TFB_POPTest, CopyButtonAddsAnotherPlantToTheCurrentSupplier)
{
    auto pop = open("제조자명");
    // Plant 2 belongs to supplier 1, which starts with plants 1 and 2.
    pop->Pop_Locate("FILD_CD", "2");
    pop->Btn_CopyClick();
    EXPECT_EQ(Grid_GetCellByCol(*pop->add_gr->model(), "CUST_CD", 0), "1");
    EXPECT_EQ(Grid_GetCellByCol(*pop->add_gr->model(), "CUST_NM", 0), "쌍용C&E(주)");
    // Column 3 is FILD_NM, the one cell the user still has to type after the supplier has been
    // copied.
    EXPECT_EQ(pop->add_gr->model()->currentCol(), 3);
    // Ends any edit in progress, so that the value set next in the model is the one Btn_AddClick
    // reads.
    pop->add_gr->cancelEdit();
    Grid_SetCellByCol(*pop->add_gr->model(), "FILD_NM", 0, "삼척공장");
    pop->Btn_AddClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(current(*pop, "FILD_NM"), "삼척공장");
    EXPECT_EQ(current(*pop, "CUST_CD"), "1");
    // The new plant joins the existing supplier; no second supplier row is stored.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_CUST WHERE CUST_CD = '1'").toInt(), 1);

    // Deleting the supplier's plants one by one removes the supplier with the last one.
    for (const char* fild : {"1", "2"}) {
        pop->Pop_Locate("FILD_CD", fild);
        // Each deletion asks once, so each needs its own preset answer.
        MessageBox::presetAnswers({MessageBox::Yes});
        pop->Btn_DelClick();
    }
    pop->Pop_Locate("FILD_NM", "삼척공장");
    MessageBox::presetAnswers({MessageBox::Yes});
    pop->Btn_DelClick();
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_CUST WHERE CUST_CD = '1'").toInt(), 0);
}

TEST_P(TFB_POPTest, PopupNearTheScreenBottomMovesUp)
{
    auto pop = open("검사자");
    const int screenHeight = pop->screen()->geometry().height();
    pop->move(10, screenHeight - 50);
    pop->show();
    // At least 30 pixels stay free below the popup: on a screen 1080 high it is placed at 1030,
    // and its lower edge must end at 1050 or above.
    EXPECT_LE(pop->y() + pop->height() + 30, screenHeight);
    pop->hide();
}

QC_INSTANTIATE_DB_SUITE(TFB_POPTest);

} // namespace

} // namespace lookups_tfb_pop_test

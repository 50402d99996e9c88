/*
 * Drives the two grade-standard forms, TFB_QMITEM and TFB_QMSIEVE, against a database and checks
 * both what their grids show and what a save leaves in the tables. A database test opens a form
 * through open(), picks a tree node where the case needs one, edits through type() or key events,
 * saves with SpeedButton3Click() and reads the rows back through raw. Rows are looked up by item
 * code, and literal row numbers rest on an assertion about that lookup. The last test needs
 * neither form nor database: it checks the text helpers for sieve ranges alone.
 */
#include "MasterTestSupport.h"

#include "common/CellRules.h"

#include "common/Shots.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/Judgement.h"
#include "master/MaterialPages.h"
#include "master/TFB_QMITEM.h"
#include "master/TFB_QMSIEVE.h"
#include "master/core/SieveRange.h"
#include "qcdb/core/SaveDocument.h"
#include "widgets/QcGrid.h"

#include "qcdb/core/ProcCall.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <memory>

namespace master_item_standards_test {

namespace {

class ItemStandardsTest : public MasterDbTest
{
protected:
    // Context and title are set before show(), so whatever the form loads on opening can use them.
    // The caller owns the form. Assigning a second open() to the same pointer shows the new form
    // first and then destroys the old one, which leaves references into the old grid dangling.
    template <typename Form> std::unique_ptr<Form> open()
    {
        auto f = std::make_unique<Form>();
        context(f.get());
        // The question asked on close is expected to begin with this title, see
        // TreeOptionsAndSaveFailure.
        f->MyTitle = "자재규격";
        f->show();
        return f;
    }
    QTreeWidget* tree(MaterialPages* p) { return p->trees[0]; }
    // Walks the whole tree and returns the first node with this code. Group nodes such as 1000 are
    // found the same way as grades. A null result is a valid answer, used to prove that a node is
    // absent, so callers that dereference it need the node to exist.
    QTreeWidgetItem* find(QTreeWidget* t, int itemCd)
    {
        for (QTreeWidgetItemIterator it(t); *it; ++it)
            if (NodeData_Of(*it).ITEM_CD == itemCd)
                return *it;
        return nullptr;
    }
    // The code is compared as text. Look the row up again after choosing another node, since the
    // grid then shows other grades.
    int rowOfItem(QcGridModel& g, int itemCd) { return Grid_FindRow(g, "규격코드", QString::number(itemCd), "일치"); }
    // Column comes first, then row. Writing to the model does not stand for a user's edit by
    // itself, so the grid's cellChanged is emitted by hand to reach the form's handling.
    // cellValidate() is not called here and has its own test.
    void type(QcGrid* grid, int col, int row, const QString& v)
    {
        grid->model()->setCellText(col, row, v);
        emit grid->cellChanged(col, row);
    }
    QString standardOf(int item, const QString& userCd)
    {
        const qcdb::RowSet rs =
            raw->select("SELECT INSPTITEM_ST FROM QMITEM_INSPT WHERE 부문코드 = ? AND SUBSITE_CD = ? "
                        "AND ITEM_CD = ? AND USER_CD = ?",
                        {D, S, item, userCd});
        return rs.isEmpty() ? QString("<none>") : rs.text(0, "INSPTITEM_ST");
    }
};

TEST_P(ItemStandardsTest, AStandardTheJudgementCannotReadIsRefusedWhereItIsTyped)
{
    auto f = open<TFB_QMITEM>();
    QcGridModel& g = *f->a_gr->model();
    const int st = Grid_ColByName(g, "C_A104");
    // A missing column comes back as -1, as the CALLOW_A305 check in the next test shows. Stopping
    // here keeps st + 1 from pointing at an unrelated column.
    ASSERT_GT(st, 0);
    const int row = rowOfItem(g, 1001);
    for (const char* typed : {"x2.5 zz", "0.05 이하 x"}) {
        QString v = QString::fromUtf8(typed);
        MessageBox::clear();
        EXPECT_FALSE(f->a_gr->cellValidate(st, row, v)) << typed;
        EXPECT_FALSE(f->a_gr->cellValidate(st + 1, row, v)) << typed; // the allowance too
        ASSERT_FALSE(MessageBox::shownTexts().isEmpty());
        EXPECT_TRUE(MessageBox::shownTexts()[0].startsWith(QStringLiteral("판정할 수 없는 기준입니다"))) << typed;
    }
    MessageBox::clear();
    // Empty text has to pass too, because clearing a standard is an ordinary edit.
    for (const char* typed : {"2.8 이하", "", "± 0.05"}) {
        QString v = QString::fromUtf8(typed);
        EXPECT_TRUE(f->a_gr->cellValidate(st, row, v)) << typed;
    }
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

TEST_P(ItemStandardsTest, StandardsLoadSaveAndJudge)
{
    auto f = open<TFB_QMITEM>();
    // Only the product's page, without its tab; the first grade is chosen.
    EXPECT_TRUE(f->pages->AdvPageControl4->isTabVisible(0));
    EXPECT_FALSE(f->pages->AdvPageControl4->isTabVisible(1));
    EXPECT_EQ(NodeData_Of(tree(f->pages)->currentItem()).ITEM_CD, 1001);
    QcGridModel& g = *f->a_gr->model();
    // The literal row 7 used below depends on this.
    ASSERT_EQ(rowOfItem(g, 1001), 7);
    const int st = Grid_ColByName(g, "C_A104");
    ASSERT_GT(st, 0);
    EXPECT_EQ(g.cellText(st, 7), "3.0 이하");
    EXPECT_EQ(g.cellText(st + 1, 7), "0.05 이하");
    EXPECT_EQ(g.cellText(st, 0), "흡수율\r\r(%)");
    EXPECT_EQ(g.cellText(st, 2), "품질기준");
    // An item without allowance method: its tolerance column is hidden and renamed.
    EXPECT_EQ(Grid_ColByName(g, "CALLOW_A305"), -1);
    EXPECT_EQ(g.colWidth(Grid_ColByName(g, "CALLOW_A305NO오차")), 0);

    // Group node: every grade of the group, items of another kind crossed out.
    tree(f->pages)->setCurrentItem(find(tree(f->pages), 1000));
    // With the group chosen, 1001 stays at row 7 and 1002 follows at row 8.
    ASSERT_EQ(rowOfItem(g, 1002), 8);
    type(f->a_gr, Grid_ColByName(g, "C_A104"), 8, "2.5 이하");
    type(f->a_gr, Grid_ColByName(g, "C_A102"), 7, ""); // cleared standard
    g.setChecked(Grid_ColByName(g, "사용유무"), 8, false);
    // setChecked() changes only the model; the signal tells the form about it, as in type().
    emit f->a_gr->checkBoxClicked(Grid_ColByName(g, "사용유무"), 8, false);
    tree(f->pages)->setCurrentItem(find(tree(f->pages), 2000));
    const int coarseRow = rowOfItem(g, 2001);
    EXPECT_TRUE(g.isReadOnly(Grid_ColByName(g, "C_A101"), coarseRow) ||
                Grid_ColByName(g, "C_A101") < 0); // fine-aggregate items do not apply
    tree(f->pages)->setCurrentItem(find(tree(f->pages), 1000));
    // Choosing another node asked first; the default answer (No) dropped nothing yet: the change was not saved.
    EXPECT_EQ(standardOf(1002, "흡수율(잔골재)"), "3.0 이하");

    // The edits made before the change of node were not saved, so they are entered again and this
    // time stored.
    type(f->a_gr, Grid_ColByName(g, "C_A104"), 8, "2.5 이하");
    type(f->a_gr, Grid_ColByName(g, "C_A102"), 7, "");
    g.setCurrentCell(Grid_ColByName(g, "사용유무"), 8);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(f->a_gr, &space);
    // Space toggles the tick, so ending unticked also shows that the earlier untick was gone after
    // the nodes were changed.
    EXPECT_FALSE(g.isChecked(Grid_ColByName(g, "사용유무"), 8));
    ASSERT_TRUE(f->SpeedButton3Click());
    EXPECT_EQ(standardOf(1002, "흡수율(잔골재)"), "2.5 이하");
    // Only 1001 had this standard cleared; its neighbour in the same column must keep its own.
    EXPECT_EQ(standardOf(1002, "절대건조밀도(잔골재)"), "2.5 이상");
    EXPECT_EQ(standardOf(1001, "절대건조밀도(잔골재)"), "");
    EXPECT_EQ(standardOf(1002, "흡수율(굵은골재)"), "<none>"); // crossed cells create nothing
    EXPECT_EQ(raw->scalar("SELECT UYN FROM QMITEM WHERE ITEM_CD = 1002").toString(), "N");
    EXPECT_EQ(raw->scalar("SELECT UYN FROM QMITEM WHERE ITEM_CD = 1001").toString(), "Y");
    // The judgement routines read the stored standards.
    EXPECT_EQ(Judge_PassFail(standardOf(1002, "흡수율(잔골재)"), "2.80"), "불합격");
    // The same 2.80 gets opposite verdicts: it exceeds the 2.5 saved for 1002 but lies within the
    // 3.0 still stored for 1001.
    EXPECT_EQ(Judge_PassFail(standardOf(1001, "흡수율(잔골재)"), "2.80"), "합격");
    EXPECT_EQ(InsptItem_Std("표건상태밀도(잔골재)"), "KS F 2504");
    EXPECT_EQ(InsptItem_DecimalRule(D, S, "2001", "흡수율(굵은골재)"), "2");
    // The unused grade is marked in the tree on the next opening.
    f = open<TFB_QMITEM>();
    EXPECT_EQ(find(tree(f->pages), 1002)->text(0), "부순모래 (부순모래(세종석산)) (사용안함)");
}

TEST_P(ItemStandardsTest, TreeOptionsAndSaveFailure)
{
    raw->exec("INSERT INTO QMITEM (부문코드, SUBSITE_CD, PRODUCT_CD, ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, ORD) VALUES "
              "(?, ?, '1-52P', 7000, '순환골재', 7000, '순환골재', 7)",
              {D, S});
    raw->exec("INSERT INTO QMITEM (부문코드, SUBSITE_CD, PRODUCT_CD, ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, MITEMG_CD) "
              "VALUES (?, ?, '1-52P', 7001, '순환잔골재', 7010, '순환잔골재', 7000)",
              {D, S});
    // Ties group 7010, which holds grade 7001, to the main group 7000. The rows go in before
    // open() because the tree is checked as it stands after opening.
    raw->exec("INSERT INTO QMSITEMG (MITEMG_CD, ITEMG_CD) VALUES (7000, 7010)");
    auto f = open<TFB_QMITEM>();
    EXPECT_NE(find(tree(f->pages), 7000), nullptr);
    raw->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = '사용안함' WHERE CFG_CD = '0000000193'");
    // The changed setting is checked on a newly opened form; the group 1000 must survive it.
    f = open<TFB_QMITEM>();
    EXPECT_EQ(find(tree(f->pages), 7000), nullptr);
    EXPECT_NE(find(tree(f->pages), 1000), nullptr);

    // A product the site does not make shows no page and an empty grid.
    auto other = std::make_unique<TFB_QMITEM>();
    // open() does not fit here, since the product has to be replaced between context() and show().
    context(other.get());
    other->MyProductCd = "2-41P";
    other->show();
    EXPECT_FALSE(other->pages->AdvPageControl4->isVisible());
    // Four rows remain even with no grade to show.
    EXPECT_EQ(other->a_gr->model()->rowCount(), 4);

    // A failing procedure: "저장실패", the close is refused and nothing changes.
    qcdb::ProcRegistry::add("QMITEM_INSPT_UDT_01", [](qcdb::ProcContext&) { return 5; });
    QcGridModel& g = *f->a_gr->model();
    type(f->a_gr, Grid_ColByName(g, "C_A104"), 7, "9.9 이하");
    // The answer must be queued before close(), which asks the question while it runs.
    MessageBox::presetAnswers({MessageBox::Yes});
    // Yes leads to a save, the procedure returns 5 instead of succeeding, and the failed save
    // keeps the form open.
    EXPECT_FALSE(f->close());
    EXPECT_EQ(f->Hint, "종료못함");
    EXPECT_TRUE(MessageBox::shownTexts().contains("저장실패"));
    EXPECT_EQ(MessageBox::shown().first().text, "자재규격 변경된 자료가 있습니다\n\r저장하시겠습니까");
    // The registry is static, so the failing procedure would otherwise outlive this test. The
    // checks above are EXPECTs, so a failed one does not skip this line.
    registerMasterProcedures();
    EXPECT_EQ(standardOf(1001, "흡수율(잔골재)"), "3.0 이하");
    // The edit is still pending after the failed save, so the second close needs an answer as
    // well; No lets the form go without storing 9.9.
    MessageBox::presetAnswers({MessageBox::No});
    EXPECT_TRUE(f->close());
}

TEST_P(ItemStandardsTest, SieveLimitsRoundTrip)
{
    auto f = open<TFB_QMSIEVE>();
    QcGridModel& g = *f->a_gr->model();
    const int row = rowOfItem(g, 1001);
    ASSERT_EQ(row, 4);
    // Each sieve has a pair of columns named by its code: CUYN_ for the tick and C_ for the range.
    const int tick5 = Grid_ColByName(g, "CUYN_0130"), range5 = Grid_ColByName(g, "C_0130");
    EXPECT_TRUE(g.isChecked(tick5, row));
    EXPECT_EQ(g.cellText(range5, row), "95 - 100");
    EXPECT_EQ(g.cellText(Grid_ColByName(g, "C_0120"), row), "100");
    EXPECT_EQ(g.cellText(tick5, 0), "5mm(No.4)");
    EXPECT_EQ(g.colWidth(range5), 75);
    // Nothing changed: nothing is written or called.
    QFile::remove(XmlPath + "QMITEM_SIEVE.xml");
    EXPECT_TRUE(f->SpeedButton3Click());
    EXPECT_FALSE(QFile::exists(XmlPath + "QMITEM_SIEVE.xml"));

    // The range editor joins its two edits.
    f->a_gr->editLink(range5, row).setText("12");
    // One value stands for both limits: splitting "12" gives 12 and 12, and joining equal limits
    // gives "12" again.
    EXPECT_EQ(f->a_gr->editLink(range5, row).text(), "12");
    f->Edit3->setText("5");
    f->Edit4->setText("25");
    EXPECT_EQ(f->a_gr->editLink(range5, row).text(), "5 - 25");

    // Typed through the grid: Enter opens the range editor, Enter moves from the lower edit to the upper one and
    // completes the edit, which marks the row.
    g.setCurrentCell(range5, row);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Key events are sent straight to the grid or edit concerned, so the test does not rely on
    // which widget has the focus.
    QApplication::sendEvent(f->a_gr, &enter);
    ASSERT_TRUE(f->a_gr->isEditing());
    f->Edit3->setText("4");
    QApplication::sendEvent(f->Edit3, &enter);
    EXPECT_TRUE(f->a_gr->isEditing());
    f->Edit4->setText("26");
    QApplication::sendEvent(f->Edit4, &enter);
    EXPECT_FALSE(f->a_gr->isEditing());
    EXPECT_EQ(g.cellText(range5, row), "4 - 26");
    EXPECT_TRUE(g.changedMark(row));
    // Replaces the "4 - 26" left by the editor, so the save below must store 5 and 25.
    type(f->a_gr, range5, row, "5 - 25");
    type(f->a_gr, Grid_ColByName(g, "C_0140"), row, "12");
    // Ticks toggled from the keyboard: one unticked (no longer required), one ticked with an empty range.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    for (const char* tick : {"CUYN_0200", "CUYN_0070"}) {
        g.setCurrentCell(Grid_ColByName(g, tick), row);
        QApplication::sendEvent(f->a_gr, &space);
    }
    EXPECT_FALSE(g.isChecked(Grid_ColByName(g, "CUYN_0200"), row));
    EXPECT_TRUE(g.isChecked(Grid_ColByName(g, "CUYN_0070"), row));
    ASSERT_TRUE(f->SpeedButton3Click());
    // Joins flag, minimum and maximum with bars, so one comparison covers all three; empty limits
    // read as "Y||".
    auto limit = [&](const char* sieve) {
        const qcdb::RowSet rs = raw->select("SELECT SIEVE_UYN, MIN_SIEVE, MAX_SIEVE FROM QMITEM_SIEVE WHERE "
                                            "부문코드 = ? AND SUBSITE_CD = ? AND ITEM_CD = 1001 AND SIEVE_CD = ?",
                                            {D, S, QString(sieve)});
        return rs.text(0, "SIEVE_UYN") + "|" + rs.text(0, "MIN_SIEVE") + "|" + rs.text(0, "MAX_SIEVE");
    };
    EXPECT_EQ(limit("0130"), "Y|5|25");
    // The single value 12 is stored as both minimum and maximum.
    EXPECT_EQ(limit("0140"), "Y|12|12");
    // Unticking changes only the flag; the range 2 to 10 stays stored.
    EXPECT_EQ(limit("0200"), "N|2|10");
    EXPECT_EQ(limit("0070"), "Y||");
    // The file was removed before the first save, so what is parsed here was written by the save
    // that had changes.
    const qcdb::SaveDocument doc = qcdb::SaveDocument::parse([&] {
        QFile file(XmlPath + "QMITEM_SIEVE.xml");
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }());
    EXPECT_EQ(doc.root, "QMSIEVE");

    // Reloaded as stored; every sieve unticked leaves none required.
    f = open<TFB_QMSIEVE>();
    // A new reference is needed: g belonged to the form that the assignment above destroyed.
    QcGridModel& g2 = *f->a_gr->model();
    EXPECT_EQ(g2.cellText(Grid_ColByName(g2, "C_0130"), row), "5 - 25");
    for (int c = 0; c < g2.colCount(); ++c)
        if (g2.columnHeaders().value(c).startsWith("CUYN_"))
            g2.setChecked(c, row, false);
    // The ticks were changed in the model without a signal, so the row is marked by hand; a save
    // with nothing marked would have nothing to write.
    g2.setChangedMark(row, true);
    ASSERT_TRUE(f->SpeedButton3Click());
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QMITEM_SIEVE WHERE ITEM_CD = 1001 AND SIEVE_UYN = 'Y'").toInt(), 0);
    // Every grade has a row per sieve after opening.
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QMITEM_SIEVE WHERE ITEM_CD = 3001").toInt(),
              raw->scalar("SELECT COUNT(*) FROM QMSSIEVESIZE").toInt());
}

// What each cell of the two standards grids is: on a grade's row, the standards (or a sieve's tick and range) are
// typed, the grade's name is fixed, hidden rows and columns are never reached, captions stand centred; nothing is
// shaded.
TEST_P(ItemStandardsTest, CellsOfTheGradeRowsAreTypedAsTheirStandards)
{
    struct Case
    {
        const char* column;
        int row;
        const char* rule;
    };
    // ASSERT_GE leaves only this lambda: a missing column skips the remaining cases of its list,
    // while the test itself goes on. The trace names the column and row of a failing case.
    auto check = [](QcGrid* grid, const QList<Case>& cases) {
        const QcGridModel& g = *grid->model();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.column << " " << c.row);
            const int col = Grid_ColByName(g, QString::fromUtf8(c.column));
            ASSERT_GE(col, 0);
            EXPECT_EQ(qctest::cellRule(grid, col, c.row), QString::fromUtf8(c.rule));
        }
    };
    {
        // The enclosing block destroys this form before the sieve form is opened below.
        auto f = open<TFB_QMITEM>();
        tree(f->pages)->setCurrentItem(find(tree(f->pages), 1000));
        QcGridModel& g = *f->a_gr->model();
        ASSERT_EQ(rowOfItem(g, 1002), 8);
        // Taken after the node is chosen, because the number of grade rows depends on it.
        const int last = g.rowCount() - 1;
        qctest::grab(f.get(), "TFB_QMITEM");
        check(f->a_gr, {{"규격명", 7, "fixed"},
                        {"사용자명", 7, "typed text"},
                        {"사용유무", 8, "typed check"},
                        {"C_A104", 8, "typed text"},
                        {"C_A104", 3, "fixed"}, // a description row
                        {"C_A104", 0, "fixed"},
                        {"C_A104", last, "fixed"}, // the allowance marks
                        {"자재그룹코드", 7, "fixed"}});
        EXPECT_EQ(f->a_gr->getAlignment(Grid_ColByName(g, "C_A104"), 1), int(Qt::AlignCenter));
        tree(f->pages)->setCurrentItem(find(tree(f->pages), 2000));
        const int coarse = Grid_ColByName(g, "C_A101"), coarseRow = rowOfItem(g, 2001);
        // The rule is checked only where the column exists and the cell is read-only; otherwise
        // this step is skipped.
        if (coarse >= 0 && g.isReadOnly(coarse, coarseRow)) {
            EXPECT_EQ(qctest::cellRule(f->a_gr, coarse, coarseRow), "locked text"); // crossed out: not typed
        }
    }
    auto f = open<TFB_QMSIEVE>();
    QcGridModel& g = *f->a_gr->model();
    const int row = rowOfItem(g, 1001);
    ASSERT_EQ(row, 4);
    qctest::grab(f.get(), "TFB_QMSIEVE");
    check(f->a_gr, {{"규격명", row, "fixed"},
                    {"사용자명", row, "fixed"},
                    {"CUYN_0130", row, "typed check"},
                    {"C_0130", row, "typed custom"},
                    {"C_0130", 1, "fixed"},
                    {"C_0130", 0, "fixed"},
                    {"사용유무", row, "fixed"}});
    EXPECT_EQ(f->a_gr->getAlignment(Grid_ColByName(g, "C_0130"), 0), int(Qt::AlignCenter));
    // Enter on a tick neither opens an editor nor moves on.
    const int tick = Grid_ColByName(g, "CUYN_0130");
    g.setCurrentCell(tick, row);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f->a_gr, &enter);
    EXPECT_FALSE(f->a_gr->isEditing());
    // Packing column and row into a QPoint checks both in one comparison.
    EXPECT_EQ(QPoint(g.currentCol(), g.currentRow()), QPoint(tick, row));
}

// The TEST_P cases above run only through this instantiation; the plain TEST below does not need
// it.
QC_INSTANTIATE_DB_SUITE(ItemStandardsTest);

TEST(SieveRangeTest, FormatSplitJoin)
{
    struct Case
    {
        const char* in;
        const char* shown;
    } cases[] = {{"95.000", "95"}, {"2.50", "2.5"}, {"0.1234", "0.123"}, {"5 - 25.0", "5 - 25"}, {"abc", "abc"}};
    // Trailing zeros go and at most three decimals stay, so 0.1234 becomes 0.123. A range is
    // formatted on each side, and text that is no number passes unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(SieveRange_Format(c.in), c.shown) << c.in;
    QString lo, hi;
    SieveRange_Split(" 5 - 25", lo, hi);
    EXPECT_EQ(lo + "|" + hi, "5|25");
    // Both outputs are overwritten: hi still holds 25 from the call before and must become 12.
    SieveRange_Split("12", lo, hi);
    EXPECT_EQ(lo + "|" + hi, "12|12");
    // An empty upper limit leaves the lower one alone, without a dash.
    EXPECT_EQ(SieveRange_Join("3", ""), "3");
    // Blanks are ignored in the comparison, so " 3 " counts as equal to "3" and one value remains.
    EXPECT_EQ(SieveRange_Join("3", " 3 "), "3");
    EXPECT_EQ(SieveRange_Join("3", "7"), "3 - 7");
}

} // namespace

} // namespace master_item_standards_test

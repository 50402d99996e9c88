/*
 * Drives the fine and coarse aggregate record forms through their handlers against a seeded
 * database and checks three places: the grids, the stored row and the messages shown. A test opens
 * a form, adds a record, types header fields and readings, lets the form calculate, saves, and
 * reads the table back with stored(). Answers to message boxes and dialogs are set before the
 * action that raises them, since the action asks while it runs. The print tests build on the same
 * seed and replace the preview with a recorder, so filled reports can be examined without a
 * window.
 */
#include "TestRecordFixture.h"
#include "common/DataModuleTest.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "framework/quality/core/ItemTree.h"
#include "qcdb/core/ProcCall.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "testrecords/PAS_QCA_0002_01.h"
#include "testrecords/PAS_QCA_0003_01.h"
#include "testrecords/core/MaterialTestCalc.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace testrecords_form_test {

namespace {

// A site with one fine and one coarse aggregate, their standards and the density items of the item master.
void seedMaster(qcdb::QcDatabase& db)
{
    const QString D = "D", S = "S", P = "1-52P";
    // Each tuple is item code, name, group code and parent group. The kinds 1 and 2 have a null
    // parent; the materials 101 and 201 point at groups 10 and 20, which is why the tree test
    // expects MITEMG_CD 10 for 세척사.
    for (auto [itemCd, name, groupCd, parent] : {std::tuple{1, "잔골재", 10, QVariant()},
                                                 {101, "세척사", 11, QVariant(10)},
                                                 {2, "굵은골재", 20, QVariant()},
                                                 {201, "부순자갈", 21, QVariant(20)}})
        db.exec(
            "INSERT INTO QMITEM (부문코드, SUBSITE_CD, PRODUCT_CD, ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, MITEMG_CD, "
            "ORD, UYN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'Y')",
            {D, S, P, itemCd, QString(name), groupCd, QString(name), parent, itemCd});
    // Runs on across both kinds, so the codes are I1 to I4 for fine and I5 to I8 for coarse and no
    // INSPTITEM_CD is used twice.
    int n = 0;
    for (const char* kind : {"잔골재", "굵은골재"}) {
        // The standards hang on the material, 101 or 201, and not on the kind 1 or 2, so a record
        // gets limits only once its ITEM_CD names a material.
        const int item = QString(kind) == "잔골재" ? 101 : 201;
        // The order matches the numbered result columns of the record tables: the second result is
        // the oven-dry density, the fourth the absorption with unit %. 진밀도 has neither limit nor
        // allowance, and 절대건조밀도 has a limit but no allowance, so blank values are covered as well.
        for (auto [prefix, unit, standard, allowance] : {std::tuple{"표건상태밀도", "g/㎤", "2.50 이상", "0.02 이하"},
                                                         {"절대건조밀도", "g/㎤", "2.50 이상", ""},
                                                         {"진밀도", "g/㎤", "", ""},
                                                         {"흡수율", "%", "3.0 이하", "0.05 이하"}}) {
            // The kind is part of the name, as in 흡수율(잔골재), which keeps the four items of fine
            // aggregate apart from the four of coarse.
            const QString userCd = QString(prefix) + "(" + kind + ")";
            const QString code = QString("I%1").arg(++n);
            db.exec("INSERT INTO QMS_INSPTITEM (INSPTITEM_CD, USER_CD, UNIT, ALLOWCALC, STD) VALUES (?, ?, ?, '', ?)",
                    {code, userCd, QString(unit), QString(kind) == "잔골재" ? "KS F 2504" : "KS F 2503"});
            db.exec("INSERT INTO QMITEM_INSPT (부문코드, SUBSITE_CD, ITEM_CD, INSPTITEM_CD, USER_CD, INSPTITEM_ST, "
                    "ALLOWABLE) VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {D, S, item, code, userCd, QString(standard), QString(allowance)});
        }
    }
}

// Supplies the master data and nothing else; opening forms, typing and reading back come from
// TestRecordFixture. The print fixture derives from this class to get the same seed.
class TestRecordFormTest : public TestRecordFixture
{
protected:
    // Only the master is filled, no record, so a test starts with an empty list and creates the
    // records it needs.
    void seed(qcdb::QcDatabase& db) override { seedMaster(db); }
};

// Follows one record through its whole life. The steps build on each other: the code taken after
// the add is the key for the later table lookups, the reopen and the delete.
TEST_P(TestRecordFormTest, NewSaveListReloadEditSaveDelete)
{
    open<TFQCA_0002_01>("QCA_0002_01");
    EXPECT_EQ(form->listCount(), 0);
    // With no record open the header is locked; it opens with the add and locks again once the
    // last record is deleted.
    EXPECT_FALSE(form->a_gr->isEnabled());
    // The related standard stands in the header before there is a record; it equals the STD seeded
    // for the fine items.
    EXPECT_EQ(Grid_GetNamed(a(), "관련규격"), "KS F 2504");

    form->Btn_AddClick();
    ASSERT_EQ(form->listCount(), 1);
    EXPECT_TRUE(form->a_gr->isEnabled());
    const QString code = openCode();
    // The same width as the @RS_IN_CD output of the insert procedure used in the paging test.
    ASSERT_EQ(code.size(), 21);
    EXPECT_EQ(form->listCode(1), code);
    // A new record must carry a calculation version, because a save without one is refused, as the
    // close test shows with V_DIV set to NULL.
    EXPECT_EQ(Grid_GetNamed(a(), "V_DIV"), "1");

    typeHeader("ITEM_CD", "101");
    typeHeader("ITEM_NM", "세척사");
    typeHeader("ITEMG_NM", "세척사");
    typeHeader("INSPT_DT", "2024-05-02");
    typeHeader("LOTNO", "L-1");
    // Comes after ITEM_CD is typed, since the limits belong to the material. Without it the 품질기준
    // column checked below would have nothing from item 101.
    form->Standards_Load();
    form->Memo1->setPlainText("입고 시료");
    // The trials differ only in C, 960.0 against 961.0, which is enough to part the densities in
    // the second decimal while the absorption stays the same.
    for (auto [row, v1, v2] : {std::tuple{"시험온도", "20", "20"},
                               {"M", "500.0", "500.0"},
                               {"B", "650.0", "650.0"},
                               {"C", "960.0", "961.0"},
                               {"A", "495.0", "495.0"}}) {
        type("1회", row, v1);
        type("2회", row, v2);
    }
    EXPECT_TRUE(form->currentRowMarked());
    // Agrees with 500 / (650 + 500 - 960) = 2.6316, times the water density 0.9982 = 2.6268, shown
    // as 2.63. With C at 961 the divisor is 189 and the result 2.6407, shown as 2.64.
    EXPECT_EQ(cell("1회", "표면밀도"), "2.63");
    EXPECT_EQ(cell("2회", "표면밀도"), "2.64");
    EXPECT_EQ(cell("품질기준", "표면밀도"), "2.50 이상");
    // 2.63 and 2.64 lie above the minimum of 2.50, and the absorption, 5 / 495 = 1.01 %, lies
    // below the maximum of 3.0.
    EXPECT_EQ(Grid_GetNamed(a(), "DECISION"), "합격");

    form->Btn_SaveClick();
    // The texts are streamed into the failure output, so a refused save tells its reason in the
    // test log.
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_FALSE(form->currentRowMarked());
    // Read from the table by code, independently of the grids, so the checks below cannot pass on
    // values that were only displayed.
    qcdb::RowSet rec = stored("QM_QCA_0002", code);
    ASSERT_EQ(rec.size(), 1);
    // Readings are stored as name and trial, M1 and C2, and as typed text: 500.0 keeps its
    // trailing zero.
    EXPECT_EQ(rec.text(0, "M1"), "500.0");
    EXPECT_EQ(rec.text(0, "C2"), "961.0");
    // Results are numbered trial first, then item: RESULT1_2 is trial 1, oven-dry density, 495 /
    // 190 x 0.9982 = 2.6006, and RESULT2_1 is trial 2, surface-dry density.
    EXPECT_EQ(rec.text(0, "RESULT1_2"), "2.60");
    EXPECT_EQ(rec.text(0, "RESULT2_1"), "2.64");
    EXPECT_EQ(rec.text(0, "INSPTITEM_ST1"), "2.50 이상");
    // Units and limits are copied into the record under the item number alone, without a trial.
    EXPECT_EQ(rec.text(0, "RESULT_UNIT4"), "%");
    EXPECT_EQ(rec.text(0, "DECISION"), "합격");
    EXPECT_EQ(rec.text(0, "SPMEMO"), "입고 시료");
    EXPECT_EQ(rec.text(0, "ITEM_CD"), "101");
    EXPECT_EQ(Grid_GetCellByCol(b(), "LOTNO", 1), "L-1"); // the list row follows the save

    // Reopen the form: the list shows the record and the grids show what was saved.
    open<TFQCA_0002_01>("QCA_0002_01");
    ASSERT_EQ(form->listCount(), 1);
    EXPECT_EQ(openCode(), code);
    EXPECT_EQ(cell("1회", "A"), "495.0");
    // The mean is taken from the rounded trial results. The unrounded ones, 2.6268 and 2.6407,
    // would average 2.6338 and show 2.63.
    EXPECT_EQ(cell("평균", "표면밀도"), "2.64"); // (2.63 + 2.64) / 2 rounded half away from zero
    // The spread between the trials: both absorptions are 1.01, so the difference is 0.00, within
    // the allowance of 0.05.
    EXPECT_EQ(cell("비고", "흡수율"), "0.00");
    EXPECT_EQ(form->Memo1->toPlainText(), "입고 시료");
    EXPECT_EQ(Grid_GetNamed(a(), "규격명"), "세척사");

    // An erased reading is erased in the table too, and its results with it (an empty reading is no 0).
    type("1회", "A", "");
    // Absorption is (500 - 495) / 495, so without A there is nothing to divide by; the cell must
    // become empty and not show a number worked out with 0.
    EXPECT_EQ(cell("1회", "흡수율"), "");
    form->Btn_SaveClick();
    rec = stored("QM_QCA_0002", code);
    EXPECT_EQ(rec.text(0, "A1"), "");
    // The third result, 진밀도, rests on A as well: 495 / (650 + 495 - 960).
    EXPECT_EQ(rec.text(0, "RESULT1_3"), "");

    // The delete asks for confirmation, so the answer has to be waiting before the click.
    MessageBox::presetAnswers({MessageBox::Yes});
    form->Btn_DeleteClick();
    EXPECT_TRUE(stored("QM_QCA_0002", code).isEmpty());
    EXPECT_EQ(form->listCount(), 0);
    EXPECT_FALSE(form->a_gr->isEnabled());
    // Deleting the last record must also close it, otherwise its code would remain in the header
    // with no row behind it.
    EXPECT_EQ(openCode(), "");

    // A delete on the empty list asks nothing and counts nothing.
    MessageBox::clear();
    form->Btn_DeleteClick();
    EXPECT_TRUE(MessageBox::shown().isEmpty());
    EXPECT_EQ(form->listCount(), 0);
}

// With the decimals option at -1 a result keeps the digits of the calculation. The option is put
// in before the form opens, so that the form works with it from the start.
TEST_P(TestRecordFormTest, DecimalsOptionMinusOneLeavesResultsUnrounded)
{
    // Existing rows of this option are removed first, so that the inserts below leave exactly one
    // setting, -1, for the site.
    raw->exec("DELETE FROM BSCONFIG_SITE WHERE CFG_CD = '0000000007'");
    raw->exec("DELETE FROM BSCONFIG WHERE CFG_CD = '0000000007'");
    raw->exec(
        "INSERT INTO BSCONFIG (CFG_CD, CFG_NM, CFG_KIND) VALUES ('0000000007', '밀도및흡수율소수점처리', '일반')");
    raw->exec(
        "INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES ('D', 'S', '0000000007', '-1')");
    open<TFQCA_0002_01>("QCA_0002_01");
    form->Btn_AddClick();
    typeHeader("ITEM_CD", "101");
    form->Standards_Load();
    for (auto [row, v] : {std::pair{"시험온도", "20"}, {"M", "500.0"}, {"B", "650.0"}, {"C", "960.0"}, {"A", "495.0"}})
        type("1회", row, v);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    const QString surface = cell("1회", "표면밀도");
    // The unrounded value is about 2.6268, 0.0032 away from 2.63 and so inside the tolerance.
    // Nearness alone would also accept a rounded 2.63; the next check tells the two apart.
    EXPECT_NEAR(surface.toDouble(), 2.63, 0.005) << surface.toStdString(); // 2 decimals would round it
    // Length less the position of the point less one is the number of decimals: 2.63 has 4 - 1 - 1
    // = 2 and would fail.
    EXPECT_GT(surface.size() - surface.indexOf('.') - 1, 2) << surface.toStdString();
    // The option value itself is shown in the DECIMAL column of the result row.
    EXPECT_EQ(cell("DECIMAL", "표면밀도"), "-1");
}

// Copying marks a list row; pasting puts its readings into the record that is open at that moment
// and takes the mark away. The codes show that the header does not travel with the readings.
TEST_P(TestRecordFormTest, CopyAndPasteReadingsIntoAnotherRecord)
{
    open<TFQCA_0003_01>("QCA_0003_01");
    form->Btn_AddClick();
    const QString first = openCode();
    // Coarse aggregate has no M reading. Surface-dry density agrees with 1000 / (1000 - 620) x
    // 0.9982 = 2.6268 and true density with 990 / (990 - 620) x 0.9982 = 2.6708.
    for (auto [row, v] : {std::pair{"시험온도", "20"}, {"B", "1000"}, {"C", "620"}, {"A", "990"}})
        type("1회", row, v);
    MessageBox::clear();
    form->Btn_SaveClick();
    // A second trial never begun is no news.
    EXPECT_EQ(MessageBox::shownTexts(), QStringList());
    MessageBox::clear();
    EXPECT_EQ(cell("1회", "진밀도"), "2.67");

    form->Btn_AddClick(); // inserted at the current row, above the first
    const QString second = openCode();
    form->Btn_SaveClick(); // stored, so that it stays listed when left
    ASSERT_NE(second, first);
    ASSERT_EQ(form->listCount(), 2);
    // The numbers matter below: after the second add the older record is at row 2, and the copy
    // and paste steps select rows by position.
    EXPECT_EQ(form->listCode(1), second);
    EXPECT_EQ(form->listCode(2), first);

    // Paste without a copy.
    form->N2Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"복사할 자료가 없습니다"});

    // Selecting a row opens its record. The assertion guards the switch itself, as a refused row
    // change would leave the wrong record to copy from.
    ASSERT_TRUE(b().setCurrentRow(2));
    EXPECT_EQ(openCode(), first);
    form->MenuItem1Click();
    EXPECT_EQ(Grid_GetCellByCol(b(), "선택", 2), "C");
    ASSERT_TRUE(b().setCurrentRow(1));
    EXPECT_EQ(openCode(), second);
    form->N2Click();
    EXPECT_EQ(Grid_GetCellByCol(b(), "선택", 2), ""); // the copy mark is consumed
    EXPECT_EQ(cell("1회", "B"), "1000");
    // Calculated in the target from the pasted readings; its own trial was empty before.
    EXPECT_EQ(cell("1회", "표면밀도"), "2.63");
    EXPECT_EQ(openCode(), second); // the header stays the open record's
    // A paste is an unsaved edit like typing, so the table gets the readings only with the save
    // that follows.
    EXPECT_TRUE(form->currentRowMarked());
    form->Btn_SaveClick();
    EXPECT_EQ(stored("QM_QCA_0003", second).text(0, "C1"), "620");
    // (1000 - 990) / 990 = 1.0101 %, stored as 1.01.
    EXPECT_EQ(stored("QM_QCA_0003", second).text(0, "RESULT1_4"), "1.01");
}

// A reading that is not a number, in a record saved before or pasted from one: no result, mean or verdict is shown or
// saved, and the message names the cell once.
TEST_P(TestRecordFormTest, ReadingThatIsNotANumberLeavesNoVerdict)
{
    // The bad reading is met in three ways: loaded from the table, saved from the grid and pasted
    // into another record. Each must leave the verdict empty, and a corrected reading must bring
    // it back.
    open<TFQCA_0003_01>("QCA_0003_01");
    form->Btn_AddClick();
    const QString source = openCode();
    typeHeader("ITEM_CD", "201");
    form->Standards_Load();
    for (auto [row, v] : {std::pair{"시험온도", "20"}, {"B", "1000"}, {"C", "620"}, {"A", "990"}})
        type("1회", row, v);
    // The record has to pass first; otherwise the empty verdict later on would prove nothing.
    EXPECT_EQ(head("DECISION"), "합격");
    form->Btn_SaveClick();
    // An older program stored the verdict with a reading it could not read.
    raw->exec("UPDATE QM_QCA_0003 SET C1 = '62O' WHERE IN_CD = ?", {source});

    // The new record goes in above the source, which therefore moves to row 2 and can be reopened
    // from the table by selecting that row.
    form->Btn_AddClick();
    const QString target = openCode();
    form->Btn_SaveClick(); // stored, so that it stays listed when left
    MessageBox::clear();
    ASSERT_TRUE(b().setCurrentRow(2));
    ASSERT_EQ(openCode(), source);
    // The message gives the row caption and the trial, so the user can find the cell. It comes on
    // loading, before anything is typed.
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"숫자가 아닌 시험값이 있습니다: 물속에서의 시료질량 (C) 1회"});
    for (const char* row : {"표면밀도", "진밀도", "흡수율"})
        EXPECT_EQ(cell("1회", row) + cell("평균", row), "") << row;
    EXPECT_EQ(head("DECISION"), "");
    // Moves the cell cursor after the message has been shown; the count below must stay at 1, so
    // the same reading is not reported again on each move.
    c().setCurrentCell(Grid_ColByName(c(), "2회"), Grid_RowByName(c(), "B")); // moving on asks nothing again
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
    // The unreadable reading is not saved again: the save names it and writes nothing until it is mended.
    MessageBox::clear();
    form->Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"숫자가 아닌 시험값이 있습니다: 물속에서의 시료질량 (C) 1회"});
    // The refused save leaves the stored row as it was, with the unreadable text still in it.
    EXPECT_EQ(stored("QM_QCA_0003", source).text(0, "C1"), "62O");

    // Pasted into another record the reading clears that record's verdict too.
    form->MenuItem1Click();
    // The row change asks about unsaved edits only if the form counts the record as modified, so
    // an answer is prepared just for that case.
    if (form->isModified())
        answers.boxes({MessageBox::No});
    ASSERT_TRUE(b().setCurrentRow(1));
    ASSERT_EQ(openCode(), target);
    // The target needs a material and its limits before the paste. Without limits an empty verdict
    // would not show that the bad reading was the cause.
    typeHeader("ITEM_CD", "201");
    form->Standards_Load();
    form->N2Click();
    EXPECT_EQ(cell("1회", "C"), "62O");
    EXPECT_EQ(head("DECISION"), "");
    EXPECT_EQ(cell("1회", "표면밀도"), "");

    // Mended, the record is calculated and judged again.
    type("1회", "C", "620");
    // With C back at 620 the surface-dry density is 2.63 again and the verdict returns without
    // reloading the record.
    EXPECT_EQ(cell("1회", "표면밀도"), "2.63");
    EXPECT_EQ(head("DECISION"), "합격");
}

TEST_P(TestRecordFormTest, PagingAsksBeforeDroppingEditsAndKeepsNewestFirst)
{
    // 55 records on two pages: the list shows the newest 50 first.
    QStringList codes;
    // The day is 1 + i / 2 in whole numbers, so it runs from 01 to 28, valid in February, with two
    // records a day. Records 4 and 5 share 02-03, and the page break falls between them, so the
    // date alone would not settle their order.
    for (int i = 0; i < 55; ++i) {
        // Records are written through the insert procedure instead of the form, which is quicker
        // for 55 of them and yields each code in its output parameter.
        qcdb::ProcCall call(*raw, "QM_QCA_0002_INS_SP");
        call.addReturnValue();
        call.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0,
                      QString("<?xml version=\"1.0\" encoding=\"EUC-KR\" ?><QM_QCA_0002><ROW>"
                              "<PROG_CD>QCA_0002_01</PROG_CD><부문코드>D</부문코드><SUBSITE_CD>S</SUBSITE_CD>"
                              "<PRODUCT_CD>1-52P</PRODUCT_CD><V_DIV>1</V_DIV><INSPT_DT>2024-02-%1</INSPT_DT>"
                              "<LOTNO>L%2</LOTNO></ROW></QM_QCA_0002>")
                          .arg(1 + i / 2, 2, 10, QChar('0'))
                          .arg(i));
        call.addOutput("@RS_IN_CD", 21);
        ASSERT_TRUE(call.execute()) << call.error().toStdString();
        codes << call.text("@RS_IN_CD");
    }
    open<TFQCA_0002_01>("QCA_0002_01");
    ASSERT_EQ(form->listCount(), 50);
    // The codes were collected in order of insertion, so index 54 is the newest. The first page
    // runs from 54 down to 5 and the second from 4 down to 0.
    EXPECT_EQ(form->listCode(1), codes[54]);
    EXPECT_EQ(form->listCode(50), codes[5]);

    type("1회", "시험온도", "21");
    ASSERT_TRUE(form->currentRowMarked());
    // Leaving the page would drop the edited record from the list, so paging has to ask first.
    // Cancel must stop it before anything is loaded.
    MessageBox::presetAnswers({MessageBox::Cancel});
    form->PRE_LOADClick(1);
    EXPECT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().first().caption, "자료저장");
    EXPECT_EQ(form->listCode(1), codes[54]); // nothing moved, the edit is still there
    EXPECT_EQ(cell("1회", "시험온도"), "21");

    MessageBox::presetAnswers({MessageBox::Yes});
    // Yes saves and then pages in the same click, so the table already holds the new temperature
    // while the list shows the older page.
    form->PRE_LOADClick(1);
    EXPECT_EQ(stored("QM_QCA_0002", codes[54]).text(0, "TEST_TEMPERA1"), "21"); // saved before paging
    ASSERT_EQ(form->listCount(), 5);
    EXPECT_EQ(form->listCode(1), codes[4]);
    EXPECT_EQ(form->listCode(5), codes[0]);

    MessageBox::clear();
    form->PRE_LOADClick(1); // beyond the last page: the list stays
    EXPECT_EQ(form->listCount(), 5);
    EXPECT_EQ(form->listCode(1), codes[4]);
    // A step of -1 goes back towards the newer records. The step beyond the end must not have been
    // counted, or this one would not land on the first page again.
    form->PRE_LOADClick(-1);
    EXPECT_EQ(form->listCount(), 50);
    EXPECT_EQ(form->listCode(1), codes[54]);
    EXPECT_TRUE(MessageBox::shown().isEmpty());

    // Opening at a record lists the page that begins there.
    open<TFQCA_0002_01>("QCA_0002_01", "IN_CD:" + codes[10]);
    EXPECT_EQ(form->listCode(1), codes[10]);
    EXPECT_EQ(openCode(), codes[10]);
    // From codes[10] down to codes[0] makes 11 rows, less than a full page.
    EXPECT_EQ(form->listCount(), 11);
}

// Covers the three answers to the save question, first when leaving a row and then when closing.
// Cancel stays, No drops the edit, Yes saves and goes on only if the save succeeds.
TEST_P(TestRecordFormTest, RowChangeAndCloseAskAboutUnsavedEdits)
{
    open<TFQCA_0002_01>("QCA_0002_01");
    form->Btn_AddClick();
    const QString first = openCode();
    form->Btn_SaveClick(); // stored, so that it stays listed when left
    // Goes in at row 1 and is not saved, which moves the first record to row 2, the target of the
    // row changes below.
    form->Btn_AddClick();
    const QString second = openCode();
    type("1회", "M", "500");
    MessageBox::presetAnswers({MessageBox::Cancel});
    // The return value reports the refusal, and the open code must agree with it: list row and
    // grids still belong to the same record.
    EXPECT_FALSE(b().setCurrentRow(2)); // Cancel keeps the row and the edit
    EXPECT_EQ(openCode(), second);
    MessageBox::presetAnswers({MessageBox::No});
    b().setCurrentRow(2); // No: the new record, never saved, goes from the list
    EXPECT_EQ(openCode(), first);
    EXPECT_EQ(form->listCount(), 1);
    EXPECT_TRUE(stored("QM_QCA_0002", second).isEmpty());
    // The dropped row must take its change mark along, or the list would go on reporting an edit
    // that no longer exists.
    EXPECT_TRUE(b().changedRows().isEmpty());

    type("1회", "M", "501");
    MessageBox::presetAnswers({MessageBox::Cancel});
    EXPECT_FALSE(form->MyFormCanClose());
    MessageBox::presetAnswers({MessageBox::Yes});
    // Yes allows the close only after saving; the table check that follows proves that the write
    // took place.
    EXPECT_TRUE(form->MyFormCanClose());
    EXPECT_EQ(stored("QM_QCA_0002", first).text(0, "M1"), "501");

    // A record without a calculation version cannot be saved: the close is refused and says why.
    raw->exec("UPDATE QM_QCA_0002 SET V_DIV = NULL WHERE IN_CD = ?", {first});
    // The version was cleared directly in the table, so the record is loaded again to bring the
    // missing value into the form.
    form->Record_Load(first);
    type("1회", "M", "502");
    MessageBox::clear();
    MessageBox::presetAnswers({MessageBox::Yes});
    // Yes starts a save that fails for lack of a version. Closing now would lose the edit, so the
    // form stays open.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(MessageBox::shownTexts().contains("산술버전오류"));
    EXPECT_EQ(form->Hint, "종료못함");
}

// The paste takes header data from an XML file and has three outcomes: no file, a material this
// form cannot use, and a material it accepts.
TEST_P(TestRecordFormTest, GeneralDataPasteNeedsItsFile)
{
    open<TFQCA_0002_01>("QCA_0002_01");
    form->Btn_AddClick();
    // Removes a file that an earlier run may have left, so that the first case really finds
    // nothing.
    QFile::remove(XmlPath + "QC0_GENERAL.xml");
    form->FQC0_0002_01N3Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"붙여넣기할 자료가 없습니다"});

    // Writes one row with the given material. ASSERT_TRUE returns from the function it stands in,
    // here the lambda, which works only because the lambda returns void.
    auto write = [](const QString& item) {
        QFile f(XmlPath + "QC0_GENERAL.xml");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QString("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><QC0><ROW><ITEM_CD>" + item +
                        "</ITEM_CD><LOTNO>G-1</LOTNO><ITEM_NM>세척사</ITEM_NM></ROW></QC0>")
                    .toUtf8());
    };
    // 999 is not in the seeded master, while 101 below is a fine aggregate and passes.
    write("999");
    MessageBox::clear();
    form->FQC0_0002_01N3Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"이시험에서 사용할수 없는 규격입니다"});
    write("101");
    form->FQC0_0002_01N3Click();
    EXPECT_EQ(Grid_GetNamed(a(), "LOTNO"), "G-1");
    // The limits arrive with the pasted material; there is no separate Standards_Load here.
    EXPECT_EQ(Grid_GetCellByRow(c(), Grid_ColByName(c(), "품질기준"), "흡수율"), "3.0 이하");
    EXPECT_TRUE(form->currentRowMarked());
}

// Fills a record completely and saves it before looking at the layout, so that the headings,
// hidden columns and the picture are taken with real content.
TEST_P(TestRecordFormTest, LayoutWithARecordOpen)
{
    open<TFQCA_0002_01>("QCA_0002_01");
    form->Btn_AddClick();
    typeHeader("ITEM_CD", "101");
    typeHeader("ITEM_NM", "세척사");
    typeHeader("ITEMG_NM", "세척사");
    typeHeader("MITEMG_NM", "잔골재");
    Grid_SetNamed(a(), "규격명", "세척사");
    typeHeader("INSPT_DT", "2024-05-02");
    typeHeader("LOTNO", "L-2405");
    form->Standards_Load();
    for (auto [row, v1, v2] : {std::tuple{"시험온도", "20", "21"},
                               {"M", "500.0", "500.0"},
                               {"B", "650.0", "650.0"},
                               {"C", "960.0", "960.5"},
                               {"A", "495.0", "494.8"}}) {
        type("1회", row, v1);
        type("2회", row, v2);
    }
    form->Btn_SaveClick();
    form->slideOut();
    // A fixed size keeps the picture comparable from run to run.
    form->resize(1436, 780);
    EXPECT_TRUE(form->AdvToolPanel1->isVisible());
    EXPECT_EQ(c().mergedRect(Grid_ColByName(c(), "1회"), 0).width(), 2); // "시 험 값" over both trials
    // The heading covers both header rows, as the trial columns need two: one for the common title
    // and one for the trial.
    EXPECT_EQ(c().mergedRect(Grid_ColByName(c(), "시험항목"), 0).height(), 2);
    EXPECT_EQ(form->a_gr->model()->colWidth(7), 0); // the codes travel hidden
    qctest::grab(form, "testrecord_fine");
}

// Looks up maker and inspector through the selection dialog. The grid shows name and code in one
// cell, while the table keeps them in separate columns.
TEST_P(TestRecordFormTest, MakerAndInspectorComeFromTheLookup)
{
    raw->exec("INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, CUST_KIND, KIND) "
              "VALUES ('D', 'S', 'C7', '서해골재', '자재', '원자재')");
    raw->exec("INSERT INTO QM_CUST_FILD (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, FILD_CD, FILD_NM) "
              "VALUES ('D', 'S', 'C7', '서해골재', 'F3', '태안공장')");
    raw->exec("INSERT INTO QM_MER (부문코드, SUBSITE_CD, MER_CD, MER, UYN) VALUES ('D', 'S', 'M5', '김품질', 'Y')");
    QStringList asked;
    // Accepts at once and notes the class, so the dialog returns the row it stands on when it
    // opens and the test can tell which dialogs came.
    answers.dialogs([&](QDialog* d) {
        asked << d->metaObject()->className();
        return int(QDialog::Accepted);
    });
    open<TFQCA_0002_01>("QCA_0002_01");
    form->Btn_AddClick();
    const QString code = openCode();
    // Only part of the name is typed; the lookup must complete it and add the plant, which was not
    // typed at all.
    Grid_SetNamed(a(), "제조자명", "서해");
    TCellColRow maker, inspector;
    Grid_NamedCell(a(), "제조자명", maker);
    Grid_NamedCell(a(), "검사자", inspector);
    form->a_grEllipsClick(maker.Col, maker.Row);
    form->a_grEllipsClick(inspector.Col, inspector.Row);
    EXPECT_EQ(asked, QStringList({"TFB_POP", "TFB_POP"}));
    EXPECT_EQ(Grid_GetNamed(a(), "제조자명"), "서해골재/C7");
    EXPECT_EQ(Grid_GetNamed(a(), "생산공장"), "태안공장/F3");
    EXPECT_EQ(Grid_GetNamed(a(), "검사자"), "김품질/M5");
    EXPECT_TRUE(form->currentRowMarked());
    form->Btn_SaveClick();
    const qcdb::RowSet rec = stored("QM_QCA_0002", code);
    // 서해골재/C7 is split on saving into MAKER and CUST_CD; plant and inspector are split the same
    // way.
    EXPECT_EQ(rec.text(0, "MAKER"), "서해골재");
    EXPECT_EQ(rec.text(0, "CUST_CD"), "C7");
    EXPECT_EQ(rec.text(0, "MAKEFA"), "태안공장");
    EXPECT_EQ(rec.text(0, "FILD_CD"), "F3");
    EXPECT_EQ(rec.text(0, "INSPTER"), "김품질");
    EXPECT_EQ(rec.text(0, "MER_CD"), "M5");
}

// The maker's list stands on the plant the record holds when both cells show "name/code" (the maker has two plants),
// and narrows to a typed maker name otherwise; the inspector is located by its code or searched by a typed name. After
// the maker the cursor stands on the lot number, after the inspector (a verdict judged) on the first reading.
TEST_P(TestRecordFormTest, HeaderLookupsLocateTheHeldCodeOrSearchTheTypedName)
{
    raw->exec("INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, CUST_KIND, KIND) "
              "VALUES ('D', 'S', 'C7', '서해골재', '자재', '원자재'), ('D', 'S', 'C8', '동해골재', '자재', '원자재')");
    raw->exec("INSERT INTO QM_CUST_FILD (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, FILD_CD, FILD_NM) "
              "VALUES ('D', 'S', 'C7', '서해골재', 'F3', '태안공장'), ('D', 'S', 'C7', '서해골재', 'F4', '당진공장'), "
              "('D', 'S', 'C8', '동해골재', 'F5', '동해공장')");
    raw->exec("INSERT INTO QM_MER (부문코드, SUBSITE_CD, MER_CD, MER, UYN) "
              "VALUES ('D', 'S', 'M5', '김품질', 'Y'), ('D', 'S', 'M6', '이품질', 'Y')");
    open<TFQCA_0002_01>("QCA_0002_01");
    form->Btn_AddClick();
    // The typed text decides the way of searching: with a slash and code the held entry is
    // located, without them the text is a search. The rejected case checks that plant and code
    // remain as they were.
    const struct
    {
        const char* what;
        const char* lookup;
        const char* typed;
        bool picked;
        const char* shown;
        const char* plant; // 생산공장 after (the maker's lookup)
        const char* code;  // FILD_CD or MER_CD after
    } cases[] = {
        {"held maker and plant", "제조자명", "서해골재/C7", true, "서해골재/C7", "당진공장/F4", "F4"},
        {"a typed maker", "제조자명", "동해", true, "동해골재/C8", "동해공장/F5", "F5"},
        {"given up", "제조자명", "동해", false, "동해", "당진공장/F4", "F4"},
        {"held inspector", "검사자", "이품질/M6", true, "이품질/M6", nullptr, "M6"},
        {"a typed inspector", "검사자", "김", true, "김품질/M5", nullptr, "M5"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // The inspector cases have no plant, so that field is read only on the maker branch.
        const bool maker = QString::fromUtf8(k.lookup) == u"제조자명";
        // Puts the header back before each case, because the case before may have changed it. F4
        // is deliberately one of two plants of C7: getting it back shows that the list was placed
        // on the held plant.
        for (const auto& [field, value] : {std::pair{"생산공장", "당진공장/F4"},
                                           {"FILD_CD", "F4"},
                                           {"MAKEFA", "당진공장"},
                                           {"검사자", "이품질/M6"},
                                           {"MER_CD", "M6"}})
            Grid_SetNamed(a(), QString::fromUtf8(field), QString::fromUtf8(value));
        TCellColRow at;
        Grid_NamedCell(a(), QString::fromUtf8(k.lookup), at);
        a().setCellText(at.Col, at.Row, QString::fromUtf8(k.typed));
        // Replaces the handler of the previous case. It refers to the current table entry, and the
        // lookup that uses it runs within the same pass of the loop.
        answers.dialogs([&k](QDialog*) { return int(k.picked ? QDialog::Accepted : QDialog::Rejected); });
        form->a_grEllipsClick(at.Col, at.Row);
        EXPECT_EQ(head(k.lookup), QString::fromUtf8(k.shown));
        if (maker) {
            EXPECT_EQ(head("생산공장"), QString::fromUtf8(k.plant));
            EXPECT_EQ(head("FILD_CD"), QString::fromUtf8(k.code));
            // The shown text and the separate hidden fields must agree, since the save fills
            // separate name and code columns.
            EXPECT_EQ(head("MAKEFA") + u'/' + head("FILD_CD"), QString::fromUtf8(k.plant));
            TCellColRow lot;
            Grid_NamedCell(a(), QStringLiteral("LOTNO"), lot);
            EXPECT_EQ(QPoint(a().currentCol(), a().currentRow()), QPoint(lot.Col, lot.Row));
        } else {
            EXPECT_EQ(head("MER_CD"), QString::fromUtf8(k.code));
            EXPECT_EQ(head("INSPTER") + u'/' + head("MER_CD"), QString::fromUtf8(k.shown));
            // The row is asked from the form definition instead of being written here, so the
            // check follows the definition if its first reading changes.
            EXPECT_EQ(QPoint(c().currentCol(), c().currentRow()),
                      QPoint(Grid_ColByName(c(), "1회"), Grid_RowByName(c(), form->def().firstReadingRow())));
        }
    }
}

// Site options rename header labels, and one of them also turns the verdict cell into an ordinary
// input. The first half checks the names with the verdict still calculated, the second half the
// input.
TEST_P(TestRecordFormTest, SiteOptionsRelabelTheHeaderAndStopTheVerdict)
{
    // The first value holds two labels separated by a comma, for LOTNO and LOTSIZE in that order.
    // The option names contain the name of the test, and the rows in BSCONFIG_PRO tie them to this
    // form.
    for (auto [code, name, value] : {std::tuple{"T01", "로트명변경(잔골재밀도및흡수율시험)", "시료번호,입고량"},
                                     {"T02", "로트판정변경(잔골재밀도및흡수율시험)", "로트판정"}}) {
        raw->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, CFG_KIND) VALUES (?, ?, '일반')", {code, name});
        raw->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES ('D', 'S', ?, ?)",
                  {code, value});
        raw->exec("INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCA_0002_01', ?)", {code});
    }
    open<TFQCA_0002_01>("QCA_0002_01");
    // Offset -1 reads the label cell that goes with the named value cell.
    EXPECT_EQ(Grid_GetNamedOffset(a(), "LOTNO", -1), "시료번호");
    // The option says 입고량 and the label shows it spaced out, so a comparison with the raw option
    // text would fail.
    EXPECT_EQ(Grid_GetNamedOffset(a(), "LOTSIZE", -1), "입 고 량");
    EXPECT_EQ(Grid_GetNamedOffset(a(), "DECISION", -1), "로트판정");
    form->Btn_AddClick();
    typeHeader("ITEM_CD", "101");
    form->Standards_Load();
    for (auto [row, v] : {std::pair{"시험온도", "20"}, {"M", "500"}, {"B", "650"}, {"C", "960"}, {"A", "495"}})
        type("1회", row, v);
    // The name 로트판정 changes the label only; the verdict is still calculated.
    EXPECT_EQ(Grid_GetNamed(a(), "DECISION"), "합격");

    // The settings change the verdict cell into a typed receipt date; the calculation leaves it alone.
    raw->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = '입고일자' WHERE CFG_CD = 'T02'");
    QStringList asked;
    answers.dialogs([&](QDialog* d) {
        asked << d->metaObject()->className();
        return int(QDialog::Rejected);
    });
    // The settings dialog is answered with Rejected, yet the new label appears: the form reads the
    // options again after the dialog whatever its result.
    form->Btn_cfgClick();
    EXPECT_EQ(asked, QStringList{"TFB_BSCONFIG"});
    EXPECT_EQ(Grid_GetNamedOffset(a(), "DECISION", -1), "입고일자");
    typeHeader("DECISION", "2024-05-03");
    // With A at 400 the absorption would be (500 - 400) / 400 = 25 %, far above 3.0, so a
    // calculated verdict would overwrite the date. The date must survive.
    type("1회", "A", "400");
    EXPECT_EQ(Grid_GetNamed(a(), "DECISION"), "2024-05-03");
}

// Choosing a material in the tree fills the header fields and limits in one step; the second half
// limits the remarks to three lines.
TEST_P(TestRecordFormTest, MaterialTreeChoiceAndThreeLineRemarks)
{
    open<TFQCA_0002_01>("QCA_0002_01");
    form->Btn_AddClick();
    QTreeWidgetItem* kind = nullptr;
    QTreeWidgetItem* sand = nullptr;
    // Nodes are found by their text at whatever depth they stand, so the test does not depend on
    // how the tree is nested.
    for (QTreeWidgetItemIterator it(form->TV1); *it; ++it) {
        if ((*it)->text(0) == "잔골재")
            kind = *it;
        if ((*it)->text(0) == "세척사")
            sand = *it;
    }
    ASSERT_TRUE(kind && sand);
    // The signal is emitted directly in place of a double click, so neither a visible tree nor
    // mouse positions are needed.
    emit form->TV1->itemDoubleClicked(kind, 0); // a kind is no material
    EXPECT_EQ(Grid_GetNamed(a(), "ITEM_CD"), "");
    EXPECT_FALSE(form->currentRowMarked());
    emit form->TV1->itemDoubleClicked(sand, 0);
    EXPECT_EQ(Grid_GetNamed(a(), "ITEM_CD"), "101");
    EXPECT_EQ(Grid_GetNamed(a(), "MITEMG_NM"), "잔골재");
    EXPECT_EQ(Grid_GetNamed(a(), "MITEMG_CD"), "10");
    EXPECT_EQ(Grid_GetNamed(a(), "규격명"), "세척사");
    // The choice loads the limits itself, unlike a typed ITEM_CD, after which the tests call
    // Standards_Load.
    EXPECT_EQ(cell("품질기준", "흡수율"), "3.0 이하");
    EXPECT_TRUE(form->currentRowMarked());

    form->AdvPageControl3->setCurrentIndex(1);
    form->Memo1->setFocus();
    // Sends real key events, because setPlainText would bypass the handling of single keys that
    // holds the limit.
    auto key = [&](int k, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(form->Memo1, &press);
    };
    // Key_A is used for the letters alike, as the inserted character comes from the event text and
    // not from the key code.
    for (const QString ch : {"a", "\r", "b", "\r", "c", "\r", "d", "e"})
        key(ch == "\r" ? Qt::Key_Return : Qt::Key_A, ch);
    // The third Return is still accepted and begins an empty fourth line, but d and e are refused
    // there.
    EXPECT_EQ(form->Memo1->toPlainText(), "a\nb\nc\n"); // nothing on a fourth line
}

// The remarks are a field of the record: an edit marks the list row and is saved; writing back what was saved clears
// the mark.
TEST_P(TestRecordFormTest, RemarksEditMarksTheListRow)
{
    open<TFQCA_0002_01>("QCA_0002_01");
    form->Btn_AddClick();
    ASSERT_FALSE(form->currentRowMarked());
    form->Memo1->setPlainText("입고 시료");
    EXPECT_TRUE(form->currentRowMarked());
    form->Btn_SaveClick();
    EXPECT_FALSE(form->currentRowMarked());
    EXPECT_EQ(stored("QM_QCA_0002", openCode()).text(0, "SPMEMO"), "입고 시료");
    form->Memo1->setPlainText("재시험");
    EXPECT_TRUE(form->currentRowMarked());
    // The mark depends on comparison with the saved text and not on the mere fact of an edit, so
    // restoring the text removes it without a save.
    form->Memo1->setPlainText("입고 시료");
    EXPECT_FALSE(form->currentRowMarked());
}

// The pinned state must outlive the form that set it: the second opening starts with the list out,
// though nothing slides it out there.
TEST_P(TestRecordFormTest, PinnedListStaysOutAcrossOpenings)
{
    open<TFQCA_0003_01>("QCA_0003_01");
    EXPECT_FALSE(form->isListOut());
    form->slideOut();
    form->findChild<QToolButton*>("AdvToolPanel1Lock")->setChecked(true);
    form->MyFormNotvisible(); // another tab: a pinned list stays
    EXPECT_TRUE(form->isListOut());
    open<TFQCA_0003_01>("QCA_0003_01");
    EXPECT_TRUE(form->isListOut());
    // Once unpinned, the list goes in when the form is hidden, which also shows that the lock was
    // what held it out.
    form->findChild<QToolButton*>("AdvToolPanel1Lock")->setChecked(false);
    form->MyFormNotvisible();
    EXPECT_FALSE(form->isListOut());
}

// Printing: the preview is replaced by a recorder of what would be shown.
class TestRecordPrintTest : public TestRecordFormTest
{
protected:
    // The base set-up runs first, then the report folder and the preview hook are put in place,
    // both before a test opens its form.
    void SetUp() override
    {
        TestRecordFormTest::SetUp();
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        previews.clear();
        // Notes the number of prepared pages and which report was passed. An empty list after a
        // print therefore means that no preview was asked for.
        TestRecordForm::ShowPreview = [this](Report& r, QWidget*) {
            previews << int(r.preparedPages().size());
            shownReport = &r;
        };
    }
    void TearDown() override
    {
        TestRecordFormTest::TearDown();
        ReportPath.clear();
    }
    // A saved fine aggregate record with both trials.
    QString savedRecord(const QString& lot)
    {
        form->Btn_AddClick();
        typeHeader("LOTNO", lot);
        typeHeader("ITEM_CD", "101");
        form->Standards_Load();
        // Readings go into 1회 only, which is why the print test expects an empty 2회 value and a
        // mean equal to the single trial.
        for (auto [row, v] :
             {std::pair{"시험온도", "20"}, {"M", "500.0"}, {"B", "650.0"}, {"C", "960.0"}, {"A", "495.0"}})
            type("1회", row, v);
        form->Btn_SaveClick();
        return openCode();
    }
    // Finds the text that a print put into a template field. The key names column, row and grid,
    // as in COL1회_ROWA_GRIDC_GR, and the field must carry tag 1. The fallback text keeps a missing
    // field apart from one that is filled with nothing.
    QString memoBound(const QString& tagStr)
    {
        for (ReportMemo* m : form->frxReport1->allMemos())
            if (m->tag == 1 && m->tagStr == tagStr)
                return m->text;
        return "<none>";
    }
    QList<int> previews;
    // Borrowed from the form that printed, so it is valid only as long as that form; null until
    // the first preview.
    Report* shownReport = nullptr;
};

// Prints one record and compares the template fields with the grid values, then exports the report
// to make sure that it can be rendered.
TEST_P(TestRecordPrintTest, InternalPrintFillsTheTemplateFromTheGrids)
{
    open<TFQCA_0002_01>("QCA_0002_01");
    savedRecord("L-9");
    form->Memo1->setPlainText("   ");
    Grid_SetNamedOffset(a(), "LOTNO", "시료번호", -1); // relabelled by a site option
    form->Btn_Print1Click(form->Btn_Print1);
    ASSERT_EQ(previews.size(), 1);
    EXPECT_GE(previews[0], 1);
    EXPECT_EQ(memoBound("COL1회_ROW표면밀도_GRIDC_GR"), "2.63");
    // The water density belonging to the typed temperature of 20, the factor behind the densities
    // above.
    EXPECT_EQ(memoBound("COL1회_ROW물의밀도_GRIDC_GR"), "0.9982");
    // With one trial the mean is that trial: 5 / 495 = 1.01 %.
    EXPECT_EQ(memoBound("COL평균_ROW흡수율_GRIDC_GR"), "1.01");
    EXPECT_EQ(memoBound("COLLOTNO_ROWLOTNO_GRIDA_GR"), "L-9");
    EXPECT_EQ(memoBound("COL2회_ROW표면밀도_GRIDC_GR"), "");
    const QString label = form->frxReport1->findMemo("PLBL_LOTNO")->text;
    EXPECT_TRUE(label == "시료번호:" || label == "시료번호") << label.toStdString();
    EXPECT_EQ(form->frxReport1->findObject("REF_MEMO_BAND1")->tag, -1);
    // A second, unfilled copy of the template gives the expected text. Remarks of spaces only
    // count as blank and must leave the template field untouched.
    Report fresh;
    ASSERT_TRUE(fresh.loadFromFile(ReportPath + "잔골재밀도및흡수율시험.fr3"));
    EXPECT_EQ(form->frxReport1->findMemo("SP_MEMO")->text, fresh.findMemo("SP_MEMO")->text); // blank remarks
    const QString pdf = qctest::keptPath("fine.pdf");
    QString error;
    EXPECT_TRUE(exportReportPdf(*form->frxReport1, pdf, &error)) << error.toStdString();
    EXPECT_GT(QFile(pdf).size(), 1000);
}

// Goes through the print variants on the same three records. The order matters: the hidden print
// comes first, Tag is put back to 0 before the batch, and the last part edits the record that the
// batch left open.
TEST_P(TestRecordPrintTest, HiddenBlankBatchAndGuardedPrints)
{
    open<TFQCA_0002_01>("QCA_0002_01");
    savedRecord("L-1");
    savedRecord("L-2");
    savedRecord("L-3");

    // Hidden print: filled, not prepared, nothing shown.
    form->Btn_Print1->setProperty("Tag", 100);
    // A sender other than the print button; together with Tag 100 on the button this asks for
    // filling without a preview.
    QObject caller;
    form->Btn_Print1Click(&caller);
    EXPECT_TRUE(previews.isEmpty());
    EXPECT_EQ(memoBound("COLLOTNO_ROWLOTNO_GRIDA_GR"), "L-3");
    EXPECT_TRUE(form->frxReport1->preparedPages().empty());

    // The blank form still shows, with the approval box as option 0000000260 says.
    raw->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = 'Y' WHERE CFG_CD = '0000000260'");
    // The update above does nothing where the site has no row for the option, so one is inserted
    // in that case.
    if (raw->scalar("SELECT COUNT(*) FROM BSCONFIG_SITE WHERE CFG_CD = '0000000260'").toInt() == 0) {
        raw->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, CFG_KIND) VALUES ('0000000260', '빈양식결재란', '일반')");
        raw->exec(
            "INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES ('D', 'S', '0000000260', 'Y')");
    }
    // The earlier print registered the site's layout; it gets two approval boxes.
    ASSERT_EQ(raw->exec("UPDATE QM_PR SET DECIDE_COUNT = '2', DECIDE1 = '담당', DECIDE2 = '팀장' WHERE PRINT_NM = ?",
                        {"레미콘잔골재밀도및흡수율시험"}),
              1);
    form->BinPrintClick();
    ASSERT_EQ(previews.size(), 1) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_TRUE(form->frxReport1->findObject("KulJea_Box")->visible);
    // Any text other than Y will do for this check; the box was visible with Y and must now be
    // gone.
    raw->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = '추세선적용' WHERE CFG_CD = '0000000260'");
    form->BinPrintClick();
    EXPECT_FALSE(form->frxReport1->findObject("KulJea_Box")->visible);
    previews.clear();
    EXPECT_NE(memoBound("COLLOTNO_ROWLOTNO_GRIDA_GR"), "L-3"); // nothing is filled on the blank form
    EXPECT_FALSE(form->BinPrintItem->isChecked());
    // Ends the hidden mode, otherwise the prints below would show no preview either.
    form->Btn_Print1->setProperty("Tag", 0);

    // Batch: the ticked rows' pages in list order.
    const int cSel = Grid_ColByName(b(), "선택");
    b().setChecked(cSel, 1, true);
    b().setChecked(cSel, 3, true);
    previews.clear();
    form->Check_PrintClick();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(shownReport, form->Multi_frxReport.get());
    EXPECT_EQ(previews[0], 2);
    // The batch opens each ticked record in turn and stops on the last one, so the edit below goes
    // to row 3.
    EXPECT_EQ(b().currentRow(), 3);

    // A changed record: Cancel prints nothing, whichever print was asked for (the blank form too); No prints the
    // stored record.
    type("1회", "M", "510");
    previews.clear();
    MessageBox::presetAnswers({MessageBox::Cancel});
    form->Btn_Print1Click(form->Btn_Print1);
    EXPECT_TRUE(previews.isEmpty());
    MessageBox::presetAnswers({MessageBox::Cancel});
    form->BinPrintClick();
    EXPECT_TRUE(previews.isEmpty());
    EXPECT_TRUE(form->currentRowMarked());
    // No discards the 510 and prints the stored 500.0, after which the row is no longer marked.
    MessageBox::presetAnswers({MessageBox::No});
    form->Btn_Print1Click(form->Btn_Print1);
    EXPECT_EQ(previews.size(), 1);
    EXPECT_EQ(memoBound("COL1회_ROWM_GRIDC_GR"), "500.0");
    EXPECT_FALSE(form->currentRowMarked());
}

// The external print first asks for the recipient. Giving up that dialog must print nothing;
// accepting it shows the recipient field in place of the approval box.
TEST_P(TestRecordPrintTest, ExternalPrintTakesTheRecipientAndHidesTheApprovalBox)
{
    open<TFQCA_0003_01>("QCA_0003_01");
    form->Btn_AddClick();
    // Captured by reference, so changing the variable changes what the same handler answers on the
    // second print.
    int answer = QDialog::Rejected;
    answers.dialogs([&](QDialog*) { return answer; });
    form->Btn_Print2Click();
    EXPECT_TRUE(previews.isEmpty());
    answer = QDialog::Accepted;
    form->Btn_Print2Click();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_FALSE(form->frxReport1->findObject("KulJea_Box")->visible);
    EXPECT_TRUE(form->frxReport1->findObject("susin")->visible);
    EXPECT_FALSE(form->SendPrintItem->isChecked());
    EXPECT_EQ(form->SendPrintItem->objectName(), "SEND_PRINT");
}

TEST_P(TestRecordPrintTest, MissingTemplateIsNamed)
{
    // Replaces the folder from SetUp with one that has no templates, before the form is opened. No
    // record is needed to reach the message.
    ReportPath = qctest::tempDir() + "/NoReports/";
    open<TFQCA_0003_01>("QCA_0003_01");
    form->Btn_Print1Click(form->Btn_Print1);
    EXPECT_TRUE(previews.isEmpty());
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts()[0].contains("굵은골재밀도및흡수율시험.fr3"));
}

} // namespace

// A TEST_P runs only for suites that are instantiated. The print fixture needs its own line
// although it derives from the form fixture, and it does not repeat the form tests, since tests
// are registered under the fixture they name.
QC_INSTANTIATE_DB_SUITE(TestRecordFormTest);
QC_INSTANTIATE_DB_SUITE(TestRecordPrintTest);

} // namespace testrecords_form_test

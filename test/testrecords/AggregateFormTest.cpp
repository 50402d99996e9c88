/*
 * Drives the aggregate test-record forms through their own buttons, grids and report, then checks
 * three places against each other: the cells on screen, the stored row and the printed memos. A
 * test usually opens a form, adds a record, picks an item so that its standards load, types
 * readings and clicks a choice in d_gr, which triggers the calculation. Saving comes before
 * reading the database or printing. Opening a form replaces the fixture's current form, so grid
 * references taken from an earlier one must be fetched again. Report path and preview hook are
 * global, so tests that print put both back.
 */
#include "TestRecordFixture.h"
#include "common/CellRules.h"
#include "common/DataModuleTest.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "framework/quality/core/ItemTree.h"
#include "report/core/Report.h"
#include "testrecords/PAS_QCA_0004_01.h"
#include "testrecords/PAS_QCA_0005_01.h"
#include "testrecords/PAS_QCA_0006_01.h"
#include "testrecords/PAS_QCA_0007_01.h"
#include "testrecords/PAS_QCA_0008_01.h"
#include "testrecords/core/TestRecordMember.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "widgets/QcGrid.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>

namespace testrecords_aggregate_form_test {

namespace {

// A site with a fine and a coarse aggregate, the items of the aggregate tests and their standards.
void seedMaster(qcdb::QcDatabase& db)
{
    // The same three values key the density row that DensityFetchFillsTheDensityRows inserts by
    // hand, so a change here has to be made there too.
    const QString D = "D", S = "S", P = "1-52P";
    // Only the first element names std::tuple; it fixes the element type and the other braces
    // convert to it. QVariant() has to be spelled out there so that a top group can bind a null
    // parent while 101 and 201 bind 10 and 20.
    for (auto [itemCd, name, groupCd, parent] : {std::tuple{1, "잔골재", 10, QVariant()},
                                                 {101, "세척사", 11, QVariant(10)},
                                                 {2, "굵은골재", 20, QVariant()},
                                                 {201, "부순자갈", 21, QVariant(20)}})
        db.exec("INSERT INTO QMITEM (부문코드, SUBSITE_CD, PRODUCT_CD, ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, "
                "MITEMG_CD, ORD, UYN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'Y')",
                {D, S, P, itemCd, QString(name), groupCd, QString(name), parent, itemCd});
    // Numbers the inspection items I1, I2 and so on in list order. The link rows below reuse the
    // same code, so reordering the list changes codes but not which standard belongs to which
    // item.
    int n = 0;
    // Columns are user code, unit, decimals and standard. Empty decimals are deliberate: they make
    // a form fall back on its own default, which the tests see as "1" for the third unit-mass
    // result and "4" for chloride.
    for (auto [userCd, unit, decimals, standard] : {std::tuple{"단위용적질량KG/L(골재)", "", "3", "1.5 이상"},
                                                    {"실적률(골재)", "%", "1", "55 이상"},
                                                    {"공극률(골재)", "%", "", ""},
                                                    {"0.08mm체통과량(골재)", "%", "", "5.0 이하"},
                                                    {"입형실적률(부순골재)", "%", "1", "55 이상"},
                                                    {"유기불순물(골재)", "", "", ""},
                                                    {"염화물량(골재)", "%", "", "0.02 이하"}}) {
        const QString code = QString("I%1").arg(++n);
        db.exec("INSERT INTO QMS_INSPTITEM (INSPTITEM_CD, USER_CD, UNIT, DECIMALSIZE, ALLOWCALC, STD) "
                "VALUES (?, ?, ?, ?, '', 'KS F 2505')",
                {code, QString(userCd), QString(unit), QString(decimals)});
        // Both sub-items get every standard, so a test may pick the fine 101 or the coarse 201 and
        // still find a limit to judge by.
        for (int item : {101, 201})
            db.exec("INSERT INTO QMITEM_INSPT (부문코드, SUBSITE_CD, ITEM_CD, INSPTITEM_CD, USER_CD, INSPTITEM_ST, "
                    "ALLOWABLE) VALUES (?, ?, ?, ?, ?, ?, '')",
                    {D, S, item, code, QString(userCd), QString(standard)});
    }
}

// Parameterised by the database, so every test body has to hold on each one the suite is
// instantiated with.
class AggregateFormTest : public TestRecordFixture
{
protected:
    void seed(qcdb::QcDatabase& db) override { seedMaster(db); }
    // Picks the item, sets a fixed test date and loads the standards that verdicts need. It
    // overwrites INSPT_DT, so a test wanting another date must type it afterwards. An empty code
    // takes the standard away again.
    void material(const QString& itemCd)
    {
        typeHeader("ITEM_CD", itemCd);
        typeHeader("INSPT_DT", "2024-05-02");
        form->Standards_Load();
    }
};

// Follows one record from creation to reopening. The calculation depends on the chosen sample
// state, so the test looks at the cells before the choice, after it, in the stored row and once
// more after a fresh load.
TEST_P(AggregateFormTest, UnitMassStateDecimalsSaveReloadAndBrowse)
{
    open<TFQCA_0004_01>("QCA_0004_01");
    ASSERT_NE(form->d_gr, nullptr);
    // With no record open there is nothing to choose a state for; adding one enables the choice.
    EXPECT_FALSE(form->d_gr->isEnabled());

    form->Btn_AddClick();
    const QString first = head("IN_CD");
    // Asserted rather than expected because the later lookups and comparisons all hang on this
    // code.
    ASSERT_EQ(first.size(), 21);
    EXPECT_TRUE(form->d_gr->isEnabled());
    // Index -1 means that no choice is made, which differs from index 0, the first choice.
    EXPECT_EQ(form->d_gr->index(), -1);
    form->Btn_SaveClick(); // stored by its first save
    qcdb::RowSet rec = stored("QM_QCA_0004", first);
    EXPECT_EQ(QStringList({rec.text(0, "DECIMAL1"), rec.text(0, "DECIMAL2"), rec.text(0, "DECIMAL3")}),
              QStringList({"3", "1", "1"})); // from the item master, "1" where it has none

    material("201");
    // T is M1 / V: 16.85 / 10 = 1.685 and 16.91 / 10 = 1.691, mean 1.688. G is T / DD in percent:
    // 1.685 / 2.6 gives 64.8 and 1.691 / 2.6 gives 65.0, mean 64.9. DS is typed for one trial
    // only, to show later that a hidden value survives.
    for (auto [row, v1, v2] :
         {std::tuple{"V", "10", "10"}, {"M1", "16.85", "16.91"}, {"DD", "2.6", "2.6"}, {"DS", "2.65", ""}})
        type("1회", row, v1), type("2회", row, v2);
    EXPECT_EQ(cell("1회", "T"), ""); // no state chosen yet
    // The click alone has to fill the results, since all the readings are already in place.
    form->d_gr->click(2);
    EXPECT_EQ(head("SAMPLE_STATE"), "절건상태+실적률");
    EXPECT_TRUE(form->currentRowMarked());
    EXPECT_EQ(cell("평균", "T"), "1.688");
    EXPECT_EQ(cell("평균", "G"), "64.9");
    EXPECT_EQ(cell("단위", "T"), "㎏/L");
    // A row that the chosen state does not use is hidden by zero height, not removed, so looking
    // it up by name still works.
    EXPECT_EQ(c().rowHeight(Grid_RowByName(c(), "DS")), 0);
    // Passes on both limits: 1.688 against at least 1.5 and 64.9 against at least 55.
    EXPECT_EQ(head("DECISION"), "합격");
    form->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    rec = stored("QM_QCA_0004", first);
    EXPECT_EQ(rec.text(0, "SAMPLE_STATE"), "절건상태+실적률");
    EXPECT_EQ(rec.text(0, "M12"), "16.91");
    EXPECT_EQ(rec.text(0, "DS1"), "2.65"); // hidden rows keep and save their values
    // The first digit is the trial and the second the result: RESULT2_2 is G of trial 2, and
    // RESULT1_3 is what trial 1 leaves to 100, 100 - 64.8 = 35.2.
    EXPECT_EQ(rec.text(0, "RESULT2_2"), "65.0");
    EXPECT_EQ(rec.text(0, "RESULT1_3"), "35.2");

    // A second record without a state; browsing between them restores each one's choice.
    form->Btn_AddClick();
    const QString second = head("IN_CD");
    ASSERT_NE(second, first);
    EXPECT_EQ(head("SAMPLE_STATE"), "");
    EXPECT_EQ(form->d_gr->index(), -1);
    // Saved, so that the next opening keeps it (a record never saved is removed then).
    form->Btn_SaveClick();
    MessageBox::clear();

    open<TFQCA_0004_01>("QCA_0004_01");
    ASSERT_EQ(form->listCount(), 2);
    // Data rows start at 1. The records are told apart by their code, so the test does not depend
    // on the order of the list.
    for (int row = 1; row <= 2; ++row) {
        form->b_gr->model()->setCurrentRow(row);
        if (head("IN_CD") == first) {
            EXPECT_EQ(form->d_gr->index(), 2);
            EXPECT_EQ(cell("2회", "G"), "65.0");
            EXPECT_EQ(cell("DECIMAL", "T"), "3");
        } else {
            // The record without a state must not inherit the choice or the results of the one
            // shown before it.
            EXPECT_EQ(form->d_gr->index(), -1);
            EXPECT_EQ(cell("평균", "T"), "");
        }
    }
}

// The fetch copies results of an earlier density test of the same item into the open record. The
// inserted row has 2.65 and 2.66 for DS, 2.60 and 0 for DD, and 1.2 and 1.3 for Q; the 0 stands
// for a trial without a usable value.
TEST_P(AggregateFormTest, DensityFetchFillsTheDensityRows)
{
    raw->exec("INSERT INTO QM_QCA_0003 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, ITEM_CD, RESULT1_1, "
              "RESULT2_1, RESULT1_2, RESULT2_2, RESULT1_4, RESULT2_4) VALUES ('D', 'S', '1-52P', 'X1', "
              "'2024-05-01', '201', '2.65', '2.66', '2.60', '0', '1.2', '1.3')");
    open<TFQCA_0004_01>("QCA_0004_01");
    form->Btn_AddClick();
    material("201");
    form->d_gr->click(3);
    form->fetchDensity();
    EXPECT_EQ(cell("1회", "DD"), "2.60");
    EXPECT_EQ(cell("2회", "DS"), "2.66");
    EXPECT_EQ(cell("2회", "Q"), "1.3"); // rewritten with the density digits only once G is computed

    open<TFQCA_0008_01>("QCA_0008_01");
    form->Btn_AddClick();
    material("201");
    // Typed after material(), which had set 2024-05-02. The density test is dated 2024-05-01, so
    // on this date it still lies in the future and must not be used.
    typeHeader("INSPT_DT", "2024-04-30"); // before the density test: nothing changes
    form->fetchDensity();
    EXPECT_EQ(cell("1회", "DD"), "");
    typeHeader("INSPT_DT", "2024-05-02");
    form->fetchDensity();
    EXPECT_EQ(cell("1회", "DD"), "2.60"); // the trial that is not 0
    // Trial 2 of the source is 0, so this form gives both trials the 2.60 of trial 1. The
    // unit-mass form above takes its values trial by trial.
    EXPECT_EQ(cell("2회", "DD"), "2.60");
}

// This form has no readings: the clicked grade is the result and also decides the verdict. Copy
// and paste must carry that grade and bring the verdict along, while the target record keeps its
// own header.
TEST_P(AggregateFormTest, OrganicGradeJudgesSavesAndPastes)
{
    open<TFQCA_0006_01>("QCA_0006_01");
    form->Btn_AddClick();
    const QString first = head("IN_CD");
    EXPECT_EQ(Grid_GetCellByRow(c(), Grid_ColByName(c(), "시험용액색도"), "B"), "농황색");
    // The choices count from 0, so index 3 is grade D, which fails.
    form->d_gr->click(3);
    EXPECT_EQ(head("GRADE"), "D");
    EXPECT_EQ(head("DECISION"), "불합격");
    typeHeader("LOTNO", "L-1");
    form->Btn_SaveClick();
    EXPECT_EQ(stored("QM_QCA_0006", first).text(0, "GRADE"), "D");

    form->Btn_AddClick();
    typeHeader("LOTNO", "L-2");
    form->Btn_SaveClick();
    // Copy the first record, paste into the second: the grade only.
    QcGridModel& b = *form->b_gr->model();
    // Making a row current loads its record, and the copy takes the record on show, so it has to
    // be triggered while the first one is current.
    for (int r = 1; r < b.rowCount(); ++r) {
        if (form->listCode(r) == first) {
            b.setCurrentRow(r);
            EXPECT_EQ(form->d_gr->index(), 3);
            form->MenuItem1->trigger();
        }
    }
    // Only two records exist, so the one with another code is the paste target.
    for (int r = 1; r < b.rowCount(); ++r) {
        if (form->listCode(r) != first)
            b.setCurrentRow(r);
    }
    form->PasteItem->trigger();
    EXPECT_EQ(head("GRADE"), "D");
    EXPECT_EQ(form->d_gr->index(), 3);
    EXPECT_EQ(head("LOTNO"), "L-2");
    EXPECT_EQ(head("DECISION"), "불합격");
    // The paste counts as a change of the record, so its list row is marked.
    EXPECT_TRUE(form->currentRowMarked());
}

// The choice decides whether the second method, rows R and A_CHECK, is worked out next to the
// first. The test switches it on, saves, and switches it off again.
TEST_P(AggregateFormTest, FinesCheckChoiceSavesAndShowsItsRows)
{
    open<TFQCA_0007_01>("QCA_0007_01");
    form->Btn_AddClick();
    const QString code = head("IN_CD");
    form->Btn_SaveClick(); // stored by its first save
    EXPECT_EQ(stored("QM_QCA_0007", code).text(0, "DECIMAL1"), "1");
    material("101");
    // A is (B - C) / B in percent: 10 / 500 = 2.0 and 12 / 500 = 2.4, mean 2.2. A_CHECK is R / B:
    // 9.96 / 500 rounds to 2.0 and 12.3 / 500 to 2.5. Their mean 2.25 shows as 2.3; averaging the
    // unrounded values would give 2.2, so the mean is taken from the rounded trials.
    for (auto [row, v1, v2] : {std::tuple{"B", "500", "500"}, {"C", "490", "488"}, {"R", "9.96", "12.3"}})
        type("1회", row, v1), type("2회", row, v2);
    // No result appears until the choice is made, even with all readings typed.
    EXPECT_EQ(cell("1회", "A"), "");
    form->d_gr->click(1);
    EXPECT_EQ(cell("평균", "A"), "2.2");
    EXPECT_EQ(cell("평균", "A_CHECK"), "2.3");
    EXPECT_EQ(head("DECISION"), "합격");
    form->Btn_SaveClick();
    qcdb::RowSet rec = stored("QM_QCA_0007", code);
    EXPECT_EQ(rec.text(0, "TEST_CHECK"), "실시함");
    EXPECT_EQ(rec.text(0, "RESULT2_1"), "2.4");
    EXPECT_EQ(rec.text(0, "RESULT1_2"), "2.0");

    // Without the check its input row is hidden and its result emptied, so no stale value stays in
    // the record.
    form->d_gr->click(0);
    EXPECT_EQ(c().rowHeight(Grid_RowByName(c(), "R")), 0);
    EXPECT_EQ(cell("1회", "A_CHECK"), "");

    // Leaving a cell recalculates.
    Grid_SetCellByNames(c(), "1회", "C", "480");
    // The new text was put straight into the cell; moving the cursor is what starts the
    // calculation. (500 - 480) / 500 gives 4.0 in place of 2.0.
    c().setCurrentCell(Grid_ColByName(c(), "2회"), Grid_RowByName(c(), "C"));
    EXPECT_EQ(cell("1회", "A"), "4.0");
}

// Two methods share one record: electrode readings in e_gr and titration inputs in c_gr, with d_gr
// choosing which of them counts. Both sets are kept and saved whatever the choice.
TEST_P(AggregateFormTest, ChlorideElectrodeAndTitrationSaveReloadAndPaste)
{
    auto* f = open<TFQCA_0005_01>("QCA_0005_01");
    form->Btn_AddClick();
    const QString first = head("IN_CD");
    form->Btn_SaveClick(); // stored by its first save
    EXPECT_EQ(stored("QM_QCA_0005", first).text(0, "DECIMAL1"), "4");
    material("101");
    QcGridModel& e = *f->e_gr->model();
    // Writes the cell and then emits cellChanged by hand, so that the form reacts as it does to
    // typing.
    auto typeElectrode = [&](const char* col, const char* row, const QString& v) {
        Grid_SetCellByNames(e, col, row, v);
        emit f->e_gr->cellChanged(Grid_ColByName(e, col), Grid_RowByName(e, row));
    };
    typeElectrode("1회", "측정값", "0.010");
    typeElectrode("2회", "측정값", "0.012");
    typeElectrode("비고", "측정시간", "CL-200");
    f->f_gr->click(1);
    EXPECT_EQ(head("SILVER_BATH"), "0.01N질산은용액");
    // The result follows A - B: 10.0 gives 0.0117 and 10.19 gives 0.0119, mean 0.0118. The
    // electrode mean of 0.010 and 0.012 is 0.0110, so the two methods cannot be mistaken for each
    // other below.
    for (auto [row, v1, v2] : {std::tuple{"W", "500", "500"}, {"A", "10.5", "10.69"}, {"B", "0.5", "0.5"}})
        type("1회", row, v1), type("2회", row, v2);
    f->d_gr->click(2);
    // Only the grid of the chosen method takes input, yet the other one keeps its readings.
    EXPECT_FALSE(f->e_gr->isEnabled());
    EXPECT_TRUE(f->c_gr->isEnabled());
    EXPECT_EQ(cell("평균", "N"), "0.0118");
    EXPECT_EQ(Grid_GetCellByRow(e, Grid_ColByName(e, "평균"), "측정값"), "0.0110");
    EXPECT_EQ(head("RTEST_SELECT"), "질산은적정법");
    EXPECT_EQ(head("DECISION"), "합격");
    form->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    qcdb::RowSet rec = stored("QM_QCA_0005", first);
    EXPECT_EQ(rec.text(0, "CHION_VALUE2"), "0.012");
    EXPECT_EQ(rec.text(0, "CHION_REMARK"), "CL-200");
    EXPECT_EQ(rec.text(0, "CHION_DECISION1"), "합격");
    EXPECT_EQ(rec.text(0, "RESULT_CHION"), "0.0110");
    EXPECT_EQ(rec.text(0, "SRESULT1_2"), "0.0119");
    // With titration chosen, RESULT1_1 holds the titration value of trial 1. With the electrode
    // chosen, the end of this test finds the electrode mean 0.0110 in the same field.
    EXPECT_EQ(rec.text(0, "RESULT1_1"), "0.0117");
    EXPECT_EQ(rec.text(0, "TEST_SELECT"), "질산은적정법");

    // A second record, electrode only; the paste brings readings and titration inputs, not the choices.
    form->Btn_AddClick();
    f->d_gr->click(1);
    EXPECT_TRUE(f->e_gr->isEnabled());
    EXPECT_FALSE(f->c_gr->isEnabled());
    EXPECT_EQ(Grid_GetCellByRow(e, Grid_ColByName(e, "1회"), "측정값"), "");
    // This local hides the fixture's b() for the rest of the test.
    QcGridModel& b = *form->b_gr->model();
    for (int r = 1; r < b.rowCount(); ++r) {
        if (form->listCode(r) == first) {
            b.setCurrentRow(r);
            form->MenuItem1->trigger();
        }
    }
    EXPECT_EQ(Grid_GetCellByRow(e, Grid_ColByName(e, "2회"), "측정값"), "0.012"); // the first record shown again
    for (int r = 1; r < b.rowCount(); ++r) {
        if (form->listCode(r) != first)
            b.setCurrentRow(r);
    }
    form->PasteItem->trigger();
    EXPECT_EQ(Grid_GetCellByRow(e, Grid_ColByName(e, "2회"), "측정값"), "0.012");
    EXPECT_EQ(cell("2회", "A"), "10.69");
    EXPECT_EQ(head("TEST_SELECT"), "염소이온전극측정");
    EXPECT_EQ(head("RTEST_SELECT"), "염소이온전극측정");
    // The pasted readings are calculated under this record's own choice, so the electrode mean is
    // the result although titration inputs came along.
    EXPECT_EQ(head("RESULT1_1"), "0.0110");
}

// The electrode readings are the record's own: saving and printing one record of a day writes its readings, an
// emptied one included, and leaves the day's other record exactly as it was, on screen and stored.
TEST_P(AggregateFormTest, ChlorideSavedAndPrintedLeavesTheDaysOtherRecordAsItWas)
{
    auto* f = open<TFQCA_0005_01>("QCA_0005_01");
    QcGridModel& e = *f->e_gr->model();
    auto typeElectrode = [&](const char* col, const char* row, const QString& v) {
        Grid_SetCellByNames(e, col, row, v);
        emit f->e_gr->cellChanged(Grid_ColByName(e, col), Grid_RowByName(e, row));
    };
    auto ecell = [&](const char* col, const char* row) { return Grid_GetCellByRow(e, Grid_ColByName(e, col), row); };
    // The assertion needs a lambda without a return value, and a failure leaves only the lambda,
    // not the test.
    auto showRecord = [&](const QString& code) {
        for (int r = 1; r < b().rowCount(); ++r)
            if (form->listCode(r) == code)
                b().setCurrentRow(r);
        ASSERT_EQ(openCode(), code);
    };
    // Lists each stored column as name=value, so that a comparison covers the whole row and a
    // failure names the column that changed.
    auto wholeRow = [&](const QString& code) {
        const qcdb::RowSet rs = stored("QM_QCA_0005", code);
        QStringList out;
        for (const QString& column : rs.columns)
            out << column + '=' + rs.text(0, column);
        return out;
    };
    // Two electrode records of one day, each saved with its own readings.
    auto added = [&](std::initializer_list<std::tuple<const char*, const char*, const char*>> readings) {
        // The method is chosen before the readings are typed, and the code is returned after the
        // save, when the row exists.
        form->Btn_AddClick();
        material("101");
        f->d_gr->click(1);
        for (auto [col, row, v] : readings)
            typeElectrode(col, row, v);
        form->Btn_SaveClick();
        return openCode();
    };
    const QString first = added({{"1회", "측정시간", "09:10"},
                                 {"1회", "측정자", "김측정"},
                                 {"1회", "측정값", "0.010"},
                                 {"2회", "측정값", "0.030"},
                                 {"비고", "측정시간", "CL-200"}});
    const QString second = added({{"1회", "측정값", "0.015"}, {"3회", "참고사항", "재시험"}});
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    // Taken before the first record is touched again; everything below is measured against it.
    const QStringList secondStored = wholeRow(second);
    EXPECT_TRUE(secondStored.contains("CHION_REFER3=재시험"));

    showRecord(first);
    EXPECT_EQ(ecell("2회", "측정값"), "0.030");
    EXPECT_EQ(ecell("3회", "참고사항"), "");
    typeElectrode("2회", "측정값", "");
    typeElectrode("비고", "측정시간", "CL-300");
    form->Btn_SaveClick();
    ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
    const auto preview = TestRecordForm::ShowPreview;
    // Replaces the preview, so that printing runs through without a window waiting for someone to
    // close it.
    TestRecordForm::ShowPreview = [](Report&, QWidget*) {};
    form->Btn_Print1Click(form->Btn_Print1);
    TestRecordForm::ShowPreview = preview;
    ReportPath.clear();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    const qcdb::RowSet rec = stored("QM_QCA_0005", first);
    EXPECT_EQ(rec.text(0, "CHION_VALUE2"), ""); // emptied on screen, emptied where it is kept
    EXPECT_EQ(rec.text(0, "CHION_DECISION2"), "");
    EXPECT_EQ(rec.text(0, "CHION_REMARK"), "CL-300");
    EXPECT_EQ(rec.text(0, "CHIONER1"), "김측정");
    // The mean runs over the filled trials only: 0.010 alone gives 0.0100, where an empty trial
    // counted as 0 would give 0.0050.
    EXPECT_EQ(rec.text(0, "RESULT_CHION"), "0.0100");
    EXPECT_EQ(wholeRow(second), secondStored);

    showRecord(second);
    EXPECT_EQ(ecell("1회", "측정값"), "0.015");
    EXPECT_EQ(ecell("2회", "측정값"), "");
    EXPECT_EQ(ecell("1회", "측정자"), "");
    EXPECT_EQ(ecell("비고", "측정시간"), "");
    EXPECT_EQ(ecell("3회", "참고사항"), "재시험");
    // Loading a record and calculating it must not count as an edit.
    EXPECT_FALSE(form->isModified());
}

// A text longer than the column the electrode cell is kept in is refused where it is typed, with the cell named, on
// either database, and the cell keeps what it held.
TEST_P(AggregateFormTest, ChlorideElectrodeTextLongerThanItsColumnIsRefusedWhereTyped)
{
    auto* f = open<TFQCA_0005_01>("QCA_0005_01");
    form->Btn_AddClick();
    material("101");
    f->d_gr->click(1);
    QcGridModel& e = *f->e_gr->model();
    const struct
    {
        const char* col;
        const char* row;
        int length; // of the column it is kept in
    } cases[] = {{"비고", "측정시간", 100}, {"2회", "측정자", 50}, {"4회", "참고사항", 200}};
    // Types through the real editor, since the length is checked on commit and a direct write to
    // the cell would miss it. The result tells whether the commit was accepted; a missing line
    // editor also gives false.
    auto typed = [&](int col, int row, const QString& text) {
        f->e_gr->cancelEdit();
        f->e_gr->editCell(col, row);
        auto* line = qobject_cast<QLineEdit*>(f->e_gr->editorWidget());
        if (!line)
            return false;
        line->setText(text);
        return f->e_gr->commitEdit();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.col) + " " + c.row);
        const int col = Grid_ColByName(e, c.col), row = Grid_RowByName(e, c.row);
        MessageBox::clear();
        // One character too many is refused and the exact length accepted below. The Hangul
        // syllable takes three bytes in UTF-8, so a limit counted in bytes would refuse the second
        // text as well.
        EXPECT_FALSE(typed(col, row, QString(c.length + 1, u'가')));
        // Stops here if there is no message, because the next check reads the first one. It also
        // catches a refusal that only came from a missing editor.
        ASSERT_EQ(MessageBox::shownTexts().size(), 1);
        EXPECT_TRUE(MessageBox::shownTexts().first().contains(QString::number(c.length)))
            << MessageBox::shownTexts().first().toStdString();
        // Drops the refused text, so that the cell shows what it held before.
        f->e_gr->cancelEdit();
        EXPECT_EQ(e.cellText(col, row), "");
        EXPECT_TRUE(typed(col, row, QString(c.length, u'가')));
    }
    MessageBox::clear();
    form->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(stored("QM_QCA_0005", openCode()).text(0, "CHION_REFER4"), QString(200, u'가'));
}

// The electrode grid's cells: readings are numbers and times "##:##" in the four trials, the person and the notes
// text; the standard, the verdicts, the average and the notes beside them are grey and never typed.
TEST_P(AggregateFormTest, ChlorideElectrodeCellsAreTypedByTheirRow)
{
    auto* f = open<TFQCA_0005_01>("QCA_0005_01");
    form->Btn_AddClick();
    material("101");
    qctest::grab(f->e_gr, "TFQCA_0005_01_e_gr");
    const QcGridModel& e = *f->e_gr->model();
    // One typed cell of the 비고 column, beside 측정시간, is the remark; beside 측정값 the same column is
    // locked. A rule by column alone would therefore be wrong.
    const struct
    {
        const char* col;
        const char* row;
        const char* rule;
    } cases[] = {
        {"1회", "측정시간", "typed mask mask=##:##"},
        {"4회", "측정시간", "typed mask mask=##:##"},
        {"2회", "측정값", "typed number"},
        {"3회", "측정자", "typed text"},
        {"1회", "참고사항", "typed text"},
        {"비고", "측정시간", "typed text"},
        {"1회", "품질기준", "locked text bg=grey"},
        {"4회", "판정", "locked text bg=grey"},
        {"평균", "측정값", "locked text bg=grey"},
        {"비고", "측정값", "locked text bg=grey"},
        {"시험항목", "측정값", "fixed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << " " << c.row);
        EXPECT_EQ(qctest::cellRule(f->e_gr, Grid_ColByName(e, c.col), Grid_RowByName(e, c.row)),
                  QString::fromUtf8(c.rule));
    }
    // A refused reading is named by its row and trial.
    EXPECT_EQ(f->e_gr->captionOf(Grid_ColByName(e, "2회"), Grid_RowByName(e, "측정값")), "측정값 2회");
}

// Covers the electrode grid's link with the rest of the form: the standard follows the item, the
// cursor follows the method, and the verdicts reach the report unchanged.
TEST_P(AggregateFormTest, ChlorideElectrodeGridShowsItsStandardAndTakesTheCursor)
{
    auto* f = open<TFQCA_0005_01>("QCA_0005_01");
    form->Btn_AddClick();
    material("101");
    QcGridModel& e = *f->e_gr->model();
    auto ecell = [&](const char* col, const char* row) { return Grid_GetCellByRow(e, Grid_ColByName(e, col), row); };
    for (const char* trial : {"1회", "2회", "3회", "4회"})
        EXPECT_EQ(ecell(trial, "품질기준"), "0.02 이하") << trial;
    // Without an item there is no standard, and the old one must not stay on show.
    material("");
    EXPECT_EQ(ecell("1회", "품질기준"), "");
    material("101");

    // The test choice starts editing the chosen grid.
    f->d_gr->click(1);
    EXPECT_TRUE(f->e_gr->isEditing());
    EXPECT_EQ(e.currentCol(), Grid_ColByName(e, "1회"));
    EXPECT_EQ(e.currentRow(), Grid_RowByName(e, "측정시간"));
    f->e_gr->cancelEdit();
    f->d_gr->click(2);
    EXPECT_TRUE(f->c_gr->isEditing());
    EXPECT_EQ(c().currentCol(), Grid_ColByName(c(), "1회"));
    EXPECT_EQ(c().currentRow(), Grid_RowByName(c(), "W"));
    f->c_gr->cancelEdit();

    // Enter out of the header goes to the grid that takes input: the electrode grid when only it does.
    f->d_gr->click(1);
    f->e_gr->cancelEdit();
    // Parks the cursor on another row, so that finding it on 측정시간 afterwards proves the jump.
    e.setCurrentCell(Grid_ColByName(e, "1회"), Grid_RowByName(e, "참고사항"));
    TCellColRow insp;
    Grid_NamedCell(a(), "검사자", insp);
    a().setCurrentCell(insp.Col, insp.Row);
    int key = Qt::Key_Return;
    form->a_gr->keyDown(key, Qt::NoModifier);
    // Stands for the move down that follows Enter in the header. The form answers it by going to
    // the electrode grid.
    a().setCurrentCell(insp.Col, insp.Row + 1);
    EXPECT_TRUE(f->e_gr->isEditing());
    EXPECT_EQ(e.currentRow(), Grid_RowByName(e, "측정시간"));
    f->e_gr->cancelEdit();

    // Readings judged against the shown standard; the report prints the judgements as the screen shows them.
    for (auto [col, v] : {std::pair{"1회", "0.010"}, {"2회", "0.030"}}) {
        Grid_SetCellByNames(e, col, "측정값", v);
        emit f->e_gr->cellChanged(Grid_ColByName(e, col), Grid_RowByName(e, "측정값"));
    }
    EXPECT_EQ(ecell("1회", "판정"), "합격");
    EXPECT_EQ(ecell("2회", "판정"), "불합격");
    // The mean of 0.010 and 0.030 is 0.020, exactly at the limit, and the average is still
    // expected to fail, as trial 2 does.
    EXPECT_EQ(ecell("평균", "판정"), "불합격");
    ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
    const auto preview = TestRecordForm::ShowPreview;
    TestRecordForm::ShowPreview = [](Report&, QWidget*) {};
    form->Btn_SaveClick();
    form->Btn_Print1Click(form->Btn_Print1);
    // The memos are named after the column and row of the grid. Trial 3 has no reading, so its
    // verdict prints blank.
    for (auto [memo, text] :
         {std::pair{"E_1회_판정", "합격"}, {"E_2회_판정", "불합격"}, {"E_3회_판정", ""}, {"E_평균_판정", "불합격"}}) {
        ASSERT_NE(form->frxReport1->findMemo(memo), nullptr) << memo;
        EXPECT_EQ(form->frxReport1->findMemo(memo)->text, QString(text)) << memo;
    }
    TestRecordForm::ShowPreview = preview;
    ReportPath.clear();
}

TEST_P(AggregateFormTest, FormsWithoutTheDecimalsOptionNeverReadIt)
{
    // An option text no form could use: the forms that round by their own decimals neither read nor refuse it.
    raw->exec("DELETE FROM BSCONFIG_SITE WHERE CFG_CD = '0000000007'");
    // The site value goes first and the option after it, and the inserts run the other way round,
    // so that no site value is ever left without its option.
    raw->exec("DELETE FROM BSCONFIG WHERE CFG_CD = '0000000007'");
    raw->exec(
        "INSERT INTO BSCONFIG (CFG_CD, CFG_NM, CFG_KIND) VALUES ('0000000007', '밀도및흡수율소수점처리', '일반')");
    raw->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES ('D', 'S', '0000000007', 'x')");
    // The return type is spelled out because the branches return pointers to different form
    // classes, which could not be deduced to one type.
    auto opened = [&](const char* id) -> TestRecordForm* {
        if (QString(id) == "QCA_0005_01")
            return open<TFQCA_0005_01>(id);
        if (QString(id) == "QCA_0006_01")
            return open<TFQCA_0006_01>(id);
        return open<TFQCA_0007_01>(id);
    };
    for (const char* id : {"QCA_0005_01", "QCA_0006_01", "QCA_0007_01"}) {
        opened(id);
        form->Btn_AddClick();
        material("101");
        // Calculates explicitly, since with no readings typed nothing else is sure to reach the
        // rounding code.
        form->Record_Calc();
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << id << MessageBox::shownTexts().join("|").toStdString();
    }
}

TEST_P(AggregateFormTest, PrintTakesTheMemberReportBandsAndViews)
{
    ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
    const auto preview = TestRecordForm::ShowPreview;
    Report* shown = nullptr;
    TestRecordForm::ShowPreview = [&shown](Report& r, QWidget*) { shown = &r; };
    // Saves, prints and hands back the report that the preview received. Clearing shown first
    // keeps an earlier report from passing for this one; if no preview came, the form's own report
    // is returned so that the reference stays valid.
    auto printed = [&]() -> Report& {
        shown = nullptr;
        form->Btn_SaveClick();
        form->Btn_Print1Click(form->Btn_Print1);
        EXPECT_NE(shown, nullptr);
        return shown ? *shown : *form->frxReport1;
    };

    open<TFQCA_0004_01>("QCA_0004_01");
    form->Btn_AddClick();
    form->d_gr->click(1); // 기건상태: the air-dried report without the solid-volume lines
    Report& unitMass = printed();
    EXPECT_NE(unitMass.findMemo("C_1회_MD"), nullptr); // only the air-dried report has md
    EXPECT_FALSE(unitMass.findBand("Child3")->visible);

    open<TFQCA_0006_01>("QCA_0006_01");
    form->Btn_AddClick();
    form->d_gr->click(2);
    EXPECT_EQ(printed().findMemo("A_GRADE")->text, "C : 표준색과동일함");

    auto* chloride = open<TFQCA_0005_01>("QCA_0005_01");
    form->Btn_AddClick();
    QcGridModel& e = *chloride->e_gr->model();
    Grid_SetCellByNames(e, "1회", "측정값", "0.010");
    emit chloride->e_gr->cellChanged(Grid_ColByName(e, "1회"), Grid_RowByName(e, "측정값"));
    chloride->d_gr->click(1); // electrode only
    Report& report = printed();
    EXPECT_EQ(report.findMemo("E_1회_측정값")->text, "0.010");
    EXPECT_FALSE(report.findBand("Child2")->visible);

    // The installed hook refers to the local variable shown, so it must be gone before this test
    // returns.
    TestRecordForm::ShowPreview = preview;
    ReportPath.clear();
}

TEST_P(AggregateFormTest, EnterOnTheInspectorGoesToTheFirstReadingRow)
{
    // Returns what the cursor move reports: false when the form has sent the cursor elsewhere,
    // true when the header keeps it.
    auto enterOnInspector = [&] {
        TCellColRow insp;
        Grid_NamedCell(a(), "검사자", insp);
        a().setCurrentCell(insp.Col, insp.Row);
        int key = Qt::Key_Return;
        form->a_gr->keyDown(key, Qt::NoModifier);
        return a().setCurrentCell(insp.Col, insp.Row + 1);
    };
    open<TFQCA_0004_01>("QCA_0004_01");
    form->Btn_AddClick();
    EXPECT_FALSE(enterOnInspector()); // the header is left for the test grid
    EXPECT_EQ(c().currentRow(), Grid_RowByName(c(), "V"));
    EXPECT_EQ(c().currentCol(), Grid_ColByName(c(), "1회"));

    open<TFQCA_0006_01>("QCA_0006_01"); // no readings: the header keeps the cursor
    form->Btn_AddClick();
    EXPECT_TRUE(enterOnInspector());
    // The inspector chosen, the grade is next.
    answers.dialogs([](QDialog*) { return int(QDialog::Accepted); });
    TCellColRow insp;
    Grid_NamedCell(a(), "검사자", insp);
    // Opens the choice of inspector; the handler set above accepts the dialog at once, so the call
    // returns and the focus can move on.
    form->a_grEllipsClick(insp.Col, insp.Row);
    ASSERT_NE(form->focusWidget(), nullptr);
    // The focus may sit on any widget inside d_gr, so ancestry is checked and not one particular
    // button.
    EXPECT_TRUE(form->d_gr->isAncestorOf(form->focusWidget())) << form->focusWidget()->metaObject()->className();
}

} // namespace

// Bodies written with TEST_P run only once their suite is instantiated; without this line none of
// the tests above would be executed.
QC_INSTANTIATE_DB_SUITE(AggregateFormTest);

} // namespace testrecords_aggregate_form_test

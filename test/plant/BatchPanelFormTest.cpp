// The panel record of the batching plant on every backend: its day of stored batches, the analysis with its colours,
// the approvals with their lock, a failed save, the print and the three CSV files.
#include "plant/batch/BatchPanelForm.h"

#include "common/FormFixture.h"
#include "common/Shots.h"
#include "framework/DateCalendar.h"
#include "framework/TFPW.h"
#include "framework/core/GridAccess.h"
#include "lookups/GridPrint.h"
#include "lookups/TFB_POP.h"
#include "lookups/core/PopMaintenance.h"
#include "plant/batch/BatchDeleteDialog.h"
#include "plant/batch/core/BatchPanelRecords.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "widgets/QcGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace plant_batch_panel_form_test {

namespace {

// Both values are bound into the seeded rows and passed again to openForm, so the form and the
// seed have to use the same pair to meet on the same records.
const QString kD = "000000000", kS = "00001";
// The same day is also written as '20260310' in batch(), as a QDate in the clock of SetUp and in
// the expected stamps, so a change here has to be made in those places too.
const QString kDay = "2026-03-10";

// Two connections are in play: raw, from the base fixture, is where the tests read approvals,
// criteria and options, while weigh holds the stored batches. GetParam() names the backend that
// both are opened for.
class BatchPanelForm : public qctest::FormFixture
{
protected:
    void registerProcedures() override
    {
        batchpanel::registerBatchPanelProcedures();
        registerLookupProcedures();
    }
    void seed(qcdb::QcDatabase& db) override
    {
        // The staff codes M01 to M03 are what follows the slash in an approver box, and pw1 to pw3
        // are what answerPasswords has to type for them.
        db.exec(
            "INSERT INTO QM_MER (부문코드, SUBSITE_CD, MER_CD, MER, USERPASS) VALUES (?, ?, 'M01', '김검사', 'pw1')",
            {kD, kS});
        db.exec(
            "INSERT INTO QM_MER (부문코드, SUBSITE_CD, MER_CD, MER, USERPASS) VALUES (?, ?, 'M02', '이과장', 'pw2')",
            {kD, kS});
        db.exec(
            "INSERT INTO QM_MER (부문코드, SUBSITE_CD, MER_CD, MER, USERPASS) VALUES (?, ?, 'M03', '박부장', 'pw3')",
            {kD, kS});
        // A count of 3 with three captions matches the three approval boxes the tests fill; the
        // print name is bound from the constant so that the row carries the same name the records
        // code uses.
        db.exec("INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3) "
                "VALUES (?, ?, '1284', ?, '3', '담당', '검토', '승인')",
                {kD, kS, batchpanel::kPrintName});
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        std::unique_ptr<qcdb::QcDatabase> w = qctest::openAnotherConnection(GetParam());
        w->applySchema(qcdb::SchemaSet::Weigh);
        // The plain pointer is taken before the move, because w is empty afterwards. TERPSetData
        // then owns the connection and weigh merely borrows it for later inserts and counts.
        weigh = w.get();
        TERPSetData::instance()->setWeighDb(std::move(w));
        // Two batches of plant A on the day (one load of two), one of plant B.
        batch("A", 101, 1, "08:00:00", 1020, 1000, 0);
        // Against the first batch this one hits its C1 set value exactly but has 5 of AD1 with a
        // set value of 0, which gives the tests an exact mass and a mass without a reference.
        batch("A", 102, 2, "08:01:00", 1000, 1000, 5);
        batch("B", 1, 1, "09:00:00", 500, 500, 0);
        // The clock is frozen at 17:30:05 on the tested day so that an approval stamp can be
        // compared as a full string.
        TFQCC_0017_02::Now = [] { return QDateTime(QDate(2026, 3, 10), QTime(17, 30, 5)); };
    }
    void TearDown() override
    {
        // Now is static and would carry the frozen time into whichever test runs next, so the real
        // clock is put back here.
        TFQCC_0017_02::Now = [] { return QDateTime::currentDateTime(); };
        FormFixture::TearDown();
    }

    // Stores one batch on the fixed day. Only C1 and AD1 vary between calls: water is fixed at 160
    // against 158, Q_C1 at 500, and the set value of AD1 at 0. S1 is not filled at all.
    void batch(const QString& plant, int serial, int bno, const QString& time, double c1, double setC1, double ad1)
    {
        weigh->exec("INSERT INTO 배차BP자료 (부문코드, SUBSITE_CD, 제품구분코드, P_DATE, P_PLANT, P_NO, P_BNO, P_TIME, "
                    "P_YNO, P_CNO, P_SNO, P_TYPE, P_M3, P_PANNAME, P_NAPNAME, P_C1, S_C1, Q_C1, P_W1, S_W1, P_AD1, "
                    "S_AD1, P_MOS1) VALUES (?, ?, '3', '20260310', ?, ?, ?, ?, '7', '1234', '25', '25-24-150', 2, "
                    "'한빛건설', '세종현장', ?, ?, 500, 160, 158, ?, 0, 4.5)",
                    {kD, kS, plant, serial, bno, time, c1, setC1, ad1});
    }

    TFQCC_0017_02* open()
    {
        TFQCC_0017_02* f = openForm<TFQCC_0017_02>("QCC_0017_02", "레미콘판넬기록자료관리", kD, kS);
        // The batches lie on a fixed date, not today, so the day is picked by hand after opening.
        // The format string must match the spelling of kDay, or fromString gives an invalid date.
        f->PCalendar1DaySelect(QDate::fromString(kDay, "yyyy-MM-dd"));
        return f;
    }

    // Every password prompt is answered with the text; other dialogs are accepted.
    void answerPasswords(const QString& typed)
    {
        // The text is captured by value because the handler runs later, when a prompt opens, after
        // this function has returned.
        answers.dialogs([typed](QDialog* d) {
            if (auto* pw = qobject_cast<TFPW*>(d)) {
                pw->Password->setText(typed);
                // The prompt is accepted only if typing left its OK button enabled, so a wrong
                // password ends as a rejected dialog, just as it would for a user who cannot press
                // OK.
                return pw->OKBtn->isEnabled() ? int(QDialog::Accepted) : int(QDialog::Rejected);
            }
            return int(QDialog::Accepted);
        });
    }

    void approve(TFQCC_0017_02* f, int box, const QString& staff)
    {
        // Boxes are numbered from 1 in the form's handlers but stored from 0 in its arrays, hence
        // the minus one here and the plain number in the click.
        f->KuljaeEdit[box - 1]->setText(staff);
        f->KuljaeBtn1Click(box);
    }

    // Row 0 is the header, so the first data row is 1.
    QString cell(QcGrid* g, const QString& col, int row) { return Grid_GetCellByCol(*g->model(), col, row); }

    qcdb::QcDatabase* weigh = nullptr;
};

TEST_P(BatchPanelForm, DayOfStoredBatchesWithSpecifiedMixAndGrading)
{
    TFQCC_0017_02* f = open();
    QcGridModel& b = *f->in_b_gr->model();
    ASSERT_EQ(b.rowCount(), 1 + 6); // two batches, three rows each
    EXPECT_EQ(cell(f->in_b_gr, "GUBUN", 1), "시  방");
    // The first row of a batch shows the set value S_C1 of 1000, not the Q_C1 of 500; the weighed
    // 1020 comes two rows further down.
    EXPECT_EQ(cell(f->in_b_gr, "P_C1", 1), "1000");
    EXPECT_EQ(cell(f->in_b_gr, "GUBUN", 2), "현  장");
    EXPECT_EQ(cell(f->in_b_gr, "P_PANNAP", 2), "세종현장");
    EXPECT_EQ(cell(f->in_b_gr, "GUBUN", 3), "계량값");
    EXPECT_EQ(cell(f->in_b_gr, "P_C1", 3), "1020");
    // With three rows per batch the first takes rows 1 to 3, so row 4 opens the second; its label
    // joins P_NO 102 and P_BNO 2.
    EXPECT_EQ(cell(f->in_b_gr, "P_NOBNO", 4), "102-2");
    EXPECT_EQ(b.colWidth(Grid_ColByName(b, "P_DATE")), 0);
    EXPECT_EQ(b.colWidth(Grid_ColByName(b, "P_S1")), 0) << "a column of zeros is hidden";
    EXPECT_GT(b.colWidth(Grid_ColByName(b, "P_AD1")), 0) << "one mass other than 0 keeps it";
    EXPECT_EQ(f->in_d_gr->model()->rowCount(), 2) << "the second batch's settings are the first's";
    EXPECT_EQ(f->recordCellLook(f->in_b_gr, Grid_ColByName(b, "P_C1"), 1).background, QColor(255, 255, 0));

    // Switching the check off drops the specified-mix row of both batches, 6 - 2 = 4, and what was
    // row 2 moves up to row 1.
    f->PyoDataView_Check->setChecked(false);
    EXPECT_EQ(b.rowCount(), 1 + 4);
    EXPECT_EQ(cell(f->in_b_gr, "GUBUN", 1), "현  장");

    f->choosePlant("B");
    // The check is still off, so the single batch of plant B takes two rows.
    EXPECT_EQ(b.rowCount(), 1 + 2);
    EXPECT_EQ(cell(f->in_b_gr, "P_PLANT", 1), "B");
}

TEST_P(BatchPanelForm, AnalysisPerBatchAndPerLoadWithCriteriaColours)
{
    TFQCC_0017_02* f = open();
    QcGridModel& crit = *f->Ocha_gr->model();
    // Row 1 of the criteria grid holds the upper limits and row 2 the lower ones, so C1 may lie
    // between -2 and 2 percent.
    Grid_SetCellByCol(crit, "P_C1", 1, "2");
    Grid_SetCellByCol(crit, "P_C1", 2, "-2");
    Grid_SetCellByCol(crit, "P_AD1", 1, "3");
    f->SpeedButton2Click();
    QcGridModel& c = *f->in_c_gr->model();
    ASSERT_EQ(c.rowCount(), 1 + 6);
    EXPECT_EQ(cell(f->in_c_gr, "GUBUN", 3), "오차%");
    // (1020 - 1000) / 1000 is 2.0 percent, exactly the upper limit, which the next check expects
    // not to be red.
    EXPECT_EQ(cell(f->in_c_gr, "P_C1", 3), "2.0");
    EXPECT_FALSE(f->recordCellLook(f->in_c_gr, Grid_ColByName(c, "P_C1"), 3).red) << "the limit is inside";
    EXPECT_EQ(cell(f->in_c_gr, "P_AD1", 6), "") << "a mass against a set value of 0 has no error";
    EXPECT_TRUE(f->recordCellLook(f->in_c_gr, Grid_ColByName(c, "P_AD1"), 6).red) << "but is red under a limit";
    // The analysis is not run again here: the colour follows the criteria grid at the moment of
    // asking, so 2.0 turns red as soon as the limit drops to 1.9.
    Grid_SetCellByCol(crit, "P_C1", 1, "1.9");
    EXPECT_TRUE(f->recordCellLook(f->in_c_gr, Grid_ColByName(c, "P_C1"), 3).red);

    f->setAnalysisView("차량별");
    // The new view shows in the grid after another run of the analysis, so the button is pressed
    // again before the rows are counted.
    f->SpeedButton2Click();
    ASSERT_EQ(c.rowCount(), 1 + 3);
    // The load is labelled with the first batch's number and start time; the 2 is here both the
    // last P_BNO and the number of batches.
    EXPECT_EQ(cell(f->in_c_gr, "P_NOBNO", 1), "101-2");
    EXPECT_EQ(cell(f->in_c_gr, "P_TIMECNO", 1), "08:00:00");
    // Masses are summed before the error is taken: 1020 + 1000 = 2020 against 2000 gives 1.0
    // percent.
    EXPECT_EQ(cell(f->in_c_gr, "P_C1", 3), "1.0");
}

TEST_P(BatchPanelForm, TheApproverIsChosenFromTheStaffList)
{
    TFQCC_0017_02* f = open();
    QStringList titles;
    bool accept = true;
    // The handler captures by reference, so changing accept further down switches later dialogs to
    // being closed without a choice.
    answers.dialogs([&](QDialog* d) {
        if (auto* pop = qobject_cast<TFB_POP*>(d))
            titles << pop->windowTitle();
        return accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    // A typed part of a name narrows the list to that member; the box keeps "name/code".
    f->KuljaeEdit[0]->setText("김");
    f->KuljaeEditKeyPress(1);
    EXPECT_EQ(titles, QStringList{"결재자선택"});
    EXPECT_EQ(f->KuljaeEdit[0]->text(), "김검사/M01");
    // A box that holds "name/code" opens on that member.
    f->KuljaeEdit[1]->setText("/M02");
    // The box held a code without a name, so the name that comes back shows the member was found
    // by the code alone.
    f->KuljaeEditKeyPress(2);
    EXPECT_EQ(f->KuljaeEdit[1]->text(), "이과장/M02");
    // Closed without a choice: the box keeps what was typed.
    accept = false;
    f->KuljaeEdit[2]->setText("박");
    f->KuljaeEditKeyPress(3);
    EXPECT_EQ(f->KuljaeEdit[2]->text(), "박");
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
}

TEST_P(BatchPanelForm, ApprovalsSavedAtOnceAndThreeLockImportAndDelete)
{
    TFQCC_0017_02* f = open();
    answerPasswords("pw1");
    approve(f, 1, "김검사/M01");
    EXPECT_FALSE(f->KuljaeBtn[0]->isEnabled());
    EXPECT_TRUE(MessageBox::shownTexts().contains("결재가 되었습니다."));
    // Saved at the approval, not only when the day changes.
    EXPECT_EQ(batchpanel::Approvals_Load(*raw, {kD, kS, "1-52P"}, kDay, "A").stamp[0], "2026-03-10 17:30:05");

    answerPasswords("wrong");
    approve(f, 2, "이과장/M02");
    EXPECT_TRUE(f->KuljaeBtn[1]->isEnabled()) << "a wrong password leaves the box";
    // Messages of the earlier attempts are cleared so that the next check can only be met by the
    // refusal of M99, a code that is not seeded.
    MessageBox::clear();
    approve(f, 2, "없는사람/M99");
    EXPECT_FALSE(MessageBox::shownTexts().isEmpty()) << "an unknown staff code is refused";

    answerPasswords("pw2");
    approve(f, 2, "이과장/M02");
    // Two of three approvals do not lock the day; the third one does.
    EXPECT_TRUE(f->Load_Btn->isEnabled());
    answerPasswords("pw3");
    approve(f, 3, "박부장/M03");
    EXPECT_FALSE(f->Load_Btn->isEnabled());
    EXPECT_FALSE(f->Del_Btn->isEnabled());

    // Another day is not locked; coming back shows the stored lock.
    f->PCalendar1DaySelect(QDate(2026, 3, 11));
    EXPECT_TRUE(f->Load_Btn->isEnabled());
    f->PCalendar1DaySelect(QDate(2026, 3, 10));
    EXPECT_FALSE(f->Load_Btn->isEnabled());

    // Cancelling takes that approver's password, then unlocks.
    f->KuljaeEditEnter(2);
    // pw1 belongs to the first approver, not to the one in box 2, so this cancel is rejected and
    // the lock stays.
    answerPasswords("pw1");
    f->CancelButtonClick();
    EXPECT_FALSE(f->Load_Btn->isEnabled());
    answerPasswords("pw2");
    f->CancelButtonClick();
    EXPECT_TRUE(f->Load_Btn->isEnabled());
    EXPECT_TRUE(f->Del_Btn->isEnabled());
    // The cancellation has reached the database as well: boxes 1 and 3 keep their stamps, which
    // leaves two.
    EXPECT_EQ(batchpanel::Approvals_Load(*raw, {kD, kS, "1-52P"}, kDay, "A").stamped(), 2);
}

TEST_P(BatchPanelForm, CriteriaFollowThePlantAndReload)
{
    TFQCC_0017_02* f = open();
    Grid_SetCellByCol(*f->Ocha_gr->model(), "P_S1", 1, "2.5");
    f->W_SumCheckBox->setChecked(true);
    f->choosePlant("B"); // the criteria of A are saved as they go
    const std::optional<batchpanel::Criteria> a = batchpanel::Criteria_Load(*raw, {kD, kS, "1-52P"}, "A");
    ASSERT_TRUE(a.has_value());
    // upper[0] is the limit of P_S1 taken from row 1 of the grid, and whap carries the state of
    // the sum check box.
    EXPECT_EQ(a->upper[0], "2.5");
    EXPECT_TRUE(a->whap);
    // Plant B has none of its own: it keeps what A showed.
    EXPECT_EQ(Grid_GetCellByCol(*f->Ocha_gr->model(), "P_S1", 1), "2.5");
    // B gets other values before the switch back, so finding 2.5 and a set check box afterwards
    // proves that A's were reloaded and not left over on the screen.
    Grid_SetCellByCol(*f->Ocha_gr->model(), "P_S1", 1, "4");
    f->W_SumCheckBox->setChecked(false);
    f->choosePlant("A");
    EXPECT_EQ(Grid_GetCellByCol(*f->Ocha_gr->model(), "P_S1", 1), "2.5");
    EXPECT_TRUE(f->W_SumCheckBox->isChecked());
}

TEST_P(BatchPanelForm, FailedSaveSaysSoOnceAndKeepsTheBoxes)
{
    TFQCC_0017_02* f = open();
    // Adding under an existing name replaces the save procedure, so the next save ends in a
    // database error.
    qcdb::ProcRegistry::add("QM_QCC_0017_02_UDT01_SP",
                            [](qcdb::ProcContext&) -> int { throw qcdb::DbError("디스크가 가득 찼습니다"); });
    answerPasswords("pw1");
    MessageBox::clear();
    approve(f, 1, "김검사/M01");
    // The real procedures return before any check runs, because a failing ASSERT leaves the test
    // early and would otherwise leave the throwing one registered.
    batchpanel::registerBatchPanelProcedures();
    const QStringList shown = MessageBox::shownTexts();
    // A count of one also rules out a success message beside the error. It is an ASSERT because
    // first() must not be called on an empty list.
    ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown.first().contains("디스크가 가득 찼습니다"));
    EXPECT_EQ(f->KuljaeEdit[0]->text(), "김검사/M01");
    EXPECT_FALSE(f->KuljaeBtn[0]->isEnabled()) << "the stamp stays in its box";
    EXPECT_EQ(batchpanel::Approvals_Load(*raw, {kD, kS, "1-52P"}, kDay, "A").stamped(), 0);
    // The next save sends it.
    ASSERT_TRUE(f->ApprovalsCriteria_Save());
    EXPECT_EQ(batchpanel::Approvals_Load(*raw, {kD, kS, "1-52P"}, kDay, "A").stamped(), 1);
}

TEST_P(BatchPanelForm, DeleteTakesOnlyThePlantAndRefusesApprovedDays)
{
    raw->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, CFG_VAL) VALUES ('0099990001', '출하데이타연동', '')");
    // The general row leaves the option's value empty; the site's own row is what sets it to SQL.
    raw->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, '0099990001', 'SQL')",
              {kD, kS});
    TFQCC_0017_02* f = open();
    answers.boxes({MessageBox::Yes});
    answers.dialogs([](QDialog* d) {
        auto* dlg = qobject_cast<TFQCC_0017_01_DEL*>(d);
        // Any dialog other than the delete dialog is rejected, so the rows can disappear only
        // through the expected one.
        return dlg ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    f->Del_BtnClick();
    EXPECT_EQ(weigh->scalar("SELECT COUNT(*) FROM 배차BP자료 WHERE P_PLANT = 'A'").toInt(), 0);
    EXPECT_EQ(weigh->scalar("SELECT COUNT(*) FROM 배차BP자료 WHERE P_PLANT = 'B'").toInt(), 1);

    f->choosePlant("B");
    batchpanel::Approvals full;
    for (int n = 0; n < 3; ++n) {
        // These approvals are written straight to the database, past the form and its password
        // prompts, after the form has already switched to B. The refusal below therefore depends
        // on what is stored, not on what the boxes show.
        full.text[n] = "a/M0" + QString::number(n + 1);
        full.stamp[n] = "2026-03-10 10:00:00";
    }
    ASSERT_TRUE(
        batchpanel::ApprovalsCriteria_Save(*raw, QString(), {kD, kS, "1-52P"}, kDay, "B", full, batchpanel::Criteria())
            .ok());
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    // Every question is answered in favour of deleting, which leaves the three approvals as the
    // reason the batch survives.
    answers.dialogs(int(QDialog::Accepted));
    f->Del_BtnClick();
    EXPECT_EQ(weigh->scalar("SELECT COUNT(*) FROM 배차BP자료 WHERE P_PLANT = 'B'").toInt(), 1);
    EXPECT_TRUE(MessageBox::shownTexts().join(" | ").contains(kDay))
        << MessageBox::shownTexts().join(" | ").toStdString();
}

TEST_P(BatchPanelForm, PrintAndCsvFilesAndScreenshot)
{
    TFQCC_0017_02* f = open();
    f->resize(1500, 800);
    std::unique_ptr<Report> printed;
    // The hook receives the report in place of a preview window and exports it to a PDF named
    // after the backend, so runs on different backends do not overwrite each other.
    PrintPreview_SetHook([&](Report& r) {
        const QString pdf = qctest::tempDir() + "/panel-" + QString::fromStdString(GetParam()) + ".pdf";
        QString error;
        EXPECT_TRUE(exportReportPdf(r, pdf, &error)) << error.toStdString();
        EXPECT_GT(QFileInfo(pdf).size(), 1000);
        if (GetParam() == "SQLite")
            qctest::keepPdf(r, "batch_panel");
        // An empty report serves merely as a mark that the hook was reached, since r belongs to
        // the caller.
        printed = std::make_unique<Report>();
    });
    f->Prn_BtnClick();
    EXPECT_TRUE(printed) << MessageBox::shownTexts().join(" | ").toStdString();
    // Page 3 is the criteria page, from which nothing can be printed, so a message is expected
    // instead of a report.
    f->Ocha_AdvPageControl->setCurrentIndex(3);
    MessageBox::clear();
    f->Prn_BtnClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"출력할 자료가 업습니다!"});
    // The hook refers to a local of this test and has to be removed before that goes out of scope.
    PrintPreview_SetHook({});

    // The analysis is run before saving so that its CSV has error rows to look for.
    f->SpeedButton2Click();
    const QString dir = qctest::tempDir() + "/csv-" + QString::fromStdString(GetParam());
    QDir().mkpath(dir);
    // The folder is copied into the lambda because the static dialog function outlives this local
    // variable.
    TFQCC_0017_02::SaveDialog1 = [dir](QWidget*) { return dir + "/판넬.csv"; };
    f->ExSave_BtnClick();
    // One chosen file name yields three files: the name itself and two with a suffix set before
    // the extension.
    for (const char* name : {"판넬.csv", "판넬_분석자료.csv", "판넬_입도표면수.csv"}) {
        QFile file(dir + "/" + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.contains("B/P")) << name;
    }
    QFile analysis(dir + "/판넬_분석자료.csv");
    ASSERT_TRUE(analysis.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(analysis.readAll()).contains("오차%"));

    // Pictures are taken on one backend and only when a folder for them is configured.
    if (!qctest::shotDir().isEmpty() && GetParam() == "SQLite") {
        f->Ocha_AdvPageControl->setCurrentIndex(0);
        qctest::grab(f, "batch_panel_day");
        f->Ocha_AdvPageControl->setCurrentIndex(2);
        qctest::grab(f, "batch_panel_analysis");
        f->Ocha_AdvPageControl->setCurrentIndex(3);
        qctest::grab(f, "batch_panel_criteria");
    }
}

// What each grid lets the user type: the strip's day only from the calendar and its plant from the list, the batches
// nothing (a hidden column is never focused), the criteria a number per material and never their captions.
TEST_P(BatchPanelForm, GridsTypeOnlyWhatTheyAreFor)
{
    TFQCC_0017_02* f = open();
    QcGrid* t = f->in_t_gr;
    EXPECT_TRUE(t->cellFixed(0, 0));
    EXPECT_TRUE(t->cellFixed(2, 0));
    EXPECT_EQ(t->editorKind(1, 0), GridEditor::EllipsisReadOnly);
    QStringList items;
    EXPECT_EQ(t->editorKind(3, 0, &items), GridEditor::ComboList);
    // C is offered although no batch is stored for it, so the list does not come from the day's
    // batches.
    EXPECT_EQ(items, (QStringList{"A", "B", "C"}));

    for (QcGrid* g : {f->in_b_gr, f->in_c_gr, f->in_d_gr}) {
        const QcGridModel& m = *g->model();
        // The loop below asks about row 1, so a grid holding just its header would prove nothing.
        ASSERT_GT(m.rowCount(), 1) << g->objectName().toStdString();
        for (int c = 1; c < m.colCount(); ++c)
            EXPECT_FALSE(g->cellEditable(c, 1)) << g->objectName().toStdString() << " column " << c;
    }
    const QcGridModel& b = *f->in_b_gr->model();
    EXPECT_TRUE(f->in_b_gr->cellFixed(Grid_ColByName(b, "P_DATE"), 1)) << "a hidden column";
    // A visible batch column is not fixed, so it can take the focus, yet the loop above showed
    // that it cannot be edited.
    EXPECT_FALSE(f->in_b_gr->cellFixed(Grid_ColByName(b, "P_C1"), 1));

    QcGrid* o = f->Ocha_gr;
    const int s1 = Grid_ColByName(*o->model(), "P_S1");
    for (int row : {1, 2}) {
        EXPECT_FALSE(o->cellEditable(Grid_ColByName(*o->model(), "GUBUN"), row));
        EXPECT_TRUE(o->cellEditable(s1, row));
        EXPECT_EQ(o->editorKind(s1, row), GridEditor::Float);
    }
    EXPECT_FALSE(o->cellEditable(s1, 0)) << "the caption row";
    // refusal() returns the reason a text is turned down; an empty string means it is accepted.
    EXPECT_FALSE(o->refusal(s1, 1, "2.5a").isEmpty()) << "a limit is a number";
    EXPECT_TRUE(o->refusal(s1, 1, "2.5").isEmpty());
}

// A plant picked in the strip's list saves the plant shown so far first; when that save fails, the plant, its batches
// and its criteria stay shown and the message comes once.
TEST_P(BatchPanelForm, PlantPickedInTheStripSavesTheShownPlantFirst)
{
    TFQCC_0017_02* f = open();
    Grid_SetCellByCol(*f->Ocha_gr->model(), "P_S1", 1, "2.5");
    qcdb::ProcRegistry::add("QM_QCC_0017_02_UDT01_SP",
                            [](qcdb::ProcContext&) -> int { throw qcdb::DbError("디스크가 가득 찼습니다"); });
    MessageBox::clear();
    // The signal is raised just as the grid would after a pick: column 3, row 0, index 1 in the
    // list A, B, C.
    emit f->in_t_gr->comboChanged(3, 0, 1, "B");
    batchpanel::registerBatchPanelProcedures();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join(" | ").toStdString();
    EXPECT_EQ(f->shownPlant(), "A");
    // The strip had already been told B by the pick, so it too has to be set back to A after the
    // failed save.
    EXPECT_EQ(Grid_GetNamed(*f->in_t_gr->model(), "BP"), "A");
    EXPECT_EQ(cell(f->in_b_gr, "P_PLANT", 1), "A");
    EXPECT_EQ(Grid_GetCellByCol(*f->Ocha_gr->model(), "P_S1", 1), "2.5");
    const std::optional<batchpanel::Criteria> kept = batchpanel::Criteria_Load(*raw, {kD, kS, "1-52P"}, "A");
    // Either there is no criteria record for A or its limit is empty; both mean the 2.5 was not
    // written.
    EXPECT_TRUE(!kept || kept->upper[0].isEmpty()) << "nothing of the failed save is stored";

    // The same pick with the real procedure back: the 2.5 still in the grid is now saved for A
    // before B is shown.
    emit f->in_t_gr->comboChanged(3, 0, 1, "B");
    EXPECT_EQ(f->shownPlant(), "B");
    EXPECT_EQ(cell(f->in_b_gr, "P_PLANT", 1), "B");
    const std::optional<batchpanel::Criteria> a = batchpanel::Criteria_Load(*raw, {kD, kS, "1-52P"}, "A");
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->upper[0], "2.5");
}

// Parameterised tests do not run until a suite is instantiated; this runs them for the database
// backends.
QC_INSTANTIATE_DB_SUITE(BatchPanelForm);

} // namespace

} // namespace plant_batch_panel_form_test

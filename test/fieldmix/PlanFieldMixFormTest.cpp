// The field mix per shipment plan (TFQCC_0006_02) on the demo day 2026-03-10: the day opened with its two deliveries
// and their grading rows, a changed delivery saved with the others a tool changed, a failing save said once with the
// edits kept, the plan import adding no row twice, two deliveries deleted at once, and the remarks tools.
#include "common/FormFixture.h"
#include "common/SecondClient.h"
#include "common/Shots.h"
#include "common/TableRows.h"
#include "fieldmix/daily/core/FieldMixRecords.h"
#include "fieldmix/plan/PAS_QCC_0006_02.h"
#include "fieldmix/plan/PlanGradingPage.h"
#include "fieldmix/plan/core/PlantBatchImport.h"
#include "framework/DateCalendar.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "framework/quality/core/ItemTree.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace fieldmix_plan_field_mix_form_test {

namespace {

const QString kD = QStringLiteral("000000000"), kS = QStringLiteral("00001");
const QString kDay = QStringLiteral("2026-03-10");

class PlanFieldMixForm : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        registerItemTreeProcedures();
        registerFieldMixRecordProcedures();
        qcdb::registerCoreProcedures();
        plantbatch::registerPlantImportProcedures();
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        m_reports = ReportPath;
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        m_preview = TFQCC_0006_02::ShowCertificates;
        TFQCC_0006_02::ShowCertificates = [this](Report& r, QWidget*) {
            pages = int(r.preparedPages().size());
            shown.clear();
            for (const PreparedPage& p : r.preparedPages()) {
                QStringList texts;
                for (const auto& item : p.items)
                    if (item->kind() == ComponentKind::Memo && item->visible) {
                        texts.append(static_cast<ReportMemo&>(*item).text);
                        if (item->name.endsWith(QStringLiteral("HER"), Qt::CaseInsensitive))
                            herSize = static_cast<ReportMemo&>(*item).font.size;
                    }
                shown.append(texts.join(u'\n'));
            }
        };
        m_xml = XmlPath;
        XmlPath = qctest::tempDir() + "/wxml/";
        QDir().mkpath(XmlPath);
    }
    void TearDown() override
    {
        FormFixture::TearDown();
        XmlPath = m_xml;
        ReportPath = m_reports;
        TFQCC_0006_02::ShowCertificates = m_preview;
    }
    TFQCC_0006_02* open()
    {
        auto* f = openForm<TFQCC_0006_02>("QCC_0006_02", "출하예정별현장배합", kD, kS);
        f->LoadDay(kDay);
        return f;
    }
    static QString at(TFQCC_0006_02* f, const QString& col, int row)
    {
        return Grid_GetCellByCol(*f->Tb_gr->model(), col, row);
    }
    static void put(TFQCC_0006_02* f, const QString& col, int row, const QString& text)
    {
        Grid_SetCellByCol(*f->Tb_gr->model(), col, row, text);
    }
    int count(const QString& sql, const QVariantList& binds = {}) { return raw->scalar(sql, binds).toInt(); }
    QAction* menu(TFQCC_0006_02* f, const char* name)
    {
        return f->Tb_gr->findChild<QAction*>(QString::fromLatin1(name));
    }

    QString m_xml, m_reports;
    std::function<void(Report&, QWidget*)> m_preview;
    int pages = -1;
    double herSize = 0; // the letters of the confirmer line as printed
    QStringList shown;  // the visible texts of each page of the last certificate print, one line each
};

TEST_P(PlanFieldMixForm, TheDemoDayOpensWithItsDeliveriesGradingRowsAndMarks)
{
    TFQCC_0006_02* f = open();
    ASSERT_EQ(f->Tb_gr->model()->rowCount(), 3);
    EXPECT_EQ(at(f, "ORD_NO", 1), "1");
    EXPECT_EQ(at(f, "ORD_NO", 2), "2");
    EXPECT_EQ(at(f, "CB1_C1", 1), "343");
    EXPECT_EQ(Grid_GetNamed(*f->Tj_gr->model(), "관리자"), "최유진/4");
    EXPECT_EQ(Grid_GetNamed(*f->Tj_gr->model(), "OPTION_CD"), "1");
    EXPECT_EQ(f->gradingPage->rowCount(), 2);
    EXPECT_TRUE(f->PCalendar1->markedDays().contains(QDate(2026, 3, 10)));
    EXPECT_FALSE(f->isModified());
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();

    // The second delivery: its remarks and its own grading rows.
    f->Tb_gr->model()->setCurrentRow(2);
    EXPECT_EQ(f->Memo2->toPlainText(), "타설 전 슬럼프 재확인");
    EXPECT_EQ(f->gradingPage->rowValues(1).value("INSPT_TIME"), "07:45");
    EXPECT_FALSE(f->isModified());

    qctest::grab(f, "plan-field-mix-day", {1500, 900});

    // A day without deliveries: one empty, disabled row, the remarks disabled, nothing modified; its manager empty
    // and the site's active option set.
    f->LoadDay("2026-03-09");
    EXPECT_EQ(f->Tb_gr->model()->rowCount(), 2);
    EXPECT_FALSE(f->Tb_gr->isEnabled());
    EXPECT_FALSE(f->Memo2->isEnabled());
    EXPECT_EQ(f->gradingPage->rowCount(), 0);
    EXPECT_EQ(Grid_GetNamed(*f->Tj_gr->model(), "관리자"), "");
    EXPECT_EQ(Grid_GetNamed(*f->Tj_gr->model(), "OPTION_CD"), "1");
    EXPECT_FALSE(f->isModified());
}

TEST_P(PlanFieldMixForm, EverySaveSendsEveryChangedDeliveryAndReloadsOnlyAfterSuccess)
{
    TFQCC_0006_02* f = open();
    // The W/C kind copied to every delivery marks both; the save sends both, not only the focused one.
    QcGridModel& b = *f->Tb_gr->model();
    put(f, "WC", 1, "W/B");
    b.setCurrentCell(Grid_ColByName(b, "WC"), 1);
    f->WC1Click();
    EXPECT_TRUE(f->isModified());
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0008_DETAIL WHERE WC = 'W/B' AND WDIV = '2'"), 2);
    EXPECT_EQ(at(f, "WC", 2), "W/B");

    // A failing save: one message, the edits and the day stay on screen, still unsaved.
    put(f, "RP_NM", 2, "새 수신처");
    qcdb::ProcRegistry::add("QM_QCC_0008_UDT02_SP", [](qcdb::ProcContext&) -> int {
        throw qcdb::DbError(QStringLiteral("디스크가 가득 찼습니다"));
    });
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(0).contains("디스크가 가득 찼습니다"));
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(at(f, "RP_NM", 2), "새 수신처");
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0008_DETAIL WHERE RP_NM = '새 수신처'"), 0);

    // Closing asks; a save that fails again keeps the form open.
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    EXPECT_FALSE(f->close());
    registerFieldMixRecordProcedures();
}

// A recipient too long for its column in a delivery other than the focused one, put there past the editor (a paste,
// a tool): the save names it once by the delivery's plan number and writes nothing. It does not leave the focused
// delivery for it, since leaving a changed delivery saves first (and that save would name it again) and shows the
// other delivery's grading rows over the focused one's; the grading edits stay.
TEST_P(PlanFieldMixForm, ATooLongTextOfAnotherDeliveryIsNamedOnceFromTheFocusedOne)
{
    TFQCC_0006_02* f = open();
    QcGridModel& b = *f->Tb_gr->model();
    QcGridModel& list = *f->gradingPage->e_gr_0005_List->model();
    ASSERT_GE(b.rowCount(), 3);
    ASSERT_GE(list.rowCount(), 2);
    f->SelectPlannedDelivery(1);
    const auto deliveries = qctest::tableRows(*raw, "QM_QCC_0008_DETAIL", {"ISU_SQ"});
    const auto grading = qctest::tableRows(*raw, "QM_QCC_0006_2", {"SUB_IN_CD"});
    Grid_SetCellByCol(list, "A1", 1, "7.5");
    const QString tooLong(101, QChar(u'가'));
    put(f, "RP_NM", 2, tooLong);
    MessageBox::clear();
    QString status;
    f->Record_Save(status);
    EXPECT_NE(status, "성공");
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{"예정NO " + at(f, "ORD_NO", 2).trimmed() +
                          " 수신처 항목은 100자까지 입력할 수 있습니다. (입력한 글자 수: 101)"});
    EXPECT_EQ(b.currentRow(), 1);
    EXPECT_EQ(Grid_GetCellByCol(list, "A1", 1), "7.5");
    EXPECT_EQ(at(f, "RP_NM", 2), tooLong);
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(qctest::tableRows(*raw, "QM_QCC_0008_DETAIL", {"ISU_SQ"}), deliveries);
    EXPECT_EQ(qctest::tableRows(*raw, "QM_QCC_0006_2", {"SUB_IN_CD"}), grading);
}

// A delete that fails, of the ticked grading rows or of the ticked deliveries: one message, every row stays on screen
// and stored, and the same delete succeeds once the database answers again.
TEST_P(PlanFieldMixForm, AFailingDeleteIsSaidOnceAndKeepsEveryRow)
{
    struct Case
    {
        const char* what;
        const char* proc;
        bool deliveries;
    };
    // The first delivery's report not issued: a delete may take it.
    raw->exec("UPDATE QM_QCC_0008_DETAIL SET ISU_DIV = NULL, PR_DIV = NULL WHERE IN_DT = ? AND WDIV = '2' AND "
              "ORD_NO = '1'",
              {kDay});
    for (const Case& c : {Case{"grading rows", "QM_QCC_0006_2_DEL01_SP", false},
                          Case{"deliveries", "QM_QCC_0008_0006_2_DEL01_SP", true}}) {
        SCOPED_TRACE(c.what);
        TFQCC_0006_02* f = open();
        QcGridModel& list = c.deliveries ? *f->Tb_gr->model() : *f->gradingPage->e_gr_0005_List->model();
        const int rowsShown = list.rowCount();
        const auto deliveries = qctest::tableRows(*raw, "QM_QCC_0008_DETAIL", {"ISU_SQ"});
        const auto grading = qctest::tableRows(*raw, "QM_QCC_0006_2", {"IN_CD", "SUB_IN_CD"});
        ASSERT_GE(rowsShown, 3);
        list.setChecked(Grid_ColByName(list, "삭제"), 1, true);
        auto run = [&] {
            if (c.deliveries)
                f->DeletePlannedIssues();
            else
                f->gradingPage->e_gr_0005_List_DeleteClick();
        };
        qcdb::ProcRegistry::add(QString::fromLatin1(c.proc), [](qcdb::ProcContext&) -> int {
            throw qcdb::DbError(QStringLiteral("디스크가 가득 찼습니다"));
        });
        MessageBox::clear();
        if (c.deliveries)
            answers.boxes({MessageBox::Yes}); // the delete's question
        run();
        registerFieldMixRecordProcedures();
        EXPECT_EQ(MessageBox::shownTexts().size(), c.deliveries ? 2 : 1)
            << MessageBox::shownTexts().join("|").toStdString();
        EXPECT_TRUE(MessageBox::shownTexts().last().contains("디스크가 가득 찼습니다"));
        EXPECT_EQ(list.rowCount(), rowsShown);
        EXPECT_EQ(qctest::changedNeighbours(deliveries, qctest::tableRows(*raw, "QM_QCC_0008_DETAIL", {"ISU_SQ"}), {}),
                  QStringList{});
        EXPECT_EQ(
            qctest::changedNeighbours(grading, qctest::tableRows(*raw, "QM_QCC_0006_2", {"IN_CD", "SUB_IN_CD"}), {}),
            QStringList{});

        const QString gone = Grid_GetCellByCol(list, c.deliveries ? "ISU_SQ" : "SUB_IN_CD", 1);
        MessageBox::clear();
        if (c.deliveries)
            answers.boxes({MessageBox::Yes});
        run();
        EXPECT_EQ(list.rowCount(), rowsShown - 1);
        EXPECT_EQ(count(c.deliveries ? "SELECT COUNT(*) FROM QM_QCC_0008_DETAIL WHERE ISU_SQ = ?"
                                     : "SELECT COUNT(*) FROM QM_QCC_0006_2 WHERE SUB_IN_CD = ?",
                        {gone}),
                  0);
        f->close();
    }
}

// Each delivery of the demo day saved after an edit of its own, on the day as read and after the plan import of the
// day: every other delivery, every grading row and every other day's record stay exactly as stored.
TEST_P(PlanFieldMixForm, SavingOneDeliveryLeavesEveryOtherRowAsItWas)
{
    const QStringList deliveryKey = {"ISU_SQ"};
    const QStringList gradingKey = {"IN_CD", "SUB_IN_CD"};
    const QStringList dayKey = {"IN_DT"};
    int n = 0;
    for (const bool reimport : {false, true}) {
        for (int row = 1; row <= 2; ++row) {
            SCOPED_TRACE(std::string(reimport ? "re-imported, " : "") + "delivery " + std::to_string(row));
            TFQCC_0006_02* f = open();
            if (reimport) {
                f->SpeedButton10Click();
                ASSERT_EQ(f->Tb_gr->model()->rowCount(), 3);
            }
            const auto deliveries = qctest::tableRows(*raw, "QM_QCC_0008_DETAIL", deliveryKey);
            const auto grading = qctest::tableRows(*raw, "QM_QCC_0006_2", gradingKey);
            const auto days = qctest::tableRows(*raw, "QM_QCC_0008", dayKey);
            const QString isu = at(f, "ISU_SQ", row);
            ASSERT_FALSE(isu.isEmpty());
            const QString recipient = QStringLiteral("수신처 %1").arg(++n);
            put(f, "RP_NM", row, recipient);
            ASSERT_TRUE(f->isModified());
            MessageBox::clear();
            f->Btn_SaveClick();
            ASSERT_FALSE(f->isModified()) << MessageBox::shownTexts().join("|").toStdString();
            EXPECT_EQ(qctest::changedNeighbours(deliveries, qctest::tableRows(*raw, "QM_QCC_0008_DETAIL", deliveryKey),
                                                {isu}),
                      QStringList{});
            EXPECT_EQ(qctest::changedNeighbours(grading, qctest::tableRows(*raw, "QM_QCC_0006_2", gradingKey), {}),
                      QStringList{});
            EXPECT_EQ(qctest::changedNeighbours(days, qctest::tableRows(*raw, "QM_QCC_0008", dayKey), {kDay}),
                      QStringList{});
            EXPECT_EQ(raw->scalar("SELECT RP_NM FROM QM_QCC_0008_DETAIL WHERE ISU_SQ = ?", {isu}).toString(),
                      recipient);
        }
    }
}

TEST_P(PlanFieldMixForm, TheImportAddsNoRowTwiceAndTwoDeliveriesAreDeletedAtOnce)
{
    // A third chosen plan row of the day.
    raw->exec("INSERT INTO QM_QCC_0001_ITEMS (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, IN_CD, CHK, ORD_NO, CUST_CD, "
              "CUST_NM, FILD_CD, FILD_NM, SERKE_NO, SERKE_CD, ORD_QT) VALUES (?, ?, '1-52P', ?, 'QCC1X', 'Y', '3', "
              "'11', '(주)대림건설', '11', '현장', '2026-01', '1', '30')",
              {kD, kS, kDay});
    // The first delivery's report not issued (an issued one is never deleted).
    raw->exec("UPDATE QM_QCC_0008_DETAIL SET ISU_DIV = NULL, PR_DIV = NULL WHERE IN_DT = ? AND WDIV = '2' AND "
              "ORD_NO = '1'",
              {kDay});
    TFQCC_0006_02* f = open();
    f->SpeedButton10Click();
    ASSERT_EQ(f->Tb_gr->model()->rowCount(), 4);
    EXPECT_FALSE(at(f, "ISU_SQ", 3).isEmpty());
    EXPECT_EQ(at(f, "ISU_DIV", 2), "발행"); // the refreshed rows keep their issue data
    EXPECT_FALSE(f->isModified());
    f->SpeedButton10Click();
    EXPECT_EQ(f->Tb_gr->model()->rowCount(), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0008_DETAIL WHERE WDIV = '2' AND IN_DT = ?", {kDay}), 3);

    // Ticks on the first and the third, asked first: both go, the first with its grading rows; the issued second and
    // its grading rows stay as stored.
    const QStringList gradingKey = {"IN_CD", "SUB_IN_CD"};
    const auto grading = qctest::tableRows(*raw, "QM_QCC_0006_2", gradingKey);
    const auto issued = qctest::tableRows(*raw, "QM_QCC_0008_DETAIL", {"ISU_SQ"}, "ORD_NO = '2'");
    const QString first = at(f, "ISU_SQ", 1);
    QcGridModel& b = *f->Tb_gr->model();
    const int del = Grid_ColByName(b, "삭제");
    b.setChecked(del, 1, true);
    b.setChecked(del, 3, true);
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    EXPECT_EQ(f->DeletePlannedIssues(), "성공");
    EXPECT_EQ(MessageBox::shownTexts(), (QStringList{"자료를 삭제하시겠습니까?", "삭제되었습니다!"}));
    ASSERT_EQ(b.rowCount(), 2);
    EXPECT_EQ(at(f, "ORD_NO", 1), "2");
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0006_2 WHERE IN_CD = ?", {first}), 0);
    EXPECT_EQ(qctest::changedNeighbours(grading, qctest::tableRows(*raw, "QM_QCC_0006_2", gradingKey),
                                        grading.keys().filter(first + u'|')),
              QStringList{});
    EXPECT_EQ(qctest::changedNeighbours(issued,
                                        qctest::tableRows(*raw, "QM_QCC_0008_DETAIL", {"ISU_SQ"}, "ORD_NO = '2'"), {}),
              QStringList{});
    f->LoadDay(kDay);
    EXPECT_EQ(f->Tb_gr->model()->rowCount(), 2);

    MessageBox::clear();
    EXPECT_EQ(f->DeletePlannedIssues(), "성공");
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"삭제할 자료가 없습니다!"});
}

TEST_P(PlanFieldMixForm, TheBatchPlantImportShowsItsRowsAndAFailureIsSaidOnce)
{
    TFQCC_0006_02* f = open();
    ASSERT_EQ(f->gradingPage->rowCount(), 2);
    // The weighing-data database: its batch table in the test database, reached through a connection of its own.
    raw->applySchema(qcdb::SchemaSet::Weigh);
    for (const char* time : {"06:40:10", "06:31:00"})
        raw->exec(
            "INSERT INTO 배차BP자료 (부문코드, 제품구분코드, P_DATE, P_PLANT, P_NO, P_TIME, P_YNO, P_MOS1, P_IPS1) "
            "VALUES (?, '3', '20260310', 'A', 1, ?, '0001', 4.5, 92)",
            {kD, QString::fromLatin1(time)});
    TERPSetData::instance()->setWeighDb(qctest::openAnotherConnection(GetParam()));

    // A failing write: one message, the delivery's list as it was, nothing stored.
    const qcdb::ProcFn real = *qcdb::ProcRegistry::find("QM_QCC_0006_2_BPIMP_SP");
    qcdb::ProcRegistry::add("QM_QCC_0006_2_BPIMP_SP",
                            [](qcdb::ProcContext&) -> int { throw qcdb::DbError("disk full"); });
    const int stored = count("SELECT COUNT(*) FROM QM_QCC_0006_2");
    MessageBox::clear();
    f->SpeedButton7Click();
    qcdb::ProcRegistry::add("QM_QCC_0006_2_BPIMP_SP", real);
    ASSERT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().first().contains("disk full"));
    EXPECT_EQ(f->gradingPage->rowCount(), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0006_2"), stored);

    // The import: the focused delivery (plan 1) shows the group, timed by its first batch.
    MessageBox::clear();
    f->SpeedButton7Click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    ASSERT_EQ(f->gradingPage->rowCount(), 3);
    bool found = false;
    for (int r = 1; r <= 3; ++r) {
        const QHash<QString, QString> v = f->gradingPage->rowValues(r);
        if (v.value("BP_DIV") == "A배차" && v.value("INSPT_TIME") == "06:31")
            found = v.value("C0").toDouble() == 4.5 && v.value("A0").toDouble() == 92;
    }
    EXPECT_TRUE(found);

    // No weighing-data database configured: its message, nothing imported.
    TERPSetData::instance()->setWeighDb(nullptr);
    raw->exec("DELETE FROM BSCONFIG_SITE WHERE CFG_CD = '0000000254'");
    raw->exec("UPDATE BSCONFIG SET CFG_VAL = '' WHERE CFG_CD = '0000000254'");
    MessageBox::clear();
    f->SpeedButton7Click();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts().first().startsWith("계량데이타 데이타베이스 연결오류"));
    EXPECT_EQ(f->gradingPage->rowCount(), 3);
}

TEST_P(PlanFieldMixForm, RemarksArePastedOnceOrIntoEveryDeliveryAndSavedWithTheDay)
{
    TFQCC_0006_02* f = open();
    EXPECT_FALSE(menu(f, "SPMEMO_PAST")->isEnabled());
    MessageBox::clear();
    f->SPMEMO_COPYClick(); // the first delivery has no remarks
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"복사할 내용이 없습니다"});
    EXPECT_FALSE(menu(f, "SPMEMO_PAST")->isEnabled());

    f->Tb_gr->model()->setCurrentRow(2);
    f->SPMEMO_COPYClick();
    EXPECT_TRUE(menu(f, "SPMEMO_ALLPAST")->isEnabled());
    f->Tb_gr->model()->setCurrentRow(1);
    f->SPMEMO_PASTClick();
    EXPECT_EQ(f->Memo2->toPlainText(), "타설 전 슬럼프 재확인");
    EXPECT_FALSE(menu(f, "SPMEMO_PAST")->isEnabled()); // pasted once; a further paste needs a new copy
    EXPECT_TRUE(f->isModified());

    // Typed remarks land in the focused delivery's row, and the save stores them.
    f->Memo2->setPlainText("펌프카 대기");
    EXPECT_EQ(at(f, "SPMEMO", 1), "펌프카 대기");
    f->Btn_SaveClick();
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0008_DETAIL WHERE SPMEMO = '펌프카 대기' AND ORD_NO = '1'"), 1);

    MessageBox::clear();
    QcGridModel& b = *f->Tb_gr->model();
    b.setCurrentCell(Grid_ColByName(b, "RP_NM"), 1);
    f->WC1Click();
    EXPECT_EQ(MessageBox::shownTexts().value(0),
              "커서가 W/C종류에 있지 않습니다!\n\rW/C종류를 마우스나 키보드로 선택해주세요!");
    EXPECT_FALSE(f->isModified());
}

// The focused delivery prints one certificate per grading row ticked for printing, each computed; a changed day is
// saved first.
// A print symbol typed in the mix view goes into the current grading row, where the save and the certificate read it.
TEST_P(PlanFieldMixForm, ASymbolTypedInTheMixViewGoesIntoTheCurrentGradingRow)
{
    TFQCC_0006_02* f = open();
    ASSERT_TRUE(f->gradingPage->e_gr_0005_List->isEnabled());
    QcGridModel& list = *f->gradingPage->e_gr_0005_List->model();
    const int row = f->gradingPage->currentRow();
    ASSERT_GE(row, list.fixedRows());
    const int c1 = Grid_ColByName(*f->TCView_GR->model(), QStringLiteral("C1"));
    ASSERT_GT(c1, 0);
    ASSERT_TRUE(f->TCView_GR->canEditCell(c1, 1));
    EXPECT_FALSE(f->TCView_GR->canEditCell(c1, 2)) << "the specified mix only shows";
    QString text = QStringLiteral("OPC");
    EXPECT_TRUE(f->TCView_GR->cellValidate(c1, 1, text));
    EXPECT_EQ(Grid_GetCellByCol(list, QStringLiteral("LBL_CEMENT1"), row), QStringLiteral("OPC"));
    EXPECT_TRUE(f->isModified());
}

// The day's deliveries: while the list takes edits its columns up to W/C are typed or chosen (the choices yellow)
// but the order's and the mix's, which are grey; right of W/C only the issue date is typed, the rest grey. A closed
// list takes nothing and keeps its colours.
TEST_P(PlanFieldMixForm, TheDeliveryListSaysWhichColumnsAreTyped)
{
    TFQCC_0006_02* f = open();
    QcGrid* b = f->Tb_gr;
    QcGridModel& m = *b->model();
    ASSERT_TRUE(b->isEnabled());
    ASSERT_GE(m.rowCount(), 2);
    const QColor yellow(255, 255, 221), grey(210, 211, 216);
    const struct
    {
        const char* col;
        bool typed;
        GridEditor editor;
        QColor colour;
    } cases[] = {
        {"삭제", true, GridEditor::Check, {}},       {"RP_NM", true, GridEditor::Text, {}},
        {"ORD_NO", false, GridEditor::Text, grey},   {"SERKE_NO", false, GridEditor::Text, grey},
        {"ORD_QT", false, GridEditor::Text, grey},   {"B1", true, GridEditor::Text, {}},
        {"ISU_DT", true, GridEditor::Mask, {}},      {"INFILD_NM", true, GridEditor::Text, {}},
        {"WC", true, GridEditor::ComboList, yellow}, {"REMARK", false, GridEditor::Text, grey},
    };
    for (const char* optional : {"B1", "INFILD_NM", "WC"}) // shown as option "0000000138" shows them
        m.setColWidth(Grid_ColByName(m, QString::fromUtf8(optional)), 80);
    auto check = [&](bool listOpen) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.col) + (listOpen ? " open" : " closed"));
            const int col = Grid_ColByName(m, QString::fromUtf8(c.col));
            ASSERT_GE(col, 0);
            EXPECT_EQ(b->canEditCell(col, 1), listOpen && c.typed);
            if (c.typed) {
                EXPECT_EQ(b->editorKind(col, 1), c.editor);
            }
            QcGrid::CellStyle st;
            b->getCellColor(col, 1, st);
            EXPECT_EQ(st.background, c.colour);
        }
    };
    check(true);
    b->setEnabled(false);
    check(false);
    b->setEnabled(true);
}

// The mix view: only the print symbols are typed (while the grading list takes edits), the mixes below them are
// grey and stand right, the symbols and the captions centred; the caption row and column stay fixed.
TEST_P(PlanFieldMixForm, TheMixViewTakesOnlyTheSymbolsWhileTheGradingListIsOpen)
{
    TFQCC_0006_02* f = open();
    QcGrid* v = f->TCView_GR;
    v->clearFocus();
    QcGridModel& m = *v->model();
    const int c1 = Grid_ColByName(m, QStringLiteral("C1")), ad10 = Grid_ColByName(m, QStringLiteral("AD10"));
    ASSERT_GT(c1, 0);
    ASSERT_GT(ad10, c1);
    const int centre = Qt::AlignCenter, right = int(Qt::AlignRight | Qt::AlignVCenter);
    const struct
    {
        const char* what;
        int col, row;
        bool listOpen;
        bool fixed, typed, grey;
        int align;
    } cases[] = {
        {"caption of C1", c1, 0, true, true, false, false, centre},
        {"row caption", 0, 1, true, true, false, false, 0},
        {"symbol C1", c1, 1, true, false, true, false, centre},
        {"symbol AD10", ad10, 1, true, false, true, false, centre},
        {"specified C1", c1, 2, true, false, false, true, right},
        {"field AD10", ad10, 3, true, false, false, true, right},
        {"symbol C1, list closed", c1, 1, false, false, false, false, centre},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f->gradingPage->e_gr_0005_List->setEnabled(c.listOpen);
        EXPECT_EQ(v->cellFixed(c.col, c.row), c.fixed);
        EXPECT_EQ(v->cellEditable(c.col, c.row), c.typed);
        QcGrid::CellStyle st;
        v->getCellColor(c.col, c.row, st);
        EXPECT_EQ(st.background == cellColours::kGrey, c.grey);
        EXPECT_EQ(v->getAlignment(c.col, c.row), c.align);
    }
}

// Nothing ticked for printing is said before the confirmer is asked; one click on a grading row's 출력 (or 삭제) box
// ticks it, also on a row that was not current, a second click unticks it; the pages then print the confirmer line
// as the dialog writes it.
TEST_P(PlanFieldMixForm, NothingTickedIsSaidFirstAndOneClickTicksTheBox)
{
    TFQCC_0006_02* f = open();
    f->resize(1500, 900);
    f->show();
    QCoreApplication::processEvents();
    int dialogs = 0;
    answers.dialogs([&dialogs](QDialog*) {
        ++dialogs;
        return int(QDialog::Accepted);
    });
    MessageBox::clear();
    f->Btn_PrintClick();
    EXPECT_EQ(dialogs, 0) << "no confirmer is asked for a print of nothing";
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"출력할 자료가 없습니다 출력에 체크하세요!"});
    EXPECT_EQ(pages, -1);

    auto click = [](QcGrid* grid, int col, int row) {
        grid->scrollToCell(col, row);
        QCoreApplication::processEvents();
        const QRect cell = grid->cellRect(col, row);
        ASSERT_FALSE(cell.isEmpty());
        const QPoint at = cell.center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(grid->viewport(), &e);
        }
        QCoreApplication::processEvents();
    };
    QcGrid* grid = f->gradingPage->e_gr_0005_List;
    QcGridModel& m = *grid->model();
    for (const char* box : {"삭제", "출력"}) {
        SCOPED_TRACE(box);
        const int print = Grid_ColByName(m, QString::fromUtf8(box));
        ASSERT_GT(print, 0);
        for (int row : {2, 1}) {
            SCOPED_TRACE(row);
            ASSERT_FALSE(m.isChecked(print, row));
            click(grid, print, row);
            EXPECT_TRUE(m.isChecked(print, row)) << "one click on a row that was not current ticks it";
        }
        click(grid, print, 1);
        EXPECT_FALSE(m.isChecked(print, 1));
        click(grid, print, 1);
        EXPECT_TRUE(m.isChecked(print, 1));
    }

    // Two grading rows ticked by clicks: two pages, each with the confirmer typed in the dialog on the confirmer line
    // as the dialog writes it: "확인 confirmation : ", 20 blanks, the name, whole and at the template's size.
    answers.dialogs([&dialogs](QDialog* d) {
        ++dialogs;
        if (auto* options = qobject_cast<TFB_PRINT_OUT*>(d)) {
            options->Edit2->setText(QStringLiteral("홍길동"));
            options->done(QDialog::Accepted); // as its 출력 button does: the entries are kept for the print
        }
        return int(QDialog::Accepted);
    });
    MessageBox::clear();
    f->Btn_PrintClick();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(pages, 2) << MessageBox::shownTexts().join("|").toStdString();
    const QString line = QStringLiteral("확인 confirmation : ") + QString(20, u' ') + QStringLiteral("홍길동");
    for (const QString& page : shown)
        EXPECT_TRUE(page.split(u'\n').contains(line)) << page.toStdString();
    EXPECT_EQ(herSize, 9);
}

TEST_P(PlanFieldMixForm, EachTickedGradingRowOfTheDeliveryPrintsItsPage)
{
    TFQCC_0006_02* f = open();
    QcGridModel& grading = *f->gradingPage->e_gr_0005_List->model();
    const int print = Grid_ColByName(grading, "출력");
    grading.setChecked(print, 1, true);
    grading.setChecked(print, 2, true);
    put(f, "RP_NM", 1, "현장 공무팀");
    answers.dialogs(QDialog::Accepted);
    MessageBox::clear();
    f->Btn_PrintClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM QM_QCC_0008_DETAIL WHERE RP_NM = '현장 공무팀'"), 1);
}

// Both deliveries of the demo day printed in turn, each with every grading row ticked: each page carries its own
// delivery's recipient, customer and site, remarks and its own grading row's time as stored, never the other
// delivery's; printing writes nothing to any delivery or grading row.
TEST_P(PlanFieldMixForm, EachDeliveryPrintsItsOwnStoredDataOnEveryPage)
{
    TFQCC_0006_02* f = open();
    ASSERT_EQ(f->Tb_gr->model()->rowCount(), 3);
    const QStringList deliveryKey = {"ISU_SQ"};
    const QStringList gradingKey = {"IN_CD", "SUB_IN_CD"};
    const auto deliveries = qctest::tableRows(*raw, "QM_QCC_0008_DETAIL", deliveryKey);
    const auto grading = qctest::tableRows(*raw, "QM_QCC_0006_2", gradingKey);
    const QStringList isus = {at(f, "ISU_SQ", 1), at(f, "ISU_SQ", 2)};
    ASSERT_NE(isus[0], isus[1]);
    auto stored = [&](const QString& isu) {
        return raw->select("SELECT RP_NM, CUST_NM, FILD_NM, SPMEMO FROM QM_QCC_0008_DETAIL WHERE ISU_SQ = ?", {isu});
    };
    for (int row : {2, 1}) {
        SCOPED_TRACE("delivery " + std::to_string(row));
        const QString isu = isus[row - 1];
        const QString other = isus[2 - row];
        f->Tb_gr->model()->setCurrentRow(row);
        QcGridModel& list = *f->gradingPage->e_gr_0005_List->model();
        const int print = Grid_ColByName(list, "출력");
        ASSERT_GE(print, 0);
        for (int g = 1; g <= f->gradingPage->rowCount(); ++g)
            list.setChecked(print, g, true);
        answers.dialogs(QDialog::Accepted);
        MessageBox::clear();
        shown.clear();
        f->Btn_PrintClick();
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
        const qcdb::RowSet times =
            raw->select("SELECT INSPT_TIME FROM QM_QCC_0006_2 WHERE IN_CD = ? ORDER BY SNO", {isu});
        ASSERT_EQ(shown.size(), times.size());
        const qcdb::RowSet mine = stored(isu), theirs = stored(other);
        ASSERT_EQ(mine.size(), 1);
        ASSERT_EQ(theirs.size(), 1);
        const qcdb::RowSet otherTimes = raw->select("SELECT INSPT_TIME FROM QM_QCC_0006_2 WHERE IN_CD = ?", {other});
        for (int p = 0; p < shown.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            const QString& page = shown[p];
            EXPECT_TRUE(page.contains(mine.text(0, "RP_NM"))) << page.toStdString();
            EXPECT_TRUE(page.contains(mine.text(0, "CUST_NM") + " / " + mine.text(0, "FILD_NM"))) << page.toStdString();
            EXPECT_FALSE(page.contains(theirs.text(0, "FILD_NM"))) << page.toStdString();
            if (!mine.text(0, "SPMEMO").isEmpty()) {
                EXPECT_TRUE(page.contains(mine.text(0, "SPMEMO")));
            }
            if (!theirs.text(0, "SPMEMO").isEmpty()) {
                EXPECT_FALSE(page.contains(theirs.text(0, "SPMEMO")));
            }
            EXPECT_TRUE(page.contains(times.text(p, "INSPT_TIME"))) << page.toStdString();
            for (int o = 0; o < otherTimes.size(); ++o)
                EXPECT_FALSE(page.contains(otherTimes.text(o, "INSPT_TIME"))) << page.toStdString();
        }
        EXPECT_EQ(qctest::changedNeighbours(deliveries, qctest::tableRows(*raw, "QM_QCC_0008_DETAIL", deliveryKey), {}),
                  QStringList{});
        EXPECT_EQ(qctest::changedNeighbours(grading, qctest::tableRows(*raw, "QM_QCC_0006_2", gradingKey), {}),
                  QStringList{});
    }
}

// The demo day's two issued deliveries after the day plan changed upstream (delivery 1 another customer, site and
// quantity; delivery 2 another customer and design): the import asks first and names what it would change; No and
// Cancel leave every delivery and grading row of the day byte for byte as issued, and each certificate prints the
// customer it was issued to; only Yes writes the plan's values, and the grading rows stay with their delivery.
TEST_P(PlanFieldMixForm, AnIssuedDeliveryKeepsItsRecipientDesignAndSetsUntilTheUserSaysYes)
{
    raw->exec(
        "UPDATE QM_QCC_0001_ITEMS SET CUST_NM = '세종건설(주)', CUST_CD = '21', FILD_NM = '세종 주상복합 신축공사', "
        "FILD_CD = '22', ORD_QT = '18' WHERE ORD_DT = ? AND ORD_NO = '1'",
        {kDay});
    raw->exec("UPDATE QM_QCC_0001_ITEMS SET CUST_NM = '행복도시개발공사', CUST_CD = '23', SERKE_CD = '1' "
              "WHERE ORD_DT = ? AND ORD_NO = '2'",
              {kDay});
    const QStringList deliveryKey = {"ISU_SQ"};
    const QStringList gradingKey = {"IN_CD", "SUB_IN_CD"};
    const auto deliveries = qctest::tableRows(*raw, "QM_QCC_0008_DETAIL", deliveryKey);
    const auto grading = qctest::tableRows(*raw, "QM_QCC_0006_2", gradingKey);
    TFQCC_0006_02* f = open();
    ASSERT_EQ(at(f, "ISU_DIV", 2), "발행");
    const QString isu2 = at(f, "ISU_SQ", 2);

    for (const int answer : {MessageBox::No, MessageBox::Cancel}) {
        SCOPED_TRACE(answer == MessageBox::No ? "No" : "Cancel");
        MessageBox::clear();
        answers.boxes({answer});
        f->SpeedButton10Click();
        ASSERT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join("|").toStdString();
        const QString question = MessageBox::shownTexts().first();
        for (const char* named :
             {"(주)대림건설", "세종건설(주)", "금강종합건설(주)", "행복도시개발공사", "출하량: 120 → 18"})
            EXPECT_TRUE(question.contains(QString::fromUtf8(named))) << named << "\n" << question.toStdString();
        EXPECT_FALSE(f->isModified());
        EXPECT_EQ(f->Tb_gr->model()->rowCount(), 3);
        EXPECT_EQ(at(f, "RP_NM", 2), "금강종합건설(주)");
        EXPECT_EQ(qctest::changedNeighbours(deliveries, qctest::tableRows(*raw, "QM_QCC_0008_DETAIL", deliveryKey), {}),
                  QStringList{});
        EXPECT_EQ(qctest::changedNeighbours(grading, qctest::tableRows(*raw, "QM_QCC_0006_2", gradingKey), {}),
                  QStringList{});
    }

    // The certificate of delivery 2 still names the customer it was issued to, with its own moisture sets.
    f->Tb_gr->model()->setCurrentRow(2);
    QcGridModel& sets = *f->gradingPage->e_gr_0005_List->model();
    for (int g = 1; g <= f->gradingPage->rowCount(); ++g)
        sets.setChecked(Grid_ColByName(sets, "출력"), g, true);
    answers.dialogs(QDialog::Accepted);
    shown.clear();
    f->Btn_PrintClick();
    ASSERT_EQ(shown.size(), 2);
    for (const QString& page : shown) {
        EXPECT_TRUE(page.contains("금강종합건설(주)")) << page.toStdString();
        EXPECT_FALSE(page.contains("행복도시개발공사")) << page.toStdString();
    }
    EXPECT_TRUE(shown.join("\n").contains("07:45"));

    // Yes: the plan's values, saved at once; the grading rows stay under their delivery's issue number.
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    f->SpeedButton10Click();
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(raw->scalar("SELECT CUST_NM FROM QM_QCC_0008_DETAIL WHERE ISU_SQ = ?", {isu2}).toString(),
              "행복도시개발공사");
    EXPECT_EQ(raw->scalar("SELECT SERKE_CD FROM QM_QCC_0008_DETAIL WHERE ISU_SQ = ?", {isu2}).toString(), "1");
    EXPECT_EQ(qctest::changedNeighbours(grading, qctest::tableRows(*raw, "QM_QCC_0006_2", gradingKey), {}),
              QStringList{});
}

// The batch-plant import run again after the plan changed upstream (delivery 2 renumbered and given to another
// customer): the issued deliveries and every grading row already imported stay byte for byte; only a batch group of a
// delivery not yet in the list stays out.
TEST_P(PlanFieldMixForm, TheBatchImportAfterAPlanChangeLeavesTheIssuedDayAsItWas)
{
    TFQCC_0006_02* f = open();
    raw->applySchema(qcdb::SchemaSet::Weigh);
    for (const auto& [planNo, time] : {std::pair{"0001", "06:31:00"}, {"0002", "07:10:00"}})
        raw->exec(
            "INSERT INTO 배차BP자료 (부문코드, 제품구분코드, P_DATE, P_PLANT, P_NO, P_TIME, P_YNO, P_MOS1, P_IPS1) "
            "VALUES (?, '3', '20260310', 'A', 1, ?, ?, 4.5, 92)",
            {kD, QString::fromLatin1(time), QString::fromLatin1(planNo)});
    TERPSetData::instance()->setWeighDb(qctest::openAnotherConnection(GetParam()));
    MessageBox::clear();
    f->SpeedButton7Click();
    ASSERT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    const QStringList deliveryKey = {"ISU_SQ"};
    const QStringList gradingKey = {"IN_CD", "SUB_IN_CD"};
    const auto deliveries = qctest::tableRows(*raw, "QM_QCC_0008_DETAIL", deliveryKey);
    const auto grading = qctest::tableRows(*raw, "QM_QCC_0006_2", gradingKey);

    raw->exec("UPDATE QM_QCC_0001_ITEMS SET ORD_NO = '3', CUST_NM = '행복도시개발공사', CUST_CD = '23' "
              "WHERE ORD_DT = ? AND ORD_NO = '2'",
              {kDay});
    MessageBox::clear();
    answers.boxes({MessageBox::No});
    f->SpeedButton10Click();
    EXPECT_EQ(f->Tb_gr->model()->rowCount(), 4) << "the renumbered delivery is a new row";
    MessageBox::clear();
    f->SpeedButton7Click();
    EXPECT_EQ(qctest::changedNeighbours(deliveries, qctest::tableRows(*raw, "QM_QCC_0008_DETAIL", deliveryKey),
                                        {at(f, "ISU_SQ", 3)}),
              QStringList{});
    EXPECT_EQ(qctest::changedNeighbours(grading, qctest::tableRows(*raw, "QM_QCC_0006_2", gradingKey), {}),
              QStringList{});
}

// The plan moved delivery 1 to another customer after its report was issued to (주)대림건설. Its delete is asked
// first (No the default, nothing done on No), and on Yes refused whole, by name, with a delivery not issued ticked
// beside it; the import after it names the report still standing and, on No, leaves it and its grading rows byte for
// byte as they were: the delivery never comes back unissued for the other customer.
TEST_P(PlanFieldMixForm, AnIssuedReportIsNotDeletedAndTheImportThenLeavesItAsIssued)
{
    raw->exec(
        "UPDATE QM_QCC_0001_ITEMS SET CUST_NM = '행복도시개발공사', CUST_CD = '23' WHERE ORD_DT = ? AND ORD_NO = '1'",
        {kDay});
    raw->exec("INSERT INTO QM_QCC_0001_ITEMS (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, IN_CD, CHK, ORD_NO, CUST_CD, "
              "CUST_NM, FILD_CD, FILD_NM, SERKE_NO, SERKE_CD, ORD_QT) VALUES (?, ?, '1-52P', ?, 'QCC1X', 'Y', '3', "
              "'11', '(주)대림건설', '11', '현장', '2026-01', '1', '30')",
              {kD, kS, kDay});
    TFQCC_0006_02* f = open();
    answers.boxes({MessageBox::No}); // the issued reports as they stand; the third delivery comes in
    f->SpeedButton10Click();
    ASSERT_EQ(f->Tb_gr->model()->rowCount(), 4);
    ASSERT_EQ(at(f, "ISU_DIV", 1), "발행");
    const QString issued = at(f, "ISU_SQ", 1), fresh = at(f, "ISU_SQ", 3);
    ASSERT_FALSE(fresh.isEmpty());
    const QStringList deliveryKey = {"ISU_SQ"}, gradingKey = {"IN_CD", "SUB_IN_CD"};
    const auto deliveries = qctest::tableRows(*raw, "QM_QCC_0008_DETAIL", deliveryKey);
    const auto grading = qctest::tableRows(*raw, "QM_QCC_0006_2", gradingKey);
    const auto days = qctest::tableRows(*raw, "QM_QCC_0008", {"IN_DT"});
    auto unchanged = [&] {
        EXPECT_EQ(qctest::changedNeighbours(deliveries, qctest::tableRows(*raw, "QM_QCC_0008_DETAIL", deliveryKey), {}),
                  QStringList{});
        EXPECT_EQ(qctest::changedNeighbours(grading, qctest::tableRows(*raw, "QM_QCC_0006_2", gradingKey), {}),
                  QStringList{});
        EXPECT_EQ(qctest::changedNeighbours(days, qctest::tableRows(*raw, "QM_QCC_0008", {"IN_DT"}), {}),
                  QStringList{});
    };

    QcGridModel& b = *f->Tb_gr->model();
    const int del = Grid_ColByName(b, "삭제");
    b.setChecked(del, 1, true);
    b.setChecked(del, 3, true);
    MessageBox::clear();
    EXPECT_EQ(f->DeletePlannedIssues(), "성공");
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().first().text, "자료를 삭제하시겠습니까?");
    EXPECT_EQ(MessageBox::shown().first().defaultAnswer, MessageBox::No);
    EXPECT_EQ(b.rowCount(), 4);
    unchanged();

    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    EXPECT_EQ(f->DeletePlannedIssues(), "에러");
    ASSERT_EQ(MessageBox::shownTexts().size(), 2) << MessageBox::shownTexts().join("|").toStdString();
    const QString refusal = MessageBox::shownTexts().last();
    for (const char* named : {"발행된 현장배합표는 삭제하지 않았습니다", "예정NO 1 (주)대림건설 120 m³", "발행"})
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(named))) << named << "\n" << refusal.toStdString();
    EXPECT_FALSE(refusal.contains("예정NO 3")) << "only the issued report is named";
    EXPECT_EQ(b.rowCount(), 4) << "every row stays on the list";
    EXPECT_EQ(at(f, "ISU_SQ", 1), issued);
    unchanged();

    // The import: the question names the report still standing; No leaves it as issued, no row comes back anew.
    MessageBox::clear();
    answers.boxes({MessageBox::No});
    f->SpeedButton10Click();
    ASSERT_FALSE(MessageBox::shownTexts().isEmpty());
    EXPECT_TRUE(MessageBox::shownTexts().first().contains("예정NO 1 ((주)대림건설)"))
        << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().first().contains("행복도시개발공사"));
    EXPECT_EQ(f->Tb_gr->model()->rowCount(), 4);
    EXPECT_FALSE(f->isModified());
    unchanged();
}

QC_INSTANTIATE_DB_SUITE(PlanFieldMixForm);

// Two labs on one database, each its own connection and its own form of the field mix per plan.
class PlanFieldMixTwoLabs : public PlanFieldMixForm
{
protected:
    void SetUp() override
    {
        PlanFieldMixForm::SetUp();
        b = std::make_unique<qctest::SecondClient>(GetParam());
    }
    void TearDown() override
    {
        b.reset();
        PlanFieldMixForm::TearDown();
    }
    TFQCC_0006_02* openB()
    {
        auto* f = b->open(new TFQCC_0006_02, "QCC_0006_02", "출하예정별현장배합", kD, kS);
        b->run([f] { f->LoadDay(kDay); });
        return f;
    }
    QString recipient(const QString& isu)
    {
        return raw->scalar("SELECT RP_NM FROM QM_QCC_0008_DETAIL WHERE ISU_SQ = ?", {isu}).toString();
    }
    // The second lab types a delivery's recipient and saves: stored without a word.
    void bSavesRecipient(TFQCC_0006_02* fb, int row, const QString& name)
    {
        b->run([&] {
            put(fb, "RP_NM", row, name);
            MessageBox::clear();
            fb->Btn_SaveClick();
            EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
        });
    }
    static void expectChangedBox()
    {
        const QList<MessageBox::Shown> boxes = MessageBox::shown();
        ASSERT_EQ(boxes.size(), 1) << MessageBox::shownTexts().join("|").toStdString();
        EXPECT_EQ(boxes[0].buttons, MessageBox::Buttons::YesNo);
        EXPECT_TRUE(boxes[0].text.contains(u"다른 사용자가 이 자료를 먼저 저장했습니다"))
            << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.contains(kDay)) << boxes[0].text.toStdString();
    }
    std::unique_ptr<qctest::SecondClient> b;
};

// B changes one delivery of the day A has open and saves; A's save of another delivery stops with one question: B's
// value stored and on B's screen, A's edit on A's. Yes shows the stored day; No keeps A's screen, and A's next save
// stores A's changed delivery and leaves B's as B stored it.
TEST_P(PlanFieldMixTwoLabs, ASaveOverAnotherLabsChangeOfTheDayStops)
{
    TFQCC_0006_02* f = open();
    TFQCC_0006_02* fb = openB();
    const QString first = at(f, "ISU_SQ", 1), second = at(f, "ISU_SQ", 2);
    const QString secondBefore = recipient(second);
    bSavesRecipient(fb, 1, "B 수신처");

    put(f, "RP_NM", 2, "A 수신처");
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    f->Btn_SaveClick();
    expectChangedBox();
    EXPECT_EQ(recipient(first), "B 수신처");
    EXPECT_EQ(recipient(second), secondBefore);
    b->run([&] { EXPECT_EQ(at(fb, "RP_NM", 1), "B 수신처"); });
    EXPECT_EQ(at(f, "RP_NM", 1), "B 수신처") << "the stored day, read again";
    EXPECT_EQ(at(f, "RP_NM", 2), secondBefore);
    EXPECT_FALSE(f->isModified());

    put(f, "RP_NM", 2, "A 수신처");
    bSavesRecipient(fb, 1, "B 수신처 2");
    MessageBox::clear();
    answers.boxes({MessageBox::No});
    f->Btn_SaveClick();
    expectChangedBox();
    EXPECT_EQ(at(f, "RP_NM", 2), "A 수신처");
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(recipient(second), secondBefore);
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(recipient(second), "A 수신처");
    EXPECT_EQ(recipient(first), "B 수신처 2") << "only the changed delivery is sent";
}

// A grading row of the day changed elsewhere (written straight into its table, as a peer program would) stops the
// save of a delivery of that day all the same, and the grading row stays as changed.
TEST_P(PlanFieldMixTwoLabs, AGradingRowChangedElsewhereStopsTheSaveOfTheDay)
{
    TFQCC_0006_02* f = open();
    const QString first = at(f, "ISU_SQ", 1), second = at(f, "ISU_SQ", 2);
    const QString secondBefore = recipient(second);
    ASSERT_EQ(raw->exec("UPDATE QM_QCC_0006_2 SET INSPT_TIME = '09:15' WHERE IN_CD = ?", {first}), 2);
    put(f, "RP_NM", 2, "A 수신처");
    MessageBox::clear();
    answers.boxes({MessageBox::No});
    f->Btn_SaveClick();
    expectChangedBox();
    EXPECT_EQ(recipient(second), secondBefore);
    EXPECT_EQ(
        raw->scalar("SELECT COUNT(*) FROM QM_QCC_0006_2 WHERE IN_CD = ? AND INSPT_TIME = '09:15'", {first}).toInt(), 2);
    EXPECT_TRUE(f->isModified());
}

QC_INSTANTIATE_DB_SUITE(PlanFieldMixTwoLabs);

} // namespace

} // namespace fieldmix_plan_field_mix_form_test

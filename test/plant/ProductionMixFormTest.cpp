// The production mix check on every backend: the demo record with its delivered batches judged per m3; the shipping
// date and a click that fill the inspection cycle; a new record saved, read back and deleted, a failing save that
// keeps what was typed; the option set that rewrites every batch; the quick fetch of cross contents; Cancel on
// closing an edited record; the prints (internal, external over two pages, blank, batch) and the form as it shows a
// record.
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/Shots.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/ItemTree.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "plant/weighing/PAS_QCC_0024_01.h"
#include "plant/weighing/core/ProductionMix.h"
#include "plant/weighing/core/WeighingCheckRecords.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace plant_production_mix_form_test {

namespace {

const QString kD = "000000000", kS = "00001";
const QString kDemo = "QCC002401202603120001";

class ProductionMixForm : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    // Two sets to choose from: the demo record's set 3 made active beside set 1.
    void seed(qcdb::QcDatabase& db) override { db.exec("UPDATE QM_QCC_0007 SET AYN = 'Y' WHERE OPTION_CD = '3'"); }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerItemTreeProcedures();
        registerWeighingCheckProcedures();
        registerProductionMixProcedures();
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        saved = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            pages = int(r.preparedPages().size());
            texts.clear();
            for (const PreparedPage& p : r.preparedPages())
                for (const auto& item : p.items)
                    if (item->kind() == ComponentKind::Memo && item->visible)
                        texts << static_cast<ReportMemo&>(*item).text;
            // Every preview on SQLite is kept as a PDF to be looked at, when asked.
            if (GetParam() == "SQLite") {
                const QString test = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name())
                                         .replace('/', '_');
                qctest::keepPdf(r, "production_mix_" + test + "_" + QString::number(previews));
            }
        };
    }
    void TearDown() override
    {
        RecordForm::ShowPreview = saved;
        FormFixture::TearDown();
    }

    TFQCC_0024_01* open() { return openForm<TFQCC_0024_01>("QCC_0024_01", "제품생산배합량검사", kD, kS); }
    static QcGridModel& m(QcGrid* g) { return *g->model(); }
    static QString cell(QcGrid* g, const QString& col, int row) { return Grid_GetCellByCol(m(g), col, row); }
    static QString at(QcGrid* g, const QString& col, const QString& row)
    {
        return Grid_GetCellByRow(m(g), Grid_ColByName(m(g), col), row);
    }
    static void type(QcGrid* g, const QString& col, int row, const QString& value)
    {
        const int c = Grid_ColByName(m(g), col);
        ASSERT_GE(c, 0) << col.toStdString();
        m(g).setCurrentCell(c, row);
        m(g).setCellText(c, row, value);
        emit g->cellChanged(c, row);
    }
    static void typeHeader(TFQCC_0024_01* f, const QString& tag, const QString& value)
    {
        TCellColRow rec;
        Grid_NamedCell(m(f->a_gr), tag, rec);
        ASSERT_GE(rec.Col, 0) << tag.toStdString();
        m(f->a_gr).setCurrentCell(rec.Col, rec.Row);
        m(f->a_gr).setCellText(rec.Col, rec.Row, value);
        emit f->a_gr->cellChanged(rec.Col, rec.Row);
    }
    static QString header(TFQCC_0024_01* f, const QString& tag) { return Grid_GetNamed(m(f->a_gr), tag); }
    // The time editor of batch r opened, the time typed and Return pressed in it: the quick fetch.
    static void returnInTime(TFQCC_0024_01* f, int r, const QString& time)
    {
        pickRow(f, r);
        f->d_gr->editCell(Grid_ColByName(m(f->d_gr), "INSPT_TIME"), r);
        f->MaskEdit1->setText(time);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(f->MaskEdit1, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(f->MaskEdit1, &up);
    }
    static void pickRow(TFQCC_0024_01* f, int row)
    {
        m(f->d_gr).setCurrentCell(Grid_ColByName(m(f->d_gr), "INSPT_TIME"), row);
    }
    void lookUpOption(TFQCC_0024_01* f, const QString& optionCd)
    {
        answers.dialogs(qctest::popRowChosen("OPTION_CD", optionCd));
        TCellColRow rec;
        Grid_NamedCell(m(f->a_gr), "OPTION_CD", rec);
        m(f->a_gr).setCurrentCell(rec.Col, rec.Row);
        emit f->a_gr->ellipsisClicked(rec.Col, rec.Row);
    }
    qcdb::RowSet storedRows(const QString& code)
    {
        return raw->select("SELECT * FROM QM_QCC_0024_DETAIL WHERE IN_CD = ? ORDER BY ORDNO", {code});
    }
    // A new record of two batches on option set 3.
    void makeRecord(TFQCC_0024_01* f)
    {
        f->Btn_AddClick();
        ASSERT_FALSE(f->openCode().isEmpty());
        typeHeader(f, "INSPT_DT", "2026-03-20");
        lookUpOption(f, "3");
        ASSERT_EQ(header(f, "OPTION_CD"), "3");
        for (int r = 1; r <= 2; ++r) {
            if (r > 1)
                f->SpeedButton3Click();
            pickRow(f, r);
            type(f->d_gr, "BP_DIV", r, "1호기");
            type(f->d_gr, "ORD_DT", r, r == 1 ? "2026-03-20" : "2025-11-30");
            type(f->d_gr, "INSPT_TIME", r, r == 1 ? "09:00" : "11:30");
            type(f->d_gr, "FILD_NM", r, "대평동 근린생활시설 현장");
            type(f->d_gr, "SERKE_NO", r, "2026-01");
            type(f->d_gr, "SERKE_CD", r, "1");
            type(f->d_gr, "M3", r, "2");
            type(f->d_gr, "MS_C1", r, "690");
        }
    }

    std::function<void(Report&, QWidget*)> saved;
    int previews = 0;
    int pages = 0;
    QStringList texts;
};

TEST_P(ProductionMixForm, DemoRecordShowsItsBatchesJudgedPerCubicMetre)
{
    TFQCC_0024_01* f = open();
    ASSERT_EQ(f->openCode(), kDemo);
    EXPECT_EQ(header(f, "관리자"), "최유진/4");
    EXPECT_EQ(header(f, "LOT_DECISION"), "합격");
    ASSERT_EQ(m(f->d_gr).rowCount(), 4);
    EXPECT_EQ(cell(f->d_gr, "FILD_NM", 2), "조치원 복합청사 현장");
    EXPECT_EQ(cell(f->d_gr, "ORD_DT_CYCLE", 3), "3개월이전");
    EXPECT_EQ(m(f->d_gr).cellText(Grid_ColByName(m(f->d_gr), "AD_WATER"), 0), "슬러지 (%)");
    pickRow(f, 1);
    EXPECT_EQ(at(f->c_gr, "C1", "측정치"), "1031");
    EXPECT_EQ(at(f->c_gr, "C1", "측정치M3"), "344");
    EXPECT_FALSE(at(f->c_gr, "C1", "현장배합").isEmpty());
    qctest::grab(f, "production_mix", {1500, 950});
    pickRow(f, 3);
    EXPECT_EQ(at(f->c_gr, "AD1", "측정치M3"), "2.24");
    // A mass typed in the analysis is judged per m3 at once.
    const int c1 = Grid_ColByName(m(f->c_gr), "C1"), measured = Grid_RowByName(m(f->c_gr), "측정치");
    m(f->c_gr).setCurrentCell(c1, measured);
    m(f->c_gr).setCellText(c1, measured, "1000");
    emit f->c_gr->cellChanged(c1, measured);
    EXPECT_EQ(at(f->c_gr, "C1", "측정치M3"), "400");
    EXPECT_EQ(cell(f->d_gr, "MS_C1", 3), "1000");
}

TEST_P(ProductionMixForm, ShippingDateAndClickFillTheInspectionCycle)
{
    TFQCC_0024_01* f = open();
    ASSERT_FALSE(f->isModified());
    // A click on a batch without a shipping date gives it the work date; the record stays unchanged.
    f->SpeedButton3Click();
    const int row = m(f->d_gr).rowCount() - 1;
    ASSERT_TRUE(cell(f->d_gr, "ORD_DT", row).isEmpty());
    f->batchClicked(row);
    EXPECT_EQ(cell(f->d_gr, "ORD_DT", row), "2026-03-12");
    EXPECT_EQ(cell(f->d_gr, "ORD_DT_CYCLE", row), "심사당일");
    EXPECT_EQ(cell(f->d_gr, "SERKE_NO", row), "2026-01");
    const struct
    {
        const char* shipped;
        const char* cycle;
    } cases[] = {{"2025-12-11", "3개월이전"},
                 {"2025-12-12", "3개월이전"},
                 {"2026-03-12", "심사당일"},
                 {"2025-12-12", "심사당일"}};
    for (const auto& c : cases) {
        type(f->d_gr, "ORD_DT", 1, c.shipped);
        EXPECT_EQ(cell(f->d_gr, "ORD_DT_CYCLE", 1), QString::fromUtf8(c.cycle)) << c.shipped;
    }
}

TEST_P(ProductionMixForm, NewRecordSavedReadBackAndDeleted)
{
    TFQCC_0024_01* f = open();
    makeRecord(f);
    const QString code = f->openCode();
    EXPECT_EQ(cell(f->d_gr, "ORD_DT_CYCLE", 1), "심사당일");
    EXPECT_EQ(cell(f->d_gr, "ORD_DT_CYCLE", 2), "3개월이전");
    f->Btn_SaveClick();
    EXPECT_FALSE(f->isModified());
    qcdb::RowSet rows = storedRows(code);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.text(1, "ORD_DT"), "2025-11-30");
    EXPECT_EQ(rows.text(1, "FILD_NM"), "대평동 근린생활시설 현장");
    EXPECT_EQ(rows.text(0, "MS_C1"), "690");

    // Read back: the list's other record and then this one again.
    f->Record_Load(kDemo);
    f->Record_Load(code);
    ASSERT_EQ(m(f->d_gr).rowCount(), 3);
    EXPECT_EQ(cell(f->d_gr, "BP_DIV", 2), "1호기");
    EXPECT_EQ(header(f, "INSPT_DT"), "2026-03-20");
    pickRow(f, 1);
    EXPECT_EQ(at(f->c_gr, "C1", "측정치M3"), "345");

    // Another option set rewrites every batch's set.
    lookUpOption(f, "1");
    EXPECT_EQ(cell(f->d_gr, "OPTION_CD", 1), "1");
    EXPECT_EQ(cell(f->d_gr, "OPTION_CD", 2), "1");
    f->Btn_SaveClick();
    rows = storedRows(code);
    EXPECT_EQ(rows.text(0, "OPTION_CD"), "1");
    EXPECT_EQ(rows.text(1, "OPTION_CD"), "1");

    answers.boxes({MessageBox::Yes});
    f->Btn_DeleteClick();
    EXPECT_EQ(raw->select("SELECT * FROM QM_QCC_0024 WHERE IN_CD = ?", {code}).size(), 0);
    EXPECT_EQ(storedRows(code).size(), 0);
}

// The lot verdict is the user's: a passing one over a batch whose weighing error fails is asked about at the save (No
// saves nothing and keeps the input, Yes saves it); a failing verdict, or batches that all pass, are saved unasked.
TEST_P(ProductionMixForm, PassingLotVerdictOverAFailingBatchIsAskedAbout)
{
    const struct
    {
        const char* name;
        const char* lot;
        const char* c1; // batch 1's weighed C1; empty: as the demo has it
        bool asked;
        int answer;
        bool saved;
    } cases[] = {{"pass over a failing batch, No", "합격", "100", true, MessageBox::No, false},
                 {"pass over a failing batch, Yes", "합격", "100", true, MessageBox::Yes, true},
                 {"fail over a failing batch", "불합격", "100", false, MessageBox::Yes, true},
                 {"pass over passing batches", "합격", "", false, MessageBox::Yes, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFQCC_0024_01* f = open();
        ASSERT_EQ(f->openCode(), kDemo);
        const QString before = storedRows(kDemo).text(0, "MS_C1");
        const QString other = storedRows(kDemo).text(1, "MS_C1");
        const QString first = storedRows(kDemo).text(0, "SUB_IN_CD");
        pickRow(f, 1);
        const int c1 = Grid_ColByName(m(f->c_gr), "C1"), measured = Grid_RowByName(m(f->c_gr), "측정치");
        const QString typed = *c.c1 ? QString::fromUtf8(c.c1) : QString("%1").arg(before.toDouble() + 1);
        m(f->c_gr).setCurrentCell(c1, measured);
        m(f->c_gr).setCellText(c1, measured, typed);
        emit f->c_gr->cellChanged(c1, measured);
        typeHeader(f, "LOT_DECISION", QString::fromUtf8(c.lot));
        MessageBox::clear();
        answers.boxes({c.answer});
        f->Btn_SaveClick();
        const QStringList shown = MessageBox::shownTexts();
        if (c.asked) {
            ASSERT_EQ(shown.size(), 1) << shown.join("|").toStdString();
            EXPECT_TRUE(shown[0].startsWith("종합판정이 '합격'이지만 1번째 배치의 ")) << shown[0].toStdString();
            EXPECT_TRUE(shown[0].endsWith("로 불합격입니다.\n그대로 저장하시겠습니까?")) << shown[0].toStdString();
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.join("|").toStdString();
        }
        EXPECT_EQ(storedRows(kDemo).text(0, "MS_C1"), c.saved ? typed : before);
        EXPECT_EQ(raw->scalar("SELECT LOT_DECISION FROM QM_QCC_0024 WHERE IN_CD = ?", {kDemo}).toString(),
                  QString::fromUtf8(c.saved ? c.lot : "합격"));
        EXPECT_EQ(storedRows(kDemo).text(1, "MS_C1"), other) << "the other batches stay as they were";
        EXPECT_EQ(f->isModified(), !c.saved);
        EXPECT_EQ(cell(f->d_gr, "MS_C1", 1), typed);
        // Back to the demo record for the next case.
        raw->exec("UPDATE QM_QCC_0024_DETAIL SET MS_C1 = ? WHERE IN_CD = ? AND SUB_IN_CD = ?", {before, kDemo, first});
        raw->exec("UPDATE QM_QCC_0024 SET LOT_DECISION = '합격' WHERE IN_CD = ?", {kDemo});
    }
}

TEST_P(ProductionMixForm, FailingSaveShowsOneMessageAndKeepsTheTypedBatches)
{
    TFQCC_0024_01* f = open();
    makeRecord(f);
    const QString code = f->openCode();
    qcdb::ProcRegistry::add("QM_QCC_0024_UDT01_SP", [](qcdb::ProcContext&) -> int {
        throw qcdb::DbError(QStringLiteral("디스크가 가득 찼습니다"));
    });
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(0).contains("디스크가 가득 찼습니다"));
    EXPECT_TRUE(f->isModified());
    ASSERT_EQ(m(f->d_gr).rowCount(), 3);
    EXPECT_EQ(cell(f->d_gr, "ORD_DT", 2), "2025-11-30");
    EXPECT_EQ(header(f, "INSPT_DT"), "2026-03-20");
    EXPECT_EQ(storedRows(code).size(), 0);
    registerProductionMixProcedures();
}

// Under a cross-content correction ("입도보정7-1") Return in the batch time fetches from the four-fine-aggregate field
// mix: one at or before the batch gives the batch its cross contents, moisture and materials; none copies nothing, so
// the batch keeps the grading it had (the empty pick used to blank it).
TEST_P(ProductionMixForm, QuickFetchOfCrossContentsCopiesOnlyAFieldMixItFinds)
{
    raw->exec("UPDATE QM_QCC_0007 SET BJ1 = '입도보정7-1' WHERE OPTION_CD = '3'");
    raw->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = '현장배합' WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CFG_CD = "
              "'0000000149'",
              {kD, kS});
    raw->exec("DELETE FROM QM_QCC_0006"); // no field mix of any day yet
    raw->exec("UPDATE QM_QCC_0024_DETAIL SET G1_IN_S1 = '2.5', S2_IN_G1 = '1.5' WHERE IN_CD = ? AND ORDNO = 1",
              {kDemo});
    TFQCC_0024_01* f = open();
    ASSERT_EQ(f->openCode(), kDemo);
    pickRow(f, 1);
    const QStringList kept{"G1_IN_S1", "S2_IN_G1", "C0", "D0", "S1_ITEM_CD", "BG1_ITEM_NM"};
    QStringList before;
    for (const QString& col : kept)
        before << cell(f->d_gr, col, 1);
    ASSERT_EQ(before[0], "2.5");
    ASSERT_FALSE(before[2].isEmpty());
    ASSERT_FALSE(before[4].isEmpty());
    const QString sgOfS1 = at(f->e_gr, "SG1", "S1"), fieldSand = at(f->c_gr, "S1", "현장배합");
    ASSERT_EQ(sgOfS1.toDouble(), 2.5);

    returnInTime(f, 1, "06:00");
    for (int i = 0; i < kept.size(); ++i)
        EXPECT_EQ(cell(f->d_gr, kept[i], 1), before[i]) << kept[i].toStdString();
    EXPECT_EQ(at(f->e_gr, "SG1", "S1"), sgOfS1);
    EXPECT_EQ(at(f->e_gr, "SG2", "G1"), cell(f->d_gr, "S2_IN_G1", 1));
    EXPECT_EQ(at(f->c_gr, "S1", "현장배합"), fieldSand);

    // The work day's field mix at 07:00 at the batch's plant: found at 08:00 and copied.
    raw->exec("INSERT INTO QM_QCC_0006 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, INSPT_TIME, BP_DIV, "
              "S1_ITEM_CD, S1_ITEM_NM, C0, G1_IN_S1, S2_IN_G1) VALUES (?, ?, '1-52P', 'F7', ?, '07:00', ?, '1001', "
              "'세척사', '5.5', '3.75', '1.25')",
              {kD, kS, header(f, "INSPT_DT"), cell(f->d_gr, "BP_DIV", 1)});
    returnInTime(f, 1, "08:00");
    EXPECT_EQ(cell(f->d_gr, "G1_IN_S1", 1).toDouble(), 3.75);
    EXPECT_EQ(cell(f->d_gr, "S2_IN_G1", 1).toDouble(), 1.25);
    EXPECT_EQ(cell(f->d_gr, "C0", 1).toDouble(), 5.5);
    EXPECT_EQ(at(f->e_gr, "SG1", "S1").toDouble(), 3.75);
    // Every one of the eight rows comes from the field mix: G1 has no material there.
    EXPECT_EQ(cell(f->d_gr, "BG1_ITEM_NM", 1), "");

    // A batch shipped the day before the check is looked up on its own day: that day's field mix, not the work day's
    // newer one.
    const QString dayBefore = QDate::fromString(header(f, "INSPT_DT"), Qt::ISODate).addDays(-1).toString(Qt::ISODate);
    raw->exec("INSERT INTO QM_QCC_0006 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, INSPT_TIME, BP_DIV, "
              "S1_ITEM_CD, S1_ITEM_NM, C0, G1_IN_S1, S2_IN_G1) VALUES (?, ?, '1-52P', 'F6', ?, '07:00', ?, '1001', "
              "'세척사', '4.5', '4.25', '0.75')",
              {kD, kS, dayBefore, cell(f->d_gr, "BP_DIV", 1)});
    type(f->d_gr, "ORD_DT", 1, dayBefore);
    returnInTime(f, 1, "08:00");
    EXPECT_EQ(cell(f->d_gr, "G1_IN_S1", 1).toDouble(), 4.25);
    EXPECT_EQ(cell(f->d_gr, "C0", 1).toDouble(), 4.5);
}

// Closing an edited record asks first; Cancel keeps the form (and so its tab) with what was typed, stores nothing and
// leaves no "종료못함" (that hint belongs to a failed save); No then closes it.
TEST_P(ProductionMixForm, CancelOnCloseKeepsTheFormWithItsInput)
{
    TFQCC_0024_01* f = open();
    ASSERT_EQ(f->openCode(), kDemo);
    const QString storedM3 = storedRows(kDemo).text(1, "M3");
    type(f->d_gr, "M3", 2, "4");
    typeHeader(f, "LOT_DECISION", "불합격");
    ASSERT_TRUE(f->isModified());
    MessageBox::clear(); // empties the queue of answers too: the answer goes in after it
    answers.boxes({MessageBox::Cancel});
    EXPECT_FALSE(f->close());
    ASSERT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_TRUE(MessageBox::shownTexts()[0].endsWith("변경된 자료가 있습니다\n\r저장하시겠습니까"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_NE(f->Hint, "종료못함");
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(f->openCode(), kDemo);
    EXPECT_EQ(cell(f->d_gr, "M3", 2), "4");
    EXPECT_EQ(header(f, "LOT_DECISION"), "불합격");
    EXPECT_EQ(storedRows(kDemo).text(1, "M3"), storedM3);
    EXPECT_EQ(raw->scalar("SELECT LOT_DECISION FROM QM_QCC_0024 WHERE IN_CD = ?", {kDemo}).toString(), "합격");

    answers.boxes({MessageBox::No});
    EXPECT_TRUE(f->close());
    EXPECT_EQ(storedRows(kDemo).text(1, "M3"), storedM3);
}

// The demo record with two more batches (five in all) prints two pages: three blocks, then one.
TEST_P(ProductionMixForm, PrintsInternalExternalBlankAndBatch)
{
    TFQCC_0024_01* f = open();
    f->Btn_Print1Click(f->Btn_Print1);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(texts.filter("현장명 : 조치원 복합청사 현장").size(), 1) << texts.join("|").toStdString();
    EXPECT_TRUE(texts.contains("2026-03-12")) << "the header's work date";
    EXPECT_TRUE(texts.contains("3개월이전")) << "the third block's cycle";

    // Five batches: the external report puts the recipient on both pages.
    for (int r = 0; r < 2; ++r) {
        f->SpeedButton3Click();
        const int row = m(f->d_gr).rowCount() - 1;
        pickRow(f, row);
        type(f->d_gr, "ORD_DT", row, "2026-03-12");
        type(f->d_gr, "FILD_NM", row, QString("추가 현장 %1").arg(row));
        type(f->d_gr, "SERKE_NO", row, "2026-01");
        type(f->d_gr, "SERKE_CD", row, "2");
        type(f->d_gr, "MS_C1", row, "371");
    }
    // Saved before the print; the added batches weigh cement only, so the lot's 합격 over their failing materials is
    // confirmed as well.
    answers.boxes({MessageBox::Yes, MessageBox::Yes});
    answers.dialogs([](QDialog* d) {
        auto* dlg = qobject_cast<TFB_PRINT_OUT*>(d);
        if (!dlg)
            return int(QDialog::Rejected);
        dlg->setIniFileName(qctest::tempDir() + "/외부출력.INI");
        dlg->PrnTypeCombo->setCurrentIndex(0);
        dlg->Edit1->setText("세종건설");
        dlg->Edit2->setText("홍길동");
        dlg->DateTimePicker1->setDate(QDate(2026, 3, 13));
        return int(QDialog::Accepted);
    });
    f->Btn_Print2Click();
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(texts.filter("세종건설").size(), 2) << texts.join("|").toStdString();
    EXPECT_EQ(texts.filter("현장명 : 추가 현장 4").size(), 1) << "the fourth and fifth batches on the second page";
    EXPECT_EQ(texts.filter("현장명 : 추가 현장 5").size(), 1);
    EXPECT_EQ(texts.filter("현장명 :").size(), 5) << "three blocks, then two";

    f->BinPrintClick();
    EXPECT_EQ(previews, 3);
    EXPECT_EQ(pages, 1);

    // Both listed records ticked: one preview.
    f->Btn_AddClick();
    QcGridModel& b = *f->b_gr->model();
    for (int r = 1; r < b.rowCount(); ++r)
        b.setChecked(Grid_ColByName(b, "선택"), r, true);
    f->Check_PrintClick();
    EXPECT_EQ(previews, 4);
    EXPECT_GE(pages, 3);
}

} // namespace

QC_INSTANTIATE_DB_SUITE(ProductionMixForm);

} // namespace plant_production_mix_form_test

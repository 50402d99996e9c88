// The recovered-water sludge record (TFQCC_0002_01), a member of the plant-check family, on every backend: the demo
// record as computed; a new record's extras, kinds chosen in the strip, saved and read back; the lot decision by the
// site option, also after the settings; the version check; a paste with its source shown and printed, and a typed
// reading dropping it; a refused save; the prints of every kind (internal, blank, external, batch) and a picture.
#include "common/FormFixture.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "master/TFB_BSCONFIG.h"
#include "plant/checks/PAS_QCC_0002_01.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace plant_sludge_water_form_test {

namespace {

const QString kD = "000000000", kS = "00001";
const QString kDemo = "QCC000201202603040001";

class SludgeWaterForm : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerPlantCheckProcedures();
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        saved = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            texts.clear();
            for (const PreparedPage& p : r.preparedPages())
                for (const auto& item : p.items)
                    if (item->kind() == ComponentKind::Memo && item->visible)
                        texts << static_cast<ReportMemo&>(*item).text;
            pages = int(r.preparedPages().size());
            if (GetParam() == "SQLite") {
                const QString test = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name())
                                         .section('/', 0, 0);
                qctest::keepPdf(r, "sludge_water_" + test + "_" + QString::number(previews));
            }
        };
    }
    void TearDown() override
    {
        RecordForm::ShowPreview = saved;
        FormFixture::TearDown();
    }

    TFQCC_0002_01* open() { return openForm<TFQCC_0002_01>("QCC_0002_01", "회수수농도시험", kD, kS); }
    TFQCC_0002_01* openDemo()
    {
        TFQCC_0002_01* f = open();
        const int row = rowIndex(f, kDemo);
        EXPECT_GE(row, 1);
        f->b_gr->model()->setCurrentRow(row);
        f->Record_Load(kDemo);
        return f;
    }
    static QcGridModel& m(QcGrid* g) { return *g->model(); }
    static void typeAt(QcGrid* g, int c, int r, const QString& value)
    {
        g->cancelEdit(); // an editor opened for a new record would write its own text back
        m(g).setCurrentCell(c, r);
        m(g).setCellText(c, r, value);
        emit g->cellChanged(c, r);
    }
    static void typeNamed(QcGrid* g, const QString& tag, const QString& value)
    {
        TCellColRow rec;
        Grid_NamedCell(m(g), tag, rec);
        ASSERT_GE(rec.Col, 0) << tag.toStdString();
        typeAt(g, rec.Col, rec.Row, value);
    }
    static QString header(TFQCC_0002_01* f, const QString& tag) { return Grid_GetNamed(m(f->a_gr), tag); }
    int rowIndex(TFQCC_0002_01* f, const QString& code)
    {
        for (int r = 1; r < m(f->b_gr).rowCount(); ++r)
            if (f->listCode(r) == code)
                return r;
        return -1;
    }
    void setSite(const QString& cfg, const QString& value)
    {
        raw->exec("DELETE FROM BSCONFIG_SITE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CFG_CD = ?", {kD, kS, cfg});
        raw->exec(
            "INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL) VALUES (?, ?, '', ?, ?)",
            {kD, kS, cfg, value});
    }
    QString storedValue(const QString& code, const QString& column)
    {
        return raw->scalar("SELECT " + column + " FROM QM_QCC_0002 WHERE IN_CD = ?", {code}).toString();
    }
    QString decisionCaption(TFQCC_0002_01* f)
    {
        TCellColRow rec;
        Grid_NamedCell(m(f->a_gr), "DECISION", rec);
        return m(f->a_gr).cellText(rec.Col - 1, rec.Row);
    }

    std::function<void(Report&, QWidget*)> saved;
    int previews = 0, pages = 0;
    QStringList texts;
};

// The demo record: (S/1000)×Wt/CK×100 per trial, averages, verdicts and the lot decision; the strip on its kind.
TEST_P(SludgeWaterForm, DemoRecordAsComputed)
{
    TFQCC_0002_01* f = openDemo();
    EXPECT_EQ(f->kindChosen(), 1);
    EXPECT_EQ(header(f, "관련규격"), "KSF 4009의 부속서2");
    EXPECT_EQ(header(f, "관리자"), "이서연/2");
    EXPECT_EQ(f->testCell("1회", "CS"), "2.4"); // 5.2/200×100 − 0.2
    EXPECT_EQ(f->testCell("2회", "CS"), "2.6");
    EXPECT_EQ(f->testCell("1회", "CG"), "0.3"); // 5.2/1000×185/300×100 = 0.32
    EXPECT_EQ(f->testCell("평균", "CS"), "2.5");
    EXPECT_EQ(f->testCell("1회", "판정"), "합격");
    EXPECT_EQ(header(f, "DECISION"), "합격");
    EXPECT_EQ(f->testCell("기호", "CG"), "Cg");
    EXPECT_EQ(f->testCell("시험항목", "계산식2"), "   ((S/1000)xWt) /B x 100");
    EXPECT_GT(m(f->c_gr).rowHeight(Grid_RowByName(m(f->c_gr), "WT")), 0);
    EXPECT_EQ(m(f->c_gr).rowHeight(Grid_RowByName(m(f->c_gr), "WS")), 0);
    EXPECT_FALSE(f->isModified());
    qctest::grab(f, "sludge_water", {1200, 760});
}

// A new record: the extras it is inserted with, the first kind, kinds chosen in the strip, the readings saved and read
// back; the unit-solids kind shows its rows and symbol; a failing trial fails the lot.
TEST_P(SludgeWaterForm, NewRecordKindsSavedAndReadBack)
{
    TFQCC_0002_01* f = open();
    f->Btn_AddClick();
    const QString code = f->openCode();
    ASSERT_FALSE(code.isEmpty());
    f->Btn_SaveClick(); // its first save stores it with the extras
    EXPECT_EQ(storedValue(code, "DECIMAL1"), "1");
    EXPECT_EQ(storedValue(code, "RESULT_UNIT2"), "%");
    EXPECT_EQ(header(f, "TEST_DIV"), "건조후슬러지수질량");
    EXPECT_EQ(f->kindChosen(), 0);
    EXPECT_EQ(header(f, "관련규격"), "KSF 4009의 부속서2");

    f->chooseKind(4);
    EXPECT_EQ(header(f, "TEST_DIV"), "단위슬러지고형분율");
    EXPECT_EQ(f->testCell("기호", "CG"), "P");
    EXPECT_EQ(m(f->c_gr).rowHeight(Grid_RowByName(m(f->c_gr), "CK")), 0);
    EXPECT_GT(m(f->c_gr).rowHeight(Grid_RowByName(m(f->c_gr), "B")), 0);
    EXPECT_TRUE(f->isModified());

    typeNamed(f->a_gr, "INSPT_DT", "2026-04-05");
    typeNamed(f->a_gr, "LOTNO", "L-0405");
    typeNamed(f->c_gr, "W1", "200");
    typeNamed(f->c_gr, "S1", "10");
    typeNamed(f->c_gr, "WS1", "150");
    typeNamed(f->c_gr, "B1", "300");
    typeNamed(f->c_gr, "ST1", "3.0 이하");
    typeNamed(f->c_gr, "W2", "200");
    typeNamed(f->c_gr, "S2", "14");
    typeNamed(f->c_gr, "WS2", "150");
    typeNamed(f->c_gr, "B2", "300");
    typeNamed(f->c_gr, "ST2", "3.0 이하");
    EXPECT_EQ(f->testCell("1회", "CG"), "2.4");
    EXPECT_EQ(f->testCell("2회", "CG"), "3.4");
    EXPECT_EQ(f->testCell("2회", "판정"), "불합격");
    EXPECT_EQ(header(f, "DECISION"), "불합격");
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(storedValue(code, "TEST_DIV"), "단위슬러지고형분율");
    EXPECT_EQ(storedValue(code, "RESULT2_2"), "3.4");
    EXPECT_EQ(storedValue(code, "DECISION"), "불합격");

    f->Record_Load(code);
    EXPECT_EQ(f->kindChosen(), 4);
    EXPECT_EQ(f->testCell("1회", "B"), "300");
    EXPECT_EQ(f->testCell("평균", "CG"), "2.9");
    EXPECT_FALSE(f->isModified());

    // An unknown stored kind reads as the first.
    raw->exec("UPDATE QM_QCC_0002 SET TEST_DIV = '옛날방식' WHERE IN_CD = ?", {code});
    f->Record_Load(code);
    EXPECT_EQ(f->kindChosen(), 0);
    EXPECT_EQ(header(f, "TEST_DIV"), "건조후슬러지수질량");
}

// The lot decision follows "0000000238": hidden (and its caption empty) unless "표시함", at once after the settings.
TEST_P(SludgeWaterForm, LotDecisionByTheSiteOption)
{
    TFQCC_0002_01* f = openDemo();
    EXPECT_EQ(decisionCaption(f), "로트판정");
    setSite("0000000238", "표시안함");
    answers.dialogs(
        [](QDialog* d) { return qobject_cast<TFB_BSCONFIG*>(d) ? int(QDialog::Accepted) : int(QDialog::Rejected); });
    f->Btn_cfg->click();
    EXPECT_EQ(decisionCaption(f), "");
    EXPECT_EQ(header(f, "DECISION"), "");
    answers.boxes(
        {MessageBox::No}); // the emptied decision is an edit of the record: No prints it as stored, recomputed
    f->Btn_Print1Click(f->Btn_Print1);
    ASSERT_EQ(previews, 1);
    EXPECT_FALSE(texts.contains("로트판정"));
    setSite("0000000238", "표시함");
    f->Btn_cfg->click();
    EXPECT_EQ(decisionCaption(f), "로트판정");
    EXPECT_EQ(header(f, "DECISION"), "합격");
}

// A record without a calculation version is not saved.
TEST_P(SludgeWaterForm, BlankVersionRefused)
{
    TFQCC_0002_01* f = openDemo();
    raw->exec("UPDATE QM_QCC_0002 SET V_DIV = NULL WHERE IN_CD = ?", {kDemo});
    f->Record_Load(kDemo);
    typeNamed(f->a_gr, "REMARK", "고침");
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"산술버전오류"}));
    EXPECT_EQ(storedValue(kDemo, "REMARK"), "");
    EXPECT_TRUE(f->isModified());
}

// A paste takes over the kind and the readings of the copied record, keeps the record's own header, shows and prints
// its source; a reading typed afterwards drops the source.
TEST_P(SludgeWaterForm, PasteWithItsSource)
{
    TFQCC_0002_01* f = open();
    f->Btn_AddClick();
    const QString code = f->openCode();
    typeNamed(f->a_gr, "LOTNO", "L-0406");
    f->Btn_SaveClick();
    f->b_gr->model()->setCurrentRow(rowIndex(f, kDemo));
    f->Record_Load(kDemo);
    f->MenuItem1Click();
    f->b_gr->model()->setCurrentRow(rowIndex(f, code));
    f->Record_Load(code);
    f->N2Click();
    EXPECT_EQ(header(f, "LOTNO"), "L-0406");
    EXPECT_EQ(header(f, "TEST_DIV"), "건조후슬러지수질량과단위수량");
    EXPECT_EQ(f->kindChosen(), 1);
    EXPECT_EQ(f->testCell("1회", "W"), "200");
    EXPECT_EQ(f->testCell("1회", "CS"), "2.4");
    EXPECT_EQ(header(f, "COPY_IN_CD"), kDemo);
    EXPECT_TRUE(f->copySourceLabel->isVisible());
    EXPECT_TRUE(f->copySourceLabel->text().startsWith("복사원본")) << f->copySourceLabel->text().toStdString();
    EXPECT_TRUE(f->isModified());
    f->Btn_SaveClick();
    EXPECT_EQ(storedValue(code, "COPY_IN_CD"), kDemo);
    f->Btn_Print1Click(f->Btn_Print1);
    ASSERT_EQ(previews, 1);
    EXPECT_TRUE(texts.join("|").contains("복사원본")) << texts.join("|").toStdString();

    typeNamed(f->c_gr, "S1", "5.4");
    EXPECT_EQ(header(f, "COPY_IN_CD"), "");
    f->Btn_SaveClick();
    EXPECT_EQ(storedValue(code, "COPY_IN_CD"), "");
}

// A save the database refuses: one message, the typed readings stay and nothing is stored.
TEST_P(SludgeWaterForm, RefusedSaveKeepsTheReadings)
{
    TFQCC_0002_01* f = openDemo();
    typeNamed(f->c_gr, "S1", "6.0");
    qcdb::ProcRegistry::add("QM_QCC_0002_UDT01_SP", [](qcdb::ProcContext&) -> int {
        throw qcdb::DbError(QStringLiteral("연결이 끊어졌습니다"));
    });
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(0).contains("연결이 끊어졌습니다"));
    EXPECT_EQ(f->testCell("1회", "S"), "6.0");
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(storedValue(kDemo, "S1"), "5.2");
    registerPlantCheckProcedures();
}

// The prints: each kind on its template, the averages only with both trials, the "0.2" of an empty trial left out, the
// blank form with the formula alone, the external lines, a batch of two records.
TEST_P(SludgeWaterForm, Prints)
{
    TFQCC_0002_01* f = openDemo();
    f->Btn_Print1Click(f->Btn_Print1);
    ASSERT_EQ(previews, 1);
    EXPECT_TRUE(texts.contains("L-260304"));
    EXPECT_TRUE(texts.contains("2.5")) << "both trials: the averages print";
    EXPECT_TRUE(texts.contains(" ((S/1000)xWt) /B x 100"));
    EXPECT_TRUE(texts.contains("회수수조 2번 채취"));
    EXPECT_TRUE(texts.contains(" 금일배합 최대 단위수량")) << "the unit-water template";

    f->chooseKind(4);
    typeNamed(f->c_gr, "W2", "");
    typeNamed(f->c_gr, "S2", "");
    for (const char* field : {"WS1", "B1"})
        typeNamed(f->c_gr, field, "150");
    answers.boxes({MessageBox::Yes});
    f->Btn_Print1Click(f->Btn_Print1);
    ASSERT_EQ(previews, 2);
    EXPECT_TRUE(texts.contains(" 단위 결합재량")) << "the unit-solids template";
    EXPECT_TRUE(texts.contains(" 단위 슬러지 고형분율 :"));
    EXPECT_EQ(f->testCell("2회", "CS"), "") << "trial 2 holds no reading of the kind's rows";
    EXPECT_EQ(texts.count("0.2"), 1) << "the supernatant share prints for the trial with readings only";

    f->BinPrintClick();
    ASSERT_EQ(previews, 3);
    EXPECT_FALSE(texts.contains("L-260304"));
    EXPECT_TRUE(texts.contains(" (CsxWs/100)/B x 100"));
    EXPECT_FALSE(texts.contains("0.2"));

    answers.dialogs([](QDialog* d) {
        auto* dlg = qobject_cast<TFB_PRINT_OUT*>(d);
        if (!dlg)
            return int(QDialog::Rejected);
        dlg->setIniFileName(qctest::tempDir() + "/외부출력.INI");
        dlg->PrnTypeCombo->setCurrentIndex(0);
        dlg->Edit1->setText("세종건설");
        dlg->Edit2->setText("홍길동");
        dlg->DateTimePicker1->setDate(QDate(2026, 3, 5));
        return int(QDialog::Accepted);
    });
    f->Btn_Print2Click();
    ASSERT_EQ(previews, 4);
    EXPECT_TRUE(texts.join("|").contains("세종건설"));

    f->Btn_AddClick();
    typeNamed(f->a_gr, "LOTNO", "L-0407");
    typeNamed(f->c_gr, "W1", "100");
    f->Btn_SaveClick();
    QcGridModel& b = m(f->b_gr);
    const int tick = Grid_ColByName(b, "선택");
    for (int r = 1; r < b.rowCount(); ++r)
        b.setChecked(tick, r, f->listCode(r) == kDemo || r == b.currentRow());
    f->Check_PrintClick();
    ASSERT_EQ(previews, 5);
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(texts.contains("L-0407"));
    EXPECT_TRUE(texts.contains("L-260304"));
}

} // namespace

QC_INSTANTIATE_DB_SUITE(SludgeWaterForm);

} // namespace plant_sludge_water_form_test

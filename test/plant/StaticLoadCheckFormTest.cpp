// The static-load check of the plant scales (TFQCC_0012_01), a member of the plant-check family, on every backend: the
// demo check as shown, instruments typed, saved and read back in order; a save sends only the rows that changed (no
// stale rows into another record) and leaves a blank new row out; the row delete; a refused save keeps what was typed;
// the prints (internal, blank, external, batch) and the form as a picture.
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "common/TickBox.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "plant/checks/PAS_QCC_0012_01.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "widgets/QcGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>

namespace plant_static_load_check_form_test {

namespace {

const QString kD = "000000000", kS = "00001";
const QString kDemo = "QCC001201202603020001";

class StaticLoadCheckForm : public qctest::FormFixture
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
            boxVisible = false;
            for (const PreparedPage& p : r.preparedPages())
                for (const auto& item : p.items) {
                    if (item->kind() == ComponentKind::Memo && item->visible)
                        texts << static_cast<ReportMemo&>(*item).text;
                    boxVisible |= item->name.startsWith("KuljaeBox_Title") && item->visible;
                }
            pages = int(r.preparedPages().size());
            if (GetParam() == "SQLite") {
                const QString test = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name())
                                         .section('/', 0, 0);
                qctest::keepPdf(r, "static_load_" + test + "_" + QString::number(previews));
            }
        };
    }
    void TearDown() override
    {
        RecordForm::ShowPreview = saved;
        FormFixture::TearDown();
    }

    TFQCC_0012_01* open() { return openForm<TFQCC_0012_01>("QCC_0012_01", "정하중검사", kD, kS); }
    static QcGridModel& m(QcGrid* g) { return *g->model(); }
    static QString cell(QcGrid* g, const QString& col, int row) { return Grid_GetCellByCol(m(g), col, row); }
    static void type(QcGrid* g, const QString& col, int row, const QString& value)
    {
        const int c = Grid_ColByName(m(g), col);
        ASSERT_GE(c, 0) << col.toStdString();
        g->cancelEdit(); // an editor opened by "추가" would write its own text back
        m(g).setCurrentCell(c, row);
        m(g).setCellText(c, row, value);
        emit g->cellChanged(c, row);
    }
    static void typeHeader(TFQCC_0012_01* f, const QString& tag, const QString& value)
    {
        TCellColRow rec;
        Grid_NamedCell(m(f->a_gr), tag, rec);
        ASSERT_GE(rec.Col, 0) << tag.toStdString();
        f->a_gr->cancelEdit();
        m(f->a_gr).setCurrentCell(rec.Col, rec.Row);
        m(f->a_gr).setCellText(rec.Col, rec.Row, value);
        emit f->a_gr->cellChanged(rec.Col, rec.Row);
    }
    static QString header(TFQCC_0012_01* f, const QString& tag) { return Grid_GetNamed(m(f->a_gr), tag); }
    // One instrument typed into a row ("추가" first for every row after the first).
    static void typeRow(TFQCC_0012_01* f, int row, const QString& name, const QString& shown, const QString& load)
    {
        if (row > 1)
            f->SpeedButton2Click();
        type(f->c_gr, "WM_NM", row, name);
        type(f->c_gr, "W_DVAL", row, shown);
        type(f->c_gr, "W_VAL", row, load);
    }
    qcdb::RowSet stored(const QString& code)
    {
        return raw->select("SELECT WM_NM, W_DVAL, W_VAL, ORDNO, SUB_IN_CD FROM QM_QCC_0012_DETAIL WHERE IN_CD = ? "
                           "ORDER BY ORDNO",
                           {code});
    }
    QStringList storedNames(const QString& code)
    {
        QStringList out;
        const qcdb::RowSet rs = stored(code);
        for (int r = 0; r < rs.size(); ++r)
            out << rs.text(r, "WM_NM") + "@" + rs.text(r, "ORDNO");
        return out;
    }
    QStringList shownNames(TFQCC_0012_01* f)
    {
        QStringList out;
        for (int r = 1; r < m(f->c_gr).rowCount(); ++r)
            out << cell(f->c_gr, "WM_NM", r);
        return out;
    }
    int rowIndex(TFQCC_0012_01* f, const QString& code)
    {
        for (int r = 1; r < m(f->b_gr).rowCount(); ++r)
            if (f->listCode(r) == code)
                return r;
        return -1;
    }

    std::function<void(Report&, QWidget*)> saved;
    int previews = 0, pages = 0;
    QStringList texts;
    bool boxVisible = false;
};

// The demo check: five instruments in order with their errors; the header with the manager as "name/code".
TEST_P(StaticLoadCheckForm, DemoCheckAsShown)
{
    TFQCC_0012_01* f = open();
    ASSERT_GE(rowIndex(f, kDemo), 1);
    f->Record_Load(kDemo);
    EXPECT_EQ(header(f, "LOTNO"), "L-260302");
    EXPECT_EQ(header(f, "관리자"), "박지훈/3");
    EXPECT_EQ(header(f, "MER_NM2"), "한국계량검사원 정우성");
    EXPECT_EQ(shownNames(f),
              QStringList({"시멘트 계량기", "물 계량기", "잔골재 계량기", "굵은골재 계량기", "혼화제 계량기"}));
    const QStringList errors = {"0.0", "0.2", "0.2", "-0.1", "-0.5"};
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(cell(f->c_gr, "오차", r), errors[r - 1]) << r;
    EXPECT_FALSE(f->isModified());
    EXPECT_FALSE(f->Btn_cfg->isVisible()) << "the static-load check has no settings";
    EXPECT_FALSE(f->MenuItem1->isVisible()) << "scale readings are not copied between checks";
    qctest::grab(f, "static_load_check", {1200, 700});
}

// The error follows the readings as they are typed; a stored row with one reading shows none.
TEST_P(StaticLoadCheckForm, ErrorFollowsTheReadings)
{
    TFQCC_0012_01* f = open();
    f->Btn_AddClick();
    type(f->c_gr, "W_DVAL", 1, "1000");
    EXPECT_EQ(cell(f->c_gr, "오차", 1), "100.0");
    type(f->c_gr, "W_VAL", 1, "1002");
    EXPECT_EQ(cell(f->c_gr, "오차", 1), "-0.2");
    type(f->c_gr, "W_DVAL", 1, "");
    EXPECT_EQ(cell(f->c_gr, "오차", 1), "0.0");
    type(f->c_gr, "W_VAL", 1, "");
    EXPECT_EQ(cell(f->c_gr, "오차", 1), "");

    type(f->c_gr, "WM_NM", 1, "물 계량기");
    type(f->c_gr, "W_DVAL", 1, "500");
    f->Btn_SaveClick();
    f->Record_Load(f->openCode());
    EXPECT_EQ(cell(f->c_gr, "W_DVAL", 1), "500");
    EXPECT_EQ(cell(f->c_gr, "오차", 1), "");
}

// Instruments typed on a new record come back in their order; a blank row added between them is not saved; an erased
// header value does not survive.
TEST_P(StaticLoadCheckForm, RowsSavedAndReadBackInOrder)
{
    TFQCC_0012_01* f = open();
    f->Btn_AddClick();
    const QString code = f->openCode();
    ASSERT_FALSE(code.isEmpty());
    typeHeader(f, "INSPT_DT", "2026-04-01");
    typeHeader(f, "LOTNO", "L-0401");
    typeHeader(f, "INSPT_DIV", "외부검사");
    typeRow(f, 1, "시멘트", "1000", "998");
    f->SpeedButton2Click(); // row 2 left blank
    typeRow(f, 3, "물", "500", "500");
    typeRow(f, 4, "잔골재", "1000", "1003");
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(storedNames(code), QStringList({"시멘트@1", "물@3", "잔골재@4"}));
    EXPECT_EQ(shownNames(f), QStringList({"시멘트", "물", "잔골재"}));
    EXPECT_EQ(cell(f->c_gr, "오차", 3), "-0.3");
    EXPECT_EQ(cell(f->b_gr, "LOTNO", f->b_gr->model()->currentRow()), "L-0401");
    EXPECT_TRUE(stored(code).text(0, "SUB_IN_CD").startsWith("QCC12S"));

    typeHeader(f, "INSPT_DIV", "");
    type(f->c_gr, "W_VAL", 2, "499");
    f->Btn_SaveClick();
    EXPECT_EQ(raw->scalar("SELECT INSPT_DIV FROM QM_QCC_0012 WHERE IN_CD = ?", {code}).toString(), "");
    EXPECT_EQ(stored(code).text(1, "W_VAL"), "499");
    EXPECT_EQ(storedNames(code), QStringList({"시멘트@1", "물@2", "잔골재@3"}));
}

// A row edited in one check and saved is not sent again with another: the second check keeps its own rows.
TEST_P(StaticLoadCheckForm, EditedRowsStayWithTheirRecord)
{
    TFQCC_0012_01* f = open();
    f->Btn_AddClick();
    const QString first = f->openCode();
    typeHeader(f, "INSPT_DT", "2026-04-02");
    typeRow(f, 1, "시멘트", "1000", "999");
    typeRow(f, 2, "물", "500", "501");
    f->Btn_SaveClick();
    type(f->c_gr, "W_VAL", 2, "500");
    f->Btn_SaveClick();

    f->b_gr->model()->setCurrentRow(rowIndex(f, kDemo));
    f->Record_Load(kDemo);
    typeHeader(f, "REMARK", "재검사");
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(storedNames(kDemo).size(), 5);
    EXPECT_EQ(storedNames(kDemo).value(1), "물 계량기@2");
    EXPECT_EQ(stored(kDemo).text(1, "W_VAL"), "499");
    EXPECT_EQ(storedNames(first), QStringList({"시멘트@1", "물@2"}));
    EXPECT_EQ(stored(first).text(1, "W_VAL"), "500");
}

// The row delete: nothing ticked is told; ticked unsaved rows leave without a procedure; a stored row is deleted in the
// table and the others keep their order; deleting every row leaves one empty row.
TEST_P(StaticLoadCheckForm, RowDelete)
{
    TFQCC_0012_01* f = open();
    f->b_gr->model()->setCurrentRow(rowIndex(f, kDemo));
    f->Record_Load(kDemo);

    MessageBox::clear();
    f->SpeedButton4Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"삭제할 자료가 없습니다!"}));
    EXPECT_EQ(m(f->c_gr).rowCount(), 6);

    // Rows never saved: a delete procedure that fails would be heard.
    bool called = false;
    qcdb::ProcRegistry::add("QM_QCC_0012_DEL02_SP", [&called](qcdb::ProcContext&) -> int {
        called = true;
        throw qcdb::DbError(QStringLiteral("호출되면 안 됩니다"));
    });
    f->SpeedButton2Click();
    f->SpeedButton2Click();
    EXPECT_TRUE(qctest::tickBox(f->c_gr, "삭제", 6));
    EXPECT_TRUE(qctest::tickBox(f->c_gr, "삭제", 7));
    MessageBox::clear();
    f->SpeedButton4Click();
    EXPECT_FALSE(called);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"삭제되었습니다!"}));
    EXPECT_EQ(m(f->c_gr).rowCount(), 6);
    registerPlantCheckProcedures();

    EXPECT_TRUE(qctest::tickBox(f->c_gr, "삭제", 2));
    f->SpeedButton4Click();
    EXPECT_EQ(storedNames(kDemo),
              QStringList({"시멘트 계량기@1", "잔골재 계량기@3", "굵은골재 계량기@4", "혼화제 계량기@5"}));
    EXPECT_FALSE(f->isModified());
    f->Btn_SaveClick();
    EXPECT_EQ(storedNames(kDemo),
              QStringList({"시멘트 계량기@1", "잔골재 계량기@2", "굵은골재 계량기@3", "혼화제 계량기@4"}));

    for (int r = 1; r < m(f->c_gr).rowCount(); ++r)
        EXPECT_TRUE(qctest::tickBox(f->c_gr, "삭제", r));
    f->SpeedButton4Click();
    EXPECT_EQ(m(f->c_gr).rowCount(), 2);
    EXPECT_EQ(cell(f->c_gr, "WM_NM", 1), "");
    const int del = Grid_ColByName(m(f->c_gr), "삭제");
    EXPECT_TRUE(m(f->c_gr).hasCheckBox(del, 1));
    EXPECT_FALSE(m(f->c_gr).isChecked(del, 1));
    EXPECT_TRUE(stored(kDemo).isEmpty());
}

// A save the database refuses: one message, the typed rows stay on screen (not replaced by the stored ones), nothing
// is stored.
TEST_P(StaticLoadCheckForm, RefusedSaveKeepsTheTypedRows)
{
    TFQCC_0012_01* f = open();
    f->b_gr->model()->setCurrentRow(rowIndex(f, kDemo));
    f->Record_Load(kDemo);
    type(f->c_gr, "W_VAL", 1, "990");
    typeRow(f, 6, "보조 계량기", "100", "101");
    qcdb::ProcRegistry::add("QM_QCC_0012_UDT01_SP", [](qcdb::ProcContext&) -> int {
        throw qcdb::DbError(QStringLiteral("디스크가 가득 찼습니다"));
    });
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(0).contains("디스크가 가득 찼습니다"));
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(cell(f->c_gr, "W_VAL", 1), "990");
    EXPECT_EQ(cell(f->c_gr, "WM_NM", 6), "보조 계량기");
    EXPECT_EQ(stored(kDemo).text(0, "W_VAL"), "1000");
    EXPECT_EQ(stored(kDemo).size(), 5);
    registerPlantCheckProcedures();
}

// A reading that is not a number is refused where it is typed, named by its weigher and its column; the cell keeps
// its reading and the check is not changed.
TEST_P(StaticLoadCheckForm, ReadingsRefuseText)
{
    struct Case
    {
        const char* col;
        int row;
        const char* typed;
        const char* kept;
        const char* name;
    };
    const Case cases[] = {{"W_VAL", 1, "천", "1000", "시멘트 계량기 계량값(kg)"},
                          {"W_DVAL", 2, "1a5", nullptr, "물 계량기 표시값(kg)"},
                          {"W_VAL", 5, "2,000", nullptr, "혼화제 계량기 계량값(kg)"}};
    TFQCC_0012_01* f = open();
    f->b_gr->model()->setCurrentRow(rowIndex(f, kDemo));
    f->Record_Load(kDemo);
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.col) + " " + std::to_string(k.row));
        const QString before = cell(f->c_gr, k.col, k.row);
        if (k.kept) {
            EXPECT_EQ(before, k.kept);
        }
        m(f->c_gr).setCurrentCell(Grid_ColByName(m(f->c_gr), k.col), k.row);
        const QString typed = QString::fromUtf8(k.typed);
        f->c_gr->showEditor(&typed);
        ASSERT_TRUE(f->c_gr->isEditing());
        MessageBox::clear();
        EXPECT_FALSE(f->c_gr->commitEdit());
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{"숫자가 아닌 시험값이 있습니다: " + QString::fromUtf8(k.name)});
        f->c_gr->cancelEdit();
        EXPECT_EQ(cell(f->c_gr, k.col, k.row), before);
        EXPECT_FALSE(f->isModified());
    }
}

// Internal, blank, external and batch prints of the demo check.
TEST_P(StaticLoadCheckForm, Prints)
{
    TFQCC_0012_01* f = open();
    f->b_gr->model()->setCurrentRow(rowIndex(f, kDemo));
    f->Record_Load(kDemo);

    f->Btn_Print1Click(f->Btn_Print1);
    ASSERT_EQ(previews, 1);
    EXPECT_TRUE(texts.contains("L-260302"));
    EXPECT_TRUE(texts.contains("박지훈"));
    EXPECT_TRUE(texts.contains("혼화제 계량기"));
    EXPECT_TRUE(texts.contains("-0.5"));
    EXPECT_TRUE(texts.contains("분동 1,000 kg 사용"));

    raw->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = 'Y' WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CFG_CD = '0000000260'",
              {kD, kS});
    f->BinPrintClick();
    ASSERT_EQ(previews, 2);
    EXPECT_FALSE(texts.contains("L-260302"));
    EXPECT_FALSE(texts.contains("시멘트 계량기"));
    EXPECT_TRUE(texts.contains("계량기명"));

    answers.dialogs([](QDialog* d) {
        auto* dlg = qobject_cast<TFB_PRINT_OUT*>(d);
        if (!dlg)
            return int(QDialog::Rejected);
        dlg->setIniFileName(qctest::tempDir() + "/외부출력.INI");
        dlg->PrnTypeCombo->setCurrentIndex(0);
        dlg->Edit1->setText("세종건설");
        dlg->Edit2->setText("홍길동");
        dlg->DateTimePicker1->setDate(QDate(2026, 3, 3));
        return int(QDialog::Accepted);
    });
    f->Btn_Print2Click();
    ASSERT_EQ(previews, 3);
    EXPECT_TRUE(texts.join("|").contains("세종건설"));
    EXPECT_TRUE(texts.contains("혼화제 계량기"));

    // A batch of two ticked checks: the demo and a new one.
    f->Btn_AddClick();
    typeHeader(f, "INSPT_DT", "2026-04-03");
    typeHeader(f, "LOTNO", "L-0403");
    typeRow(f, 1, "시멘트", "1000", "1000");
    f->Btn_SaveClick();
    QcGridModel& b = m(f->b_gr);
    const int tick = Grid_ColByName(b, "선택");
    for (int r = 1; r < b.rowCount(); ++r)
        b.setChecked(tick, r, f->listCode(r) == kDemo || r == b.currentRow());
    f->Check_PrintClick();
    ASSERT_EQ(previews, 4);
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(texts.contains("L-0403"));
    EXPECT_TRUE(texts.contains("L-260302"));
}

} // namespace

QC_INSTANTIATE_DB_SUITE(StaticLoadCheckForm);

} // namespace plant_static_load_check_form_test

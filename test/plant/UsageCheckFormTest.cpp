// The material-usage inspection and its material list on every backend: a record made through the form (material
// looked up, quantities typed, rows computed), saved and read back; a failing save; the row delete; the prints; the
// material list's save and its tolerance panel; the forms as pictures.
#include "plant/usage/UsageCheckForm.h"
#include "common/CellRules.h"
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/Shots.h"
#include "common/TableRows.h"
#include "common/TestDb.h"
#include "common/TickBox.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "plant/usage/UsageMaterialList.h"
#include "plant/usage/core/UsageRecords.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace plant_usage_check_form_test {

namespace {

const QString kD = "000000000", kS = "00001";
const QString kDemo = "QCC002301202603310001";

class UsageCheckForm : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        usage::registerUsageProcedures();
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        saved = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [this](Report& r, QWidget*) {
            pages.clear();
            for (const PreparedPage& p : r.preparedPages()) {
                QStringList texts;
                for (const auto& item : p.items)
                    if (item->kind() == ComponentKind::Memo && item->visible)
                        texts.append(item->name + "=" + static_cast<ReportMemo&>(*item).text);
                pages.append(texts);
            }
            if (!pdf.isEmpty() && GetParam() == "SQLite")
                qctest::keepPdf(r, pdf);
        };
    }
    void TearDown() override
    {
        RecordForm::ShowPreview = saved;
        FormFixture::TearDown();
    }

    TFQCC_0023_01* open() { return openForm<TFQCC_0023_01>("QCC_0023_01", "자재사용량검사", kD, kS); }
    static QcGridModel& m(QcGrid* g) { return *g->model(); }
    static QString cell(QcGrid* g, const QString& col, int row) { return Grid_GetCellByCol(m(g), col, row); }
    static void type(QcGrid* g, const QString& col, int row, const QString& value)
    {
        const int c = Grid_ColByName(m(g), col);
        ASSERT_GE(c, 0) << col.toStdString();
        m(g).setCurrentCell(c, row);
        m(g).setCellText(c, row, value);
        emit g->cellChanged(c, row);
    }
    static void typeHeader(TFQCC_0023_01* f, const QString& tag, const QString& value)
    {
        TCellColRow rec;
        Grid_NamedCell(m(f->a_gr), tag, rec);
        ASSERT_GE(rec.Col, 0) << tag.toStdString();
        m(f->a_gr).setCurrentCell(rec.Col, rec.Row);
        m(f->a_gr).setCellText(rec.Col, rec.Row, value);
        emit f->a_gr->cellChanged(rec.Col, rec.Row);
    }
    static QString header(TFQCC_0023_01* f, const QString& tag) { return Grid_GetNamed(m(f->a_gr), tag); }
    void chooseMaterial(TFQCC_0023_01* f, int row, const QString& name)
    {
        answers.dialogs(qctest::popRowChosen("ITEM_NM", name));
        const int c = Grid_ColByName(m(f->c_gr), "JITEM_NM");
        m(f->c_gr).setCurrentCell(c, row);
        emit f->c_gr->ellipsisClicked(c, row);
    }
    // A new record of two materials: cement passing, aggregate failing.
    void makeRecord(TFQCC_0023_01* f)
    {
        f->Btn_AddClick();
        ASSERT_FALSE(f->openCode().isEmpty());
        typeHeader(f, "INSPT_DT", "2026-04-30");
        typeHeader(f, "검사기간", "2026-04-01 ~ 2026-04-30");
        typeHeader(f, "TITEM_UNIT", "ton");
        chooseMaterial(f, 1, "보통포틀랜드시멘트");
        type(f->c_gr, "IN_VALUE", 1, "1000");
        type(f->c_gr, "OUT_VALUE", 1, "990");
        type(f->c_gr, "STOCK_VALUE", 1, "5");
        f->SpeedButton2Click();
        chooseMaterial(f, 2, "부순골재 25mm");
        type(f->c_gr, "IN_VALUE", 2, "5000");
        type(f->c_gr, "OUT_VALUE", 2, "4700");
    }

    std::function<void(Report&, QWidget*)> saved;
    QList<QStringList> pages;
    QString pdf;
};

// A record saved after another, then one material row of the demo edited and saved and the demo printed: the other
// record, the demo's other rows and every header stay exactly as they were.
TEST_P(UsageCheckForm, SavingOrPrintingOneRecordLeavesTheOthers)
{
    TFQCC_0023_01* f = open();
    makeRecord(f);
    const QString other = f->openCode();
    f->Btn_SaveClick();
    ASSERT_FALSE(f->isModified()) << MessageBox::shownTexts().join("|").toStdString();
    const QStringList rowKey = {"IN_CD", "SUB_IN_CD"}, headKey = {"IN_CD"};
    const auto rows = qctest::tableRows(*raw, "QM_QCC_0023_DETAIL", rowKey);
    const auto heads = qctest::tableRows(*raw, "QM_QCC_0023", headKey);
    ASSERT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCC_0023_DETAIL WHERE IN_CD = ?", {other}).toInt(), 2);
    f->Record_Load(kDemo);
    const QString sub = cell(f->c_gr, "SUB_IN_CD", 2);
    type(f->c_gr, "STOCK_VALUE", 2, "7");
    f->Btn_SaveClick();
    ASSERT_FALSE(f->isModified()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(
        qctest::changedNeighbours(rows, qctest::tableRows(*raw, "QM_QCC_0023_DETAIL", rowKey), {kDemo + '|' + sub}),
        QStringList{});
    EXPECT_EQ(qctest::changedNeighbours(heads, qctest::tableRows(*raw, "QM_QCC_0023", headKey), {kDemo}),
              QStringList{});
    const auto savedRows = qctest::tableRows(*raw, "QM_QCC_0023_DETAIL", rowKey);
    const auto savedHeads = qctest::tableRows(*raw, "QM_QCC_0023", headKey);
    f->Btn_Print1Click(f->Btn_Print1);
    EXPECT_EQ(qctest::changedNeighbours(savedRows, qctest::tableRows(*raw, "QM_QCC_0023_DETAIL", rowKey), {}),
              QStringList{});
    EXPECT_EQ(qctest::changedNeighbours(savedHeads, qctest::tableRows(*raw, "QM_QCC_0023", headKey), {}),
              QStringList{});
}

TEST_P(UsageCheckForm, RecordMadeComputedSavedAndReadBack)
{
    TFQCC_0023_01* f = open();
    makeRecord(f);
    EXPECT_EQ(cell(f->c_gr, "JITEM_ERROR", 1), "-1 ~ +2");
    EXPECT_EQ(cell(f->c_gr, "계량오차범위", 1), "-2 ~ +3");
    EXPECT_EQ(cell(f->c_gr, "차이량", 1), "5");
    EXPECT_EQ(cell(f->c_gr, "계량오차", 1), "0.5");
    EXPECT_EQ(cell(f->c_gr, "판정", 1), "합격");
    EXPECT_EQ(cell(f->c_gr, "계량오차", 2), "6");
    EXPECT_EQ(cell(f->c_gr, "판정", 2), "불합격");
    EXPECT_EQ(header(f, "DECISION"), "불합격");
    EXPECT_EQ(header(f, "SDATE"), "2026-04-01");
    EXPECT_EQ(header(f, "EDATE"), "2026-04-30");
    EXPECT_TRUE(f->isModified());
    qctest::grab(f, "usage_check", {1200, 700});

    const QString code = f->openCode();
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_FALSE(f->isModified());
    const qcdb::RowSet rows = usage::usageRows(*raw, kD, kS, code);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.text(1, "JITEM_UNIT"), "ton");
    EXPECT_EQ(rows.text(1, "DECISION"), "불합격");
    EXPECT_EQ(usage::usageHeader(*raw, code).text(0, "DECISION"), "불합격");

    // Read back: the rows and the computed cells as before.
    f->Record_Load(code);
    EXPECT_EQ(cell(f->c_gr, "JITEM_NM", 2), "부순골재 25mm");
    EXPECT_EQ(cell(f->c_gr, "계량오차", 2), "6");
    EXPECT_EQ(header(f, "검사기간"), "2026-04-01~2026-04-30");
    EXPECT_FALSE(f->isModified());

    // The failing row ticked and deleted: the procedure removes it, the grid follows.
    EXPECT_TRUE(qctest::tickBox(f->c_gr, "삭제", 2));
    MessageBox::clear();
    f->SpeedButton4Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"삭제되었습니다!"}));
    EXPECT_EQ(usage::usageRows(*raw, kD, kS, code).size(), 1);
    EXPECT_EQ(cell(f->c_gr, "JITEM_NM", 1), "보통포틀랜드시멘트");
}

// A save the database refuses: one message, the typed rows stay and the record stays unsaved.
TEST_P(UsageCheckForm, FailingSaveShowsOneMessageAndKeepsTheTypedRows)
{
    TFQCC_0023_01* f = open();
    makeRecord(f);
    const QString code = f->openCode();
    qcdb::ProcRegistry::add("QM_QCC_0023_UDT01_SP", [](qcdb::ProcContext&) -> int {
        throw qcdb::DbError(QStringLiteral("디스크가 가득 찼습니다"));
    });
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(0).contains("디스크가 가득 찼습니다"));
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(cell(f->c_gr, "OUT_VALUE", 2), "4700");
    EXPECT_EQ(header(f, "TITEM_UNIT"), "ton");
    EXPECT_EQ(usage::usageRows(*raw, kD, kS, code).size(), 0);
    usage::registerUsageProcedures(); // the failing update undone
}

// Deleting rows with none ticked says so; ticked rows never saved leave the grid without a procedure call.
TEST_P(UsageCheckForm, RowDeleteWithoutTicksAndOfUnsavedRows)
{
    TFQCC_0023_01* f = open();
    makeRecord(f);
    MessageBox::clear();
    f->SpeedButton4Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"삭제할 자료가 없습니다!"}));
    qcdb::ProcRegistry::add("QM_QCC_0023_DEL02_SP",
                            [](qcdb::ProcContext&) -> int { throw qcdb::DbError(QStringLiteral("부르면 안 됨")); });
    EXPECT_TRUE(qctest::tickBox(f->c_gr, "삭제", 1));
    MessageBox::clear();
    f->SpeedButton4Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"삭제되었습니다!"}));
    EXPECT_EQ(cell(f->c_gr, "JITEM_NM", 1), "부순골재 25mm");
    usage::registerUsageProcedures();
}

// The prints: the allowance by option 247, the header's cells and the rows as shown; the external print without the
// approval box; the blank form without rows.
TEST_P(UsageCheckForm, PrintsFillHeaderRowsAndAllowance)
{
    raw->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, '0000000247', '4')",
              {kD, kS});
    TFQCC_0023_01* f = open();
    f->Record_Load(kDemo);
    pdf = "usage_check_internal";
    f->Btn_Print1Click(f->Btn_Print1);
    ASSERT_EQ(pages.size(), 1);
    const QStringList& p = pages[0];
    EXPECT_TRUE(p.contains("Allow=±(ⓒ x 4)")) << p.join("|").toStdString();
    EXPECT_TRUE(p.contains("H_관리자=김민준/000001")) << p.join("|").toStdString();
    EXPECT_TRUE(p.contains("D_JITEM_NM=부순골재 25mm"));
    EXPECT_TRUE(p.contains("D_계량오차=0.741")); // (5400 − 5210 − 150) / 5400 × 100
    EXPECT_TRUE(p.contains("SP_MEMO=3월 재고실사 결과"));
    EXPECT_TRUE(std::any_of(p.cbegin(), p.cend(), [](const QString& t) { return t.startsWith("KulJea_Box"); }));

    answers.dialogs(QDialog::Accepted); // the external options
    pdf = "usage_check_external";
    f->Btn_Print2Click();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_FALSE(
        std::any_of(pages[0].cbegin(), pages[0].cend(), [](const QString& t) { return t.startsWith("KulJea_Box"); }));

    pdf = "usage_check_blank";
    f->BinPrintClick();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("H_LOTNO=")) << pages[0].join("|").toStdString();
    EXPECT_TRUE(pages[0].contains("Allow=±(ⓒ x 4)"));
    EXPECT_FALSE(
        std::any_of(pages[0].cbegin(), pages[0].cend(), [](const QString& t) { return t.startsWith("D_JITEM_NM"); }));
}

// Deleting a record asks first (No keeps it); Yes takes its rows with it.
TEST_P(UsageCheckForm, RecordDeleteAsksAndTakesTheRows)
{
    TFQCC_0023_01* f = open();
    f->Record_Load(kDemo);
    ASSERT_EQ(f->openCode(), kDemo);
    answers.boxes({MessageBox::No});
    MessageBox::clear();
    f->Btn_DeleteClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"자료를 삭제하시겠습니까?"}));
    EXPECT_EQ(usage::usageHeader(*raw, kDemo).size(), 1);
    answers.boxes({MessageBox::Yes});
    f->Btn_DeleteClick();
    EXPECT_EQ(usage::usageHeader(*raw, kDemo).size(), 0);
    EXPECT_EQ(usage::usageRows(*raw, kD, kS, kDemo).size(), 0);
}

// A material removed from the list keeps the tolerance stored with the record; one still listed takes the list's.
TEST_P(UsageCheckForm, RowsTakeTheListsToleranceUnlessTheMaterialLeftIt)
{
    raw->exec("UPDATE QM_QCC_0023_OPTION SET ITEM_ERROR = '± 1' WHERE ITEM_NM = '보통포틀랜드시멘트'");
    raw->exec("DELETE FROM QM_QCC_0023_OPTION WHERE ITEM_NM = '부순골재 25mm'");
    TFQCC_0023_01* f = open();
    f->Record_Load(kDemo);
    EXPECT_EQ(cell(f->c_gr, "계량오차범위", 1), "±2");
    EXPECT_EQ(cell(f->c_gr, "계량오차범위", 2), "±4");
    EXPECT_EQ(cell(f->c_gr, "판정", 1), "합격"); // 0.64 %
}

class UsageMaterialListForm : public UsageCheckForm
{
};

// The list's save stops at the first incomplete row with its message and writes nothing; a complete list replaces
// the stored one in grid order; the tolerance panel composes and splits the text.
TEST_P(UsageMaterialListForm, SaveChecksEveryRowThenReplacesTheList)
{
    auto* d = openForm<TFQCC_0023_01_OPTION>("QCC_0023_01", "자재사용량검사 재료설정", kD, kS);
    QcGridModel& g = *d->c_gr->model();
    ASSERT_EQ(g.rowCount(), 5); // the four demo materials
    d->Btn_AddClick();
    ASSERT_EQ(g.rowCount(), 6);
    g.setCellText(Grid_ColByName(g, "자재명"), 5, "회수수");
    MessageBox::clear();
    d->Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"자재종류 선택하세요"}));
    EXPECT_EQ(g.currentRow(), 5);
    EXPECT_EQ(usage::materialList(*raw).size(), 4);

    answers.dialogs(qctest::popRowChosen("자재종류", "물: -2% ~ +1%"));
    emit d->c_gr->ellipsisClicked(Grid_ColByName(g, "자재종류"), 5);
    EXPECT_EQ(g.cellText(Grid_ColByName(g, "자재종류"), 5), "물");
    EXPECT_EQ(g.cellText(Grid_ColByName(g, "계량오차"), 5), " -2 ~ +1");

    // The panel: opened on the row's text, closed on what was typed.
    d->c_gr->editCell(Grid_ColByName(g, "계량오차"), 5);
    EXPECT_EQ(d->Edit3->text(), "2");
    EXPECT_EQ(d->Edit4->text(), "1");
    d->Edit3->setText("3");
    d->Edit4->clear();
    Grid_CommitEdit(g);
    EXPECT_EQ(g.cellText(Grid_ColByName(g, "계량오차"), 5), "± 3");
    // The same kind picked again keeps the tolerance typed since; another kind brings its own.
    answers.dialogs(qctest::popRowChosen("자재종류", "물: -2% ~ +1%"));
    emit d->c_gr->ellipsisClicked(Grid_ColByName(g, "자재종류"), 5);
    EXPECT_EQ(g.cellText(Grid_ColByName(g, "계량오차"), 5), "± 3");
    EXPECT_EQ(g.cellText(Grid_ColByName(g, "자재종류"), 5), "물");

    g.setCurrentCell(1, 5);
    d->moveRow(-1);
    MessageBox::clear();
    d->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    const QList<usage::ListMaterial> list = usage::materialList(*raw);
    ASSERT_EQ(list.size(), 5);
    EXPECT_EQ(list[3].name, "회수수");
    EXPECT_EQ(list[3].tolerance, "± 3");
    EXPECT_EQ(g.cellText(Grid_ColByName(g, "IN_CD"), 5), "5");
}

// The list's cells: the name typed, the kind picked from its list (yellow), the tolerance typed in its panel; the
// code column and the row captions never typed.
TEST_P(UsageMaterialListForm, CellsOfTheList)
{
    auto* d = openForm<TFQCC_0023_01_OPTION>("QCC_0023_01", "자재사용량검사 재료설정", kD, kS);
    qctest::grab(d, "usage_material_list");
    QcGridModel& g = *d->c_gr->model();
    const struct
    {
        const char* column;
        int row;
        const char* rule;
    } cells[] = {
        {"자재명", 0, "fixed"},
        {"자재명", 1, "typed text"},
        {"자재종류", 1, "typed ellipsis bg=yellow"},
        {"계량오차", 1, "typed custom"},
        {"자재종류", 4, "typed ellipsis bg=yellow"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(qctest::cellRule(d->c_gr, Grid_ColByName(g, c.column), c.row), c.rule) << c.column << " " << c.row;
    EXPECT_EQ(qctest::cellRule(d->c_gr, 0, 1), "fixed");
}

} // namespace

QC_INSTANTIATE_DB_SUITE(UsageCheckForm);
QC_INSTANTIATE_DB_SUITE(UsageMaterialListForm);

} // namespace plant_usage_check_form_test

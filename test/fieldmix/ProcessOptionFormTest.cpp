// The process-option set form on every backend: an empty department, new sets, the placing of a loaded set, the
// conditions' couplings, the save document, the list order, delete and the print.
#include "common/DataModuleTest.h"
#include "common/FormFixture.h"
#include "fieldmix/options/PAS_QCC_0007_01.h"
#include "fieldmix/options/core/ProcessOptionLayout.h"
#include "fieldmix/options/core/ProcessOptionSets.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/records/core/RecordLayout.h"
#include "lookups/TFB_POP.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace fieldmix_process_option_form_test {

namespace {

const QString kD = QStringLiteral("D"), kS = QStringLiteral("S");

class ProcessOptionForm : public qctest::FormFixture
{
protected:
    void registerProcedures() override { registerProcessOptionProcedures(); }
    TFQCC_0007_01* open() { return openForm<TFQCC_0007_01>("QCC_0007_01", "공정관리옵션", kD, kS); }
    // "신규등록" with the number typed into the dialog; a dialog that comes back (the number refused) is given up, and
    // what it showed again is kept in `shownAgain`.
    void add(TFQCC_0007_01* f, const QString& number)
    {
        shownAgain.clear();
        shown = 0;
        answers.dialogs([this, number](QDialog* d) {
            if (auto* dlg = qobject_cast<TFADD_QCC_0007*>(d)) {
                if (++shown > 1) {
                    shownAgain << dlg->Edit1->text();
                    return int(QDialog::Rejected);
                }
                dlg->Edit1->setText(number);
                return int(QDialog::Accepted);
            }
            return int(QDialog::Rejected);
        });
        f->Btn_AddClick();
    }
    QStringList shownAgain;
    int shown = 0;
    QcGridModel& m(QcGrid* g) { return *g->model(); }
    // Types into a named cell as a user would (the grid announces the written edit).
    void typeNamed(QcGrid* g, const QString& name, const QString& value)
    {
        TCellColRow rec;
        Grid_NamedCell(m(g), name, rec);
        ASSERT_GE(rec.Col, 0) << name.toStdString();
        m(g).setCellText(rec.Col, rec.Row, value);
        emit g->cellChanged(rec.Col, rec.Row);
    }
    void typeAt(QcGrid* g, const QString& col, int row, const QString& value)
    {
        const int c = Grid_ColByName(m(g), col);
        m(g).setCellText(c, row, value);
        emit g->cellChanged(c, row);
    }
    QString stored(const QString& column, const QString& optionCd)
    {
        return raw->scalar("SELECT " + column + " FROM QM_QCC_0007 WHERE OPTION_CD = ?", {optionCd}).toString();
    }
};

TEST_P(ProcessOptionForm, NewSetsSaveAndReloadByColumnName)
{
    auto* f = open();
    // No sets: nothing to edit until one is created; a number of blanks creates nothing and says nothing.
    EXPECT_EQ(f->dataRowCount(), 0);
    EXPECT_FALSE(f->a_gr->isEnabled());
    add(f, "   ");
    EXPECT_EQ(f->dataRowCount(), 0);
    EXPECT_FALSE(f->a_gr->isEnabled());
    EXPECT_TRUE(MessageBox::shown().isEmpty());

    add(f, "1");
    ASSERT_EQ(f->dataRowCount(), 1);
    EXPECT_TRUE(f->a_gr->isEnabled());
    EXPECT_EQ(Grid_GetCellByCol(m(f->a_gr), "OPTION_CD", 1), "1");
    EXPECT_EQ(stored("OPTION_CD", "1"), "") << "stored by its first save";

    // Every value cell travels by its column name; the display cell "관리자" does not.
    typeNamed(f->d_gr, "BJ1", "입도보정3");
    EXPECT_EQ(f->formulaShown(), "입도보정3");
    typeNamed(f->d_gr, "TN_MIN", "0.5");
    typeNamed(f->e_gr, "BJ3_DECIMAL1_W1W2W3", "2자리");
    typeNamed(f->I_GR, "SUMG_DIV", "Y");
    typeAt(f->f_gr, "C1", 1, "OPC");
    typeAt(f->g_gr, "AD3", 2, "3");
    typeAt(f->g_gr, "AD10", 3, "0.25");
    typeAt(f->a_gr, "REMARK", 1, "비고");
    Grid_SetCellByCol(m(f->a_gr), "관리자", 1, "홍길동/9");
    f->SP_MEMO_Memo->setPlainText("1\n2\n3\n4\n5");
    EXPECT_TRUE(f->isModified());
    f->Btn_SaveClick();
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(stored("BJ1", "1"), "입도보정3");
    EXPECT_EQ(stored("TN_MIN", "1"), "0.5");
    EXPECT_EQ(stored("BJ3_DECIMAL1_W1W2W3", "1"), "2자리");
    EXPECT_EQ(stored("SUMG_DIV", "1"), "Y");
    EXPECT_EQ(stored("C1", "1"), "OPC");
    EXPECT_EQ(stored("ERROR_AD3", "1"), "3");
    EXPECT_EQ(stored("DIL_AD10", "1"), "0.25");
    EXPECT_EQ(stored("SP_MEMO", "1"), "1\n2\n3\n4\n5");
    EXPECT_EQ(stored("MER_CD", "1"), ""); // only a popup choice sets the manager's code
    EXPECT_EQ(stored("AYN", "1"), "Y");
    // A number taken already: said once, and the dialog comes back with it until given up.
    MessageBox::clear();
    add(f, "1");
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"이미등록된 자료가 있습니다"}));
    EXPECT_EQ(shownAgain, QStringList({"1"}));
    EXPECT_EQ(f->dataRowCount(), 1);

    // A second set copies the first; it is shown as the one in use, while the table, and another client, still have
    // the first in use until it is saved. Left unsaved, it goes and the list shows the first in use again.
    const QString first = f->openCode();
    const QcGridModel& b = *f->b_gr->model();
    auto marks = [&] {
        QStringList out;
        for (int r = 1; r < b.rowCount(); ++r)
            out << Grid_GetCellByCol(b, "OPTION_CD", r) + "=" + Grid_GetCellByCol(b, "AYN", r);
        out.sort();
        return out.join(' ');
    };
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "left");
        add(f, "2");
        ASSERT_EQ(f->dataRowCount(), 2);
        EXPECT_EQ(Grid_GetNamed(m(f->d_gr), "BJ1"), "입도보정3");
        EXPECT_EQ(Grid_GetCellByCol(m(f->g_gr), "AD3", 2), "3");
        EXPECT_EQ(f->formulaShown(), "입도보정3");
        EXPECT_EQ(marks(), "1= 2=Y");
        EXPECT_EQ(stored("AYN", "1"), "Y");
        EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCC_0007").toInt(), 1);
        if (save) {
            f->Btn_SaveClick();
            EXPECT_EQ(marks(), "1= 2=Y");
        } else {
            f->Record_Load(first);
            EXPECT_EQ(marks(), "1=Y");
        }
        EXPECT_EQ(stored("AYN", "1"), save ? "" : "Y");
        EXPECT_EQ(stored("AYN", "2"), save ? "Y" : "");
    }

    // Reading a set places each field by the rules: ERROR_AD3 in g_gr, DIL_ in row AD희석비, a named cell in e_gr.
    auto* g = open();
    EXPECT_EQ(g->dataRowCount(), 2);
    EXPECT_EQ(Grid_GetCellByCol(m(g->g_gr), "AD3", 2), "3");
    EXPECT_EQ(Grid_GetCellByCol(m(g->g_gr), "AD10", 3), "0.25");
    EXPECT_EQ(Grid_GetNamed(m(g->e_gr), "BJ3_DECIMAL1_W1W2W3"), "2자리");
    EXPECT_EQ(g->SP_MEMO_Memo->toPlainText(), "");
}

TEST_P(ProcessOptionForm, ConditionsCoupleAndTolerancesAreEdits)
{
    auto* f = open();
    add(f, "7");
    typeNamed(f->d_gr, "W_SUM", "합산계산함");
    typeNamed(f->d_gr, "WGRATE_YN", "설정안함");
    // Ratio concentration: water ratios set, W_SUM emptied and locked; its G variant leaves W_SUM alone.
    TCellColRow wsum;
    Grid_NamedCell(m(f->d_gr), "W_SUM", wsum);
    typeNamed(f->d_gr, "DWBJ_YN", "보정함 비율농도");
    EXPECT_EQ(Grid_GetNamed(m(f->d_gr), "WGRATE_YN"), "W사용비율설정");
    EXPECT_EQ(Grid_GetNamed(m(f->d_gr), "W_SUM"), "");
    EXPECT_FALSE(f->d_gr->cellEditable(wsum.Col, wsum.Row));
    typeNamed(f->d_gr, "DWBJ_YN", "보정함 측정농도");
    EXPECT_EQ(Grid_GetNamed(m(f->d_gr), "WGRATE_YN"), "설정안함");
    EXPECT_FALSE(f->d_gr->cellEditable(wsum.Col, wsum.Row));
    typeNamed(f->d_gr, "DWBJ_YN", "보정함 비율농도 G");
    EXPECT_EQ(Grid_GetNamed(m(f->d_gr), "WGRATE_YN"), "W사용비율설정");
    EXPECT_TRUE(f->d_gr->cellEditable(wsum.Col, wsum.Row));
    typeNamed(f->d_gr, "W_SUM", "합산계산함");
    typeNamed(f->d_gr, "DWBJ_YN", "보정함 비율농도 G");
    EXPECT_EQ(Grid_GetNamed(m(f->d_gr), "W_SUM"), "합산계산함");
    // An older general formula says what to set.
    typeNamed(f->d_gr, "BJ1", "입도보정10");
    EXPECT_TRUE(MessageBox::shown().last().text.startsWith("이식은 구버전 일반식입니다"));
    f->Btn_SaveClick();

    // The standard tolerances are an edit like any other: closing afterwards asks.
    f->BitBtn1Click();
    EXPECT_EQ(Grid_GetCellByCol(m(f->f_gr), "C2", 2), "-1 , +2");
    EXPECT_EQ(Grid_GetCellByCol(m(f->f_gr), "B1", 2), "2");
    EXPECT_EQ(Grid_GetCellByCol(m(f->f_gr), "W3", 2), "-2 , +1");
    EXPECT_EQ(Grid_GetCellByCol(m(f->g_gr), "AD10", 2), "3");
    EXPECT_TRUE(f->isModified());
    MessageBox::presetAnswers({MessageBox::Yes});
    EXPECT_TRUE(f->MyFormCanClose());
    EXPECT_EQ(stored("ERROR_W1", "7"), "-2 , +1");
}

// What each grid of a set takes: the header's choice and lookups yellow, its number never typed, the design number
// chosen only; in the conditions and roundings the labels fixed (right of W_SUM too), choices yellow where
// highlighted, the roundings' empty cells grey; no dilution for the coarse aggregates.
TEST_P(ProcessOptionForm, EachCellSaysWhetherItIsTypedChosenOrFixed)
{
    auto* f = open();
    add(f, "7");
    for (QcGrid* g : {f->a_gr, f->d_gr, f->e_gr, f->f_gr, f->g_gr, f->I_GR})
        g->clearFocus(); // no current cell drawn aqua over what is looked at
    const QColor yellow(255, 255, 221), grey(210, 211, 216);
    auto colourOf = [](QcGrid* g, int c, int r) {
        QcGrid::CellStyle st;
        g->getCellColor(c, r, st);
        return st.background;
    };
    QcGridModel& a = m(f->a_gr);
    auto ac = [&a](const char* n) { return Grid_ColByName(a, QString::fromUtf8(n)); };
    const struct
    {
        const char* col;
        bool typed;
        GridEditor editor;
        QColor colour;
    } header[] = {
        {"AYN", true, GridEditor::ComboList, yellow},
        {"OPTION_CD", false, GridEditor::None, {}},
        {"SERKE_NO", true, GridEditor::EllipsisReadOnly, yellow},
        {"IN_DT", true, GridEditor::Mask, {}},
        {"관리자", true, GridEditor::Ellipsis, yellow},
        {"REMARK", true, GridEditor::Text, {}},
    };
    for (const auto& c : header) {
        SCOPED_TRACE(c.col);
        EXPECT_EQ(f->a_gr->cellEditable(ac(c.col), 1), c.typed);
        EXPECT_EQ(f->a_gr->editorKind(ac(c.col), 1), c.editor);
        EXPECT_EQ(colourOf(f->a_gr, ac(c.col), 1), c.colour);
    }
    EXPECT_EQ(f->a_gr->getEditMask(ac("IN_DT"), 1), "####-##-##");

    const struct
    {
        QcGrid* grid;
        int col, row;
        bool fixed, typed;
        QColor colour;
    } named[] = {
        {f->d_gr, 0, 0, true, false, {}},     {f->d_gr, 1, 0, false, true, yellow}, // BJ1
        {f->d_gr, 3, 3, false, true, {}},                                           // DWBJ_MIN, typed
        {f->d_gr, 5, 3, false, true, {}},                                       // TOTAL_PRINT, chosen, not highlighted
        {f->d_gr, 3, 4, true, false, {}},     {f->d_gr, 5, 4, true, false, {}}, // right of W_SUM
        {f->e_gr, 1, 0, false, true, yellow}, {f->e_gr, 2, 0, true, false, {}},
        {f->I_GR, 2, 1, false, true, {}},     {f->I_GR, 1, 1, true, false, {}},
    };
    for (const auto& c : named) {
        SCOPED_TRACE(testing::Message() << c.grid->objectName().toStdString() << " " << c.col << "," << c.row);
        EXPECT_EQ(c.grid->cellFixed(c.col, c.row), c.fixed);
        EXPECT_EQ(c.grid->cellEditable(c.col, c.row), c.typed);
        EXPECT_EQ(colourOf(c.grid, c.col, c.row), c.colour);
    }
    // An empty rounding cell is grey and shut.
    for (int c = 1; c < m(f->e_gr).colCount(); c += 2)
        for (int r = 0; r < m(f->e_gr).rowCount(); ++r)
            if (!recordLayout::fieldAt(ProcessOption_RoundingGrid(m(f->e_gr).rowCount() == 4), m(f->e_gr), c, r)) {
                SCOPED_TRACE(testing::Message() << "e_gr " << c << "," << r);
                EXPECT_FALSE(f->e_gr->cellEditable(c, r));
                EXPECT_EQ(colourOf(f->e_gr, c, r), grey);
            }

    QcGridModel& g = m(f->g_gr);
    const int g1 = Grid_ColByName(g, "G1"), ad1 = Grid_ColByName(g, "AD1");
    EXPECT_FALSE(f->g_gr->cellEditable(g1, 3));
    EXPECT_EQ(colourOf(f->g_gr, g1, 3), grey);
    EXPECT_TRUE(f->g_gr->cellEditable(g1, 2));
    EXPECT_EQ(colourOf(f->g_gr, g1, 2), QColor());
    EXPECT_TRUE(f->g_gr->cellEditable(ad1, 3));
    EXPECT_EQ(colourOf(f->g_gr, ad1, 3), QColor());
}

// Enter on the last input of one grid goes on to the first input of the next: the minimum of the conditions to the
// first rounding, the last rounding to the first fine symbol, the last fine tolerance to the first coarse symbol;
// elsewhere the grid's own way holds.
TEST_P(ProcessOptionForm, EnterGoesOnFromTheLastInputOfAGridToTheNext)
{
    auto* f = open();
    add(f, "7");
    f->resize(1200, 900);
    f->show();
    QCoreApplication::processEvents();
    auto named = [this](QcGrid* g, const char* name) {
        TCellColRow rec;
        Grid_NamedCell(m(g), QString::fromUtf8(name), rec);
        return QPoint(rec.Col, rec.Row);
    };
    const QPoint tnMin = named(f->d_gr, "TN_MIN"), sendM3 = named(f->e_gr, "SEND_M3_DECIMAL");
    const struct
    {
        QcGrid* from;
        QPoint at;
        QcGrid* to;
        QPoint target;
    } cases[] = {
        {f->d_gr, tnMin, f->e_gr, named(f->e_gr, "BJ1_DECIMAL1")},
        {f->e_gr, sendM3, f->f_gr, QPoint(Grid_ColByName(m(f->f_gr), "C1"), 1)},
        {f->f_gr, QPoint(Grid_ColByName(m(f->f_gr), "S4"), 2), f->g_gr, QPoint(Grid_ColByName(m(f->g_gr), "G1"), 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from->objectName().toStdString());
        QcGrid::Advance next;
        c.from->autoAdvance(c.at.x(), c.at.y(), next);
        EXPECT_EQ(next.kind, QcGrid::Advance::Kind::Stay);
        QCoreApplication::processEvents();
        EXPECT_EQ(QPoint(m(c.to).currentCol(), m(c.to).currentRow()), c.target);
        EXPECT_TRUE(c.to->isEditing());
        c.to->cancelEdit();
    }
    // The fine grid's other cells, and S4's symbol, go the grid's own way (to the right).
    QcGrid::Advance own;
    f->f_gr->autoAdvance(Grid_ColByName(m(f->f_gr), "S4"), 1, own);
    EXPECT_EQ(own.kind, QcGrid::Advance::Kind::Own);
    f->f_gr->autoAdvance(Grid_ColByName(m(f->f_gr), "S3"), 2, own);
    EXPECT_EQ(own.kind, QcGrid::Advance::Kind::Own);
}

// A saved set's list row shows what was saved of it: its use mark, date, number and reference design.
TEST_P(ProcessOptionForm, SavedSetShowsInItsListRow)
{
    auto* f = open();
    add(f, "A");
    f->Btn_SaveClick();
    typeAt(f->a_gr, "IN_DT", 1, "2026-01-05");
    typeAt(f->a_gr, "SERKE_NO", 1, "D-77");
    f->Btn_SaveClick();
    ASSERT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    const QcGridModel& b = *f->b_gr->model();
    int row = -1;
    for (int r = 1; r < b.rowCount(); ++r)
        if (f->listCode(r) == f->openCode())
            row = r;
    ASSERT_GE(row, 1);
    EXPECT_EQ(Grid_GetCellByCol(b, "OPTION_CD", row), "A");
    EXPECT_EQ(Grid_GetCellByCol(b, "IN_DT", row), "2026-01-05");
    EXPECT_EQ(Grid_GetCellByCol(b, "SERKE_NO", row), "D-77");
    EXPECT_EQ(Grid_GetCellByCol(b, "AYN", row), stored("AYN", "A"));
}

TEST_P(ProcessOptionForm, LaterDateMovesTheRowAndDeleteIsRefusedWhileUsed)
{
    auto* f = open();
    add(f, "A");
    f->Btn_SaveClick();
    add(f, "B");
    const QcGridModel& b = *f->b_gr->model();
    // B is the newest (same date, higher code) and on top; a later date keeps it there, an earlier one moves it down.
    EXPECT_EQ(Grid_GetCellByCol(b, "OPTION_CD", 1), "B");
    typeAt(f->a_gr, "IN_DT", 1, "2000-01-01");
    f->Btn_SaveClick();
    EXPECT_EQ(Grid_GetCellByCol(b, "OPTION_CD", 2), "B");
    EXPECT_EQ(Grid_GetCellByCol(b, "OPTION_CD", b.currentRow()), "B");
    typeAt(f->a_gr, "IN_DT", 1, "2999-01-01");
    f->Btn_SaveClick();
    EXPECT_EQ(Grid_GetCellByCol(b, "OPTION_CD", 1), "B");

    // A set another site's field mix names cannot be deleted.
    raw->exec("INSERT INTO QM_QCC_0006 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, OPTION_CD) VALUES ('X', 'Y', '1-52P', "
              "'R1', 'B')");
    f->Btn_DeleteClick();
    EXPECT_EQ(MessageBox::shown().last().caption, "자료삭제");
    EXPECT_TRUE(MessageBox::shown().last().text.startsWith("이미 이옵션으로"));
    EXPECT_EQ(f->dataRowCount(), 2);
    raw->exec("DELETE FROM QM_QCC_0006");
    MessageBox::presetAnswers({MessageBox::Yes});
    f->Btn_DeleteClick();
    EXPECT_EQ(f->dataRowCount(), 1);
    EXPECT_EQ(stored("OPTION_CD", "B"), "");
}

TEST_P(ProcessOptionForm, PrintFillsCellsAndTheFiveMemoLines)
{
    ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
    const auto preview = RecordForm::ShowPreview;
    Report* shown = nullptr;
    RecordForm::ShowPreview = [&shown](Report& r, QWidget*) { shown = &r; };
    auto* f = open();
    add(f, "P1");
    typeNamed(f->d_gr, "BJ1", "입도보정1");
    typeNamed(f->e_gr, "SEND_M3_DECIMAL", "정수");
    typeAt(f->f_gr, "S2", 1, "부순모래");
    typeAt(f->g_gr, "AD1", 3, "0.5");
    f->SP_MEMO_Memo->setPlainText("첫째\n둘째\n셋째\n넷째\n다섯째");
    MessageBox::presetAnswers({MessageBox::Yes});
    f->Btn_Print1Click(f->Btn_Print1);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->findMemo("H_OPTION_CD")->text, "P1");
    EXPECT_EQ(shown->findMemo("D_BJ1")->text, "입도보정1");
    EXPECT_EQ(shown->findMemo("E_SEND_M3_DECIMAL")->text, "정수");
    EXPECT_EQ(shown->findMemo("F0_S2")->text, "부순모래");
    EXPECT_EQ(shown->findMemo("G2_AD1")->text, "0.5");
    EXPECT_EQ(shown->findMemo("SP_MEMO")->text.split('\n').size(), 5);
    const QString pdf = qctest::tempDir() + "/process_option.pdf";
    EXPECT_TRUE(exportReportPdf(*shown, pdf));
    RecordForm::ShowPreview = preview;
}

// What changes a set without a typed edit marks its list row: the standard tolerances, the manager looked up, the
// remarks. Loading the set again clears the mark.
TEST_P(ProcessOptionForm, ChangesWithoutTypingMarkTheListRow)
{
    raw->exec("INSERT INTO QM_MER (부문코드, SUBSITE_CD, MER_CD, MER, UYN) VALUES ('D', 'S', 'M5', '김품질', 'Y')");
    auto* f = open();
    add(f, "1");
    const QString code = f->openCode();
    ASSERT_FALSE(code.isEmpty());
    const struct
    {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"standard tolerances", [&] { f->BitBtn1Click(); }},
        {"manager",
         [&] {
             answers.dialogs([](QDialog* d) {
                 return qobject_cast<TFB_POP*>(d) ? int(QDialog::Accepted) : int(QDialog::Rejected);
             });
             emit f->a_gr->ellipsisClicked(Grid_ColByName(m(f->a_gr), "관리자"), 1);
             EXPECT_EQ(Grid_GetCellByCol(m(f->a_gr), "MER_CD", 1), "M5");
         }},
        {"remarks", [&] { f->SP_MEMO_Memo->setPlainText("오전 출하분"); }},
    };
    for (const auto& c : cases) {
        f->Record_Load(code);
        ASSERT_FALSE(f->currentRowMarked()) << c.what;
        c.act();
        EXPECT_TRUE(f->currentRowMarked()) << c.what;
    }
    f->Record_Load(code);
    EXPECT_FALSE(f->currentRowMarked());
}

// Saving or printing one set leaves every other set exactly as stored: the product's other sets (whether the saved one
// is in use or not) and a set of another site with the same number.
TEST_P(ProcessOptionForm, SavingOrPrintingOneSetLeavesTheOthersAsStored)
{
    ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
    const auto preview = RecordForm::ShowPreview;
    RecordForm::ShowPreview = [](Report&, QWidget*) {};
    auto* f = open();
    add(f, "A");
    typeNamed(f->d_gr, "BJ1", "입도보정3");
    typeAt(f->g_gr, "AD2", 3, "0.4");
    f->Btn_SaveClick();
    add(f, "B"); // a copy of A, in use from its first save on
    f->Btn_SaveClick();
    const QString b = f->openCode();
    raw->exec("INSERT INTO QM_QCC_0007 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, OPTION_CD, AYN, BJ1, C1) "
              "VALUES ('D', 'T', '1-52P', 'X1', 'B', 'Y', '입도보정1', 'OPC')");
    auto others = [&] {
        const qcdb::RowSet rs = raw->select("SELECT * FROM QM_QCC_0007 WHERE IN_CD <> ? ORDER BY IN_CD", {b});
        QStringList out;
        for (int i = 0; i < rs.size(); ++i)
            for (const QString& c : rs.columns)
                out << c + "=" + (rs.value(i, c).isNull() ? QStringLiteral("<null>") : rs.text(i, c));
        return out;
    };
    const QStringList before = others();
    ASSERT_FALSE(before.isEmpty());
    auto ours = [&](const QString& column) {
        return raw->scalar("SELECT " + column + " FROM QM_QCC_0007 WHERE IN_CD = ?", {b}).toString();
    };

    // An edit in every kind of grid of the set in use, saved, then printed.
    typeAt(f->a_gr, "REMARK", 1, "B만");
    typeNamed(f->e_gr, "RATE_DECIMAL", "2자리");
    typeNamed(f->I_GR, "SUMW_DIV", "Y");
    typeAt(f->f_gr, "S1", 1, "강모래");
    typeAt(f->g_gr, "AD2", 3, "0.8");
    f->Btn_SaveClick();
    EXPECT_EQ(ours("DIL_AD2"), "0.8");
    EXPECT_EQ(others(), before);
    f->Btn_Print1Click(f->Btn_Print1);
    EXPECT_EQ(others(), before);
    // The same for a set not in use.
    typeAt(f->a_gr, "AYN", 1, "");
    f->Btn_SaveClick();
    typeAt(f->f_gr, "S1", 1, "바다모래");
    f->Btn_SaveClick();
    EXPECT_EQ(ours("S1"), "바다모래");
    EXPECT_EQ(others(), before);
    RecordForm::ShowPreview = preview;
}

// A save the database refuses: one message, every edit kept and still marked (the list row and the edited rows of the
// header and material grids), nothing stored; the next save that succeeds stores them and clears the marks.
TEST_P(ProcessOptionForm, FailedSaveKeepsTheEditsAndTheirMarks)
{
    auto* f = open();
    add(f, "1");
    typeAt(f->a_gr, "REMARK", 1, "비고");
    typeNamed(f->d_gr, "TN_MIN", "0.7");
    typeAt(f->f_gr, "C1", 2, "-1 , +2");
    typeAt(f->g_gr, "AD1", 3, "0.5");
    const struct
    {
        QcGrid* grid;
        int row;
    } edited[] = {{f->a_gr, 1}, {f->f_gr, 2}, {f->g_gr, 3}};
    for (const auto& e : edited)
        EXPECT_TRUE(m(e.grid).changedMark(e.row)) << e.grid->objectName().toStdString();
    EXPECT_FALSE(m(f->f_gr).changedMark(1));

    qctest::expectSaveFailsIn(*f, "QM_QCC_0007_UDT01_SP");
    EXPECT_TRUE(f->currentRowMarked());
    EXPECT_EQ(Grid_GetCellByCol(m(f->a_gr), "REMARK", 1), "비고");
    EXPECT_EQ(Grid_GetNamed(m(f->d_gr), "TN_MIN"), "0.7");
    EXPECT_EQ(Grid_GetCellByCol(m(f->f_gr), "C1", 2), "-1 , +2");
    EXPECT_EQ(Grid_GetCellByCol(m(f->g_gr), "AD1", 3), "0.5");
    for (const auto& e : edited)
        EXPECT_TRUE(m(e.grid).changedMark(e.row)) << e.grid->objectName().toStdString();
    EXPECT_EQ(stored("REMARK", "1"), "");

    registerProcessOptionProcedures();
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(stored("TN_MIN", "1"), "0.7");
    EXPECT_EQ(stored("ERROR_C1", "1"), "-1 , +2");
    EXPECT_EQ(stored("DIL_AD1", "1"), "0.5");
    for (const auto& e : edited)
        EXPECT_FALSE(m(e.grid).changedMark(e.row)) << e.grid->objectName().toStdString();
}

QC_INSTANTIATE_DB_SUITE(ProcessOptionForm);

} // namespace

} // namespace fieldmix_process_option_form_test

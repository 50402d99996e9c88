// The field-mix design form on every backend, on the demo site's records of 2026-03-10: a record of three mixes saved,
// reloaded, copied by "신규등록" and deleted; the faults mended in the form (paging asks first, save without a record,
// numbers only in the calculation's cells, a fetch that finds nothing, the design-code list of the row's number, a
// missing template) and the prints.
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/Shots.h"
#include "fieldmix/daily/FieldMixDayPage.h"
#include "fieldmix/daily/PAS_QCC_0006_01.h"
#include "fieldmix/daily/core/FieldMixRecords.h"
#include "fieldmix/engine/core/FieldMixNumbers.h"
#include "fieldmix/options/core/ProcessOptionSets.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "lookups/TFB_POP.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellValue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTabWidget>
#include <QToolButton>

namespace fieldmix_field_mix_design_form_test {

namespace {

const QString kD = QStringLiteral("000000000"), kS = QStringLiteral("00001");
const QString kQuestion = QStringLiteral("변경된 자료가 있습니다\n\r저장하시겠습니까");

class FieldMixDesignForm : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        registerProcessOptionProcedures();
        registerFieldMixRecordProcedures();
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        m_reportPath = ReportPath;
        m_xmlPath = XmlPath;
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        XmlPath = qctest::tempDir() + "/";
        m_preview = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            printed.clear();
            for (const PreparedPage& page : r.preparedPages())
                for (const auto& item : page.items)
                    if (item->kind() == ComponentKind::Memo)
                        printed << static_cast<const ReportMemo&>(*item).text;
            pages = int(r.preparedPages().size());
            if (!pdf.isEmpty())
                exportReportPdf(r, pdf);
        };
    }
    void TearDown() override
    {
        RecordForm::ShowPreview = m_preview;
        ReportPath = m_reportPath;
        XmlPath = m_xmlPath;
        FormFixture::TearDown();
    }
    TFQCC_0006_01* open(const QString& dept = kD)
    {
        return openForm<TFQCC_0006_01>("QCC_0006_01", "현장배합설계", dept, kS);
    }
    static QcGridModel& m(QcGrid* g) { return *g->model(); }
    // Types into a cell as a user would: the editor opens with the text and Enter commits it.
    static bool type(QcGrid* g, int col, int row, const QString& text)
    {
        g->setFocus();
        m(g).setCurrentCell(col, row);
        g->showEditor(&text);
        return g->commitEdit();
    }
    static bool typeNamed(QcGrid* g, const QString& name, const QString& text)
    {
        TCellColRow rec;
        Grid_NamedCell(m(g), name, rec);
        return type(g, rec.Col, rec.Row, text);
    }
    static bool typeAt(QcGrid* g, const QString& col, int row, const QString& text)
    {
        return type(g, Grid_ColByName(m(g), col), row, text);
    }
    // A value a picker writes, announced as an accepted edit.
    static void put(QcGrid* g, const QString& col, int row, const QString& text)
    {
        const int c = Grid_ColByName(m(g), col);
        m(g).setCellText(c, row, text);
        emit g->cellChanged(c, row);
    }
    static QString cell(QcGrid* g, const QString& col, int row) { return Grid_GetCellByCol(m(g), col, row); }
    qcdb::RowSet mixesOf(const QString& inCd)
    {
        return raw->select("SELECT SERKE_NO, SERKE_CD, BEAHAPBI, ORD_NO, CB1_C1, CB2_C1, CB2_S1, LBL_C1 FROM "
                           "QM_QCC_0006_DETAIL WHERE IN_CD = ? ORDER BY ORD_NO",
                           {inCd});
    }
    int records() { return raw->scalar("SELECT COUNT(*) FROM QM_QCC_0006").toInt(); }

    int previews = 0;
    int pages = 0;
    QString pdf; // where the next preview is written, when asked
    QStringList printed;

private:
    QString m_reportPath, m_xmlPath;
    std::function<void(Report&, QWidget*)> m_preview;
};

TEST_P(FieldMixDesignForm, ThreeMixesSavedReloadedCopiedAndDeleted)
{
    auto* f = open();
    ASSERT_EQ(f->dataRowCount(), 2);
    const QString code = f->openCode();
    ASSERT_FALSE(code.isEmpty());
    // Opening computes every mix from the specified mix read again.
    ASSERT_EQ(m(f->c_gr).rowCount(), 4);
    EXPECT_EQ(cell(f->c_gr, "BEAHAPBI", 2), "25-24-150");
    EXPECT_FALSE(cell(f->c_gr, "C1", 2).isEmpty());
    EXPECT_FALSE(cell(f->c_gr, "S1", 2).isEmpty());
    EXPECT_FALSE(f->isModified());

    // A mix put between the two stored ones, then saved: it is added, the others updated, in the grid's order.
    QcGridModel& c = m(f->c_gr);
    c.insertRows(3, 1);
    c.addCheckBox(1, 3, false);
    put(f->c_gr, "SERKE_NO", 3, "2026-01");
    ASSERT_TRUE(typeAt(f->c_gr, "SERKE_CD", 3, "2"));
    EXPECT_EQ(cell(f->c_gr, "BEAHAPBI", 3), "25-27-150");
    EXPECT_FALSE(cell(f->c_gr, "C1", 3).isEmpty());
    ASSERT_TRUE(typeNamed(f->a_gr, "LOTNO", "L-0310-X"));
    f->Memo1->setPlainText("첫째 줄\n둘째 줄\n셋째 줄\n넷째 줄");
    EXPECT_TRUE(f->isModified());
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shown().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_FALSE(f->isModified());

    QFile doc(XmlPath + "QM_QCC_0006.xml");
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QString xml = QStringDecoder("EUC-KR")(doc.readAll());
    QStringList works;
    for (qsizetype at = xml.indexOf("<WORK_DIV>"); at >= 0; at = xml.indexOf("<WORK_DIV>", at + 1))
        works << xml.mid(at + 10, 30).section("]]>", 0, 0).remove("<![CDATA[");
    EXPECT_EQ(works, QStringList({"수정", "추가", "수정"}));

    qcdb::RowSet mixes = mixesOf(code);
    ASSERT_EQ(mixes.size(), 3);
    const char* codes[] = {"1", "2", "2"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(mixes.text(k, "ORD_NO"), QString::number(k));
        EXPECT_EQ(mixes.text(k, "SERKE_CD"), codes[k]);
        EXPECT_FALSE(mixes.text(k, "CB2_S1").isEmpty()) << k; // the field mix is stored with the specified one
        EXPECT_EQ(mixes.text(k, "LBL_C1"), cell(f->c_gr, "C1", 1));
    }
    EXPECT_EQ(raw->scalar("SELECT LOTNO FROM QM_QCC_0006 WHERE IN_CD = ?", {code}).toString(), "L-0310-X");
    EXPECT_EQ(raw->scalar("SELECT SPMEMO FROM QM_QCC_0006 WHERE IN_CD = ?", {code}).toString(),
              "첫째 줄\n둘째 줄\n셋째 줄\n넷째 줄");

    // Reloaded: three mixes with their stored codes; the list row shows the saved lot.
    auto* g = open();
    const QcGridModel& b = m(g->b_gr);
    int row = -1;
    for (int r = 1; r < b.rowCount(); ++r)
        if (g->listCode(r) == code)
            row = r;
    ASSERT_GE(row, 1);
    EXPECT_EQ(Grid_GetCellByCol(b, "LOTNO", row), "L-0310-X");
    m(g->b_gr).setCurrentRow(row);
    g->Record_Load(code);
    ASSERT_EQ(m(g->c_gr).rowCount(), 5);
    for (int r = 2; r < 5; ++r)
        EXPECT_FALSE(cell(g->c_gr, "SUB_IN_CD", r).isEmpty());
    EXPECT_EQ(g->Memo1->toPlainText(), "첫째 줄\n둘째 줄\n셋째 줄\n넷째 줄");

    // "신규등록" copies the open record: a new code, its header and its three mixes computed anew.
    const int before = records();
    g->Btn_AddClick();
    const QString copy = g->openCode();
    ASSERT_NE(copy, code);
    EXPECT_EQ(records(), before); // shown, stored by its first save
    EXPECT_EQ(Grid_GetNamed(m(g->a_gr), "LOTNO"), "L-0310-X");
    g->Btn_SaveClick();
    EXPECT_EQ(records(), before + 1);
    mixes = mixesOf(copy);
    ASSERT_EQ(mixes.size(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(mixes.text(k, "SERKE_CD"), codes[k]);
        EXPECT_FALSE(mixes.text(k, "CB2_S1").isEmpty()) << k;
    }
    EXPECT_EQ(m(g->c_gr).rowCount(), 5);

    // Deleted with its mixes.
    answers.boxes({MessageBox::Yes});
    g->Btn_DeleteClick();
    EXPECT_EQ(records(), before);
    EXPECT_EQ(mixesOf(copy).size(), 0);
    EXPECT_NE(g->openCode(), copy);
}

// The day's other record keeps its header and every mix, cell for cell, while the open one's mixes are changed,
// added, deleted, saved and printed.
TEST_P(FieldMixDesignForm, SavingDeletingAndPrintingOneRecordsMixesLeavesTheDaysOtherRecord)
{
    auto* f = open();
    const QString code = f->openCode();
    ASSERT_FALSE(code.isEmpty());
    const QString other =
        raw->scalar("SELECT MIN(IN_CD) FROM QM_QCC_0006 WHERE INSPT_DT = '2026-03-10' AND IN_CD <> ?", {code})
            .toString();
    ASSERT_FALSE(other.isEmpty()) << "the demo day holds two records";
    auto stored = [this](const QString& inCd) {
        QStringList out;
        for (const char* table : {"QM_QCC_0006", "QM_QCC_0006_DETAIL"}) {
            const qcdb::RowSet rs =
                raw->select(QString("SELECT * FROM ") + table + " WHERE IN_CD = ? ORDER BY 1, 2, 3, 4", {inCd});
            for (int r = 0; r < rs.size(); ++r) {
                QStringList cells;
                for (int c = 0; c < rs.columns.size(); ++c)
                    cells << rs.text(r, c);
                out << cells.join('|');
            }
        }
        return out;
    };
    const QStringList before = stored(other);
    ASSERT_EQ(before.size(), 3) << "its header and two mixes";

    ASSERT_TRUE(typeAt(f->c_gr, "SERKE_CD", 3, "2"));
    f->AddMix();
    ASSERT_TRUE(typeAt(f->c_gr, "SERKE_CD", m(f->c_gr).rowCount() - 1, "1"));
    ASSERT_TRUE(typeAt(f->e_gr, "C", 6, "0.7"));
    f->Btn_SaveClick();
    ASSERT_EQ(mixesOf(code).size(), 3) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(raw->scalar("SELECT D1 FROM QM_QCC_0006 WHERE IN_CD = ?", {code}).toString(), "0.7");
    m(f->c_gr).setChecked(1, 2, true);
    f->BitBtn2Click();
    EXPECT_EQ(MessageBox::shown().last().text, "삭제되었습니다!");
    ASSERT_EQ(mixesOf(code).size(), 2);
    f->Btn_Print1Click(f->Btn_Print1);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(stored(other), before);
}

// The grading is the record's own: shown under the record's own option set (a "입도보정4" set shows its first a and b
// only, whatever set the record shown before had), an edit marks its row and the record and is saved into the
// header's columns, and another record shows its own grading, none of the edit.
TEST_P(FieldMixDesignForm, TheGradingIsShownMarkedAndSavedAsTheRecordsOwn)
{
    auto* f = open();
    const QString code = f->openCode();
    const QString other =
        raw->scalar("SELECT MIN(IN_CD) FROM QM_QCC_0006 WHERE INSPT_DT = '2026-03-10' AND IN_CD <> ?", {code})
            .toString();
    ASSERT_FALSE(other.isEmpty());
    const QString set = raw->scalar("SELECT MIN(OPTION_CD) FROM QM_QCC_0007 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "
                                    "OPTION_CD <> ?",
                                    {kD, kS, Grid_GetNamed(m(f->a_gr), "OPTION_CD")})
                            .toString();
    ASSERT_FALSE(set.isEmpty());
    raw->exec("UPDATE QM_QCC_0007 SET BJ1 = '입도보정4' WHERE 부문코드 = ? AND SUBSITE_CD = ? AND OPTION_CD = ?",
              {kD, kS, set});
    raw->exec("UPDATE QM_QCC_0006 SET OPTION_CD = ?, A0 = '3.2', A1 = '5.5', B0 = '4.5', B2 = '6.6' WHERE IN_CD = ?",
              {set, other});
    QcGridModel& e = m(f->e_gr);
    f->Record_Load(other);
    EXPECT_EQ(cell(f->e_gr, "A", 1), "3.2");
    EXPECT_EQ(cell(f->e_gr, "A", 2), "");
    EXPECT_EQ(cell(f->e_gr, "B", 5), "4.5");
    EXPECT_EQ(cell(f->e_gr, "B", 7), "");
    f->Record_Load(code);
    const QString moisture = cell(f->e_gr, "C", 6);
    EXPECT_EQ(cell(f->e_gr, "A", 2), "") << "the other record's a1 is gone";

    ASSERT_TRUE(typeAt(f->e_gr, "C", 6, "0.7"));
    for (int r = 1; r < e.rowCount(); ++r)
        EXPECT_EQ(e.changedMark(r), r == 6) << r;
    EXPECT_TRUE(f->isModified());
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shown().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_FALSE(f->isModified());
    EXPECT_FALSE(e.changedMark(6));
    EXPECT_EQ(raw->scalar("SELECT D1 FROM QM_QCC_0006 WHERE IN_CD = ?", {code}).toString(), "0.7");

    f->Record_Load(other);
    EXPECT_EQ(cell(f->e_gr, "C", 6), raw->scalar("SELECT D1 FROM QM_QCC_0006 WHERE IN_CD = ?", {other}).toString());
    f->Record_Load(code);
    EXPECT_EQ(cell(f->e_gr, "C", 6), "0.7");
    EXPECT_NE(moisture, "0.7");
}

TEST_P(FieldMixDesignForm, DeliveryScheduleBringsTheDaysDesignsIntoTheMixes)
{
    auto* f = open();
    QcGridModel& c = m(f->c_gr);
    ASSERT_EQ(c.rowCount(), 4);
    const QString sub2 = cell(f->c_gr, "SUB_IN_CD", 2), sub3 = cell(f->c_gr, "SUB_IN_CD", 3);
    const QString cement = cell(f->c_gr, "C1", 2);
    // The demo plan chose designs 1 and 2 of the day; a second delivery of design 1 adds no mix, a design without a
    // specified mix is appended with no mix code, and an unchosen delivery is passed over.
    const char* insert = "INSERT INTO QM_QCC_0001_ITEMS (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, IN_CD, CHK, ORD_NO, "
                         "SERKE_NO, SERKE_CD) VALUES (?, ?, '1-52P', '2026-03-10', ?, ?, ?, '2026-01', ?)";
    raw->exec(insert, {kD, kS, "QCC1-T3", "Y", "3", "1"});
    raw->exec(insert, {kD, kS, "QCC1-T4", "Y", "4", "9"});
    raw->exec(insert, {kD, kS, "QCC1-T5", "N", "5", "8"});
    put(f->c_gr, "C1", 2, "1");
    f->AdvPageControl1->setCurrentIndex(1);
    MessageBox::clear();

    f->findChild<QToolButton*>("SpeedButton6")->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"3건을 가져왔습니다"}) << "designs 1, 2 and 9";
    EXPECT_EQ(f->AdvPageControl1->currentWidget(), f->c_gr);
    ASSERT_EQ(c.rowCount(), 5);
    EXPECT_EQ(cell(f->c_gr, "SUB_IN_CD", 2), sub2); // recomputed in place, still the stored mix
    EXPECT_EQ(cell(f->c_gr, "SUB_IN_CD", 3), sub3);
    EXPECT_EQ(cell(f->c_gr, "C1", 2), cement);
    EXPECT_EQ(cell(f->c_gr, "SERKE_CD", 4), "9");
    EXPECT_EQ(cell(f->c_gr, "BEAHAPBI", 4), "");
    EXPECT_TRUE(cell(f->c_gr, "SUB_IN_CD", 4).isEmpty());
    EXPECT_TRUE(f->isModified());

    // A day without a chosen delivery: the message, and the mixes stay.
    raw->exec("UPDATE QM_QCC_0001_ITEMS SET CHK = 'N'");
    MessageBox::clear();
    f->findChild<QToolButton*>("SpeedButton6")->click();
    EXPECT_EQ(MessageBox::shownTexts().value(0), "출하예정표자료에  체크된자료가 없습니다!\n\r확인하세요!");
    EXPECT_EQ(c.rowCount(), 5);
    // A day with no delivery planned says so, naming the day.
    raw->exec("DELETE FROM QM_QCC_0001_ITEMS WHERE ORD_DT = '2026-03-10'");
    MessageBox::clear();
    f->findChild<QToolButton*>("SpeedButton6")->click();
    EXPECT_EQ(MessageBox::shownTexts().value(0), "2026-03-10 출하예정표자료가 없습니다!\n\r확인하세요!");
    EXPECT_EQ(c.rowCount(), 5);
}

TEST_P(FieldMixDesignForm, EnterWalksTheGradingInputsColumnByColumnIntoTheFirstMix)
{
    auto* f = open();
    QcGridModel& e = m(f->e_gr);
    const int first = Grid_ColByName(e, "규격명"), last = Grid_ColByName(e, "W_BI");
    QList<QPoint> inputs;
    for (int c = first; c <= last; ++c)
        for (int r = 1; r < e.rowCount() && !e.isColHidden(c); ++r)
            if (e.cellTag(c, r) == 100)
                inputs << QPoint(c, r);
    ASSERT_GT(inputs.size(), 8);
    m(f->c_gr).setCurrentCell(5, 3);
    e.setCurrentCell(first, 1);
    QList<QPoint> walked{QPoint(first, 1)};
    for (int k = 0; k < 200; ++k) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(f->e_gr, &enter);
        const QPoint at(e.currentCol(), e.currentRow());
        if (at == walked.last())
            break;
        walked << at;
    }
    EXPECT_EQ(walked, inputs);
    EXPECT_EQ(m(f->c_gr).currentCol(), 2);
    EXPECT_EQ(m(f->c_gr).currentRow(), 2);
}

TEST_P(FieldMixDesignForm, TickedMixesAreDeletedAndOneRowStays)
{
    auto* f = open();
    const QString code = f->openCode();
    QcGridModel& c = m(f->c_gr);
    // Nothing ticked: said, nothing changes.
    f->BitBtn2Click();
    EXPECT_EQ(MessageBox::shown().last().text, "삭제할 자료가 없습니다!");
    EXPECT_EQ(mixesOf(code).size(), 2);
    c.setChecked(1, 2, true);
    c.setChecked(1, 3, true);
    f->BitBtn2Click();
    EXPECT_EQ(MessageBox::shown().last().text, "삭제되었습니다!");
    EXPECT_EQ(mixesOf(code).size(), 0);
    EXPECT_EQ(c.rowCount(), 3);
    EXPECT_TRUE(cell(f->c_gr, "SERKE_NO", 2).isEmpty());
    EXPECT_TRUE(c.hasCheckBox(1, 2));

    // "추가" on the empty row: it takes the option set's design number.
    f->AddMix();
    EXPECT_EQ(c.rowCount(), 3);
    EXPECT_EQ(cell(f->c_gr, "SERKE_NO", 2), "2026-01");
    f->AddMix();
    EXPECT_EQ(c.rowCount(), 4);
}

TEST_P(FieldMixDesignForm, AFailedNewRecordOrMixDeleteIsSaidOnceAndChangesNothing)
{
    const QString fault = QStringLiteral("디스크가 가득 찼습니다");
    auto* f = open();
    const QString code = f->openCode();
    ASSERT_FALSE(code.isEmpty());
    QcGridModel& c = m(f->c_gr);
    const int before = records();
    const struct
    {
        const char* what;
        const char* proc;
        std::function<void()> act;
    } cases[] = {
        {"new record", "QM_QCC_0006_INS_SP", [&] { f->Btn_AddClick(); }},
        {"ticked mix deleted", "QM_QCC_0006_DEL02_SP",
         [&] {
             c.setChecked(1, 2, true);
             f->BitBtn2Click();
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        qcdb::ProcRegistry::add(QString::fromUtf8(k.proc),
                                [fault](qcdb::ProcContext&) -> int { throw qcdb::DbError(fault); });
        MessageBox::clear();
        k.act();
        ASSERT_EQ(MessageBox::shown().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
        EXPECT_TRUE(MessageBox::shown().first().text.contains(fault));
        EXPECT_EQ(f->openCode(), code);
        EXPECT_EQ(records(), before);
        EXPECT_EQ(mixesOf(code).size(), 2);
        EXPECT_EQ(c.rowCount(), 4) << "the mixes stay in the grid";
        registerProcedures();
    }
}

// What each cell of the record takes. Header: labels fixed, the plant and the option set chosen only, the manager
// typed or looked up (yellow), the densities typed only under "입도보정6", the sludge concentration shut and grey
// while corrected by ratio, no current cell marked. Formulas: shown grey. Grading: marks fixed (their unused halves
// grey), the size name chosen (yellow), b only in the coarse rows, a only in the fine ones, the water ratio down to
// S3. Mixes: the symbols typed in row 1 and centred, a mix's tick, number and code typed or chosen, its quantities
// grey and standing right.
TEST_P(FieldMixDesignForm, EachCellSaysWhetherItIsTypedChosenOrShown)
{
    auto* f = open();
    const QColor yellow(255, 255, 221), grey(210, 211, 216);
    auto colourOf = [](QcGrid* g, int c, int r) {
        QcGrid::CellStyle st;
        g->getCellColor(c, r, st);
        return st.background;
    };
    auto namedAt = [](QcGrid* g, const char* name) {
        TCellColRow rec;
        Grid_NamedCell(m(g), QString::fromUtf8(name), rec);
        return QPoint(rec.Col, rec.Row);
    };
    Grid_SetNamed(m(f->i_gr), "BJ1", "입도보정1");
    Grid_SetNamed(m(f->f_gr), "DWBJ_YN", "보정함 비율농도");
    m(f->a_gr).setColWidth(8, 100); // the densities' columns, as an option set of "입도보정6" shows them
    m(f->a_gr).setColWidth(9, 60);
    const struct
    {
        const char* name;
        bool typed;
        GridEditor editor;
        QColor colour;
    } header[] = {
        {"INSPT_DT", true, GridEditor::Mask, {}},
        {"INSPT_TIME", true, GridEditor::Custom, {}},
        {"BP_DIV", true, GridEditor::EllipsisReadOnly, yellow},
        {"OPTION_CD", true, GridEditor::EllipsisReadOnly, yellow},
        {"관리자", true, GridEditor::Ellipsis, yellow},
        {"LOTNO", true, GridEditor::Text, {}},
        {"M3", true, GridEditor::Float, {}},
        {"AD_WATER", false, GridEditor::Float, grey},
        {"SG_MILDO", false, GridEditor::Float, {}},
        {"SG_FM", false, GridEditor::Float, {}},
    };
    f->a_gr->setFocus();
    for (const auto& c : header) {
        SCOPED_TRACE(c.name);
        const QPoint at = namedAt(f->a_gr, c.name);
        m(f->a_gr).setCurrentCell(at.x(), at.y());
        EXPECT_FALSE(f->a_gr->cellFixed(at.x(), at.y()));
        EXPECT_EQ(f->a_gr->cellEditable(at.x(), at.y()), c.typed);
        if (c.typed) {
            EXPECT_EQ(f->a_gr->editorKind(at.x(), at.y()), c.editor);
        }
        EXPECT_EQ(colourOf(f->a_gr, at.x(), at.y()), c.colour);
    }
    EXPECT_TRUE(f->a_gr->cellFixed(0, 0));
    EXPECT_TRUE(f->a_gr->cellFixed(2, 1));
    Grid_SetNamed(m(f->i_gr), "BJ1", "입도보정6");
    Grid_SetNamed(m(f->f_gr), "DWBJ_YN", "보정함 일반식");
    for (const char* opened : {"SG_MILDO", "BG_MILDO", "SG_FM", "AD_WATER"}) {
        SCOPED_TRACE(opened);
        const QPoint at = namedAt(f->a_gr, opened);
        EXPECT_TRUE(f->a_gr->cellEditable(at.x(), at.y()));
        EXPECT_FALSE(colourOf(f->a_gr, at.x(), at.y()).isValid());
    }
    EXPECT_TRUE(f->i_gr->cellFixed(0, 0));
    EXPECT_FALSE(f->i_gr->cellEditable(1, 0));
    EXPECT_EQ(colourOf(f->i_gr, 1, 0), grey);

    Grid_SetNamed(m(f->f_gr), "BJ1", "입도보정1");
    QcGridModel& e = m(f->e_gr);
    auto ec = [&e](const char* n) { return Grid_ColByName(e, QString::fromUtf8(n)); };
    for (const char* shown : {"SG2", "W_BI"}) // as a set correcting by them shows them
        e.setColWidth(ec(shown), 50);
    const struct
    {
        const char* col;
        int row;
        bool fixed, typed;
        QColor colour;
    } grading[] = {
        {"기호", 1, true, false, {}},     {"B_MARK", 1, true, false, grey},   {"A_MARK", 1, true, false, {}},
        {"A_MARK", 5, true, false, grey}, {"규격명", 3, false, true, yellow}, {"B", 1, false, false, grey},
        {"B", 5, false, true, {}},        {"A", 1, false, true, {}},          {"A", 6, false, false, grey},
        {"W_BI", 3, false, true, {}},     {"W_BI", 4, false, false, grey},    {"SG2", 7, false, true, {}},
        {"C", 8, false, true, {}},
    };
    for (const auto& c : grading) {
        SCOPED_TRACE(std::string(c.col) + " " + std::to_string(c.row));
        EXPECT_EQ(f->e_gr->cellFixed(ec(c.col), c.row), c.fixed);
        EXPECT_EQ(f->e_gr->cellEditable(ec(c.col), c.row), c.typed);
        EXPECT_EQ(colourOf(f->e_gr, ec(c.col), c.row), c.colour);
    }
    EXPECT_EQ(f->e_gr->editorKind(ec("규격명"), 2), GridEditor::EllipsisReadOnly);
    // Under "입도보정4" a and b are typed in the first fine and the first coarse row only.
    Grid_SetNamed(m(f->f_gr), "BJ1", "입도보정4");
    EXPECT_TRUE(f->e_gr->cellEditable(ec("A"), 1));
    EXPECT_FALSE(f->e_gr->cellEditable(ec("A"), 2));
    EXPECT_TRUE(f->e_gr->cellEditable(ec("B"), 5));
    EXPECT_FALSE(f->e_gr->cellEditable(ec("B"), 6));
    Grid_SetNamed(m(f->f_gr), "BJ1", "입도보정1");

    QcGridModel& c = m(f->c_gr);
    auto cc = [&c](const char* n) { return Grid_ColByName(c, QString::fromUtf8(n)); };
    const int centre = Qt::AlignCenter, right = int(Qt::AlignRight | Qt::AlignVCenter);
    const struct
    {
        const char* col;
        int row;
        bool fixed, typed;
        QColor colour;
        int align;
    } mixes[] = {
        {"C1", 0, true, false, {}, centre},      {"SERKE_NO", 1, true, false, {}, centre},
        {"C1", 1, false, true, {}, centre},      {"AD10", 1, false, true, {}, centre},
        {"SSP", 1, false, true, {}, centre},     {"삭제", 2, false, true, {}, 0},
        {"SERKE_NO", 2, false, true, yellow, 0}, {"SERKE_CD", 2, false, true, yellow, 0},
        {"BEAHAPBI", 2, false, false, grey, 0},  {"C1", 2, false, false, grey, right},
        {"SSP", 2, false, false, grey, right},
    };
    for (const auto& x : mixes) {
        SCOPED_TRACE(std::string(x.col) + " " + std::to_string(x.row));
        EXPECT_EQ(f->c_gr->cellFixed(cc(x.col), x.row), x.fixed);
        EXPECT_EQ(f->c_gr->cellEditable(cc(x.col), x.row), x.typed);
        EXPECT_EQ(colourOf(f->c_gr, cc(x.col), x.row), x.colour);
        EXPECT_EQ(f->c_gr->getAlignment(cc(x.col), x.row), x.align);
    }
    EXPECT_EQ(f->c_gr->editorKind(cc("SERKE_NO"), 2), GridEditor::EllipsisReadOnly);
    EXPECT_EQ(f->c_gr->editorKind(cc("SERKE_CD"), 2), GridEditor::Ellipsis);
}

TEST_P(FieldMixDesignForm, MendsOfTheForm)
{
    // Save with no record open does nothing and says nothing.
    auto* empty = open(QStringLiteral("999999999"));
    EXPECT_EQ(empty->dataRowCount(), 0);
    EXPECT_FALSE(empty->a_gr->isEnabled());
    empty->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shown().isEmpty());
    // The external page needs a record.
    empty->AdvPageControl3->setCurrentIndex(1);
    EXPECT_EQ(empty->AdvPageControl3->currentIndex(), 0);
    EXPECT_EQ(MessageBox::shown().last().text, "내부현장배합 자료를 먼저 입력하세요!");
    MessageBox::clear();

    auto* f = open();
    const QString code = f->openCode();
    // The calculation's numbers refuse other text; the cell keeps its value.
    TCellColRow m3;
    Grid_NamedCell(m(f->a_gr), "M3", m3);
    const QString m3Before = m(f->a_gr).cellText(m3.Col, m3.Row);
    EXPECT_FALSE(typeNamed(f->a_gr, "M3", "1,5x"));
    f->a_gr->cancelEdit();
    EXPECT_EQ(m(f->a_gr).cellText(m3.Col, m3.Row), m3Before);
    EXPECT_EQ(MessageBox::shown().size(), 1);
    EXPECT_FALSE(typeAt(f->e_gr, "C", 1, "다섯"));
    f->e_gr->cancelEdit();
    EXPECT_TRUE(typeAt(f->e_gr, "C", 1, "-"));
    ASSERT_TRUE(typeAt(f->e_gr, "C", 1, "4.25"));
    EXPECT_EQ(cell(f->e_gr, "C", 1), "4.25"); // no moisture rule for the demo item: as typed
    const QString fieldS1 = cell(f->c_gr, "S1", 2);

    // Paging asks first: Cancel stays on the edited record.
    MessageBox::clear();
    answers.boxes({MessageBox::Cancel});
    f->PRE_LOADClick(1);
    ASSERT_FALSE(MessageBox::shown().isEmpty());
    EXPECT_EQ(MessageBox::shown().last().text, kQuestion);
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(f->openCode(), code);

    // A fetch that finds no test keeps what was typed and says so.
    MessageBox::clear();
    ASSERT_TRUE(typeNamed(f->a_gr, "INSPT_DT", "2000-01-01"));
    ASSERT_TRUE(typeNamed(f->a_gr, "INSPT_TIME", "06:00"));
    f->MaskEdit1Enter();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_TRUE(MessageBox::shown().last().text.contains("시험 자료가 없습니다"));
    EXPECT_EQ(cell(f->e_gr, "C", 1), "4.25");
    EXPECT_EQ(cell(f->c_gr, "S1", 2), fieldS1);
    // On the record's own day the latest test before the time is taken and every mix computed with it.
    ASSERT_TRUE(typeNamed(f->a_gr, "INSPT_DT", "2026-03-10"));
    ASSERT_TRUE(typeNamed(f->a_gr, "INSPT_TIME", "23:59"));
    MessageBox::clear();
    f->MaskEdit1Enter();
    EXPECT_TRUE(MessageBox::shown().isEmpty());
    QStringList names;
    for (int r = 1; r <= 8; ++r)
        names << cell(f->e_gr, "규격명", r);
    EXPECT_FALSE(names.join("").isEmpty());
    EXPECT_FALSE(cell(f->c_gr, "S1", 2).isEmpty());

    // The design-code list holds the mixes of the row's design number only.
    int listed = -1;
    answers.dialogs([&](QDialog* d) {
        if (auto* pop = qobject_cast<TFB_POP*>(d)) {
            listed = m(pop->pop_gr).rowCount() - m(pop->pop_gr).fixedRows();
            return int(QDialog::Rejected);
        }
        return int(QDialog::Rejected);
    });
    f->c_grEllipsClick(Grid_ColByName(m(f->c_gr), "SERKE_CD"), 2);
    EXPECT_EQ(listed, 3);
    put(f->c_gr, "SERKE_NO", 2, "2026-01'; DROP TABLE QM_QCC_0006; --");
    f->c_grEllipsClick(Grid_ColByName(m(f->c_gr), "SERKE_CD"), 2);
    EXPECT_LE(listed, 1);
    EXPECT_GT(records(), 0);
    f->Record_Load(code);

    // A missing template is named.
    MessageBox::clear();
    ReportPath = qctest::tempDir() + "/none/";
    f->Btn_Print1Click(f->Btn_Print1);
    ASSERT_FALSE(MessageBox::shown().isEmpty());
    EXPECT_TRUE(MessageBox::shown().last().text.contains("레미콘현장배합내부성적서.fr3"));
    EXPECT_EQ(previews, 0);
}

// The grading and the quantities the calculation reads are number cells of the one rule, refused by the cell's name;
// a surface moisture no sand can hold makes a field mix with a negative quantity, which is named and neither saved
// nor printed, while the record as stored stays as it was.
TEST_P(FieldMixDesignForm, ReadingsByTheOneRuleAndNoNegativeFieldMix)
{
    auto* f = open();
    const QString code = f->openCode();
    const struct
    {
        const char* text;
        const char* kept; // nullptr: refused
    } typed[] = {{"1e3", nullptr}, {"5x0", nullptr}, {"2,400", nullptr},
                 {"1a5", nullptr}, {" 4.5 ", "4.5"}, {"-0", "0"}};
    for (const auto& t : typed) {
        SCOPED_TRACE(t.text);
        const QString before = cell(f->e_gr, "C", 1);
        MessageBox::clear();
        const bool taken = typeAt(f->e_gr, "C", 1, QString::fromUtf8(t.text));
        if (f->e_gr->isEditing())
            f->e_gr->cancelEdit();
        if (!t.kept) {
            EXPECT_FALSE(taken);
            ASSERT_EQ(MessageBox::shownTexts().size(), 1);
            const QString said = MessageBox::shownTexts().first();
            EXPECT_TRUE(said.startsWith("숫자가 아닌 시험값이 있습니다: ")) << said.toStdString();
            EXPECT_FALSE(said.contains(QString::fromUtf8(t.text))) << "the cell is named, not the text";
            EXPECT_EQ(cell(f->e_gr, "C", 1), before);
            continue;
        }
        EXPECT_TRUE(taken);
        EXPECT_EQ(cell(f->e_gr, "C", 1), QString::fromUtf8(t.kept));
    }

    // A moisture that takes more water than the mix has: the field water is below zero.
    const QString storedW1 =
        raw->scalar("SELECT CB2_W1 FROM QM_QCC_0006_DETAIL WHERE IN_CD = ? AND ORD_NO = 0", {code}).toString();
    ASSERT_TRUE(typeAt(f->e_gr, "C", 1, "60"));
    double w1 = 0;
    ASSERT_TRUE(cellValue::readNumber(cell(f->c_gr, "W1", 2), &w1)) << cell(f->c_gr, "W1", 2).toStdString();
    ASSERT_LT(w1, 0);
    MessageBox::clear();
    f->Btn_SaveClick();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    const QString said = MessageBox::shownTexts().first();
    EXPECT_TRUE(said.startsWith("현장배합 수량이 0보다 작습니다: ")) << said.toStdString();
    EXPECT_TRUE(said.contains(cell(f->c_gr, "SERKE_CD", 2).trimmed()) && said.contains(" (-")) << said.toStdString();
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(raw->scalar("SELECT CB2_W1 FROM QM_QCC_0006_DETAIL WHERE IN_CD = ? AND ORD_NO = 0", {code}).toString(),
              storedW1);
    MessageBox::clear();
    f->Btn_Print1Click(f->Btn_Print1);
    EXPECT_EQ(previews, 0);
    ASSERT_FALSE(MessageBox::shownTexts().isEmpty());
    EXPECT_TRUE(MessageBox::shownTexts().last().contains("현장배합 수량이 0보다 작습니다"))
        << MessageBox::shownTexts().join("|").toStdString();
}

TEST_P(FieldMixDesignForm, PrintsTheSavedRecord)
{
    auto* f = open();
    if (!qctest::shotDir().isEmpty()) {
        f->slideOut();
        qctest::grab(f, "fieldmix-internal", {1400, 800});
    }
    pdf = qctest::shotPath("fieldmix-internal.pdf");
    f->Btn_Print1Click(f->Btn_Print1);
    ASSERT_EQ(previews, 1) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_GE(pages, 1);
    EXPECT_TRUE(printed.join('\n').contains("25-24-150"));

    // A second print after an edit asks, saves, and prints what was saved.
    pdf.clear();
    ASSERT_TRUE(typeNamed(f->a_gr, "LOTNO", "L-PRINT-2"));
    answers.boxes({MessageBox::Yes});
    f->Btn_Print1Click(f->Btn_Print1);
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(raw->scalar("SELECT LOTNO FROM QM_QCC_0006 WHERE IN_CD = ?", {f->openCode()}).toString(), "L-PRINT-2");
    EXPECT_TRUE(printed.join('\n').contains("L-PRINT-2"));
    EXPECT_FALSE(f->isModified());

    // The blank form and the batch of ticked records.
    pdf = qctest::shotPath("fieldmix-blank.pdf");
    f->BinPrintClick();
    EXPECT_EQ(previews, 3);
    EXPECT_FALSE(printed.join('\n').contains("25-24-150"));
    QcGridModel& b = m(f->b_gr);
    b.setChecked(1, 1, true);
    b.setChecked(1, 2, true);
    pdf = qctest::shotPath("fieldmix-batch.pdf");
    f->Check_PrintClick();
    EXPECT_EQ(previews, 4);
    EXPECT_GE(pages, 2);
}

// The external page shows the open record's day; leaving it with unsaved reports asks the one question.
// A template a site edited down to its bands and frames: the record, the blank form and the batch still preview.
TEST_P(FieldMixDesignForm, TemplateWithoutItsNamedObjectsStillPrints)
{
    auto* f = open();
    const QString bare = qctest::bareTemplates(ReportPath, "레미콘현장배합내부성적서.fr3");
    ASSERT_FALSE(bare.isEmpty());
    ReportPath = bare;
    f->Btn_Print1Click(f->Btn_Print1);
    f->BinPrintClick();
    m(f->b_gr).setChecked(1, 1, true);
    f->Check_PrintClick();
    EXPECT_EQ(previews, 3) << MessageBox::shownTexts().join('|').toStdString();
}

TEST_P(FieldMixDesignForm, ExternalPageTakesTheOpenRecordsDay)
{
    auto* f = open();
    const QString day = Grid_GetNamed(m(f->a_gr), "INSPT_DT");
    // Unsaved header edits are settled first: No reads the record again.
    ASSERT_TRUE(typeNamed(f->a_gr, "LOTNO", "L-UNSAVED"));
    answers.boxes({MessageBox::No});
    f->AdvPageControl3->setCurrentIndex(1);
    ASSERT_EQ(f->AdvPageControl3->currentIndex(), 1);
    EXPECT_NE(Grid_GetNamed(m(f->a_gr), "LOTNO"), "L-UNSAVED");
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(Grid_GetNamed(m(f->dayPage->Tj_gr), "IN_DT"), day);
    EXPECT_EQ(f->dayPage->openRecord().inCd, f->openCode());
    EXPECT_EQ(f->dayPage->openRecord().optionCd, "1");
    EXPECT_EQ(f->dayPage->openRecord().certificate.bj1, Grid_GetNamed(m(f->i_gr), "BJ1"));

    qctest::grab(f, "fieldmix-external", {1400, 800});

    // A report edited on the page: Cancel stays, closing is refused and says so to the main window.
    emit f->dayPage->Tj_gr->cellChanged(1, 0);
    ASSERT_TRUE(f->dayPage->isModified());
    answers.boxes({MessageBox::Cancel});
    f->AdvPageControl3->setCurrentIndex(0);
    EXPECT_EQ(f->AdvPageControl3->currentIndex(), 1);
    answers.boxes({MessageBox::Cancel});
    EXPECT_FALSE(f->close());
    EXPECT_EQ(f->Hint, "종료못함");
    // No: the day is read again and the internal page shown.
    answers.boxes({MessageBox::No});
    f->AdvPageControl3->setCurrentIndex(0);
    EXPECT_EQ(f->AdvPageControl3->currentIndex(), 0);
    EXPECT_FALSE(f->dayPage->isModified());
}

// Every demo process-option set carries its rounding rules, and what the record's mixes show and the customer's
// certificate prints follows them: the mixes' waters by M3_DECIMAL1, the certificate's field water by SEND_M3_DECIMAL.
// The figures are checked where they are read by a user: the mixes grid and the printed certificate page.
TEST_P(FieldMixDesignForm, EveryDemoSetRoundsTheMixesAndTheCertificateByItsRules)
{
    using Kind = fieldmix::RoundingMode::Kind;
    auto* f = open();
    const QString code = f->openCode();
    ASSERT_FALSE(code.isEmpty());
    const qcdb::RowSet sets = raw->select(
        "SELECT OPTION_CD FROM QM_QCC_0007 WHERE 부문코드 = ? AND SUBSITE_CD = ? ORDER BY OPTION_CD", {kD, kS});
    ASSERT_GE(sets.size(), 3);
    QHash<QString, QString> printedByTag; // the last certificate's bound texts by their tag text
    const auto keep = FieldMixDayPage::ShowPreview;
    FieldMixDayPage::ShowPreview = [&](Report& r, QWidget*) {
        printedByTag.clear();
        for (const PreparedPage& page : r.preparedPages())
            for (const auto& item : page.items)
                if (item->kind() == ComponentKind::Memo && !item->tagStr.isEmpty())
                    printedByTag.insert(item->tagStr, static_cast<const ReportMemo&>(*item).text.trimmed());
        qctest::keepPdf(r, "fieldmix-certificate-set" + Grid_GetNamed(m(f->a_gr), "OPTION_CD"));
    };
    for (int i = 0; i < sets.size(); ++i) {
        const QString set = sets.text(i, "OPTION_CD");
        SCOPED_TRACE(("set " + set).toStdString());
        const ProcessOptionSet options = ProcessOption_Read(*raw, kD, kS, set);
        for (const char* rule : {"TN_DECIMALSIZE", "BJ1_DECIMAL1", "BJ1_DECIMAL2", "BJ2_DECIMAL1", "BJ2_DECIMAL2",
                                 "BJ3_DECIMAL1", "BJ3_DECIMAL1_W1W2W3", "M3_DECIMAL1", "RATE_DECIMAL", "WRATE_DECIMAL",
                                 "SEND_M3_DECIMAL", "SEND_M3_DECIMAL_W1W2W3"})
            EXPECT_TRUE(fieldmix::roundingMode(options.value(rule)).kind != Kind::Unchanged)
                << rule << " \"" << options.value(rule).toStdString() << "\"";

        raw->exec("UPDATE QM_QCC_0006 SET OPTION_CD = ? WHERE IN_CD = ?", {set, code});
        raw->exec("UPDATE QM_QCC_0006_DETAIL SET OPTION_CD = ? WHERE IN_CD = ?", {set, code});
        f->Record_Load(code);
        ASSERT_EQ(Grid_GetNamed(m(f->a_gr), "OPTION_CD"), set);
        const fieldmix::RoundingMode mixWater = fieldmix::roundingMode(options.value("M3_DECIMAL1"));
        // A set without a grading formula computes no mix; its mixes show the specified mix alone.
        const bool computes = !options.value("BJ1").isEmpty();
        int mixes = 0;
        for (int r = 2; r < m(f->c_gr).rowCount(); ++r) {
            const QString w1 = cell(f->c_gr, "W1", r);
            if (cell(f->c_gr, "SERKE_CD", r).isEmpty())
                continue;
            ++mixes;
            EXPECT_EQ(w1.isEmpty(), !computes) << "mix row " << r;
            EXPECT_EQ(w1, computes ? fieldmix::formatBy(mixWater, false, w1.toDouble()) : QString()) << "mix row " << r;
        }
        EXPECT_EQ(mixes, 2);
        if (!qctest::shotDir().isEmpty()) {
            f->resize(1400, 800);
            qctest::grab(f->c_gr, "fieldmix-mixes-set" + set);
        }

        // The day's two reports, printed for the customer.
        f->AdvPageControl3->setCurrentIndex(1);
        ASSERT_EQ(f->AdvPageControl3->currentIndex(), 1);
        QcGridModel& list = m(f->dayPage->Tb_gr);
        ASSERT_EQ(list.rowCount(), 3);
        const int print = Grid_ColByName(list, "출력");
        for (int r = 1; r <= 2; ++r) {
            list.setChecked(print, r, true);
            emit f->dayPage->Tb_gr->checkBoxClicked(print, r, true);
        }
        printedByTag.clear();
        answers.dialogs(QDialog::Accepted);
        answers.boxes({MessageBox::Yes, MessageBox::Yes});
        f->dayPage->Btn_Print2Click();
        ASSERT_FALSE(printedByTag.isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
        const fieldmix::RoundingMode sentWater = fieldmix::roundingMode(options.value("SEND_M3_DECIMAL"));
        const QString water = cell(f->c_gr, "W1", 1);
        int waters = 0;
        for (int k = 1; k <= 16; ++k) {
            if (printedByTag.value(QStringLiteral("재료명%1").arg(k)) != water)
                continue;
            ++waters;
            const QString field = printedByTag.value(QStringLiteral("현장재료량%1").arg(k));
            EXPECT_EQ(field, fieldmix::formatBy(sentWater, false, field.toDouble())) << "printed water " << k;
        }
        EXPECT_EQ(waters, 1) << "the water column " << water.toStdString() << " is printed";
        answers.boxes({MessageBox::No});
        f->AdvPageControl3->setCurrentIndex(0);
        ASSERT_EQ(f->AdvPageControl3->currentIndex(), 0);
    }
    FieldMixDayPage::ShowPreview = keep;
}

// What changes a record without a typed edit marks its list row: a mix added, a design code or the plant from their
// lists, the remarks. Loading the record again clears the mark.
TEST_P(FieldMixDesignForm, ChangesWithoutTypingMarkTheListRow)
{
    raw->exec("INSERT INTO QM_MER (부문코드, SUBSITE_CD, MER_CD, MER, UYN) VALUES (?, ?, 'M95', '김품질', 'Y')",
              {kD, kS});
    auto* f = open();
    const QString code = f->openCode();
    ASSERT_FALSE(code.isEmpty());
    auto choose = [this](const QString& column, const QString& value) {
        answers.dialogs(qctest::popRowChosen(column, value));
    };
    const struct
    {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"mix added", [&] { f->AddMix(); }},
        {"design code",
         [&] {
             ASSERT_EQ(cell(f->c_gr, "SERKE_CD", 2), "1");
             choose("SERKE_CD", "2");
             f->c_grEllipsClick(Grid_ColByName(m(f->c_gr), "SERKE_CD"), 2);
             EXPECT_EQ(cell(f->c_gr, "BEAHAPBI", 2), "25-27-150");
         }},
        {"plant",
         [&] {
             TCellColRow bp;
             Grid_NamedCell(m(f->a_gr), "BP_DIV", bp);
             choose("CB_F1", bp.Text == "2호기" ? "1호기" : "2호기");
             f->a_grEllipsClick(bp.Col, bp.Row);
         }},
        {"manager",
         [&] {
             // The staff lookup writes the shown pair, the code and this table's name column.
             choose("MER_CD", "M95");
             TCellColRow at;
             Grid_NamedCell(m(f->a_gr), "관리자", at);
             f->a_grEllipsClick(at.Col, at.Row);
             EXPECT_EQ(Grid_GetNamed(m(f->a_gr), "관리자"), "김품질/M95");
             EXPECT_EQ(Grid_GetNamed(m(f->a_gr), "MER_CD"), "M95");
             EXPECT_EQ(Grid_GetNamed(m(f->a_gr), "INSPTER"), "김품질");
         }},
        {"remarks", [&] { f->Memo1->setPlainText("타설 전 확인"); }},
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

QC_INSTANTIATE_DB_SUITE(FieldMixDesignForm);

} // namespace

} // namespace fieldmix_field_mix_design_form_test

// The daily weighing log on every backend: a day typed, saved and read back; a blank day and a refused save; the
// rows' B/P lookup and delete; the options dialog and what its flags hide; the period list and its double click; the
// three prints; the form as it shows the demo month; two labs saving one day.
#include "plant/batch/WeighLogForm.h"
#include "common/CellRules.h"
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/SecondClient.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "common/TickBox.h"
#include "framework/DateCalendar.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "plant/batch/WeighLogOptionDialog.h"
#include "plant/batch/core/WeighLog.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

namespace plant_weigh_log_form_test {

using namespace Qt::StringLiterals;

namespace {

const QString kD = u"000000000"_s, kS = u"00001"_s;

class WeighLogForm : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerWeighLogProcedures();
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        savedToday = RecordForm::Today;
        RecordForm::Today = [] { return QDate(2026, 12, 10); };
        savedReportPath = ReportPath;
        ReportPath = qctest::sourceDir() + u"/reports/"_s;
        savedPreview = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            QStringList rows;
            for (const PreparedPage& p : r.preparedPages())
                for (const QStringList& row : preparedPageTextRows(p))
                    rows << row.join(u'|');
            printed = rows.join(u'\n');
            approvalShown = r.findObject(u"KulJea_Box"_s) && r.findObject(u"KulJea_Box"_s)->visible;
            if (!pdfName.isEmpty())
                exportReportPdf(r, qctest::keptPath(pdfName + u".pdf"_s));
        };
    }
    void TearDown() override
    {
        RecordForm::Today = savedToday;
        RecordForm::ShowPreview = savedPreview;
        ReportPath = savedReportPath;
        FormFixture::TearDown();
    }

    TFQCC_0021_01* open() { return openForm<TFQCC_0021_01>(u"QCC_0021_01"_s, u"재료계량공정관리일지"_s, kD, kS); }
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
    int storedRows(const QString& day)
    {
        return raw->scalar(u"SELECT COUNT(*) FROM QM_QCC_0021_DETAIL WHERE INSPT_DT = ?"_s, {day}).toInt();
    }
    // A period search of the form's own controls.
    static void search(TFQCC_0021_01* f, const QDate& from, const QDate& to, int bp = 0)
    {
        f->RadioG_BP_DIV->button(bp)->setChecked(true);
        f->PlannerDatePicker1->setDate(from);
        f->PlannerDatePicker2->setDate(to);
        f->BitBtn1Click();
    }
    static QStringList listDates(TFQCC_0021_01* f)
    {
        QStringList out;
        for (int r = 2; r < m(f->e_gr).rowCount(); ++r)
            out << cell(f->e_gr, u"일자"_s, r);
        return out;
    }

    std::function<QDate()> savedToday;
    QString savedReportPath;
    std::function<void(Report&, QWidget*)> savedPreview;
    int previews = 0;
    QString printed, pdfName;
    bool approvalShown = false;
};

TEST_P(WeighLogForm, OpensOnTodayWithTheLowestActiveSetAndTheMonthListed)
{
    TFQCC_0021_01* f = open();
    EXPECT_EQ(f->shownDay(), u"2026-12-10"_s);
    const QString set = weighlog::logOptionSet(*raw, kD, kS);
    EXPECT_FALSE(set.isEmpty());
    EXPECT_EQ(cell(f->a_gr, u"OPTION_CD"_s, 0), set);
    EXPECT_FALSE(f->c_gr->isEnabled()); // a day without rows takes input after 신규등록
    EXPECT_EQ(f->SDate_lbl->text(), u"2026-12-01"_s);
    EXPECT_EQ(f->EDate_lbl->text(), u"2026-12-31"_s);
    EXPECT_EQ(listDates(f), QStringList{u"합계"_s});
    // The demo's options use nine slots; a slot switched off is hidden in both grids.
    EXPECT_GT(m(f->c_gr).colWidth(Grid_ColByName(m(f->c_gr), u"C1"_s)), 0);
    EXPECT_EQ(m(f->c_gr).colWidth(Grid_ColByName(m(f->c_gr), u"C2"_s)), 0);
    EXPECT_EQ(m(f->e_gr).colWidth(Grid_ColByName(m(f->e_gr), u"AD3"_s)), 0);
}

TEST_P(WeighLogForm, ADayTypedSavedAndReadBack)
{
    TFQCC_0021_01* f = open();
    // The B/P new rows take is the header's choice, kept in the settings file.
    m(f->a_gr).setRadioIndex(Grid_ColByName(m(f->a_gr), u"BP_DIV"_s), 0, 4);
    emit f->a_gr->radioClicked(Grid_ColByName(m(f->a_gr), u"BP_DIV"_s), 0, 4);
    f->Btn_AddClick();
    f->Btn_AddClick(); // twice without typing: still one blank row
    ASSERT_EQ(m(f->c_gr).rowCount(), 3);
    EXPECT_EQ(cell(f->c_gr, u"BP_DIV"_s, 2), u"2호기"_s);
    type(f->c_gr, u"MIX_OUTGRAM"_s, 2, u"250.5"_s);
    type(f->c_gr, u"C1"_s, 2, u"67.6"_s);
    f->Btn_AddClick();
    ASSERT_EQ(m(f->c_gr).rowCount(), 4);
    type(f->c_gr, u"MIX_OUTGRAM"_s, 3, u"120"_s);
    type(f->c_gr, u"S1"_s, 3, u"57.6"_s);
    EXPECT_TRUE(f->isModified());
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join(u'|').toStdString();
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(storedRows(u"2026-12-10"_s), 2);
    ASSERT_EQ(m(f->c_gr).rowCount(), 4);
    EXPECT_EQ(cell(f->c_gr, u"ORDNO"_s, 3), u"2"_s);
    EXPECT_EQ(cell(f->c_gr, u"S1"_s, 3), u"57.6"_s);
    EXPECT_FALSE(cell(f->a_gr, u"IN_CD"_s, 0).isEmpty());
    EXPECT_EQ(listDates(f), (QStringList{u"2026-12-10"_s, u"2026-12-10"_s, u"합계"_s})); // one B/P: no subtotal
    EXPECT_EQ(cell(f->e_gr, u"MIX_OUTGRAM"_s, 4), u"370.5"_s);
    EXPECT_TRUE(f->PCalendar1->markedDays().contains(QDate(2026, 12, 10)));

    // Read again on another opening; the B/P choice survives in the settings file.
    f->close();
    TFQCC_0021_01* again = open();
    EXPECT_EQ(cell(again->c_gr, u"C1"_s, 2), u"67.6"_s);
    EXPECT_EQ(again->defaultBp(), u"2호기"_s);
}

TEST_P(WeighLogForm, ABlankDaySavesNothingAndItsQuestionGoesOn)
{
    TFQCC_0021_01* f = open();
    f->Btn_AddClick();
    ASSERT_TRUE(f->isModified());
    type(f->c_gr, u"BP_DIV"_s, 2, QString()); // the B/P 신규등록 wrote, taken away again
    MessageBox::clear();
    EXPECT_EQ(f->Data_Save(), u"NULL"_s);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(storedRows(u"2026-12-10"_s), 0);
    // Yes to the question with nothing to save goes on as No does: the other day is shown.
    answers.boxes({MessageBox::Yes});
    f->PCalendar1->chooseDay(QDate(2026, 11, 2));
    EXPECT_EQ(f->shownDay(), u"2026-11-02"_s);
    EXPECT_EQ(m(f->c_gr).rowCount(), 4); // the demo day's two rows
    EXPECT_EQ(f->SDate_lbl->text(), u"2026-11-01"_s);
}

TEST_P(WeighLogForm, ARefusedSaveShowsOneMessageAndKeepsTheTypedRows)
{
    TFQCC_0021_01* f = open();
    f->Btn_AddClick();
    type(f->c_gr, u"MIX_OUTGRAM"_s, 2, u"90"_s);
    type(f->c_gr, u"C1"_s, 2, u"2O"_s); // no number
    MessageBox::clear();
    f->Btn_SaveClick();
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts().value(0).contains(u"C1"_s));
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(cell(f->c_gr, u"MIX_OUTGRAM"_s, 2), u"90"_s);

    qcdb::ProcRegistry::add(u"QM_QCC_0021_UDT01_SP"_s,
                            [](qcdb::ProcContext&) -> int { throw qcdb::DbError(u"디스크가 가득 찼습니다"_s); });
    type(f->c_gr, u"C1"_s, 2, u"20"_s);
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join(u'|').toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(0).contains(u"디스크가 가득 찼습니다"_s));
    EXPECT_EQ(cell(f->c_gr, u"C1"_s, 2), u"20"_s);
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(storedRows(u"2026-12-10"_s), 0);

    // A failing delete of stored rows: one message, every row stays in the grid and in the table.
    registerWeighLogProcedures();
    qcdb::ProcRegistry::add(u"QM_QCC_0021_DEL01_SP"_s,
                            [](qcdb::ProcContext&) -> int { throw qcdb::DbError(u"디스크가 가득 찼습니다"_s); });
    answers.boxes({MessageBox::No});
    f->loadDay(u"2026-11-02"_s);
    ASSERT_EQ(m(f->c_gr).rowCount(), 4);
    EXPECT_TRUE(qctest::tickBox(f->c_gr, u"삭제"_s, 2));
    MessageBox::clear();
    f->Btn_DeleteClick();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join(u'|').toStdString();
    EXPECT_EQ(m(f->c_gr).rowCount(), 4);
    EXPECT_EQ(storedRows(u"2026-11-02"_s), 2);
    registerWeighLogProcedures();
}

TEST_P(WeighLogForm, RowsTakeTheirB_PFromTheLookupAndAreDeletedByTheirTicks)
{
    TFQCC_0021_01* f = open();
    f->loadDay(u"2026-11-02"_s);
    ASSERT_EQ(m(f->c_gr).rowCount(), 4);
    answers.dialogs(qctest::popRowChosen(u"CB_F1"_s, u"2호기"_s));
    const int bp = Grid_ColByName(m(f->c_gr), u"BP_DIV"_s);
    emit f->c_gr->ellipsisClicked(bp, 2);
    EXPECT_EQ(cell(f->c_gr, u"BP_DIV"_s, 2), u"2호기"_s);

    // Nothing ticked: said, and the list still refreshed.
    MessageBox::clear();
    f->Btn_DeleteClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{u"삭제할 자료가 없습니다!"_s});

    // A new row ticked alone goes without a call; the stored row ticked goes from the table.
    f->Btn_AddClick();
    type(f->c_gr, u"MIX_OUTGRAM"_s, 4, u"5"_s);
    EXPECT_TRUE(qctest::tickBox(f->c_gr, u"삭제"_s, 4));
    EXPECT_TRUE(qctest::tickBox(f->c_gr, u"삭제"_s, 3));
    MessageBox::clear();
    f->Btn_DeleteClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join(u'|').toStdString();
    EXPECT_EQ(storedRows(u"2026-11-02"_s), 1);
    ASSERT_EQ(m(f->c_gr).rowCount(), 3);
    EXPECT_TRUE(f->isModified()); // the B/P changed above is still unsaved

    // Deleting the last row empties the header's writer and code.
    answers.boxes({MessageBox::No});
    f->loadDay(u"2026-11-02"_s);
    EXPECT_TRUE(qctest::tickBox(f->c_gr, u"삭제"_s, 2));
    f->Btn_DeleteClick();
    EXPECT_EQ(storedRows(u"2026-11-02"_s), 0);
    EXPECT_EQ(cell(f->a_gr, u"관리자"_s, 0), QString());
    EXPECT_EQ(cell(f->a_gr, u"IN_CD"_s, 0), QString());
    EXPECT_FALSE(f->isModified());
}

// A save, a print and deletes of one day (the last of its rows taking its header) leave every other day's header and
// rows exactly as they were.
TEST_P(WeighLogForm, ADaysSavePrintAndDeletesLeaveTheOtherDaysAsTheyWere)
{
    const QString day = u"2026-11-03"_s;
    auto others = [&] {
        QStringList out;
        for (const QString& table : {u"QM_QCC_0021"_s, u"QM_QCC_0021_DETAIL"_s}) {
            const qcdb::RowSet rs =
                raw->select(u"SELECT * FROM "_s + table + u" WHERE INSPT_DT <> ? ORDER BY INSPT_DT, IN_CD"_s +
                                (table.endsWith(u"DETAIL") ? u", SUB_IN_CD"_s : QString()),
                            {day});
            for (int r = 0; r < rs.size(); ++r) {
                QStringList cells;
                for (int c = 0; c < rs.columns.size(); ++c)
                    cells << rs.text(r, c);
                out << table + u": "_s + cells.join(u'|');
            }
        }
        return out;
    };
    const QStringList before = others();
    ASSERT_GT(before.size(), 10);

    TFQCC_0021_01* f = open();
    f->loadDay(day);
    ASSERT_EQ(m(f->c_gr).rowCount(), 4);
    type(f->c_gr, u"C1"_s, 2, u"71.5"_s);
    f->Btn_AddClick();
    type(f->c_gr, u"MIX_OUTGRAM"_s, 4, u"12"_s);
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join(u'|').toStdString();
    EXPECT_EQ(storedRows(day), 3);
    search(f, QDate(2026, 11, 1), QDate(2026, 11, 30));
    f->Btn_Print1Click(f->Btn_Print1);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(others(), before);

    EXPECT_TRUE(qctest::tickBox(f->c_gr, u"삭제"_s, 3));
    f->Btn_DeleteClick();
    EXPECT_EQ(storedRows(day), 2);
    for (int r = 2; r < m(f->c_gr).rowCount(); ++r)
        EXPECT_TRUE(qctest::tickBox(f->c_gr, u"삭제"_s, r));
    f->Btn_DeleteClick();
    EXPECT_EQ(storedRows(day), 0);
    EXPECT_EQ(raw->scalar(u"SELECT COUNT(*) FROM QM_QCC_0021 WHERE INSPT_DT = ?"_s, {day}).toInt(), 0);
    EXPECT_EQ(others(), before);
}

// The cells as the user meets them: the header's day picked on its calendar and its writer looked up (Space opens
// either), the B/P new rows take chosen, the labels and the option set only read; a row's B/P picked from its list
// and every shown amount typed; the period list only read.
TEST_P(WeighLogForm, CellsOfTheHeaderTheRowsAndTheList)
{
    TFQCC_0021_01* f = open();
    f->loadDay(u"2026-11-02"_s);
    const struct
    {
        QcGrid* grid;
        const char* column;
        int row;
        const char* rule;
    } cells[] = {
        {f->a_gr, "일자", 0, "locked text bg=#ece9d8"},
        {f->a_gr, "INSPT_DT", 0, "typed pick bg=yellow"},
        {f->a_gr, "관리자", 0, "typed ellipsis bg=yellow"},
        {f->a_gr, "공정옵션NO", 0, "locked text bg=#ece9d8"},
        {f->a_gr, "OPTION_CD", 0, "locked text"},
        {f->a_gr, "BP_DIV", 0, "typed radio[A배차|B배차|C배차|1호기|2호기|3호기]"},
        {f->c_gr, "삭제", 1, "fixed"},
        {f->c_gr, "삭제", 2, "typed check"},
        {f->c_gr, "BP_DIV", 2, "typed pick bg=yellow"},
        {f->c_gr, "MIX_OUTGRAM", 2, "typed text"},
        {f->c_gr, "C1", 2, "typed text"},
        {f->e_gr, "일자", 2, "locked text"},
        {f->e_gr, "MIX_OUTGRAM", 2, "locked text"},
    };
    for (const auto& c : cells) {
        const int col = Grid_ColByName(m(c.grid), QString::fromUtf8(c.column));
        ASSERT_GE(col, 0) << c.column;
        EXPECT_EQ(qctest::cellRule(c.grid, col, c.row), QString::fromUtf8(c.rule))
            << c.grid->objectName().toStdString() << " " << c.column << " " << c.row;
    }

    // Space on the writer opens the staff list, on the day the calendar; on the B/P it goes round the choices.
    int lists = 0;
    answers.dialogs([&](QDialog*) {
        ++lists;
        return int(QDialog::Rejected);
    });
    auto space = [&](const QString& column) {
        f->a_gr->setFocus();
        m(f->a_gr).setCurrentCell(Grid_ColByName(m(f->a_gr), column), 0);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_s);
        QApplication::sendEvent(f->a_gr, &key);
    };
    const QString writer = cell(f->a_gr, u"관리자"_s, 0);
    space(u"관리자"_s);
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(cell(f->a_gr, u"관리자"_s, 0), writer) << "no blank typed";
    EXPECT_FALSE(f->a_gr->isEditing());
    space(u"INSPT_DT"_s);
    EXPECT_TRUE(f->PCalendar1->isVisible());
    f->PCalendar1->hide();
    EXPECT_EQ(f->shownDay(), u"2026-11-02"_s);
    const int bpChoice = m(f->a_gr).radioIndex(Grid_ColByName(m(f->a_gr), u"BP_DIV"_s), 0);
    space(u"BP_DIV"_s);
    EXPECT_EQ(m(f->a_gr).radioIndex(Grid_ColByName(m(f->a_gr), u"BP_DIV"_s), 0), (bpChoice + 1) % 6);
    EXPECT_EQ(lists, 1);

    // A row's B/P list given up: the row keeps its B/P and the cursor goes on to the volume.
    const int bp = Grid_ColByName(m(f->c_gr), u"BP_DIV"_s);
    const QString before = cell(f->c_gr, u"BP_DIV"_s, 2);
    m(f->c_gr).setCurrentCell(bp, 2);
    emit f->c_gr->ellipsisClicked(bp, 2);
    EXPECT_EQ(lists, 2);
    EXPECT_EQ(cell(f->c_gr, u"BP_DIV"_s, 2), before);
    EXPECT_EQ(m(f->c_gr).currentCol(), Grid_ColByName(m(f->c_gr), u"MIX_OUTGRAM"_s));
    EXPECT_EQ(m(f->c_gr).currentRow(), 2);
}

TEST_P(WeighLogForm, OptionsDialogSavesTheRowAndItsFlagsHideSlots)
{
    TFQCC_0021_01* f = open();
    answers.dialogs([](QDialog* d) {
        auto* o = qobject_cast<TFQCC_0021_01_OPTION*>(d);
        if (!o)
            return int(QDialog::Rejected);
        o->Option_Load();
        QcGridModel& g = *o->c_gr->model();
        g.setChecked(Grid_ColByName(g, u"C2"_s), 1, true);
        g.setChecked(Grid_ColByName(g, u"C1"_s), 1, false);
        g.setCellText(Grid_ColByName(g, u"W1"_s), 2, u"2.2"_s);
        EXPECT_TRUE(o->Btn_SaveClick());
        return int(QDialog::Accepted);
    });
    f->Btn_cfgClick();
    EXPECT_FALSE(f->options().inUse(u"C1"_s));
    EXPECT_TRUE(f->options().inUse(u"C2"_s));
    EXPECT_EQ(f->options().width.value(u"W1"_s), u"2.2"_s);
    EXPECT_EQ(m(f->c_gr).colWidth(Grid_ColByName(m(f->c_gr), u"C1"_s)), 0);
    EXPECT_GT(m(f->e_gr).colWidth(Grid_ColByName(m(f->e_gr), u"C2"_s)), 0);
    EXPECT_EQ(raw->scalar(u"SELECT COUNT(*) FROM QM_QCC_0021_OPTION"_s).toInt(), 1);

    // A flag that is not exactly "Y" hides its slot.
    raw->exec(u"UPDATE QM_QCC_0021_OPTION SET U_S2 = 'y'"_s);
    answers.dialogs(int(QDialog::Accepted));
    f->Btn_cfgClick();
    EXPECT_EQ(m(f->c_gr).colWidth(Grid_ColByName(m(f->c_gr), u"S2"_s)), 0);

    // A refused save of the options: one message, the dialog keeps what was typed, the table what it had.
    qcdb::ProcRegistry::add(u"QM_QCC_0021_OPTION_UDT01_SP"_s,
                            [](qcdb::ProcContext&) -> int { throw qcdb::DbError(u"디스크가 가득 찼습니다"_s); });
    TFQCC_0021_01_OPTION dialog(f);
    dialog.Option_Load();
    QcGridModel& g = *dialog.c_gr->model();
    g.setCellText(Grid_ColByName(g, u"G1"_s), 2, u"3.3"_s);
    MessageBox::clear();
    EXPECT_FALSE(dialog.Btn_SaveClick());
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_EQ(g.cellText(Grid_ColByName(g, u"G1"_s), 2), u"3.3"_s);
    EXPECT_NE(raw->scalar(u"SELECT G1 FROM QM_QCC_0021_OPTION"_s).toString(), u"3.3"_s);
    registerWeighLogProcedures();
}

TEST_P(WeighLogForm, PeriodListSubtotalsAndItsDoubleClick)
{
    TFQCC_0021_01* f = open();
    search(f, QDate(2026, 11, 1), QDate(2026, 11, 30));
    const QStringList dates = listDates(f);
    ASSERT_GE(dates.size(), 5);
    EXPECT_EQ(dates.first(), u"2026-11-02"_s);
    EXPECT_EQ(dates.mid(dates.size() - 4), (QStringList{QString(), u"1호기소계"_s, u"2호기소계"_s, u"합계"_s}));
    EXPECT_EQ(m(f->F_GR).rowCount(), 4);
    // One B/P: its rows and total only.
    search(f, QDate(2026, 11, 1), QDate(2026, 11, 30), 5);
    EXPECT_EQ(f->bp_div_lbl->text(), u"2호기"_s);
    EXPECT_FALSE(listDates(f).contains(u"2호기소계"_s));
    // "년별" moves the period without searching.
    f->RadioGDaykind->button(2)->setChecked(true);
    f->RadioGDaykindClick();
    EXPECT_EQ(f->PlannerDatePicker1->date(), QDate(2026, 1, 1));
    EXPECT_EQ(f->PlannerDatePicker2->date(), QDate(2026, 12, 31));
    EXPECT_EQ(f->SDate_lbl->text(), u"2026-11-01"_s);
    // A double click on a total does nothing; on a day it shows the day.
    f->e_grDblClickCell(m(f->e_gr).rowCount() - 1);
    EXPECT_EQ(f->shownDay(), u"2026-12-10"_s);
    f->e_grDblClickCell(2);
    EXPECT_EQ(f->shownDay(), u"2026-11-02"_s);
    EXPECT_FALSE(cell(f->a_gr, u"관리자"_s, 0).isEmpty());
    qctest::grab(f, u"weighlog"_s, {1500, 900});
}

TEST_P(WeighLogForm, InternalExternalAndBlankPrints)
{
    TFQCC_0021_01* f = open();
    f->loadDay(u"2026-11-02"_s);
    search(f, QDate(2026, 11, 1), QDate(2026, 11, 30));
    pdfName = u"weighlog_form_internal_"_s + QString::fromStdString(GetParam());
    f->Btn_Print1Click(f->Btn_Print1);
    ASSERT_EQ(previews, 1);
    EXPECT_TRUE(printed.contains(u"검색기간:2026-11-01 ~ 2026-11-30  관리자:최유진"_s)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(u"1호기소계"_s));
    EXPECT_TRUE(printed.contains(u"합계"_s));

    pdfName = u"weighlog_form_external_"_s + QString::fromStdString(GetParam());
    answers.dialogs([](QDialog* d) { return qobject_cast<TFB_PRINT_OUT*>(d) ? int(QDialog::Accepted) : 0; });
    f->Btn_Print2Click();
    EXPECT_EQ(previews, 2);

    pdfName = u"weighlog_form_blank_"_s + QString::fromStdString(GetParam());
    f->BinPrintClick();
    EXPECT_EQ(previews, 3);
    EXPECT_FALSE(printed.contains(u"합계"_s));
    EXPECT_TRUE(approvalShown); // the demo site prints the approval box on blank forms ("0000000260" = "Y")

    // A width that is no number is named, and nothing is previewed.
    raw->exec(u"UPDATE QM_QCC_0021_OPTION SET G1 = '1.5cm'"_s);
    f->Option_Load();
    MessageBox::clear();
    f->Btn_Print1Click(f->Btn_Print1);
    EXPECT_EQ(previews, 3);
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts().value(0).contains(u"G1"_s));
}

QC_INSTANTIATE_DB_SUITE(WeighLogForm);

// Two labs on one database, each its own connection and its own weighing log, on a day of the demo's.
class WeighLogTwoLabs : public WeighLogForm
{
protected:
    const QString day = u"2026-11-03"_s;
    void SetUp() override
    {
        WeighLogForm::SetUp();
        b = std::make_unique<qctest::SecondClient>(GetParam());
    }
    void TearDown() override
    {
        b.reset();
        WeighLogForm::TearDown();
    }
    TFQCC_0021_01* openB()
    {
        auto* f = b->open(new TFQCC_0021_01, u"QCC_0021_01"_s, u"재료계량공정관리일지"_s, kD, kS);
        b->run([&] { f->loadDay(day); });
        return f;
    }
    // The C1 of the day's stored rows, in their order.
    QStringList storedC1()
    {
        const qcdb::RowSet rs =
            raw->select(u"SELECT C1 FROM QM_QCC_0021_DETAIL WHERE INSPT_DT = ? ORDER BY ORDNO"_s, {day});
        QStringList out;
        for (int r = 0; r < rs.size(); ++r)
            out << rs.text(r, 0);
        return out;
    }
    void bSavesC1(TFQCC_0021_01* fb, int row, const QString& value)
    {
        b->run([&] {
            type(fb->c_gr, u"C1"_s, row, value);
            MessageBox::clear();
            fb->Btn_SaveClick();
            EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join(u'|').toStdString();
        });
    }
    static void expectChangedBox(const char* said)
    {
        const QList<MessageBox::Shown> boxes = MessageBox::shown();
        ASSERT_EQ(boxes.size(), 1) << MessageBox::shownTexts().join(u'|').toStdString();
        EXPECT_EQ(boxes[0].buttons, MessageBox::Buttons::YesNo);
        EXPECT_TRUE(boxes[0].text.contains(u"다른 사용자가 이 자료를 먼저 저장했습니다"_s))
            << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.contains(QString::fromUtf8(said))) << boxes[0].text.toStdString();
    }
    std::unique_ptr<qctest::SecondClient> b;
};

// B changes a row of the day A has open and saves. A's save of another row stops with one question (B's value
// stored and on B's screen, A's edit on A's; Yes shows the stored day); A's delete of a row after B's next change
// stops the same way, and once A kept its screen (No) the next delete deletes.
TEST_P(WeighLogTwoLabs, ASaveOrDeleteOverAnotherLabsChangeOfTheDayStops)
{
    TFQCC_0021_01* f = open();
    f->loadDay(day);
    ASSERT_EQ(m(f->c_gr).rowCount(), 4);
    const QStringList before = storedC1();
    ASSERT_EQ(before.size(), 2);
    TFQCC_0021_01* fb = openB();
    bSavesC1(fb, 2, u"71.5"_s);
    EXPECT_EQ(storedC1(), (QStringList{u"71.5"_s, before[1]}));

    type(f->c_gr, u"C1"_s, 3, u"80.1"_s);
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    f->Btn_SaveClick();
    expectChangedBox("화면의 내용은 저장하지 않았습니다");
    EXPECT_EQ(storedC1(), (QStringList{u"71.5"_s, before[1]}));
    b->run([&] { EXPECT_EQ(cell(fb->c_gr, u"C1"_s, 2), u"71.5"_s); });
    EXPECT_EQ(cell(f->c_gr, u"C1"_s, 2), u"71.5"_s) << "the stored day, read again";
    EXPECT_EQ(cell(f->c_gr, u"C1"_s, 3), before[1]);
    EXPECT_FALSE(f->isModified());

    bSavesC1(fb, 3, u"81.5"_s);
    EXPECT_TRUE(qctest::tickBox(f->c_gr, u"삭제"_s, 2));
    MessageBox::clear();
    answers.boxes({MessageBox::No});
    f->Btn_DeleteClick();
    expectChangedBox("삭제하지 않았습니다");
    EXPECT_EQ(storedC1(), (QStringList{u"71.5"_s, u"81.5"_s}));
    EXPECT_EQ(m(f->c_gr).rowCount(), 4);
    MessageBox::clear();
    f->Btn_DeleteClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join(u'|').toStdString();
    EXPECT_EQ(storedC1(), QStringList{u"81.5"_s});
}

// Two labs each on a day of its own: both saves stored, nobody asked anything.
TEST_P(WeighLogTwoLabs, TwoLabsSavingTwoDaysAreNotStopped)
{
    TFQCC_0021_01* f = open();
    f->loadDay(u"2026-11-02"_s);
    ASSERT_GE(m(f->c_gr).rowCount(), 3);
    TFQCC_0021_01* fb = openB();
    type(f->c_gr, u"C1"_s, 2, u"60.5"_s);
    b->run([&] { type(fb->c_gr, u"C1"_s, 2, u"71.5"_s); });
    MessageBox::clear();
    f->Btn_SaveClick();
    b->run([&] { fb->Btn_SaveClick(); });
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join(u'|').toStdString();
    EXPECT_EQ(storedC1().value(0), u"71.5"_s);
    EXPECT_EQ(
        raw->scalar(u"SELECT C1 FROM QM_QCC_0021_DETAIL WHERE INSPT_DT = '2026-11-02' ORDER BY ORDNO"_s).toString(),
        u"60.5"_s);
}

QC_INSTANTIATE_DB_SUITE(WeighLogTwoLabs);

} // namespace

} // namespace plant_weigh_log_form_test

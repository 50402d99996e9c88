// The register form on the demo data of every backend: opening, search, the print of the register and its notices.
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/Shots.h"
#include "fieldmix/daily/PAS_QCC_0011_01.h"
#include "fieldmix/daily/core/FieldMixRecords.h"
#include "framework/DateCalendar.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace fieldmix_field_mix_register_form_test {

namespace {

const QString kD = QStringLiteral("000000000"), kS = QStringLiteral("00001");

class RegisterForm : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override { registerFieldMixRecordProcedures(); }
    void SetUp() override
    {
        FormFixture::SetUp();
        m_reportPath = ReportPath;
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        m_preview = TFQCC_0011_01::ShowPreview;
        TFQCC_0011_01::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            if (ReportMemo* m = r.findMemo("ORD_DT"))
                period = m->text;
            pages = int(r.preparedPages().size());
            if (!pdf.isEmpty())
                exportReportPdf(r, pdf);
        };
    }
    void TearDown() override
    {
        TFQCC_0011_01::ShowPreview = m_preview;
        ReportPath = m_reportPath;
        FormFixture::TearDown();
    }
    TFQCC_0011_01* open() { return openForm<TFQCC_0011_01>("QCC_0011_01", "현장배합발송대장", kD, kS); }
    static QString named(TFQCC_0011_01* f, const QString& name) { return Grid_GetNamed(*f->a_gr->model(), name); }
    static QString at(TFQCC_0011_01* f, const QString& col, int row)
    {
        return Grid_GetCellByCol(*f->b_gr->model(), col, row);
    }
    int previews = 0;
    int pages = 0;
    QString period;
    QString pdf;

private:
    QString m_reportPath;
    std::function<void(Report&, QWidget*)> m_preview;
};

TEST_P(RegisterForm, OpensOnTheMonthSearchesAndPrintsThePeriod)
{
    TFQCC_0011_01* f = open();
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    EXPECT_EQ(named(f, "검색시작일"), first.toString("yyyy-MM-dd"));
    EXPECT_EQ(named(f, "검색마감일"), first.addMonths(1).addDays(-1).toString("yyyy-MM-dd"));
    EXPECT_EQ(named(f, "ORDER"), "발행일자");
    EXPECT_EQ(named(f, "거래처"), "");
    EXPECT_EQ(f->b_gr->model()->rowCount(), 2);
    EXPECT_TRUE(f->Label1->isVisibleTo(f)) << "the demo site names its weighing-data server";
    EXPECT_TRUE(f->Label2->isVisibleTo(f));

    // The demo day: two printed reports of the day plan.
    Grid_SetNamed(*f->a_gr->model(), "검색시작일", "2026-03-01");
    Grid_SetNamed(*f->a_gr->model(), "검색마감일", "2026-03-31");
    f->Btn_AddClick();
    ASSERT_EQ(f->b_gr->model()->rowCount(), 3);
    EXPECT_EQ(at(f, "ORD_NO", 1), "1");
    EXPECT_EQ(at(f, "거래처명", 1), "(주)대림건설");
    EXPECT_EQ(at(f, "ORD_QT", 1), "120.00");
    EXPECT_EQ(at(f, "배합비", 2), "25-27-150");
    EXPECT_EQ(at(f, "CB1_C1", 2), "371");
    EXPECT_EQ(at(f, "CB1_AD1", 2), "2.23");
    EXPECT_FALSE(f->b_gr->model()->hasCheckBox(Grid_ColByName(*f->b_gr->model(), "출력"), 1));

    qctest::grab(f, "register-after-search", {1400, 500});
    pdf = qctest::shotPath("register.pdf");
    f->Btn_Print1Click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(period, "2026-03-01 ~ 2026-03-31");
    EXPECT_EQ(pages, 1);

    // The customer filter by name alone; a customer without reports leaves one empty row.
    Grid_SetNamed(*f->a_gr->model(), "거래처", "금강종합건설(주)/");
    f->Btn_AddClick();
    ASSERT_EQ(f->b_gr->model()->rowCount(), 2);
    EXPECT_EQ(at(f, "ORD_NO", 1), "2");
    Grid_SetNamed(*f->a_gr->model(), "거래처", "/없는코드");
    f->Btn_AddClick();
    EXPECT_EQ(f->b_gr->model()->rowCount(), 2);
    EXPECT_EQ(at(f, "ISU_SQ", 1), "");
}

// The customer's button searches the list by the typed name; the one chosen shows "name/code" and keeps its code and
// name for the search; a list given up leaves the cell as typed.
TEST_P(RegisterForm, TheCustomerIsSearchedByNameAndShownWithItsCode)
{
    TFQCC_0011_01* f = open();
    TCellColRow at;
    Grid_NamedCell(*f->a_gr->model(), "거래처", at);
    ASSERT_GE(at.Col, 0);
    QString searched;
    answers.dialogs([&searched](QDialog* d) {
        auto* pop = qobject_cast<TFB_POP*>(d);
        if (!pop)
            return int(QDialog::Rejected);
        QcGridModel& g = *pop->pop_gr->model();
        searched = Grid_GetCellByCol(g, "CUST_NM", g.currentRow());
        return qctest::popRowChosen("CUST_NM", "(주)대림건설")(d);
    });
    Grid_SetNamed(*f->a_gr->model(), "거래처", "대림");
    emit f->a_gr->ellipsisClicked(at.Col, at.Row);
    EXPECT_EQ(searched, "(주)대림건설") << "the typed name is searched";
    const QString code = named(f, "CUST_CD");
    EXPECT_FALSE(code.isEmpty());
    EXPECT_EQ(named(f, "CUST_NM"), "(주)대림건설");
    EXPECT_EQ(named(f, "거래처"), "(주)대림건설/" + code);

    answers.dialogs([](QDialog*) { return int(QDialog::Rejected); });
    Grid_SetNamed(*f->a_gr->model(), "거래처", "금강");
    emit f->a_gr->ellipsisClicked(at.Col, at.Row);
    EXPECT_EQ(named(f, "거래처"), "금강");
    EXPECT_EQ(named(f, "CUST_CD"), code);
}

// The period's dates are typed as in every other date cell (digits only, the dashes in place), over the month the form
// opened on; the calendar button still offers the cell's date and writes the day picked. The search takes the period.
TEST_P(RegisterForm, ThePeriodIsTypedOrPickedFromTheCalendar)
{
    TFQCC_0011_01* f = open();
    QcGrid* a = f->a_gr;
    auto cellOf = [a](const char* name) {
        TCellColRow at;
        Grid_NamedCell(*a->model(), QString::fromUtf8(name), at);
        return at;
    };
    // Keys go to the grid until its editor opens, then to the editor's line.
    auto typeKeys = [a](const QString& keys) {
        for (const QChar ch : keys) {
            QWidget* target = a;
            if (a->isEditing())
                if (auto* le = a->editorWidget()->findChild<QLineEdit*>())
                    target = le;
            QKeyEvent press(QEvent::KeyPress, ch.unicode(), Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &press);
        }
    };
    const struct
    {
        const char* cell;
        const char* keys;
        const char* stored;
    } cases[] = {{"검색시작일", "20260301", "2026-03-01"},
                 {"검색마감일", "2026-03-31", "2026-03-31"},
                 {"검색시작일", "20260302", "2026-03-02"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const TCellColRow at = cellOf(c.cell);
        a->setFocus();
        a->model()->setCurrentCell(at.Col, at.Row);
        typeKeys(QString::fromUtf8(c.keys));
        ASSERT_TRUE(a->isEditing()) << "typing opens the cell's editor";
        ASSERT_TRUE(a->commitEdit());
        EXPECT_EQ(named(f, c.cell), QString::fromUtf8(c.stored));
    }
    f->Btn_AddClick();
    EXPECT_EQ(f->b_gr->model()->rowCount(), 3) << "the demo day's two reports";

    // A day that does not exist is refused where it is typed, named, and the cell keeps its date.
    for (const char* keys : {"20261345", "20260230"}) {
        SCOPED_TRACE(keys);
        const TCellColRow at = cellOf("검색시작일");
        MessageBox::clear();
        a->setFocus();
        a->model()->setCurrentCell(at.Col, at.Row);
        typeKeys(QString::fromUtf8(keys));
        ASSERT_TRUE(a->isEditing());
        EXPECT_FALSE(a->commitEdit());
        EXPECT_EQ(named(f, "검색시작일"), "2026-03-02");
        ASSERT_FALSE(MessageBox::shown().isEmpty());
        EXPECT_TRUE(MessageBox::shown().last().text.startsWith("날짜가 올바르지 않습니다"))
            << MessageBox::shown().last().text.toStdString();
    }

    // The button opens the calendar on the typed date; the day picked replaces it.
    const TCellColRow start = cellOf("검색시작일");
    a->editCell(start.Col, start.Row);
    ASSERT_TRUE(a->isEditing());
    auto* button = a->editorWidget()->findChild<QToolButton*>("ellipsis");
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_TRUE(f->PCalendar1->isVisibleTo(f));
    EXPECT_EQ(f->PCalendar1->selectedDate(), QDate(2026, 3, 2));
    f->PCalendar1->setSelectedDate(QDate(2026, 3, 10));
    emit f->PCalendar1->clicked(QDate(2026, 3, 10));
    EXPECT_FALSE(f->PCalendar1->isVisibleTo(f));
    EXPECT_EQ(named(f, "검색시작일"), "2026-03-10");
    f->Btn_AddClick();
    EXPECT_EQ(f->b_gr->model()->rowCount(), 3);
}

// The search header's cells: labels fixed; the dates typed through the mask beside the calendar button, the customer
// typed or looked up, the order and issue kind chosen, all yellow; no current cell is marked. In the list only the
// delete tick is typed (the print tick too, where shown), the quantity stands right and a shipment plan's report is
// yellow.
TEST_P(RegisterForm, TheSearchHeaderAndTheListSayWhatIsTyped)
{
    TFQCC_0011_01* f = open();
    QcGrid* a = f->a_gr;
    const QColor yellow(255, 255, 221);
    const struct
    {
        int col;
        bool fixed;
        GridEditor editor;
        const char* mask;
        bool yellow;
    } header[] = {
        {0, true, GridEditor::Text, "", false},     {1, false, GridEditor::Ellipsis, "####-##-##", true},
        {2, true, GridEditor::Text, "", false},     {3, false, GridEditor::Ellipsis, "####-##-##", true},
        {5, false, GridEditor::Ellipsis, "", true}, {7, false, GridEditor::ComboList, "", true},
    };
    a->setFocus();
    for (const auto& c : header) {
        SCOPED_TRACE(c.col);
        a->model()->setCurrentCell(c.col, 0);
        EXPECT_EQ(a->cellFixed(c.col, 0), c.fixed);
        EXPECT_EQ(a->cellEditable(c.col, 0), !c.fixed);
        if (!c.fixed) {
            EXPECT_EQ(a->editorKind(c.col, 0), c.editor);
            EXPECT_EQ(a->getEditMask(c.col, 0), QString::fromUtf8(c.mask));
        }
        QcGrid::CellStyle st;
        a->getCellColor(c.col, 0, st);
        EXPECT_EQ(st.background == yellow, c.yellow);
        EXPECT_EQ(st.background.isValid(), c.yellow);
    }

    Grid_SetNamed(*a->model(), "검색시작일", "2026-03-01");
    Grid_SetNamed(*a->model(), "검색마감일", "2026-03-31");
    f->Btn_AddClick();
    QcGrid* b = f->b_gr;
    b->clearFocus();
    QcGridModel& m = *b->model();
    ASSERT_EQ(m.rowCount(), 3);
    Grid_SetCellByCol(m, QStringLiteral("WDIV"), 1, QStringLiteral("2"));
    Grid_SetCellByCol(m, QStringLiteral("WDIV"), 2, QStringLiteral("1"));
    auto col = [&m](const char* name) { return Grid_ColByName(m, QString::fromUtf8(name)); };
    const struct
    {
        const char* col;
        int row;
        bool typed;
        int align;
        bool yellow;
    } list[] = {
        {"삭제", 1, true, 0, true},
        {"삭제", 2, true, 0, false},
        {"ORD_QT", 1, false, int(Qt::AlignRight | Qt::AlignVCenter), true},
        {"ORD_QT", 0, false, 0, false},
        {"삭제", 0, false, 0, false},
    };
    for (const auto& c : list) {
        SCOPED_TRACE(std::string(c.col) + " " + std::to_string(c.row));
        ASSERT_GE(col(c.col), 0);
        EXPECT_EQ(b->cellEditable(col(c.col), c.row), c.typed);
        EXPECT_EQ(b->getAlignment(col(c.col), c.row), c.align);
        QcGrid::CellStyle st;
        b->getCellColor(col(c.col), c.row, st);
        EXPECT_EQ(st.background == QColor(Qt::yellow), c.yellow);
    }
}

// The calendar of the period's dates: under its cell on the cell's date (today when the cell holds none), days named
// from Sunday and months by number, the month's days of the site's issued reports green, read again for another
// month shown; leaving it hides it with the cell as it was.
TEST_P(RegisterForm, TheCalendarMarksTheSitesIssueDaysOfTheMonthShown)
{
    // Beside the demo day (2026-03-10, two reports): a report of April and one of another site in March.
    for (auto [sq, site, day] :
         {std::tuple{"QCC000801202604030001", "00001", "2026-04-03"}, {"QCC000801202603120001", "00002", "2026-03-12"}})
        raw->exec("INSERT INTO QM_QCC_0008_DETAIL (부문코드, SUBSITE_CD, PRODUCT_CD, ISU_SQ, IN_DT) VALUES (?, ?, "
                  "'1-52P', ?, ?)",
                  {kD, QString::fromUtf8(site), QString::fromUtf8(sq), QString::fromUtf8(day)});
    TFQCC_0011_01* f = open();
    f->resize(1000, 600);
    QcGridModel& a = *f->a_gr->model();
    TCellColRow start, end;
    Grid_NamedCell(a, "검색시작일", start);
    Grid_NamedCell(a, "검색마감일", end);
    DateCalendar* cal = f->PCalendar1;
    EXPECT_FALSE(cal->isVisibleTo(f));

    Grid_SetNamed(a, "검색마감일", "2026-03-31");
    emit f->a_gr->ellipsisClicked(end.Col, end.Row);
    ASSERT_TRUE(cal->isVisibleTo(f));
    EXPECT_EQ(cal->selectedDate(), QDate(2026, 3, 31));
    const QRect cell = f->a_gr->cellRect(end.Col, end.Row);
    EXPECT_EQ(cal->pos(), f->a_gr->viewport()->mapTo(f, QPoint(cell.left(), cell.bottom() + 1))) << "under its cell";
    EXPECT_EQ(cal->markedDays(), QList<QDate>{QDate(2026, 3, 10)});
    EXPECT_EQ(cal->dateTextFormat(QDate(2026, 3, 10)).background().color(), QColor(0, 255, 0));
    EXPECT_EQ(cal->firstDayOfWeek(), Qt::Sunday);
    EXPECT_NE(cal->weekdayTextFormat(Qt::Saturday).foreground(), cal->weekdayTextFormat(Qt::Monday).foreground());
    auto* month = cal->findChild<QToolButton*>("qt_calendar_monthbutton");
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), "3");
    auto* view = cal->findChild<QAbstractItemView*>();
    ASSERT_NE(view, nullptr);
    QStringList dayNames;
    for (int c = 0; c < 7; ++c)
        dayNames << view->model()->index(0, c).data().toString();
    EXPECT_EQ(dayNames, QStringList({"일", "월", "화", "수", "목", "금", "토"}));
    qctest::grab(f, "date-calendar-marks");

    cal->showNextMonth();
    EXPECT_EQ(month->text(), "4");
    EXPECT_TRUE(cal->markedDays().contains(QDate(2026, 4, 3)));
    EXPECT_FALSE(cal->markedDays().contains(QDate(2026, 3, 12))) << "another site's day";

    // Leaving the calendar hides it; the cell keeps its date.
    f->activateWindow();
    QApplication::setActiveWindow(f);
    cal->setFocus();
    f->Btn_Add->setFocus();
    EXPECT_FALSE(cal->isVisibleTo(f));
    EXPECT_EQ(named(f, "검색마감일"), "2026-03-31");

    // A cell without a date opens on today; the day chosen is written as the form's dates are.
    Grid_SetNamed(a, "검색시작일", "");
    emit f->a_gr->ellipsisClicked(start.Col, start.Row);
    EXPECT_EQ(cal->selectedDate(), QDate::currentDate());
    cal->chooseDay(QDate(2026, 2, 5));
    EXPECT_FALSE(cal->isVisibleTo(f));
    EXPECT_EQ(named(f, "검색시작일"), "2026-02-05");
    EXPECT_EQ(named(f, "검색마감일"), "2026-03-31");
}

TEST_P(RegisterForm, DeleteIsNotOfferedAndAMissingTemplateIsNamed)
{
    // Another site of the department: the demo site's weighing-data server is not its own.
    TFQCC_0011_01* f = openForm<TFQCC_0011_01>("QCC_0011_01", "현장배합발송대장", kD, "00002");
    EXPECT_FALSE(f->Label1->isVisibleTo(f));
    f->Btn_Delete2Click();
    ASSERT_FALSE(MessageBox::shown().isEmpty());
    EXPECT_EQ(MessageBox::shown().last().text, "준비중에 있습니다");

    ReportPath = qctest::tempDir() + "/none/";
    f->Btn_Print1Click();
    EXPECT_EQ(previews, 0);
    EXPECT_TRUE(MessageBox::shown().last().text.contains("레미콘현장배합발송대장.fr3"));
}

QC_INSTANTIATE_DB_SUITE(RegisterForm);

} // namespace

} // namespace fieldmix_field_mix_register_form_test

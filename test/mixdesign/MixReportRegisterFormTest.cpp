// The register of issued mix reports on the demo data of every backend: opening on the last ten days, the search with
// typed and looked-up customers and sites, the calendar of the period's dates with its marks, the print over the list
// (one empty record when nothing was found), the blank form's approval box, a missing template named.
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "framework/DateCalendar.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/records/FieldBehaviour.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/report/PAS_QCG_0006_01.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

#include <QDate>
#include <QPushButton>
#include <QTabWidget>

namespace mixdesign_mix_report_register_form_test {

using namespace Qt::StringLiterals;

namespace {

const QString kRegisterDept = u"000000000"_s, kRegisterSite = u"00001"_s;

class MixReportRegisterForm : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerMixDesignProcedures();
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        m_reportPath = ReportPath;
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        m_preview = TFQCG_0006_01::ShowPreview;
        TFQCG_0006_01::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            pages = int(r.preparedPages().size());
            records.clear();
            // What the template's data band reads: every record of the data set, a few of its fields.
            if (ReportDataSet* ds = r.dataSet(u"frxUserDataSet1"_s)) {
                for (ds->first(); !ds->eof(); ds->next())
                    records << QStringList{ds->value(u"PRN_DT"_s).toString(), ds->value(u"CUST_NM"_s).toString(),
                                           ds->value(u"설계번호"_s).toString(), ds->value(u"SERKE_CD"_s).toString()};
                dataSets = 1;
            } else {
                dataSets = 0;
            }
            const ReportComponent* box = r.findObject(u"KulJea_Box"_s);
            approvalBox = box && box->visible;
            if (!pdf.isEmpty())
                exportReportPdf(r, qctest::keptPath(pdf));
        };
    }
    void TearDown() override
    {
        TFQCG_0006_01::ShowPreview = m_preview;
        ReportPath = m_reportPath;
        FormFixture::TearDown();
    }
    TFQCG_0006_01* open()
    {
        return openForm<TFQCG_0006_01>(u"QCG_0006_01"_s, u"배합보고서 발행현황"_s, kRegisterDept, kRegisterSite);
    }
    static QString named(TFQCG_0006_01* f, const QString& name) { return Grid_GetNamed(*f->in_t_gr->model(), name); }
    static void setNamed(TFQCG_0006_01* f, const QString& name, const QString& text)
    {
        Grid_SetNamed(*f->in_t_gr->model(), name, text);
    }
    // A search cell typed as a user types it: the text written, then the field's reaction.
    static void typeNamed(TFQCG_0006_01* f, const QString& name, const QString& text)
    {
        TCellColRow rec;
        Grid_NamedCell(*f->in_t_gr->model(), name, rec);
        f->in_t_gr->model()->setCurrentCell(rec.Col, rec.Row);
        f->in_t_gr->model()->setCellText(rec.Col, rec.Row, text);
        emit f->in_t_gr->cellChanged(rec.Col, rec.Row);
    }
    static void lookup(TFQCG_0006_01* f, const QString& name)
    {
        TCellColRow rec;
        Grid_NamedCell(*f->in_t_gr->model(), name, rec);
        f->searchFields->runLookup(rec.Col, rec.Row);
    }
    static QString at(TFQCG_0006_01* f, const QString& col, int row)
    {
        return Grid_GetCellByCol(*f->in_b_gr->model(), col, row);
    }
    static QStringList column(TFQCG_0006_01* f, const QString& col)
    {
        QStringList out;
        for (int r = 1; r < f->in_b_gr->model()->rowCount(); ++r)
            out << at(f, col, r);
        return out;
    }
    // A report of the demo site: code, product, issue date, customer and delivery site.
    void addReport(const QString& inCd, const QString& product, const QString& day, const QString& cust,
                   const QString& custNm, const QString& fild, const QString& fildNm)
    {
        raw->exec(
            "INSERT INTO QM_QCG_0005 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, PRN_DT, CUST_CD, CUST_NM, FILD_CD, "
            "FILD_NM, SUSIN_NM, SERKE_NO, SERKE_NO2, SERKE_CD, BEAHAPBI, ITEMCFG_NM, PRN_GB, BALSONG_GB, KIKAN) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2026-01', '1', '1', '25-24-150', '1', '발행', 'FAX', ?)",
            {kRegisterDept, kRegisterSite, product, inCd, day, cust, custNm, fild, fildNm, custNm,
             day + u" ~ 2026-12-31"_s});
    }
    int previews = 0, pages = 0, dataSets = 0;
    bool approvalBox = false;
    QList<QStringList> records;
    QString pdf;

private:
    QString m_reportPath;
    std::function<void(Report&, QWidget*)> m_preview;
};

TEST_P(MixReportRegisterForm, OpensOnTheLastTenDaysAndListsThePeriodNewestFirst)
{
    TFQCG_0006_01* f = open();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(named(f, u"START_DT"_s), today.addDays(-10).toString(u"yyyy-MM-dd"_s));
    EXPECT_EQ(named(f, u"END_DT"_s), today.toString(u"yyyy-MM-dd"_s));
    EXPECT_EQ(f->PageControl1->tabText(0), u"배합보고서 발행현황"_s);
    EXPECT_FALSE(f->PCalendar1->isVisibleTo(f));
    QcGridModel& b = *f->in_b_gr->model();
    EXPECT_EQ(b.cellText(Grid_ColByName(b, u"CUST_NM"_s), 0), u"   거래처명   "_s) << "captions keep their blanks";
    EXPECT_EQ(b.colWidth(Grid_ColByName(b, u"IN_CD"_s)), 0);
    EXPECT_EQ(b.colWidth(0), 20);
    EXPECT_EQ(b.rowCount(), 2) << "no demo report in the last ten days: one empty row";

    // The demo reports of February, the second on the end date.
    setNamed(f, u"START_DT"_s, u"2026-02-01"_s);
    setNamed(f, u"END_DT"_s, u"2026-02-10"_s);
    f->SpeedButton2Click();
    ASSERT_EQ(b.rowCount(), 3);
    EXPECT_EQ(column(f, u"PRN_DT"_s), QStringList({u"2026-02-10"_s, u"2026-02-03"_s}));
    EXPECT_EQ(at(f, u"CUST_NM"_s, 1), u"금강종합건설(주)"_s);
    EXPECT_EQ(at(f, u"FILD_NM"_s, 1), u"조치원 복합청사 현장"_s);
    EXPECT_EQ(at(f, u"설계번호"_s, 1), u"2026-01-1"_s);
    EXPECT_EQ(at(f, u"BEAHAPBI"_s, 2), u"25-24-150"_s);
    EXPECT_EQ(at(f, u"IN_CD"_s, 2), u"QCG520260203000000001"_s);

    // Coming back to the tab searches again with the conditions shown.
    addReport(u"QCG520260205000000009"_s, u"1-52P"_s, u"2026-02-05"_s, u"13"_s, u"세종특별자치시청"_s, u"14"_s,
              u"연기면 도로확장 현장"_s);
    f->MyFormCurrenDataLoad();
    EXPECT_EQ(column(f, u"PRN_DT"_s), QStringList({u"2026-02-10"_s, u"2026-02-05"_s, u"2026-02-03"_s}));

    // A period without reports empties the list to one row.
    setNamed(f, u"END_DT"_s, u"2026-02-02"_s);
    f->SpeedButton2Click();
    EXPECT_EQ(b.rowCount(), 2);
    EXPECT_EQ(at(f, u"CUST_NM"_s, 1), QString());
}

// The customer and site cells: a typed code is the whole code, a lookup writes "name/code" and the hidden codes; a
// new customer keeps the site chosen before, so both filters apply; a cell emptied by typing lets its codes go.
TEST_P(MixReportRegisterForm, CustomerAndSiteAreTypedOrLookedUp)
{
    addReport(u"QCG520260204000000011"_s, u"1-52P"_s, u"2026-02-04"_s, u"11"_s, u"(주)대림건설"_s, u"12"_s,
              u"대평동 근린생활시설 현장"_s);
    TFQCG_0006_01* f = open();
    setNamed(f, u"START_DT"_s, u"2026-02-01"_s);
    setNamed(f, u"END_DT"_s, u"2026-02-28"_s);
    const struct
    {
        const char* customer;
        const char* site;
        QStringList days;
    } typed[] = {{"11", "", {"2026-02-04", "2026-02-03"}},
                 {"1", "", {""}},
                 {"(주)대림건설/11", "12", {"2026-02-04"}},
                 {"", "13", {"2026-02-10"}},
                 {"12' OR '1'='1", "", {""}}};
    for (const auto& c : typed) {
        SCOPED_TRACE(c.customer);
        typeNamed(f, u"거래처명"_s, QString::fromUtf8(c.customer));
        typeNamed(f, u"납품처명"_s, QString::fromUtf8(c.site));
        f->SpeedButton2Click();
        EXPECT_EQ(column(f, u"PRN_DT"_s), c.days);
    }
    EXPECT_TRUE(MessageBox::shown().isEmpty());

    // The site looked up for customer 11: both cells and the four hidden codes.
    typeNamed(f, u"거래처명"_s, QString());
    typeNamed(f, u"납품처명"_s, QString());
    setNamed(f, u"CUST_CD"_s, u"11"_s);
    answers.dialogs(qctest::popRowChosen(u"FILD_CD"_s, u"12"_s));
    lookup(f, u"납품처명"_s);
    EXPECT_EQ(named(f, u"납품처명"_s), u"대평동 근린생활시설 현장/12"_s);
    EXPECT_EQ(named(f, u"거래처명"_s), u"(주)대림건설/11"_s);
    EXPECT_EQ(named(f, u"FILD_CD"_s), u"12"_s);
    EXPECT_EQ(named(f, u"FILD_NM"_s), u"대평동 근린생활시설 현장"_s);
    EXPECT_EQ(named(f, u"CUST_NM"_s), u"(주)대림건설"_s);

    // Another customer looked up keeps that site: no report of 금강 at 대평동.
    answers.dialogs(qctest::popRowChosen(u"CUST_CD"_s, u"12"_s));
    lookup(f, u"거래처명"_s);
    EXPECT_EQ(named(f, u"거래처명"_s), u"금강종합건설(주)/12"_s);
    EXPECT_EQ(named(f, u"CUST_CD"_s), u"12"_s);
    EXPECT_EQ(named(f, u"납품처명"_s), u"대평동 근린생활시설 현장/12"_s);
    f->SpeedButton2Click();
    EXPECT_EQ(column(f, u"PRN_DT"_s), QStringList{QString()});

    // A lookup given up changes nothing; emptying the cells by typing empties their codes.
    answers.dialogs(int(QDialog::Rejected));
    lookup(f, u"거래처명"_s);
    EXPECT_EQ(named(f, u"거래처명"_s), u"금강종합건설(주)/12"_s);
    typeNamed(f, u"거래처명"_s, QString());
    typeNamed(f, u"납품처명"_s, QString());
    for (const char* hidden : {"CUST_CD", "CUST_NM", "FILD_CD", "FILD_NM"})
        EXPECT_EQ(named(f, QString::fromLatin1(hidden)), QString()) << hidden;
    f->SpeedButton2Click();
    EXPECT_EQ(f->in_b_gr->model()->rowCount(), 4);
}

// The period's dates are picked only: the button opens the calendar on the cell's date; the day chosen is written and
// nothing is searched. The calendar marks the site's issue days of every product, adding marks month by month.
TEST_P(MixReportRegisterForm, DatesArePickedFromACalendarMarkingEveryProduct)
{
    addReport(u"QCG520260206000000012"_s, u"1-52A"_s, u"2026-02-06"_s, u"11"_s, u"(주)대림건설"_s, u"11"_s,
              u"세종 6-4생활권 공동주택 현장"_s);
    addReport(u"QCG520260312000000013"_s, u"1-52P"_s, u"2026-03-12"_s, u"11"_s, u"(주)대림건설"_s, u"11"_s,
              u"세종 6-4생활권 공동주택 현장"_s);
    raw->exec("INSERT INTO QM_QCG_0005 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, PRN_DT) VALUES (?, '00002', "
              "'1-52P', 'QCG520260207000000014', '2026-02-07')",
              {kRegisterDept});
    TFQCG_0006_01* f = open();
    f->resize(1200, 600);
    QcGridModel& t = *f->in_t_gr->model();
    TCellColRow start;
    Grid_NamedCell(t, u"START_DT"_s, start);
    setNamed(f, u"START_DT"_s, u"2026-02-01"_s);
    f->searchFields->runLookup(start.Col, start.Row);
    DateCalendar* cal = f->PCalendar1;
    ASSERT_TRUE(cal->isVisibleTo(f));
    EXPECT_EQ(cal->selectedDate(), QDate(2026, 2, 1));
    EXPECT_EQ(cal->markedDays(), QList<QDate>({QDate(2026, 2, 3), QDate(2026, 2, 6), QDate(2026, 2, 10)}))
        << "the other product's day marked, the other site's not";
    cal->showNextMonth();
    EXPECT_TRUE(cal->markedDays().contains(QDate(2026, 3, 12)));
    EXPECT_TRUE(cal->markedDays().contains(QDate(2026, 2, 3))) << "marks are added, never removed";

    const int rowsBefore = f->in_b_gr->model()->rowCount();
    cal->chooseDay(QDate(2026, 2, 4));
    EXPECT_FALSE(cal->isVisibleTo(f));
    EXPECT_EQ(named(f, u"START_DT"_s), u"2026-02-04"_s);
    EXPECT_EQ(f->in_b_gr->model()->rowCount(), rowsBefore) << "picking a day does not search";
}

// The print walks the list through frxUserDataSet1 (one empty record for an empty list); the blank form has no data
// set and shows the approval box only when the site asks for it; a missing template is named once.
TEST_P(MixReportRegisterForm, PrintsTheListAndTheBlankForm)
{
    TFQCG_0006_01* f = open();
    setNamed(f, u"START_DT"_s, u"2026-02-01"_s);
    setNamed(f, u"END_DT"_s, u"2026-02-28"_s);
    f->SpeedButton2Click();
    pdf = u"mix-report-register.pdf"_s;
    f->SpeedButton42Click();
    pdf.clear();
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(dataSets, 1);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(records, QList<QStringList>({{u"2026-02-10"_s, u"금강종합건설(주)"_s, u"2026-01-1"_s, u"2"_s},
                                           {u"2026-02-03"_s, u"(주)대림건설"_s, u"2026-01-1"_s, u"1"_s}}));

    setNamed(f, u"END_DT"_s, u"2026-02-02"_s);
    f->SpeedButton2Click();
    f->SpeedButton42Click();
    EXPECT_EQ(records, QList<QStringList>({{QString(), QString(), QString(), QString()}})) << "one empty record";

    const struct
    {
        const char* option;
        bool box;
    } blanks[] = {{"Y", true}, {"N", false}};
    for (const auto& c : blanks) {
        raw->exec("DELETE FROM BSCONFIG_SITE WHERE CFG_CD = '0000000260'");
        raw->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, '0000000260', ?)",
                  {kRegisterDept, kRegisterSite, QString::fromLatin1(c.option)});
        if (c.box)
            pdf = u"mix-report-register-blank.pdf"_s;
        f->BinPrint->trigger();
        pdf.clear();
        EXPECT_EQ(dataSets, 0) << c.option;
        EXPECT_EQ(approvalBox, c.box) << c.option;
    }
    EXPECT_EQ(f->BinPrint->shortcut(), QKeySequence(Qt::Key_F5));

    const int before = previews;
    ReportPath = qctest::tempDir() + u"/none/"_s;
    f->SpeedButton42Click();
    EXPECT_EQ(previews, before);
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_TRUE(MessageBox::shown().last().text.contains(u"레미콘배합보고서발행현황.fr3"_s));
}

// A year of reports listed (the screenshot of the form with its list).
TEST_P(MixReportRegisterForm, AYearListed)
{
    const QStringList customers = {u"11"_s, u"12"_s, u"13"_s};
    const QStringList names = {u"(주)대림건설"_s, u"금강종합건설(주)"_s, u"세종특별자치시청"_s};
    const QStringList sites = {u"세종 6-4생활권 공동주택 현장"_s, u"조치원 복합청사 현장"_s, u"연기면 도로확장 현장"_s};
    for (int i = 0; i < 40; ++i) {
        const QDate day = QDate(2025, 3, 1).addDays(i * 9);
        addReport(u"QCG5"_s + day.toString(u"yyyyMMdd"_s) + u"%1"_s.arg(100 + i, 9, 10, QChar(u'0')), u"1-52P"_s,
                  day.toString(u"yyyy-MM-dd"_s), customers[i % 3], names[i % 3], customers[i % 3], sites[i % 3]);
    }
    TFQCG_0006_01* f = open();
    setNamed(f, u"START_DT"_s, u"2025-03-01"_s);
    setNamed(f, u"END_DT"_s, u"2026-02-28"_s);
    f->SpeedButton2Click();
    EXPECT_EQ(f->in_b_gr->model()->rowCount(), 1 + 40 + 2);
    const QStringList days = column(f, u"PRN_DT"_s);
    QStringList sorted = days;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    EXPECT_EQ(days, sorted);
    f->resize(1400, 600);
    qctest::grab(f, u"mix-report-register"_s);
}

QC_INSTANTIATE_DB_SUITE(MixReportRegisterForm);

} // namespace

} // namespace mixdesign_mix_report_register_form_test

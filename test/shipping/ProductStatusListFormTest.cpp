// The status list of product inspection as a user drives it, on every backend: an empty list until 자료불러오기, the
// lots of the period, the print over the list and the blank form, deleting ticked lots (asked first, nothing ticked
// said, a failing delete said once with the list kept), and the issue list whose only tickable rows are issued ones.
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "common/TickBox.h"
#include "framework/DateCalendar.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/records/FieldBehaviour.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportDataSet.h"
#include "report/core/ReportExport.h"
#include "shipping/product/core/ProductCheckRecords.h"
#include "shipping/productstatus/PAS_QCD_0002_01.h"
#include "widgets/QcGrid.h"

#include <QDate>

namespace shipping_product_status_list_form_test {

using namespace shipping;
using namespace Qt::StringLiterals;

namespace productstatusform {

// These keys go into the saved days, the opened forms and the raw inserts alike, so a row written
// under other values would not show in the lists under test.
const QString kDept = u"000000001"_s, kSite = u"00001"_s, kProduct = u"1-52P"_s;

// Each test starts from the same three stored days: internal 2026-05-04 with two lots, internal
// 2026-05-20 with one, and external 2026-05-04 with two deliveries, of which the first has one lot
// and a sent date. The counts and row numbers in the tests rest on this data.
class ProductStatusListForm : public qctest::FormFixture
{
protected:
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerProductInspectionProcedures();
    }
    // Report folder and preview hook are globals, so their old values are kept before being
    // replaced and go back in TearDown.
    void SetUp() override
    {
        FormFixture::SetUp();
        m_reportPath = ReportPath;
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        m_preview = TFQCD_0002_01::ShowPreview;
        // Stands in for the preview window: it counts the call and reads the report's data set
        // into "lot|28-day mean|inspection date" lines. It captures the fixture, so it must not
        // outlive the test.
        TFQCD_0002_01::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            // Cleared before the data set is looked up, so a report without rows leaves an empty
            // list instead of the lines of the previous print.
            records.clear();
            if (ReportDataSet* ds = r.dataSet(u"frxUserDataSet1_QCD_0002_01"_s))
                for (ds->first(); !ds->eof(); ds->next())
                    records << ds->value(u"LOT_NO"_s).toString() + u"|"_s + ds->value(u"KANGDO28_AVG"_s).toString() +
                                   u"|"_s + ds->value(u"INSPT_DT"_s).toString();
            if (!pdf.isEmpty())
                qctest::keepPdf(r, pdf);
        };
        save(u"2026-05-04"_s, u"제품내부"_s, {{u"1"_s, {{u"2605040011"_s, u"25.30"_s}, {u"2605040012"_s, u""_s}}}});
        save(u"2026-05-20"_s, u"제품내부"_s, {{u"2"_s, {{u"2605200021"_s, u"31.00"_s}}}});
        // Delivery 1 is sent on 2026-05-06 and has a lot; delivery 2 has neither lot nor sent
        // date.
        save(u"2026-05-04"_s, u"제품외부"_s, {{u"1"_s, {{u"2605040011"_s, u"25.30"_s}}}, {u"2"_s, {}}},
             u"2026-05-06"_s);
    }
    void TearDown() override
    {
        // The hook points into this fixture, so it is taken out before the base class tears down.
        TFQCD_0002_01::ShowPreview = m_preview;
        ReportPath = m_reportPath;
        FormFixture::TearDown();
    }

    struct Delivery
    {
        QString ordNo;
        QList<QPair<QString, QString>> lots; // lot number, 28-day mean
    };
    // A stored day; the first delivery of an external day is sent on `sent`.
    void save(const QString& day, const QString& kind, const QList<Delivery>& deliveries, const QString& sent = {})
    {
        ProductDay d{kDept, kSite, kProduct, day, kind, u"OPT1"_s, u"3"_s, {}, {}};
        for (const Delivery& in : deliveries) {
            ProductDelivery del;
            del.marked = true;
            // At least one entry has to name std::pair, or the braced list has no element type to
            // deduce.
            for (const auto& [name, value] : {std::pair{u"ORD_NO"_s, in.ordNo},
                                              {u"ORD_DT"_s, day},
                                              {u"KIND"_s, kind},
                                              {u"CUST_CD"_s, u"C1"_s},
                                              {u"CUST_NM"_s, u"가건설"_s},
                                              {u"FILD_NM"_s, u"가현장"_s},
                                              {u"BEAHAPBI"_s, u"25-24-150"_s},
                                              {u"ORDOUT_QT"_s, u"500"_s},
                                              {u"DECISION"_s, u"합격"_s}})
                del.cells.set(name, value);
            // The list is still empty only while the first delivery is built, because the append
            // comes at the end of the loop. Internal days pass no date and get an empty cell.
            if (d.deliveries.isEmpty())
                del.cells.set(u"PRN_DT"_s, sent);
            for (const auto& [no, mean] : in.lots) {
                ProductLot lot;
                lot.marked = true;
                lot.cells.set(u"LOT_NO"_s, no);
                lot.cells.set(u"SLUMP_AVG"_s, u"150"_s);
                // A lot without a mean gets no strength row at all, which is how the list comes to
                // show an empty KANGDO28_AVG for 2605040012.
                if (!mean.isEmpty())
                    lot.strength << ProductStrengthRow{u"28_AVG"_s, {{{u"NAVG"_s, mean}}}};
                del.lots << lot;
            }
            d.deliveries << del;
        }
        // A failed assertion leaves just this helper, but GoogleTest then skips the test body, so
        // no test runs on half the data.
        ASSERT_TRUE(productDaySave(*raw, d).ok());
    }
    // One form class serves several lists, and the program id picks which: QCD_0002_01 internal,
    // QCD_0004_01 external, QCD_0008_01 the issue list.
    TFQCD_0002_01* open(const QString& id) { return openForm<TFQCD_0002_01>(id, u"제품검사현황"_s, kDept, kSite); }
    // Sets fixed dates around both stored days, since the form's default start is ten days before
    // today. The list changes only with the SpeedButton2Click that follows.
    static void period(TFQCD_0002_01* f)
    {
        Grid_SetNamed(*f->in_t_gr->model(), u"START_DT"_s, u"2026-05-01"_s);
        Grid_SetNamed(*f->in_t_gr->model(), u"END_DT"_s, u"2026-05-31"_s);
    }
    // Row 0 is the header, so reading starts at row 1. An empty list still has one blank row and
    // gives one empty string, not an empty list.
    static QStringList column(TFQCD_0002_01* f, const QString& col)
    {
        QStringList out;
        for (int r = 1; r < f->in_b_gr->model()->rowCount(); ++r)
            out << Grid_GetCellByCol(*f->in_b_gr->model(), col, r);
        return out;
    }
    static void tick(TFQCD_0002_01* f, int row)
    {
        EXPECT_TRUE(qctest::tickBox(f->in_b_gr, u"삭제"_s, row)) << "row " << row;
    }
    // Counts lots of every kind. The stored days give 2 + 1 + 1 = 4.
    int storedLots() { return raw->scalar(u"SELECT COUNT(*) FROM QM_QCD_0001_LOT"_s).toInt(); }

    int previews = 0;
    QStringList records;
    QString pdf;

private:
    QString m_reportPath;
    std::function<void(Report&, QWidget*)> m_preview;
};

TEST_P(ProductStatusListForm, ListsThePeriodsLotsAndPrintsThem)
{
    TFQCD_0002_01* f = open(u"QCD_0002_01"_s);
    QcGridModel& b = *f->in_b_gr->model();
    EXPECT_EQ(Grid_GetNamed(*f->in_t_gr->model(), u"START_DT"_s),
              QDate::currentDate().addDays(-10).toString(u"yyyy-MM-dd"_s));
    EXPECT_EQ(Grid_GetNamed(*f->in_t_gr->model(), u"정렬기준"_s), u"출하일자"_s);
    // Header plus the one blank row of a list not yet loaded.
    EXPECT_EQ(b.rowCount(), 2);
    EXPECT_EQ(Grid_ColByName(b, u"PRN_DT"_s), -1) << "an internal kind has no issue columns";

    period(f);
    EXPECT_EQ(b.rowCount(), 2) << "picking dates loads nothing";
    f->SpeedButton2Click();
    EXPECT_EQ(column(f, u"LOT_NO"_s), (QStringList{u"2605040011"_s, u"2605040012"_s, u"2605200021"_s}));
    EXPECT_EQ(column(f, u"KANGDO28_AVG"_s), (QStringList{u"25.30"_s, u""_s, u"31.00"_s}));
    // The inspection date is 28 days after the shipping day: 2026-05-04 gives 2026-06-01 and
    // 2026-05-20 gives 2026-06-17.
    EXPECT_EQ(column(f, u"INSPT_DT"_s), (QStringList{u"2026-06-01"_s, u"2026-06-01"_s, u"2026-06-17"_s}));
    EXPECT_EQ(b.colWidth(Grid_ColByName(b, u"LOT_IN_CD"_s)), 0);
    const int del = Grid_ColByName(b, u"삭제"_s);
    EXPECT_TRUE(b.hasCheckBox(del, 1));
    EXPECT_FALSE(b.isReadOnly(del, 1));
    EXPECT_TRUE(b.isReadOnly(Grid_ColByName(b, u"LOT_NO"_s), 1));

    // Set before the click, because the preview hook reads the name while the print runs.
    pdf = u"product-status-list"_s;
    f->SpeedButton42Click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(records, (QStringList{u"2605040011|25.30|2026-06-01"_s, u"2605040012||2026-06-01"_s,
                                    u"2605200021|31.00|2026-06-17"_s}));
    pdf = u"product-status-list-blank"_s;
    f->BinPrintClick();
    EXPECT_EQ(previews, 2);
    EXPECT_TRUE(records.isEmpty()) << "the blank form prints no data row";
    qctest::grab(f, u"product-status-list"_s, {1200, 400});

    // The external kind lists the sent record only.
    TFQCD_0002_01* g = open(u"QCD_0004_01"_s);
    period(g);
    g->SpeedButton2Click();
    EXPECT_EQ(column(g, u"LOT_NO"_s), QStringList{u"2605040011"_s});
    EXPECT_EQ(column(g, u"PRN_DT"_s), QStringList{u"2026-05-06"_s});
}

TEST_P(ProductStatusListForm, DeletesTickedLotsAfterAsking)
{
    TFQCD_0002_01* f = open(u"QCD_0002_01"_s);
    period(f);
    f->SpeedButton2Click();
    const int before = storedLots();

    MessageBox::clear();
    // No answer is queued here: with nothing ticked the form gives its notice without asking.
    f->Btn_DeleteClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{u"삭제할 자료가 없습니다!"_s});

    // Row 2 is lot 2605040012, and its tick has to last through the refusal and the failed delete
    // below.
    tick(f, 2);
    MessageBox::clear();
    answers.boxes({MessageBox::No});
    f->Btn_DeleteClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{u"자료를 삭제하시겠습니까?"_s});
    EXPECT_EQ(storedLots(), before);
    EXPECT_EQ(column(f, u"LOT_NO"_s).size(), 3);

    // A delete the database refuses is said once; the list and the ticks stay.
    qcdb::ProcRegistry::add(u"QM_QCD_0001_LOT_DEL_SP"_s,
                            [](qcdb::ProcContext&) -> int { throw qcdb::DbError(u"잠금 시간이 초과되었습니다"_s); });
    MessageBox::clear();
    answers.boxes({MessageBox::Yes});
    f->Btn_DeleteClick();
    // The question and then one failure message. This is an assertion because the next line reads
    // the second text.
    ASSERT_EQ(MessageBox::shownTexts().size(), 2) << MessageBox::shownTexts().join(u"|"_s).toStdString();
    EXPECT_TRUE(MessageBox::shownTexts()[1].contains(u"잠금 시간이 초과되었습니다"_s));
    EXPECT_EQ(column(f, u"LOT_NO"_s).size(), 3);
    EXPECT_TRUE(f->in_b_gr->model()->isChecked(Grid_ColByName(*f->in_b_gr->model(), u"삭제"_s), 2));
    EXPECT_EQ(storedLots(), before);

    // Registers the real delete procedure again in place of the throwing one.
    registerProductInspectionProcedures();
    answers.boxes({MessageBox::Yes});
    // Nothing is ticked anew: this delete works on the tick that survived the failure.
    f->Btn_DeleteClick();
    EXPECT_EQ(column(f, u"LOT_NO"_s), (QStringList{u"2605040011"_s, u"2605200021"_s}));
    EXPECT_EQ(storedLots(), before - 1);

    // The list was reloaded after the delete, so rows 1 and 2 are now 2605040011 and 2605200021.
    tick(f, 1);
    tick(f, 2);
    answers.boxes({MessageBox::Yes});
    f->Btn_DeleteClick();
    EXPECT_EQ(f->in_b_gr->model()->rowCount(), 2) << "deleting every lot leaves one empty row";
    EXPECT_EQ(column(f, u"LOT_NO"_s), QStringList{u""_s});
    // Three internal lots are gone and the external one remains: 4 - 3 = 1, although it shares the
    // number 2605040011 with a deleted lot.
    EXPECT_EQ(storedLots(), before - 3);
}

TEST_P(ProductStatusListForm, IssueListTicksIssuedRecordsOnly)
{
    // Plans delivery 3 without any inspection record, which gives the issue list a row that has
    // nothing to delete.
    raw->exec(
        "INSERT INTO QM_QCC_0001_ITEMS (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT, IN_CD, ORD_NO, CUST_CD, CUST_NM)"
        " VALUES (?, ?, ?, '2026-05-04', 'P3', '3', 'C1', '가건설')",
        {kDept, kSite, kProduct});
    TFQCD_0002_01* f = open(u"QCD_0008_01"_s);
    QcGridModel& b = *f->in_b_gr->model();
    EXPECT_EQ(Grid_GetNamed(*f->in_t_gr->model(), u"발행구분"_s), u"발행"_s);
    EXPECT_EQ(b.cellText(Grid_ColByName(b, u"삭제"_s), 0), u""_s);
    period(f);
    Grid_SetNamed(*f->in_t_gr->model(), u"발행구분"_s, u"출하예정표자료"_s);
    f->SpeedButton2Click();
    // Row 1 is the issued delivery and row 2 the planned one. Stored delivery 2, never sent and
    // not planned here, does not appear.
    EXPECT_EQ(column(f, u"ORD_NO"_s), (QStringList{u"1"_s, u"3"_s}));
    const int del = Grid_ColByName(b, u"삭제"_s);
    EXPECT_TRUE(b.hasCheckBox(del, 1));
    EXPECT_FALSE(b.hasCheckBox(del, 2)) << "a planned delivery without a record cannot be ticked";
    EXPECT_TRUE(b.isReadOnly(del, 2));

    pdf = u"product-status-issues"_s;
    f->SpeedButton42Click();
    EXPECT_EQ(previews, 1);
    // The print takes both rows, the one that cannot be ticked included.
    EXPECT_EQ(records.size(), 2);

    // A customer picked from the lookup filters by its code: nothing of C2 was planned or issued.
    raw->exec(
        "INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, CUST_KIND) VALUES (?, ?, 'C2', '나건설', '영업')",
        {kDept, kSite});
    TCellColRow cell;
    Grid_NamedCell(*f->in_t_gr->model(), u"거래처명"_s, cell);
    // The choice is queued first because runLookup opens the dialog that consumes it.
    answers.dialogs(qctest::popRowChosen(u"CUST_CD"_s, u"C2"_s));
    f->searchFields->runLookup(cell.Col, cell.Row);
    EXPECT_EQ(Grid_GetNamed(*f->in_t_gr->model(), u"거래처명"_s), u"나건설/C2"_s);
    EXPECT_EQ(Grid_GetNamed(*f->in_t_gr->model(), u"CUST_CD"_s), u"C2"_s);
    f->SpeedButton2Click();
    EXPECT_EQ(column(f, u"ORD_NO"_s), QStringList{u""_s});
    // Emptying the name cell alone has to lift the customer filter; the test leaves CUST_CD
    // untouched. The tick below needs delivery 1 back in row 1.
    Grid_SetNamed(*f->in_t_gr->model(), u"거래처명"_s, QString());
    f->SpeedButton2Click();

    // An issued row deletes its record with its lots.
    tick(f, 1);
    answers.boxes({MessageBox::Yes});
    f->Btn_DeleteClick();
    // Two external records were stored, one for each delivery, so the unsent delivery 2 is the one
    // left.
    EXPECT_EQ(raw->scalar(u"SELECT COUNT(*) FROM QM_QCD_0001 WHERE KIND = '제품외부'"_s).toInt(), 1);
    EXPECT_EQ(column(f, u"ORD_NO"_s), QStringList{u"3"_s});
}

// Runs each test once for every backend name that testBackends returns.
INSTANTIATE_TEST_SUITE_P(Backends, ProductStatusListForm, ::testing::ValuesIn(qctest::testBackends()));

} // namespace productstatusform

} // namespace shipping_product_status_list_form_test

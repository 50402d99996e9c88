// The fineness-modulus chart forms as a user drives them, on every backend: the material from the tree, the load
// with its refusals and its cap of 40, the figures in the grids, and the prints with the acceptance form's labels.
#include "charts/FinenessChartForm.h"
#include "common/FormFixture.h"
#include "common/Shots.h"
#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/quality/core/ItemTree.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "widgets/QcGrid.h"
#include "widgets/core/QcGridModel.h"

#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace finenesschartform {

// Used both for the seeded rows and for opening the form, so that a load finds those rows.
const QString kDept = QStringLiteral("000000000"), kSite = QStringLiteral("00001");

// ShowPreview and ReportPath are shared by the whole program, so the fixture saves them, puts its
// own in place for one test and restores them afterwards. Prints then end in the counters and the
// XML kept here instead of a preview window.
class FinenessChartFormTest : public qctest::FormFixture
{
protected:
    // The rows inserted by seed() are all from April 2024; the gradings of 2026 that the first
    // test lists are not among them.
    bool demoSeed() const override { return true; }
    void registerProcedures() override { registerItemTreeProcedures(); }
    void seed(qcdb::QcDatabase& db) override
    {
        // 41 inspections of the washed sand in April 2024, before the demo lot of May.
        for (int i = 1; i <= 41; ++i)
            db.exec("INSERT INTO QM_QC0_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, ITEM_CD, LOTNO, INSPT_DT, "
                    "JORIP_VALUE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                    {kDept, kSite, "1-52P", QString("QC0000101T%1").arg(i, 11, 10, QChar('0')), "1001",
                     QString("S-%1").arg(i, 2, 10, QChar('0')),
                     QString("2024-04-%1").arg(1 + i % 28, 2, 10, QChar('0')),
                     QString::number(2.7 + (i % 5) * 0.05, 'f', 2)});
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        m_reportPath = ReportPath;
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        m_preview = ChartForm::ShowPreview;
        // The handler captures this fixture, so it must not stay installed once the test is over.
        ChartForm::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            // The report is prepared before it is saved, and the XML lets a test search for
            // printed text.
            r.prepare();
            last = r.saveToXml();
            // A PDF is written only when the test has named one and shotPath returns a path for
            // it.
            if (const QString path = pdf.isEmpty() ? QString() : qctest::shotPath(pdf); !path.isEmpty())
                exportReportPdf(r, path);
        };
    }
    void TearDown() override
    {
        // Restored before the base class tears down, while the fixture that the handler points to
        // still exists.
        ChartForm::ShowPreview = m_preview;
        ReportPath = m_reportPath;
        FormFixture::TearDown();
    }

    template <typename Form> Form* open(const QString& id, const QString& start, const QString& end)
    {
        auto* f = openForm<Form>(id, QStringLiteral("골재조립률 관리도"), kDept, kSite);
        f->resize(1200, 760);
        Grid_SetNamed(f->t(), "START_DT", start);
        Grid_SetNamed(f->t(), "END_DT", end);
        return f;
    }
    // The washed sand chosen in the material tree as the user does.
    static void chooseSand(FinenessChartForm* f)
    {
        QTreeWidgetItem* leaf = nullptr;
        // The childCount test passes over a branch that carries the same code; the search ends at
        // the first leaf.
        for (QTreeWidgetItemIterator it(f->TV1); *it && !leaf; ++it)
            if (TreeNode_Data(*it).ITEM_CD == 1001 && (*it)->childCount() == 0)
                leaf = *it;
        // A failed ASSERT leaves this helper only, not the test that called it, but it keeps a
        // null node from being chosen.
        ASSERT_NE(leaf, nullptr);
        f->TV1Choose(leaf);
    }
    static QString get(FinenessChartForm* f, const char* name)
    {
        return Grid_GetNamed(f->a(), QString::fromUtf8(name));
    }
    static QStringList column(FinenessChartForm* f, const char* name)
    {
        QStringList out;
        // Starts below the fixed rows, so captions are not among the values.
        for (int r = f->b().fixedRows(); r < f->b().rowCount(); ++r)
            out << Grid_GetCellByCol(f->b(), QString::fromUtf8(name), r);
        return out;
    }

    int previews = 0;
    QByteArray last;
    QString pdf;
    QString m_reportPath;
    std::function<void(Report&, QWidget*)> m_preview;
};

// With a sample size of 1 each row holds one value and RS is the moving range: blank on the first
// row, then 2.88 - 2.20 = 0.68. The mean is (2.20 + 2.88) / 2 = 2.54.
TEST_P(FinenessChartFormTest, ProcessGradingTestsOfTheSandAreListedAndCharted)
{
    auto* f = open<TFQCC_0015_01>("QCC_0015_01", "2026-02-20", "2026-03-10");
    EXPECT_EQ(get(f, "관리도구분"), "해석용관리도");
    EXPECT_EQ(get(f, "시료수"), "1");
    EXPECT_EQ(get(f, "규격상한값"), "8");

    // No material yet: refused, nothing listed.
    MessageBox::clear();
    f->SpeedButton2->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"자재종류가 입력되있지 않습니다."});
    EXPECT_EQ(charts::subgroupCount(f->b(), f->def().grids), 0);

    chooseSand(f);
    EXPECT_EQ(get(f, "ITEM_CD"), "1001");
    EXPECT_FALSE(get(f, "자재종류").isEmpty());
    EXPECT_TRUE(get(f, "규격명").startsWith("세척사"));
    // Drops the refusal from the earlier load, so the empty list below speaks for this load alone.
    MessageBox::clear();
    f->SpeedButton2->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList());
    EXPECT_EQ(column(f, "N1"), (QStringList{"2.20", "2.88"}));
    EXPECT_EQ(column(f, "RS"), (QStringList{"", "0.68"}));
    EXPECT_EQ(get(f, "평균평균"), "2.54");
    EXPECT_EQ(get(f, "총시료수"), "2");
    // The initial limits 8 and 6 make both sand moduli defects.
    EXPECT_EQ(get(f, "불량수"), "2");
    // Two defects out of two samples.
    EXPECT_EQ(get(f, "불량율"), "100.0");
    qctest::grab(f, "fineness-chart-form");

    // Typing the material away drops its code: the next load refuses.
    Grid_SetNamed(f->a(), "자재종류", "");
    // The text was set from code, so the signal that an edit by the user would send is emitted by
    // hand.
    emit f->in_a_gr->cellChanged(1, 0);
    EXPECT_EQ(get(f, "ITEM_CD"), QString());
}

TEST_P(FinenessChartFormTest, AcceptanceInspectionsAreCutAtFortyAndPrintWithTheirLabels)
{
    auto* f = open<TFQC0_0060_01>("QC0_0060_01", "2024-04-01", "2024-04-30");
    EXPECT_EQ(f->a().cellText(0, 0), "자 재 명");
    EXPECT_EQ(f->a().cellText(0, 1), "종    류");
    chooseSand(f);
    // Limits of 2.30 to 3.10 enclose every seeded value, which is why no defect is expected.
    Grid_SetNamed(f->a(), "규격상한값", "3.10");
    Grid_SetNamed(f->a(), "규격하한값", "2.30");
    MessageBox::clear();
    f->SpeedButton2->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList());
    // The 41 seeded rows are cut to 40, and the remark checked next must then say something.
    EXPECT_EQ(charts::subgroupCount(f->b(), f->def().grids), 40);
    EXPECT_FALSE(get(f, "비고").isEmpty());
    EXPECT_EQ(get(f, "총시료수"), "40");
    EXPECT_EQ(get(f, "불량수"), "0");
    // What the prints take: the standard's limits, the unit's cell, as many values a row as the sample size.
    const charts::PrintData d = f->printData();
    EXPECT_EQ(QStringList({d.su, d.sl, d.unit, d.totalCount}), QStringList({"3.10", "2.30", get(f, "단위"), "40"}));
    EXPECT_EQ(get(f, "단위"), "") << "a fineness modulus has no unit";
    ASSERT_EQ(d.rows.size(), 40);
    // The row width follows the sample size cell rather than a fixed number of columns.
    EXPECT_EQ(d.rows[0].values.size(), get(f, "시료수").toInt());
    qctest::grab(f, "fineness-acceptance-form");

    pdf = "fineness-acceptance-chart.pdf";
    // The PDF name is set before the call because the preview handler reads it during the print.
    f->SpeedButton3Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList());
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(last.contains(". 자  재  명 :"));
    pdf = "fineness-acceptance-data.pdf";
    f->SpeedButton42Click();
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList());

    // A list of one row prints no analysis data.
    Grid_SetNamed(f->t(), "END_DT", "2024-04-01");
    // With the period ending on 1 April only S-28 remains, one subgroup where the print needs two.
    f->SpeedButton2->click();
    // Cleared after the load, so that the message checked next comes from the print.
    MessageBox::clear();
    f->SpeedButton42Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"분석데이타가 부족합니다. 분석자료 출력에는 부분군이 2개 이상 "
                                                    "필요합니다. (현재 1개)\n조회기간을 넓혀 자료를 다시 불러오세요."});
    // Still 2: the refusal comes before any preview is shown.
    EXPECT_EQ(previews, 2);
}

// The tests above are parameterised, so they run only through this instantiation.
QC_INSTANTIATE_DB_SUITE(FinenessChartFormTest);

} // namespace finenesschartform

// The weighing-error chart form as a user drives it, on every backend: the condition grid's defaults and list, the
// load of the demo checks with its refusals, a mass without a field mix counted as a defect also after "자료삭제",
// and the prints.
#include "charts/WeighingChartForm.h"
#include "common/FormFixture.h"
#include "common/Shots.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "plant/weighing/core/WeighingCheckRecords.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "widgets/QcGrid.h"
#include "widgets/core/QcGridModel.h"

#include <QPushButton>
#include <QToolButton>

namespace weighingchartform {

const QString kDept = QStringLiteral("000000000"), kSite = QStringLiteral("00001");
const QString kDemo = QStringLiteral("QCC000901202603100001");

class WeighingChartFormTest : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        registerWeighingCheckProcedures();
        charts::registerWeighingChartProcedures();
    }
    void seed(qcdb::QcDatabase& db) override
    {
        // Two more checks of the demo's weighings the days after; the second weighing of the demo check weighed
        // 7 kg of a second cement the mix does not hold.
        for (const auto& [code, date] :
             {std::pair{"QCC000901202603110001", "2026-03-11"}, std::pair{"QCC000901202603120001", "2026-03-12"}}) {
            auto copy = [&](const QString& table, const QHash<QString, QString>& own) {
                QStringList names, values;
                for (const qcdb::ColumnDef& c : db.columns(table)) {
                    names << c.name;
                    values << own.value(c.name.toUpper(), c.name);
                }
                db.exec("INSERT INTO " + table + " (" + names.join(", ") + ") SELECT " + values.join(", ") + " FROM " +
                            table + " WHERE IN_CD = ?",
                        {kDemo});
            };
            const QString c = QString::fromLatin1(code);
            copy("QM_QCC_0009", {{"IN_CD", "'" + c + "'"},
                                 {"INSPT_DT", QStringLiteral("'%1'").arg(QString::fromLatin1(date))},
                                 {"LOTNO", "'L-" + c.right(8) + "'"}});
            copy("QM_QCC_0009_DETAIL",
                 {{"IN_CD", "'" + c + "'"}, {"SUB_IN_CD", "'" + c.right(12) + "-' || CAST(ORDNO AS VARCHAR(3))"}});
        }
        db.exec("UPDATE QM_QCC_0009_DETAIL SET MS_C2 = '7' WHERE IN_CD = ? AND ORDNO = 2", {kDemo});
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        m_reportPath = ReportPath;
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        m_preview = ChartForm::ShowPreview;
        ChartForm::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            r.prepare();
            if (const QString path = pdf.isEmpty() ? QString() : qctest::shotPath(pdf); !path.isEmpty())
                exportReportPdf(r, path);
        };
    }
    void TearDown() override
    {
        ChartForm::ShowPreview = m_preview;
        ReportPath = m_reportPath;
        FormFixture::TearDown();
    }

    TFQCC_0019_01* open()
    {
        auto* f = openForm<TFQCC_0019_01>("QCC_0019_01", QStringLiteral("재료계량 관리도"), kDept, kSite);
        f->resize(1200, 760);
        Grid_SetNamed(f->t(), "START_DT", "2026-03-01");
        Grid_SetNamed(f->t(), "END_DT", "2026-03-31");
        return f;
    }
    static void set(TFQCC_0019_01* f, const char* name, const QString& text)
    {
        Grid_SetNamed(f->a(), QString::fromUtf8(name), text);
    }
    static QString get(TFQCC_0019_01* f, const char* name) { return Grid_GetNamed(f->a(), QString::fromUtf8(name)); }
    static QStringList row(TFQCC_0019_01* f, int r, int n)
    {
        QStringList out;
        const int n1 = Grid_ColByName(f->b(), "N1");
        for (int k = 0; k < n; ++k)
            out << f->b().cellText(n1 + k, f->b().fixedRows() + r);
        return out;
    }

    int previews = 0;
    QString pdf;
    QString m_reportPath;
    std::function<void(Report&, QWidget*)> m_preview;
};

TEST_P(WeighingChartFormTest, ChecksOfThePeriodAreChartedAsSubgroups)
{
    TFQCC_0019_01* f = open();
    EXPECT_EQ(get(f, "관리도구분"), "관리용관리도");
    EXPECT_EQ(get(f, "시료수"), "4");
    EXPECT_EQ(Grid_GetNamed(f->t(), "LOAD_DIV"), "재료계량공정");
    EXPECT_EQ(f->a().cellText(0, 0), "재 료 명");

    // Refusals: no material, a size beyond the list's five columns.
    MessageBox::clear();
    f->SpeedButton2->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"재료명이 입력되있지 않습니다."});
    set(f, "재료명", "시멘트 1");
    set(f, "시료수", "6");
    MessageBox::clear();
    f->SpeedButton2->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"시료수는 1에서 5 사이로 입력하세요."});

    set(f, "시료수", "3");
    set(f, "오차상한값", "2");
    set(f, "오차하한값", "-2");
    MessageBox::clear();
    f->SpeedButton2->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList());
    ASSERT_EQ(charts::subgroupCount(f->b(), f->def().grids), 3);
    EXPECT_EQ(Grid_GetCellByCol(f->b(), "LOTNO", f->b().fixedRows()), "L-260310-1");
    EXPECT_EQ(row(f, 0, 3), row(f, 1, 3)); // the copies weighed what the demo check weighed
    EXPECT_EQ(get(f, "총시료수"), "9");
    EXPECT_FALSE(get(f, "X관리도UCL").isEmpty());
    EXPECT_FALSE(get(f, "HX관리도UCL").isEmpty());
    EXPECT_FALSE(get(f, "표준편차").isEmpty());
    // What the prints take: the error limits in percent, every one of the list's five value columns.
    const charts::PrintData d = f->printData();
    EXPECT_EQ(QStringList({d.material, d.unit, d.su, d.sl, d.totalCount}),
              QStringList({"시멘트 1", "%", "2", "-2", "9"}));
    ASSERT_EQ(d.rows.size(), 3);
    EXPECT_EQ(d.rows[0].lot, "L-260310-1");
    EXPECT_EQ(d.rows[0].values.size(), 5);
    qctest::grab(f, "weighing-chart-form");

    pdf = "weighing-form-chart.pdf";
    f->SpeedButton3Click();
    pdf = "weighing-form-data.pdf";
    f->SpeedButton42Click();
    f->BinPrintClick();
    EXPECT_EQ(previews, 3);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList());
}

TEST_P(WeighingChartFormTest, AMassWithoutAFieldMixStaysADefectWhenRowsAreDropped)
{
    TFQCC_0019_01* f = open();
    set(f, "재료명", "시멘트 2");
    set(f, "시료수", "3");
    set(f, "오차상한값", "1");
    set(f, "오차하한값", "-1");
    set(f, "관리도구분", "해석용관리도");
    MessageBox::clear();
    f->SpeedButton2->click();
    ASSERT_EQ(charts::subgroupCount(f->b(), f->def().grids), 3);
    EXPECT_EQ(row(f, 0, 3), (QStringList{"0.0", "", "0.0"})); // the demo site shows one decimal
    EXPECT_EQ(get(f, "불량수"), "1");
    // One subgroup alone: its limits stand, σ and Cp stay empty, nothing is said.
    f->b().setCurrentCell(1, f->b().fixedRows() + 2);
    f->BitBtn1Click();
    f->b().setCurrentCell(1, f->b().fixedRows() + 1);
    f->BitBtn1Click();
    ASSERT_EQ(charts::subgroupCount(f->b(), f->def().grids), 1);
    EXPECT_EQ(get(f, "불량수"), "1");
    EXPECT_EQ(get(f, "표준편차"), QString());
    EXPECT_EQ(get(f, "공정능력지수"), QString());
    EXPECT_EQ(MessageBox::shownTexts(), QStringList());
}

QC_INSTANTIATE_DB_SUITE(WeighingChartFormTest);

} // namespace weighingchartform

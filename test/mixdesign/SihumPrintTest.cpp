// The trial tab's prints on the demo database: the trial report of both modes ("출력") and the help document
// ("참고자료"), with a missing template or help file named.
#include "MixDesignFormFixture.h"
#include "common/Shots.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "master/core/MasterProcedures.h"
#include "mixdesign/RelationGraphPanel.h"
#include "mixdesign/design/PAS_QCG_0001_01.h"
#include "mixdesign/design/SihumTab.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "testrecords/core/TestRecordProcedures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mixdesign_sihum_print_test {

namespace {

class SihumPrint : public MixDesignFormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        TFQCG_0001_01::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            memos.clear();
            for (ReportMemo* m : r.allMemos())
                memos[m->name] = m->visible ? m->text : QStringLiteral("<hidden>");
            graph =
                r.findPicture("KwanKesikGraph_GraphImage") && r.findPicture("KwanKesikGraph_GraphImage")->hasDrawing();
            if (!pdf.isEmpty()) {
                r.prepare();
                exportReportPdf(r, pdf);
            }
        };
    }
    QString outFile(const QString& name) { return qctest::keptPath(name); }
    int previews = 0;
    QHash<QString, QString> memos;
    bool graph = false;
    QString pdf;
};

} // namespace

// A trial record of the trial design: the record's grids reach the report, the external dialog closed without OK
// prints without recipient, no "설계참고" line and no expected strengths.
TEST_P(SihumPrint, TrialRecordPrintsWhatItsGridsHold)
{
    // The record was pasted from a record of the specified design: the print names its source.
    raw->exec("UPDATE QM_QCG_0001_SIHUM SET COPY_IN_CD = 'QCG202601050000000001', COPY_S_IN_CD = "
              "'QCGS20260105000000003' WHERE S_IN_CD = 'QCGS20260106000000001'");
    TFQCG_0001_01* form = openTrialTab(false);
    ASSERT_TRUE(form->Sihum->SpeedButton42->isEnabled());
    answers.dialogs(0); // "외부성적서" closed without OK
    pdf = outFile("trial-report-시험배합.pdf");
    form->Sihum->SpeedButton42->click();
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(memos["Kangdo"], "30");
    EXPECT_EQ(memos["Slump_Title"], "적용 슬럼프");
    EXPECT_EQ(memos["Susin"], "<hidden>");
    EXPECT_EQ(memos["Sibang_Note"], "<hidden>");
    EXPECT_EQ(memos["San9_2_Remark"], "<hidden>");
    EXPECT_EQ(memos["San7_5_2_Slump1"], "178"); // three batches: the last prints as the decided one
    EXPECT_EQ(memos["San7_5_2_Title"], "2). 제 3 시험배치 시험결과");
    EXPECT_EQ(memos["San9_2_1"], "44.1\n38.9\n34.2");
    EXPECT_EQ(memos["FORM_NO"], "QP-05-02"); // the seeded layout
    EXPECT_TRUE(memos["COPY_SOURCE"].startsWith("복사원본 2026-01 - 1 / ")) << memos["COPY_SOURCE"].toStdString();
    EXPECT_GT(QFile(pdf).size(), 10000);
}

// A "설계참고" record on the specified design documents a specified mix: every page says so, the stage table prints
// the expected strengths and no specimen strength is written by the print. The recipient of an external report
// prints when the dialog is confirmed.
TEST_P(SihumPrint, SpecifiedRecordSaysItIsNoTestResult)
{
    raw->exec(
        "INSERT INTO QM_QCG_0001_SIHUM (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, S_IN_CD, SERKE_NO, SERKE_NO2, KIND, "
        "BEAHAPBI, SERKE_CD, SIHUM_DT, BKANGDO_GB, WC_GB) VALUES ('000000000', '00001', '1-52P', "
        "'QCG202601050000000001', 'QCGS20260105000000009', '2026-01', '1', '시방', '25-24-150', '1', "
        "'2026-01-12', '표준편차', 'C/W관계식')");
    const char* stages[][3] = {{"1", "-5", "33.5"}, {"2", "S", "28.0"}, {"3", "+5", "24.1"}};
    for (const auto& s : stages)
        raw->exec(
            "INSERT INTO QM_QCG_0001_SIHUM_DANKE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, S_IN_CD, SUNBUN, DANKE_CD, "
            "GUBUN, REMARK, SERKE_NO, SERKE_NO2) VALUES ('000000000', '00001', '1-52P', 'QCG202601050000000001', "
            "'QCGS20260105000000009', ?, ?, ?, ?, '2026-01', '1')",
            {QString(s[0]).toInt(), s[0], s[1], s[2]});
    TFQCG_0001_01* form = openTrialTab(true);
    ASSERT_TRUE(form->Sihum->SpeedButton42->isEnabled());
    answers.dialogs([](QDialog* d) {
        if (auto* e = d->findChild<QLineEdit*>("Edit1"))
            e->setText("한빛건설");
        return 1;
    });
    pdf = outFile("trial-report-설계참고.pdf");
    form->Sihum->SpeedButton42->click();
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(memos["Sibang_Note"], "설계참고자료 (시험결과 아님)");
    EXPECT_EQ(memos["Page9Sibang_Note"], "설계참고자료 (시험결과 아님)");
    EXPECT_EQ(memos["San9_2_Remark_Title"], "예상강도");
    EXPECT_EQ(memos["San9_2_Remark"], "33.5\n28.0\n24.1");
    EXPECT_TRUE(memos["San9_2_1"].trimmed().isEmpty()); // three stages without specimens
    EXPECT_TRUE(memos["Susin"].contains("한빛건설"));
}

// The demo record 2 has specimens in its first two stages only: its relation is fitted over those two, the third
// stage's line of the least-squares table stays empty, the graph is drawn from the two, and the tab says which stage
// was left out.
TEST_P(SihumPrint, RecordWithTwoStagesPrintsTheirRelation)
{
    TFQCG_0001_01* form = openTrialTab(false);
    const mixdesign::SihumGrids g = form->Sihum->grids();
    g.list->setCurrentCell(1, 2);
    QCoreApplication::processEvents();
    ASSERT_EQ(form->Sihum->currentListRow(), 2);
    answers.dialogs(0); // "외부성적서" closed without OK
    pdf = outFile("trial-report-두단계.pdf");
    form->Sihum->SpeedButton42->click();
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(memos["San9_3_Xi"].split('\n').size(), 3);
    EXPECT_TRUE(memos["San9_3_Xi"].split('\n').value(2).trimmed().isEmpty()) << memos["San9_3_Xi"].toStdString();
    EXPECT_FALSE(memos["San9_3_Xi"].split('\n').value(1).trimmed().isEmpty());
    EXPECT_EQ(memos["San9_3_KESAN_A_VALUE"].trimmed(), "-2.91");
    EXPECT_EQ(memos["San9_3_KESAN_B_VALUE"].trimmed(), "17.76");
    EXPECT_TRUE(graph);
    EXPECT_EQ(form->MessageLabel2->text(), "제3단계(W/C 56.0)에 압축강도가 없으므로 관계식 계산에서 제외합니다.");
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('\n').toStdString();
    qctest::grab(form->Sihum, "trial-tab-two-stages");
}

// A missing template or help document is named; nothing else happens.
TEST_P(SihumPrint, MissingFilesAreNamed)
{
    TFQCG_0001_01* form = openTrialTab(false);
    QTemporaryDir empty;
    ReportPath = empty.path() + "/";
    form->Sihum->SpeedButton42->click();
    EXPECT_EQ(previews, 0);
    ASSERT_FALSE(MessageBox::shownTexts().isEmpty());
    EXPECT_TRUE(MessageBox::shownTexts().last().contains("레미콘시험배합설계.fr3"));

    QStringList opened;
    TFQCG_0001_01::OpenHelp = [&](const QString& path) {
        opened << path;
        return true;
    };
    const QString keptExe = ExePath;
    ExePath = empty.path() + "/";
    form->SpeedButton30Click();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(MessageBox::shownTexts().last().contains("시험배합도움말.pdf"));
    QDir().mkpath(empty.path() + "/HELP");
    QFile help(empty.path() + "/HELP/시험배합도움말.pdf");
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    form->SpeedButton30Click();
    EXPECT_EQ(opened, QStringList{empty.path() + "/HELP/시험배합도움말.pdf"});
    ExePath = keptExe;
}

// The tab's graph: a record open, its relation drawn into the 345 × 284 image beside its labels; a graph that cannot
// be scaled leaves the image empty and says why.
TEST_P(SihumPrint, TabGraphBesideTheRecord)
{
    TFQCG_0001_01* form = openTrialTab(false);
    RelationGraphPanel* panel = form->Sihum->KwanKesikGraph;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->image()->objectName(), "KwanKesikGraph_GraphImage");
    EXPECT_EQ(panel->image()->size(), QSize(345, 284));
    mixdesign::KwankeSikGraphInput in;
    in.x = {2.63, 2.33, 2.08}; // the demo record's stages: W/C 38, 43, 48 as C/W
    in.y = {44.1, 38.9, 34.3};
    in.lineX1 = 2.63, in.lineY1 = 44.0, in.lineX2 = 2.08, in.lineY2 = 34.3;
    in.optimum = 2.31, in.fcr = 38.5;
    EXPECT_TRUE(panel->draw(&in).isEmpty());
    EXPECT_FALSE(panel->picture().isNull());
    panel->setLabel("KwanKesikGraph_GraphLabel1", "배 합 비 = 25-30-180");
    panel->setLabel("KwanKesikGraph_GraphLabel4", "시멘트 물비 ( C/W )");
    EXPECT_EQ(panel->label("KwanKesikGraph_GraphLabel1"), "배 합 비 = 25-30-180");
    qctest::grab(form->Sihum, "trial-tab-graph");
    panel->clearForRun();
    EXPECT_TRUE(panel->picture().isNull());
    EXPECT_TRUE(panel->label("KwanKesikGraph_GraphLabel1").isEmpty());
    in.y = {35.4, 33.0, 37.1};
    EXPECT_TRUE(panel->draw(&in).startsWith("그래프범위값이 0입니다."));
    EXPECT_TRUE(panel->picture().isNull());
}

QC_INSTANTIATE_DB_SUITE(SihumPrint);

} // namespace mixdesign_sihum_print_test

// The engine's test bench as a window: a calculation fills the field rows and the worksheet cells, and the grids
// saved under the program folder come back at the next opening. The daily field mix opens it from its menu.
#include "common/FormFixture.h"
#include "common/RecordingProgramHost.h"
#include "fieldmix/daily/PAS_QCC_0006_01.h"
#include "fieldmix/engine/PAS_FCOMBIN_TEST.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>

namespace fieldmix_field_mix_bench_form_test {

namespace {

class FieldMixBenchForm : public qctest::FormFixture
{
};

TEST_P(FieldMixBenchForm, CalculatesSavesAndReloads)
{
    const QString saved = ExePath;
    ExePath = qctest::tempDir() + "/bench_" + QString::fromStdString(GetParam()) + "/";
    QDir().mkpath(ExePath);
    auto* f = openForm<TFCOMBIN_TEST>("", "", "", "");
    // No saved grids yet: the test values, and nothing to say.
    EXPECT_TRUE(MessageBox::shown().isEmpty());
    EXPECT_EQ(Grid_GetCellByCol(*f->f_GR->model(), "A", 1), "4.5");
    QcGridModel& a = *f->a_gr->model();
    Grid_SetCellByCol(a, "C1", 1, "320");
    Grid_SetCellByCol(a, "W1", 1, "170");
    Grid_SetCellByCol(a, "S1", 1, "800");
    Grid_SetCellByCol(a, "G1", 1, "950");
    f->Btn_Print1Click();
    EXPECT_FALSE(Grid_GetCellByCol(a, "S1", 2).isEmpty());
    EXPECT_FALSE(f->worksheet(1, 1).isNull());
    EXPECT_EQ(f->worksheet(2, 1).size(), QSize(1024, 768).expandedTo(f->worksheet(2, 1).size()));
    EXPECT_EQ(f->ipdo2->model()->rowHeight(1), 100);
    Grid_SetNamed(*f->C_GR->model(), "BJ1", "입도보정5");
    f->Btn_SaveClick();
    for (const QString& name : TFCOMBIN_TEST::gridFiles())
        EXPECT_TRUE(QFile::exists(ExePath + name)) << name.toStdString();

    const QString field = Grid_GetCellByCol(a, "S1", 2);
    MessageBox::clear();
    auto* g = openForm<TFCOMBIN_TEST>("", "", "", "");
    EXPECT_TRUE(MessageBox::shown().isEmpty());
    EXPECT_EQ(Grid_GetCellByCol(*g->a_gr->model(), "C1", 1), "320");
    EXPECT_EQ(Grid_GetCellByCol(*g->a_gr->model(), "S1", 2), field);
    EXPECT_EQ(Grid_GetNamed(*g->C_GR->model(), "BJ1"), "입도보정5");
    // A saved file that cannot be read is named; the grids after it keep their test values.
    QFile bad(ExePath + "F_GR.txt");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("garbage");
    bad.close();
    auto* h = openForm<TFCOMBIN_TEST>("", "", "", "");
    ASSERT_FALSE(MessageBox::shown().isEmpty());
    EXPECT_TRUE(MessageBox::shown().last().text.contains("F_GR.txt"));
    EXPECT_EQ(Grid_GetNamed(*h->C_GR->model(), "BJ1"), "입도보정1");
    ExePath = saved;
}

// 현장배합테스트 of the daily field mix: the bench, made by the program's list of forms, runs as a dialog over the
// form with the form's context, is no tab, and is gone when it closes. A program that has no bench says so once.
TEST_P(FieldMixBenchForm, DailyFieldMixOpensTheBenchAsItsDialog)
{
    auto* day = openForm<TFQCC_0006_01>("QCC_0006_01", "현장배합설계", "000000000", "00001");
    const auto restore = qScopeGuard([saved = TFmProgram::ExecDialog] { TFmProgram::ExecDialog = saved; });
    QList<QPointer<QDialog>> shown;
    TFmProgram::ExecDialog = [&](QDialog* d) {
        shown << d;
        auto* bench = qobject_cast<TFCOMBIN_TEST*>(d);
        EXPECT_TRUE(bench);
        if (bench) {
            EXPECT_EQ(bench->parentWidget(), day);
            EXPECT_TRUE(bench->isWindow()) << "a dialog of its own, not a part of the form";
            EXPECT_EQ(bench->MyBuMunCode, "000000000");
            EXPECT_EQ(bench->MySubsiteCd, "00001");
            EXPECT_EQ(bench->MyCallProgramId, "QCC_0006_01");
        }
        return int(QDialog::Rejected);
    };
    {
        RecordingProgramHost host;
        host.makes<TFCOMBIN_TEST>();
        MessageBox::clear();
        day->n1->trigger();
        EXPECT_EQ(host.made, QStringList{"TFCOMBIN_TEST"});
        EXPECT_TRUE(host.hosted.isEmpty());
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].isNull()) << "freed when it closes";
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    }
    {
        RecordingProgramHost host; // makes no bench
        MessageBox::clear();
        day->n1->trigger();
        EXPECT_EQ(shown.size(), 1);
        ASSERT_EQ(MessageBox::shownTexts().size(), 1);
        EXPECT_TRUE(MessageBox::shownTexts()[0].startsWith(QStringLiteral("아직 사용할 수 없는 프로그램입니다.")));
    }
}

QC_INSTANTIATE_DB_SUITE(FieldMixBenchForm);

} // namespace

} // namespace fieldmix_field_mix_bench_form_test

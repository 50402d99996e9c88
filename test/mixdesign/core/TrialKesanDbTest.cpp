// A trial record and a "설계참고" record worked out, saved through their procedures, reloaded and worked out again:
// the grids come back the same on every backend.
#include "MixFixture.h"

#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/design/core/MixLayouts.h"
#include "mixdesign/trial/core/SihumRecords.h"
#include "mixdesign/trial/core/TrialKesan.h"

#include <array>

namespace mixdesign_trial_kesan_db_test {

using namespace mixdesign;
using namespace mixtest;

namespace {

// Owns one tab's sixteen grids; g holds only their addresses, so a TabGrids must outlive every
// copy of g, and copying a TabGrids would leave the copy's g pointing at the source's grids.
struct TabGrids
{
    QcGridModel list, in, slump, choki, last, beachi, danke, kuljung;
    std::array<QcGridModel, 8> jaeryo;
    SihumGrids g;
    TabGrids()
    {
        // The braces fill g by position, so this order must match the member order of SihumGrids;
        // the trailing {} leaves jaeryo empty for the loop below.
        g = {&list, &in, &slump, &choki, &last, &beachi, &danke, &kuljung, {}};
        for (QcGridModel& m : jaeryo)
            g.jaeryo << &m;
    }
    // Flattens the grids to one text list in a fixed order, so equal layouts give equal indexes
    // and two tabs compare cell by cell. The list and slump grids are left out.
    QStringList cells() const
    {
        QStringList out;
        for (const QcGridModel* m : {&in, &choki, &last, &beachi, &danke, &kuljung})
            for (int r = 0; r < m->rowCount(); ++r)
                for (int c = 0; c < m->colCount(); ++c)
                    out << m->cellText(c, r);
        // These grids start at row 1, so their row 0 is not part of the comparison, unlike the
        // grids above.
        for (const QcGridModel& m : jaeryo)
            for (int r = 1; r < m.rowCount(); ++r)
                for (int c = 0; c < m.colCount(); ++c)
                    out << m.cellText(c, r);
        return out;
    }
};

class TrialKesanDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerMixDesignProcedures();
    }
    // Only the code and the kind vary. The design is saved with an empty inCd, and the code it
    // gets back goes into every later context.
    MixSaveContext context(const QString& inCd, bool sibang) const
    {
        MixSaveContext c;
        c.dept = "D";
        c.site = "S";
        c.product = "1-52P";
        c.inCd = inCd;
        c.kind = sibang ? "시방배합" : "시험배합";
        c.serkeNo = "T-9";
        c.serkeNo2 = "1";
        return c;
    }
};

} // namespace

TEST_P(TrialKesanDb, WorkedOutSavedReloadedAndWorkedOutAgain)
{
    // Each pass saves its own design and trial and goes on with the codes those saves return.
    for (const bool sibang : {false, true}) {
        SCOPED_TRACE(sibang ? "설계참고" : "시험배합");
        const MixSaveResult design = Mix_CallSave(*db, "QM_QCG_0001_INS01_SP",
                                                  {{"@MYXML", Qadd_Doc("QCG_0003_01", context({}, sibang))}}, {}, true);
        ASSERT_TRUE(design.ok()) << design.error.toStdString();
        const MixKey key{"D", "S", "1-52P", design.rsInCd};
        const MixSaveResult reg =
            Mix_CallSave(*db, "QM_QCG_0001_SIHUM_INS01_SP",
                         {{"@MYXML", SihumIns_Doc("QCG_0003_01", context(key.inCd, sibang))}}, qctest::tempDir(), true);
        ASSERT_TRUE(reg.ok()) << reg.rsMsg.toStdString();

        MixSnapshot snap = standardSnapshot();
        snap.modeName = sibang ? "시방배합" : "시험배합";
        // The options have to be in snap before d.options copies them below. The first element
        // names std::pair because the bare braces after it cannot fix the list's type.
        for (const auto& [name, value] : {std::pair{"시험배치량", "30"},
                                          {"단계별W/C", "5"},
                                          {"시험배치수", "3"},
                                          {"단계별S/A,W보정", "S/a와W보정"},
                                          {"결정S/A,W보정", "S/a와W보정"}})
            setOption(snap, name, value, "참고자료설정기준");
        SihumDesign d;
        d.key = key;
        d.sibang = sibang;
        d.kkangdo = "40";
        d.options = snap.options;

        TabGrids t;
        Sihum_Layout(t.g, sibang, true, 5);
        SihumList_Load(*db, t.list, key);
        const int batches = Sihum_Load(*db, t.g, 1, d);
        ASSERT_EQ(batches, 3);
        Grid_SetNamed(t.in, "SERKE_CD", "7");
        Grid_SetNamed(t.in, "BEAHAPBI", "25-24-150");
        Grid_SetNamed(t.in, "배합비/설계코드", "25-24-150/7");
        Grid_SetNamed(t.in, "BKANGDO_GB", "표준편차");
        Grid_SetNamed(t.in, "WC_GB", "C/W관계식");
        if (sibang) {
            // A specified mix documented as if from trials: its values stand in the tab.
            Grid_SetNamed(t.in, "CHOKI_PCHA", "3");
            for (const auto& [name, value] :
                 {std::pair{"CHOKI_BKANGDO", "29.4"}, {"CHOKI_WC", "50.0"}, {"CHOKI_SA", "46.0"}, {"CHOKI_W", "172"}})
                Grid_SetNamed(t.choki, name, value);
            // Stops before the last batch: with three batches, rows 1 and 2 get S/A 47 and 48 and
            // W 170 and 169.
            for (int r = 1; r < batches; ++r) {
                Grid_SetCellByCol(t.beachi, "BOJUNG_SA", r, QString::number(46 + r));
                Grid_SetCellByCol(t.beachi, "BOJUNG_W", r, QString::number(171 - r));
            }
            Grid_SetCellByCol(t.kuljung, "KULJUNG_SA", 1, "47.0");
            Grid_SetCellByCol(t.kuljung, "KULJUNG_W", 1, "170");
            for (int s = 1; s <= 3; ++s)
                Grid_SetCellByCol(t.danke, "REMARK", s, QString::number(36 - 3 * s));
        } else {
            for (int r = 1; r <= batches; ++r) {
                Grid_SetCellByCol(t.beachi, "SLUMP1", r, QString::number(130 + 10 * r));
                Grid_SetCellByCol(t.beachi, "SLUMP2", r, QString::number(140 + 10 * r));
                Grid_SetCellByCol(t.beachi, "AIR", r, "4.5");
            }
            // The specimens straddle the stage value by one: stage 1 gets 32, 33, 34, mean 33,
            // then 30 and 27, the same figures the other branch types as REMARK.
            for (int s = 1; s <= 3; ++s)
                for (int i = 1; i <= 3; ++i)
                    Grid_SetCellByCol(t.danke, "KANGDO" + QString::number(i), s, QString::number(36 - 3 * s + i - 2));
        }
        // With the C/W relation Fcr = A + B x C/W, these fit the typed start values: 100 x 19.4 /
        // (29.4 + 9.4) = 50.0.
        Grid_SetCellByCol(t.kuljung, "KULJUNG_A_VALUE", 1, "-9.4");
        Grid_SetCellByCol(t.kuljung, "KULJUNG_B_VALUE", 1, "19.4");

        TrialEnv env;
        Kesan_Prepare(env, snap);
        // Copies pointers, so the calculation writes straight into t's grids.
        env.grids = t.g;
        env.batches = batches;
        env.design = key;
        env.db = db.get();
        // The averages of the typed specimens come before SH_ReKesan; the sibang pass has typed
        // none, and its loop condition skips both loops.
        for (int r = 1; r <= batches && !sibang; ++r)
            Chamgo_Beachi_gr_SlumpAvgKesan(env, r, "출력안함");
        for (int s = 1; s <= 3 && !sibang; ++s)
            Chamgo_Danke_gr_AvgKesan(env, s);
        SH_ReKesan(env, "역산안함");
        // Without these two checks, a calculation that wrote nothing could still pass, blank cells
        // matching blank cells.
        EXPECT_FALSE(Grid_GetCellByCol(t.kuljung, "KULJUNG_C", 1).isEmpty());
        EXPECT_FALSE(Grid_GetCellByCol(*t.g.jaeryo[2], "C1", 1).isEmpty()); // batch 3, the decided one
        const QStringList worked = t.cells();

        // The save takes the trial's own code from reg, while the context carries the design's.
        // The four documents are bound to their parameters by position.
        const QList<MixSaveDoc> docs = Sihum_SaveDocs(t.g, context(key.inCd, sibang), reg.rsInCd, batches);
        const MixSaveResult saved = Mix_CallSave(*db, "QM_QCG_0001_SIHUM_UDT01_SP",
                                                 {{"@MYXML", docs[0]},
                                                  {"@MYXML_SIHUM_BEACHI", docs[1]},
                                                  {"@MYXML_SIHUM_DANKE", docs[2]},
                                                  {"@MYXML_SIHUM_JAERYO", docs[3]}},
                                                 qctest::tempDir());
        ASSERT_TRUE(saved.ok()) << saved.rsMsg.toStdString();

        // Fresh grids, laid out with the same arguments, so no cell can survive from the first tab
        // and the indexes line up.
        TabGrids back;
        Sihum_Layout(back.g, sibang, true, 5);
        SihumList_Load(*db, back.list, key);
        ASSERT_EQ(Sihum_Load(*db, back.g, 1, d), batches);
        // The rest of env is kept. The average calls are not repeated, so their results must come
        // from the reloaded record or from SH_ReKesan itself.
        env.grids = back.g;
        SH_ReKesan(env, "역산안함");
        const QStringList again = back.cells();
        // Must stop on a size difference, since the loop indexes both lists by the length of
        // worked.
        ASSERT_EQ(again.size(), worked.size());
        for (int i = 0; i < worked.size(); ++i)
            EXPECT_EQ(again[i], worked[i]) << i;
    }
}

// A TEST_P body runs only for the parameters an instantiation supplies, so the suite needs this
// line to run at all.
QC_INSTANTIATE_DB_SUITE(TrialKesanDb);

} // namespace mixdesign_trial_kesan_db_test

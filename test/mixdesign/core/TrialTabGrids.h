#pragma once

// The trial tab's grids laid out as the form lays them out, and a run environment over them, for the steps that
// tests drive one at a time.

#include "MixFixture.h"
#include "framework/core/GridAccess.h"
#include "mixdesign/design/core/MixLayouts.h"
#include "mixdesign/trial/core/SihumRecords.h"
#include "mixdesign/trial/core/TrialKesan.h"
#include "report/core/Report.h"

#include <array>
#include <memory>

namespace trialtest {

struct TrialTab
{
    QcGridModel list, in, slump, choki, last, beachi, danke, kuljung;
    std::array<QcGridModel, 8> jaeryo;
    mixdesign::MixSnapshot snap;
    mixdesign::TrialEnv env;

    explicit TrialTab(mixdesign::MixSnapshot s = mixtest::standardSnapshot(), bool sibang = true, int batches = 5)
        : snap(std::move(s))
    {
        snap.modeName = sibang ? QStringLiteral("시방배합") : QStringLiteral("시험배합");
        env.grids = {&list, &in, &slump, &choki, &last, &beachi, &danke, &kuljung, {}};
        for (QcGridModel& m : jaeryo)
            env.grids.jaeryo << &m;
        mixdesign::Sihum_Layout(env.grids, sibang, true, batches);
        env.batches = batches;
        mixdesign::Kesan_Prepare(env, snap);
    }
    // A state as the driver prepares one, for the record's conditions: the design's method and relation and a mix
    // code of the standard design.
    mixdesign::TrialState state(const QString& code = QStringLiteral("25-24-150"))
    {
        Grid_SetNamed(in, "SERKE_CD", Grid_GetNamed(in, "SERKE_CD").isEmpty() ? "1" : Grid_GetNamed(in, "SERKE_CD"));
        Grid_SetNamed(in, "BEAHAPBI", code);
        Grid_SetNamed(in, "BKANGDO_GB", snap.method);
        Grid_SetNamed(in, "WC_GB", snap.relation);
        mixdesign::TrialState st;
        st.env = &env;
        EXPECT_TRUE(mixdesign::Kesan_StatePrepare(st));
        return st;
    }
    QString danke_(const char* col, int row) const { return Grid_GetCellByCol(danke, QString::fromUtf8(col), row); }
    QString kul(const char* col) const { return Grid_GetCellByCol(kuljung, QString::fromUtf8(col), 1); }
};

// Stage r (1..3) of the stage grid: its W/C and, optionally, typed specimens and their average.
inline void setStage(QcGridModel& danke, int r, const QString& wc, const QStringList& specimens = {},
                     const QString& avg = {}, const QString& remark = {})
{
    Grid_SetCellByCol(danke, "WC", r, wc);
    for (int m = 0; m < specimens.size(); ++m)
        Grid_SetCellByCol(danke, QStringLiteral("KANGDO%1").arg(m + 1), r, specimens[m]);
    Grid_SetCellByCol(danke, "KANGDO_AVG", r, avg);
    Grid_SetCellByCol(danke, "REMARK", r, remark);
}

} // namespace trialtest

#pragma once

#include "charts/SourceChartForm.h"
#include "charts/core/FinenessSourcePrint.h"
#include "charts/core/WeighingErrors.h"

// "재료계량 관리도" (QCC_0019_01): the weighing errors of one material slot over the weighing checks of a period,
// one subgroup a check and one value a weighing, charted as means and ranges. It saves nothing.
class TFQCC_0019_01 : public SourceChartForm
{
    Q_OBJECT
public:
    explicit TFQCC_0019_01(QWidget* parent = nullptr);
    ~TFQCC_0019_01() override;

    static ChartFormDef definition();
    // What the grids hold for a print.
    charts::PrintData printData() override;

protected:
    charts::ChartSettings settings() override;
    charts::ChartResult engineRun(const charts::ChartInput& input) override;
    bool Data_Load() override;
    CalendarMarkSource markSource() override;
    charts::PrintLook printLook() const override;
};

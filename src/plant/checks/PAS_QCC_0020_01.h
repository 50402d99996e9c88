#pragma once

#include "plant/checks/PlantCheckForm.h"
#include "plant/checks/core/ScaleReliability.h"

// The batching-scale reliability inspection: per inspection of a batch plant the materials weighed, each with the
// monitor value ⓐ, the automatic record value ⓑ and the scale's minimum division ⓒ, the tolerance ±(ⓒ × 2) (or × 4
// by option), the error ⓑ − ⓐ and the verdict. A member of the plant-check family.

class TFQCC_0020_01 : public PlantCheckForm
{
    Q_OBJECT
public:
    explicit TFQCC_0020_01(QWidget* parent = nullptr);

    // All rows recomputed with the options as the site now has them.
    void Detail_Recalc();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void memberSetup() override;
    void memberClear() override;
    void detailRowChanged(int col, int row) override;
    void detailRowLoaded(int row) override;
    void settingsApplied() override;
    void memberPrepare(Report& report) override;
    void memberFill(Report& report) override;

private:
    void readSettings();
    void printFormula(Report& report) const;

    plantcheck::ScaleSettings m_settings;
};

#pragma once

#include "plant/checks/PlantCheckForm.h"
#include "plant/checks/core/SlumpDifference.h"

// The truck-mixer slump-difference test: per lot the trucks sampled, each with the slump at a quarter and at three
// quarters of its discharge, their difference and the verdict (more than 30 mm fails). A member of the plant-check
// family.

class TFQCC_0018_01 : public PlantCheckForm
{
    Q_OBJECT
public:
    explicit TFQCC_0018_01(QWidget* parent = nullptr);

protected:
    void memberSetup() override;
    void memberClear() override;
    void detailRowChanged(int col, int row) override;
    void detailRowLoaded(int row) override;
    void settingsApplied() override;

private:
    plantcheck::SlumpWords m_words;
};

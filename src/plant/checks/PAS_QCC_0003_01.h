#pragma once

#include "framework/records/FieldBehaviour.h"
#include "plant/checks/PlantCheckForm.h"

// The aggregate correction factor for the air-content test ("골재수정계수"): per lot the mix design applied, its
// material sums per batch, the sample and batch volumes, the masses of fine and coarse aggregate that go into the
// sample (Fs, Cs) and the measured factor G. A member of the plant-check family.

class TFQCC_0003_01 : public PlantCheckForm
{
    Q_OBJECT
public:
    explicit TFQCC_0003_01(QWidget* parent = nullptr);

    // Rebuilds the mix total, Fb, Cb, Fs and Cs.
    void Data_Calc();

protected:
    void memberSetup() override;
    void recordShow(const qcdb::RowSet& record) override;
    void recordCalc() override { Data_Calc(); }
    std::optional<QString> printedCell(const QString& grid, const QString& column, const QString& row) const override;

private:
    void wireMember();
    // Another design number: the code, the mix code, the mix row and the results no longer apply.
    void designNumberChanged();
    // A design code typed (entered: by Enter) or chosen: its mix code and material sums.
    void designCodeSet(const QString& code, bool entered);
    int m_memberQuiet = 0;
};

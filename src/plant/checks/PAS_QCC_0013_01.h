#pragma once

#include "plant/checks/PlantCheckForm.h"

// The mixing-performance test of a plant mixer ("믹서혼합성능"): two samples of one batch, front and rear, each giving
// the unit mass of its air-free mortar and its unit coarse-aggregate content; the differences between the samples are
// judged against 0.8 % and 5 %. A member of the plant-check family.

class TFQCC_0013_01 : public PlantCheckForm
{
    Q_OBJECT
public:
    explicit TFQCC_0013_01(QWidget* parent = nullptr);

    // Computes every derived cell, the two results and the decision.
    void Data_Calc();

protected:
    void memberSetup() override;
    void recordCalc() override { Data_Calc(); }
    std::optional<QString> printedCell(const QString& grid, const QString& column, const QString& row) const override;
    void memberFill(Report& report) override;

private:
    void wireMember();
    int m_memberQuiet = 0;
};

#pragma once

#include "testrecords/FractionTestForm.h"

class QLabel;

// Soft particles in coarse aggregate, by mass (e_gr) and by count (c_gr) over five size fractions; the method chosen
// (or the larger total when both are run) gives the result.
class TFQCA_0009_01 : public FractionTestForm
{
    Q_OBJECT
public:
    explicit TFQCA_0009_01(QWidget* parent = nullptr);

    QLabel* T_gr1 = nullptr;
    QcGrid* e_gr = nullptr; // by mass
    QLabel* T_gr2 = nullptr;

protected:
    QList<QcGrid*> testGrids() const override { return {c_gr, e_gr}; }
    QList<QcGrid*> judgedGrids() const override;
    void layoutGrids() override;
    void recordFieldsShown() override;
    void editEnable(bool on) override;
    void editFirstReading() override;
    void savePrepare() override;
    void testCalc() override;
    void computedClear() override;
    void reportFill(Report& report) override;

private:
    // The grids of the method chosen are the ones typed into.
    void enableByMethod();
};

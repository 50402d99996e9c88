#pragma once

#include "testrecords/FractionTestForm.h"

// Abrasion loss of coarse aggregate: the grading class A to H chooses the size fractions whose masses make m1; the
// mass left on the 1.7 mm sieve after the test is m2.
class TFQCA_0013_01 : public FractionTestForm
{
    Q_OBJECT
public:
    explicit TFQCA_0013_01(QWidget* parent = nullptr);

protected:
    void layoutGrids() override;
    bool everyShownInputNeeded() const override { return true; }
    void savePrepare() override;
    void editFirstReading() override;
    void testCalc() override;
    void computedClear() override;
};

#pragma once

#include "testrecords/FractionTestForm.h"

// Soundness of aggregate: seven size fractions for fine aggregate, five for coarse (by the material's root in the
// tree), the loss of each and the weighted total.
class TFQCA_0012_01 : public FractionTestForm
{
    Q_OBJECT
public:
    explicit TFQCA_0012_01(QWidget* parent = nullptr);

protected:
    void layoutGrids() override;
    void standardsShown() override;
    void testCalc() override;
    void computedClear() override;
    void reportPrepare(Report& report) override;

private:
    bool fineAggregate() const;
};

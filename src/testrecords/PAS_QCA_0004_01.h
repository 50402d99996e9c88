#pragma once

#include "testrecords/TestRecordForm.h"

// Aggregate unit volume mass and solid volume percentage in four sample states.
class TFQCA_0004_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0004_01(QWidget* parent = nullptr);

protected:
    void applyDensity(const DensityFetch& fetched) override;
};

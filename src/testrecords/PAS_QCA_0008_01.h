#pragma once

#include "testrecords/TestRecordForm.h"

// Particle shape of crushed coarse aggregate by its solid volume percentage.
class TFQCA_0008_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0008_01(QWidget* parent = nullptr);

protected:
    void applyDensity(const DensityFetch& fetched) override;
};

#pragma once

#include "testrecords/TestRecordForm.h"

// Dissolved evaporation residue of river or ground water.
class TFQCA_0050_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0050_01(QWidget* parent = nullptr);
};

#pragma once

#include "testrecords/TestRecordForm.h"

// Concentration of sludge water.
class TFQCA_0053_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0053_01(QWidget* parent = nullptr);
};

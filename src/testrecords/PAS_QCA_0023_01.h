#pragma once

#include "testrecords/TestRecordForm.h"

// Density of cement by the density flask, in up to three runs.
class TFQCA_0023_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0023_01(QWidget* parent = nullptr);
};

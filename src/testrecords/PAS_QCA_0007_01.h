#pragma once

#include "testrecords/TestRecordForm.h"

// Material finer than the 0.08 mm sieve by washing, with an optional check calculation.
class TFQCA_0007_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0007_01(QWidget* parent = nullptr);
};

#pragma once

#include "testrecords/TestRecordForm.h"

// Compressive-strength ratio of a chemical admixture.
class TFQCA_0043_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0043_01(QWidget* parent = nullptr);
};

#pragma once

#include "testrecords/TestRecordForm.h"

// Setting-time difference of a chemical admixture.
class TFQCA_0042_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0042_01(QWidget* parent = nullptr);
};

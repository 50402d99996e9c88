#pragma once

#include "testrecords/TestRecordForm.h"

// Bleeding ratio of a chemical admixture.
class TFQCA_0041_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0041_01(QWidget* parent = nullptr);
};

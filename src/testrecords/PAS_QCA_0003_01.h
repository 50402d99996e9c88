#pragma once

#include "testrecords/TestRecordForm.h"

// Coarse aggregate density and absorption.
class TFQCA_0003_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0003_01(QWidget* parent = nullptr);
};

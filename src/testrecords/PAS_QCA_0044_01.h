#pragma once

#include "testrecords/TestRecordForm.h"

// Length-change ratio of a chemical admixture.
class TFQCA_0044_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0044_01(QWidget* parent = nullptr);
};

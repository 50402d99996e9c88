#pragma once

#include "testrecords/TestRecordForm.h"

// Total alkali that a chemical admixture brings into concrete.
class TFQCA_0045_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0045_01(QWidget* parent = nullptr);
};

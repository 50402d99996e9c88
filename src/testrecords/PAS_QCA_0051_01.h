#pragma once

#include "testrecords/TestRecordForm.h"

// Setting-time difference of cement mixed with the water against reference water.
class TFQCA_0051_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0051_01(QWidget* parent = nullptr);
};

#pragma once

#include "testrecords/TestRecordForm.h"

// Air content of cement mortar from the mass of 400 ml and the mixing-water ratio.
class TFQCA_0026_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0026_01(QWidget* parent = nullptr);
};

#pragma once

#include "testrecords/TestRecordForm.h"

// Compressive strength of cement mortar at 1, 3, 7 and 28 days, three specimens each.
class TFQCA_0027_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0027_01(QWidget* parent = nullptr);
};

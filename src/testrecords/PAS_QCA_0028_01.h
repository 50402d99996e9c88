#pragma once

#include "testrecords/TestRecordForm.h"

// Setting time of cement by the Vicat needle: initial and final set, up to three readings each.
class TFQCA_0028_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0028_01(QWidget* parent = nullptr);
};

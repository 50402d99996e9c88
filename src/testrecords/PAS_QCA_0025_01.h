#pragma once

#include "testrecords/TestRecordForm.h"

// Setting time of cement by Gillmore needles: initial and final set, up to three readings each.
class TFQCA_0025_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0025_01(QWidget* parent = nullptr);
};

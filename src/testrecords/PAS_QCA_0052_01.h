#pragma once

#include "testrecords/TestRecordForm.h"

// Mortar compressive-strength ratio of the water against reference water, at 7 and 28 days.
class TFQCA_0052_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0052_01(QWidget* parent = nullptr);
};

#pragma once

#include "testrecords/TestRecordForm.h"

// Moisture content of fly ash.
class TFQCA_0033_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0033_01(QWidget* parent = nullptr);
};

#pragma once

#include "testrecords/TestRecordForm.h"

// Flow value ratio of slag powder and fly ash.
class TFQCA_0036_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0036_01(QWidget* parent = nullptr);
};

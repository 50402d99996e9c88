#pragma once

#include "testrecords/TestRecordForm.h"

// Slump and air change after 60 minutes of a high-range water-reducing admixture.
class TFQCA_0046_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0046_01(QWidget* parent = nullptr);
};

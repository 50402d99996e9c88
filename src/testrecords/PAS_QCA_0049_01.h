#pragma once

#include "testrecords/TestRecordForm.h"

// Suspended solids of river or ground water.
class TFQCA_0049_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0049_01(QWidget* parent = nullptr);
};

#pragma once

#include "testrecords/TestRecordForm.h"

// Clay lumps in aggregate: the mass before and after the lumps are removed, in two trials.
class TFQCA_0010_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0010_01(QWidget* parent = nullptr);
};

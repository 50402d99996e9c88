#pragma once

#include "testrecords/TestRecordForm.h"

// 45 µm sieve residue of silica fume.
class TFQCA_0035_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0035_01(QWidget* parent = nullptr);
};

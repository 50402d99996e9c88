#pragma once

#include "testrecords/TestRecordForm.h"

// Fineness of fly ash by the 45 µm net-sieve residue.
class TFQCA_0034_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0034_01(QWidget* parent = nullptr);
};

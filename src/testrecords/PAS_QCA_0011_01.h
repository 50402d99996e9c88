#pragma once

#include "testrecords/TestRecordForm.h"

// Lightweight pieces (coal and lignite) in fine or coarse aggregate: the sieve, the texts and the formula follow the
// class of the chosen material.
class TFQCA_0011_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0011_01(QWidget* parent = nullptr);

protected:
    void testCalc() override;
};

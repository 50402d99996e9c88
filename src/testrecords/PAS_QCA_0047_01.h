#pragma once

#include "testrecords/TestRecordForm.h"

// Water-reduction ratio of a chemical admixture.
class TFQCA_0047_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0047_01(QWidget* parent = nullptr);
};

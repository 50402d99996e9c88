#pragma once

#include "testrecords/TestRecordForm.h"

// Concentration and sludge solids ratio of recovered water.
class TFQCA_0058_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0058_01(QWidget* parent = nullptr);
};

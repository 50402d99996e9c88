#pragma once

#include "testrecords/TestRecordForm.h"

// Sludge solids ratio of recovered water.
class TFQCA_0054_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0054_01(QWidget* parent = nullptr);
};

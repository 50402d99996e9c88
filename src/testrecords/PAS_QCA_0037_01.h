#pragma once

#include "testrecords/TestRecordForm.h"

// Activity index of slag powder, fly ash and silica fume at 7, 28 and 91 days.
class TFQCA_0037_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0037_01(QWidget* parent = nullptr);
};

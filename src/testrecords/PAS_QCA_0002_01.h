#pragma once

#include "testrecords/TestRecordForm.h"

// Fine aggregate density and absorption (pycnometer method).
class TFQCA_0002_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0002_01(QWidget* parent = nullptr);

private:
    // 참고자료: the fixed summary of the test procedure.
    void showProcedureSummary();
};

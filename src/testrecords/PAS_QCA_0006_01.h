#pragma once

#include "testrecords/TestRecordForm.h"

// Organic impurities of fine aggregate: the colour grade of the test solution, shown beside the grade scale.
class TFQCA_0006_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0006_01(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_scaleShown = false;
};

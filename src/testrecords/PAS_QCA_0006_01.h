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
    // The grade is kept in the header; the test page shows only the fixed grade scale.
    QStringList savedGridNames() const override { return {QStringLiteral("a_gr")}; }

private:
    bool m_scaleShown = false;
};

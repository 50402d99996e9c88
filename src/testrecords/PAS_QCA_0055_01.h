#pragma once

#include "testrecords/TestRecordForm.h"

// Fineness of cement by air permeability (Blaine): bed volume in two runs, flow times of a reference and the test
// cement, the specific surface of each run and their mean, judged against the standard shown in the header.
class TFQCA_0055_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0055_01(QWidget* parent = nullptr);

protected:
    void familySetup() override;
    void standardsShown() override;
    void testCalc() override;
    void reportFill(Report& report) override;

private:
    QString m_problemShown; // why a run had no specific surface, last said, so that every edit does not say it again
};

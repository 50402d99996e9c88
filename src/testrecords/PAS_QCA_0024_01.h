#pragma once

#include "testrecords/TestRecordForm.h"

struct IgnitionMaterial;

// Loss on ignition of cement and mineral admixtures, on two sheets: the constant-mass worksheet of one sample
// ("시험1") and up to three runs ("시험2"). Both sheets are calculated and stored; the runs judge the lot when any run
// gives a result, else the worksheet; the sheet shown is the one printed.
class TFQCA_0024_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0024_01(QWidget* parent = nullptr);
    ~TFQCA_0024_01() override;

    QWidget* AdvTabSheet3 = nullptr;
    QcGrid* sheetGrid = nullptr; // the worksheet, object name "d_gr"

    // True while the worksheet is the page shown.
    bool worksheetShown() const;

protected:
    void familySetup() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    void commitEdits() override;
    QStringList pastedFields() const override;
    void standardsShown() override;
    void testCalc() override;
    void computedClear() override;
    // The gaps of the runs and of the worksheet, the sheet shown named first.
    TestRecordDef::ReadingGaps readingGaps() const override;
    // On the worksheet the ignitions are its readings: each ignition's pair of masses whole, the first ignition made
    // once a later one is, and the correction of slag cement. The first one lacking, named as its cell (or empty).
    QString worksheetMissing() const;
    QString reportFile() const override;
    void reportPrepare(Report& report) override;
    void reportFill(Report& report) override;

private:
    IgnitionMaterial material() const;

    QMetaObject::Connection m_pageChange;
};

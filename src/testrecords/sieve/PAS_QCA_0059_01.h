#pragma once

#include "testrecords/TestRecordForm.h"

#include <QImage>

class QLabel;
struct TrialsPrintInput;
class QScrollArea;

// The repeated sieve analysis: one aggregate grade of a lot sieved in up to ten trials on the same sample,
// each trial's grading and fineness modulus, and the averages over the trials that hold masses. The header, list,
// material tree, lookups, remarks and record lifecycle are the test-record template's; the record keeps its masses in
// sieve rows of their own, so this form loads, compares and saves them itself.
class TFQCA_0059_01 : public TestRecordForm
{
    Q_OBJECT
public:
    explicit TFQCA_0059_01(QWidget* parent = nullptr);
    ~TFQCA_0059_01() override;

    QcGrid* trialGrid = nullptr;     // the trial selector, object name "d_gr"
    QWidget* AdvTabSheet3 = nullptr; // "그래프"
    QLabel* Image1 = nullptr;        // the grading curve of the averages

    // Trials offered, saved and printed (site option "0000000003").
    int trialCount() const { return m_trials; }
    // The trial shown in the working columns (CUR_TIME), 1 when none is set.
    int currentTrial() const;
    const QImage& curveImage() const { return m_curve; }
    bool graphShown() const;

    // Operations.
    void Sieve_Load(const QString& inCd, const QString& itemCd);
    // Recomputes every trial and the averages, then the current trial, and draws the curve.
    void Trials_Refresh();
    void Curve_Draw();

    // Handlers.
    void d_grRadioClick(int col, int row, int index);

protected:
    void formSetup() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    void recordCalc() override;
    // The first mass missing in a trial typed in (the trials without masses are the ones not run).
    TestRecordDef::ReadingGaps saveGaps() const override;
    void computedClear() override;
    void recordFieldsShown() override;
    void standardsShown() override;
    QStringList recordState(int page) const override;
    SaveResult recordWrite() override;
    qcdb::RowSet recordFetch(const QString& inCd) override;
    // The record and its sieve rows, as its save and delete write them.
    recordStamp::Stored recordStored(const QString& inCd);
    bool recordPaste(const QString& sourceCode, const qcdb::RowSet& source) override;
    void editFirstReading() override;
    void editEnable(bool on) override;
    QString reportFile() const override;
    void reportPrepare(Report& report) override;
    void reportFill(Report& report) override;

private:
    void layoutTrials();
    TrialsPrintInput printInput(bool blank) const;
    void setCurrentTrial(int trial);
    qcdb::RowSet sieveRows(const QString& inCd, const QString& itemCd);
    QString decimalsOption();

    int m_trials = 5;
    QString m_sieveItem; // the grade whose sieve rows c_gr holds
    QImage m_curve;
    // The external print's job: the template's, with the second page's recipient lines as the first page's.
    std::unique_ptr<PrintJob> m_external;
};

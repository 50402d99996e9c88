#pragma once

#include "plant/checks/PlantCheckForm.h"
#include "plant/processlog/core/ProcessLogBatch.h"

#include <QString>
#include <memory>
#include <optional>

// The daily process-control log of the plant (KS F 4009): one record per work date and lot. Beside what the inspector
// types (the header, the log items, the control cycles and the sludge solids ratios, the remarks) it shows the day's
// aggregate grading and moisture and the weighing errors of the newest dynamic-load inspection, read again from their
// own records whenever a log is shown; none of those is stored with the log.
//
// The record is a_gr and c_gr (table QM_QCC_0014); the cycles and solids typed in J_GR and k_gr travel through hidden
// header cells. Every show of a record runs the refresh chain: the record, the day's tests, the weighing check, and
// the stored cycles and solids written back over the refilled grids.
//
// A member of the plant-check family (processLogDef()): its day tests and weighing check stand on the lead page before
// the log items.

class TFQCC_0014_01 : public PlantCheckForm
{
    Q_OBJECT
public:
    explicit TFQCC_0014_01(QWidget* parent = nullptr);
    ~TFQCC_0014_01() override;

    // Components (object names as declared). The family gives a_gr, c_gr (on "일지내용"), Memo1 ("특기사항") and the
    // pages; leadPage is "입도및표면수,고형분율시험 및 동하중검사" with these two grids.
    QcGrid* J_GR = nullptr;
    QcGrid* k_gr = nullptr;
    QToolButton* MID_Btn_Print1 = nullptr; // "중간검사내부"
    QToolButton* MID_Btn_Print2 = nullptr; // "중간검사외부"
    // Work grids, never shown: the day's aggregate summary and the weighing check's grids (d_gr and e_gr are models
    // here, not the family's item grids, which the log has none of).
    QcGridModel* ipdo_gr = nullptr;
    QcGridModel* d_gr = nullptr;
    QcGridModel* e_gr = nullptr;
    QcGridModel* f_gr = nullptr;
    QcGridModel* g_gr = nullptr;
    QcGridModel* h_gr = nullptr;
    QcGridModel* i_gr = nullptr;

    // The header emptied, the form's department, site and product written in.
    void Head_Clear();
    // The transport rows of c_gr by site option "0000000237".
    void MeasureMode_Apply();
    // The certification body of c_gr from the site's "0000000240" (empty when the site has none).
    void CertBody_Load();
    // The day's grading and moisture, the weighing check of the newest dynamic-load inspection, and the stored cycles
    // and solids written back: for the log's date and lot, or for the values being typed.
    void Day_Refresh(const QString& date, const QString& lotNo);
    // The intermediate-inspection report, internal and external.
    void MID_Btn_Print1Click(QObject* sender);
    void MID_Btn_Print2Click();

protected:
    void memberSetup() override;
    void memberClear() override;
    void settingsApplied() override;
    void recordShow(const qcdb::RowSet& record) override;
    void recordCalc() override;
    void commitEdits() override;
    void recordCollect();
    void editEnable(bool on) override;
    QString reportFile() const override;
    void reportPrepare(Report& report) override;
    // The log's own fill (its header, items with the certification body, weighing summary and remarks) in place of
    // the family's tagged header memos.
    void reportFill(Report& report) override;

private:
    // The batch print of ticked logs: the days of their tests read at once, the measuring mode asked once and the
    // template loaded once for all of them.
    class BatchJob : public PrintJob
    {
    public:
        explicit BatchJob(TFQCC_0014_01& form) : f(form) {}
        bool start(const QList<int>& listRows) override;
        bool load(Report& report, const QString& path) override;
        void done() override;

    private:
        TFQCC_0014_01& f;
    };

    void buildUi();
    // The day grids' typed cycles and solids into their hidden header cells (the record then sees the edit).
    void carry();

    // The transport rows' option as a print reads it; during a batch print, read once for the batch.
    QString measureModeOption();

    bool m_mid = false; // the intermediate-inspection report is being printed
    // During a batch print: the day's tests and checks of the ticked logs, and the transport option, read at once.
    processLog::DayChecks m_batchDays;
    std::optional<QString> m_batchMeasureMode;
    std::unique_ptr<Report> m_batchTemplate; // the template as loaded, copied for each log of the batch
    BatchJob m_batchJob{*this};
};

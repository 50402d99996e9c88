#pragma once

#include "framework/TFmProgram.h"
#include "plant/batch/core/BatchAnalysis.h"
#include "plant/batch/core/BatchPanelRecords.h"

struct GridLayout;

#include <QDate>
#include <array>
#include <functional>
#include <memory>

class DateCalendar;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QcGrid;
class QcGridModel;
class Report;
class ReportDataSet;
struct SaveResult;

// The panel record of the batching plant ("레미콘판넬기록자료관리"): the batches of one shipping day and plant as
// the weighing-data database stores them, their moisture and grading settings, the weighing-error analysis against the
// controller's set values, the plant's error criteria and the day's approvals. It keeps no record of its own beside
// the approvals and criteria, which are saved whenever they change hands (another day or plant, closing) and at every
// approval and cancel.
class TFQCC_0017_02 : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFQCC_0017_02(QWidget* parent = nullptr);
    ~TFQCC_0017_02() override;

    // The CSV file the export writes; tests replace it (empty: cancelled).
    static std::function<QString(QWidget* parent)> SaveDialog1;
    // The current time of a stamp; tests replace it.
    static std::function<QDateTime()> Now;

    QPushButton* ExSave_Btn = nullptr;
    QPushButton* Del_Btn = nullptr;
    QPushButton* Prn_Btn = nullptr;
    QPushButton* Option_Btn = nullptr;
    QPushButton* CLose_Btn = nullptr;
    std::array<QLineEdit*, batchpanel::kApprovers> KuljaeEdit{};
    std::array<QPushButton*, batchpanel::kApprovers> KuljaeBtn{};
    QPushButton* CancelButton = nullptr;
    QcGrid* in_t_gr = nullptr;
    QLabel* Panel_Message = nullptr;
    QTabWidget* Ocha_AdvPageControl = nullptr;
    QcGrid* in_b_gr = nullptr;
    QcGrid* in_d_gr = nullptr;
    QcGrid* in_c_gr = nullptr;
    QcGrid* Ocha_gr = nullptr;
    DateCalendar* PCalendar1 = nullptr;
    QCheckBox* PyoDataView_Check = nullptr;
    QGroupBox* SortRadio = nullptr;
    QComboBox* YnoCombo1 = nullptr;
    QPushButton* Load_Btn = nullptr;
    QCheckBox* W_SumCheckBox = nullptr;
    QCheckBox* Bp_SumCheckBox = nullptr;
    QGroupBox* OchaRadio = nullptr;
    QWidget* YnoPanel = nullptr;
    QComboBox* YnoCombo = nullptr;
    QGroupBox* KikanGroup = nullptr;
    QDateEdit* StartDt = nullptr;
    QDateEdit* EndDt = nullptr;
    QGroupBox* MonthGroup = nullptr;
    QComboBox* StartMon = nullptr;
    QComboBox* EndMon = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QLabel* ChulhaData_Label = nullptr;
    QLabel* JusongTypeLabel = nullptr;
    std::unique_ptr<Report> frxReport1;
    std::shared_ptr<ReportDataSet> frxUserDataSet1_QCC_0017_02;

    // The shown date ("YYYY-MM-DD") and plant, and picking them as the header strip does.
    QString shownDay() const;
    QString shownPlant() const;
    void PCalendar1DaySelect(const QDate& day);
    void choosePlant(const QString& plant);
    void setSortItem(const QString& item);
    void setAnalysisView(const QString& item);
    QString analysisViewItem() const;

    void Load_BtnClick();
    void SpeedButton2Click();
    void KuljaeBtn1Click(int box); // box 1..5
    void CancelButtonClick();
    void KuljaeEditEnter(int box);
    void KuljaeEditKeyPress(int box);
    void Prn_BtnClick();
    void ExSave_BtnClick();
    void Del_BtnClick();
    void Option_BtnClick();
    void StoredBatches_Load(bool refreshLists);
    void DataDays_Mark(const QString& month); // "YYYYMM"
    // False when the save failed (said once); the boxes keep what they hold.
    bool ApprovalsCriteria_Save();
    void Approvals_Load();
    void Criteria_Load();
    void Approvals_Refresh();
    // What the colouring draws for a cell of a record grid (tests read it).
    struct CellLook
    {
        QColor background;
        bool red = false;
    };
    CellLook recordCellLook(const QcGrid* grid, int col, int row) const;

protected:
    void firstShown() override;
    bool closeQuery() override;

private:
    void FormShow();
    void TopGrid_Init();
    void RecordGrid_Init(QcGrid* grid, bool panel);
    void GradingGrid_Init();
    void CriteriaGrid_Init();
    void criteriaToGrid(const batchpanel::Criteria& c);
    batchpanel::Criteria criteriaFromGrid() const;
    batchpanel::PanelKey key() const;
    void progress(const QString& text);
    void progressDone();
    void sizeColumns(QcGrid* grid);
    void hideZeroColumns(QcGrid* grid, const QString& from, const QString& beforeColumn);
    void addRows(QcGridModel& grid, const QList<batchrecord::RowCells>& rows);
    qcdb::QcDatabase* weighDb() const;
    bool askPassword(int box);
    batchrecord::Limits limitsOf(const QString& column) const;
    void OchaRadioClick();
    void StartMonDropDown(QComboBox* box);
    void in_t_grComboChange(int col, int row, const QString& text);
    void markApprovedDay();

    batchpanel::Approvals m_approvals;
    int m_cancelBox = 0; // the box that last had the focus (1..5), 0 none
    int m_decideCount = 0;
    QHash<int, QSet<QString>> m_unmatched; // analysis rows → columns of a mass against a reference of 0
    QList<QDate> m_approvedMarks;
    std::shared_ptr<const GridLayout> m_dayStrip;
    QString m_plantShown; // the plant whose batches, approvals and criteria are shown
};

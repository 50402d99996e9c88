#pragma once

#include "framework/records/RecordForm.h"
#include "shipping/erpplan/core/ErpPlanDay.h"
#include "shipping/erpplan/core/PlanRow.h"

class DateCalendar;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QcGrid;

// The ERP's shipment plan of ready-mixed concrete, one day at a time ("영업출하예정표"): the laboratory edits the mix
// columns of the ERP's own plan rows in place; nothing is kept in the QC database. The open "record" is the day: its
// one page is the plan grid, whose editable columns the base compares with what was read, so the base alone knows
// whether the day holds unsaved edits and asks about them once (a day from the calendar or the day plan, closing).
// The page's save writes the rows that differ with one UPDATE each in one transaction of the ERP.
class TFQCC_0001_02 : public RecordForm
{
    Q_OBJECT
public:
    explicit TFQCC_0001_02(QWidget* parent = nullptr);
    ~TFQCC_0001_02() override;

    // Carries the date the day plan hands over ("yyyy-mm-dd"; a caption with "-" counts as a date).
    QLabel* Temp_SerkeDt_Label = nullptr;
    QcGrid* a_gr = nullptr; // the date: ORD_DT
    // The plan rows b_gr, the calendar PCalendar1 and the tool row's Btn_Save, SpeedButton1 (납품서배합자료) and
    // Btn_Close are the base's members of those names.
    QPushButton* SpeedButton3 = nullptr; // 배차현황
    // The day's mix data of the loads, the planned mix table and the solids readings (shown when the ERP keeps the
    // per-load mix data, dbo.배차관리_일일배합표).
    QPushButton* SpeedButton5 = nullptr; // 예정배합표
    QPushButton* SpeedButton2 = nullptr; // 고형분율자료
    QPushButton* SpeedButton4 = nullptr; // 지정사항 (the register of specified items)
    QPushButton* SpeedButton6 = nullptr; // 설계번호일괄복사
    QLineEdit* SerkeCodeNoEdit = nullptr;
    QComboBox* SerkeCodeNoCombo = nullptr;

    QString orderDay() const;
    void Plan_LoadDay(const QString& day);
    void Calendar_MarkPlanDays(const QString& month);
    void SpeedButton3Click();
    void SpeedButton5Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton4Click();
    void SpeedButton6Click();
    void b_grEllipsClick(int col, int row);

protected:
    void formSetup() override;
    void formActivated() override;
    void commitEdits() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    qcdb::RowSet recordFetch(const QString& day) override;
    QStringList recordState(int page) const override;
    // The day an opener handed over that differs from the day shown (empty: none).
    QString dayHandedOver() const;
    void loadDay(const QString& day);

private:
    qcdb::QcDatabase& erp();
    void layOutPlanGrid();
    // Opens (or brings forward) the form of a program id as a tab of its own on the day shown, handed over in its date
    // picker DTP_ChulHaDate.
    void openDayForm(const QString& programId, const QString& title, const std::function<TFmProgram*()>& create);
    shipping::PlanContext planContext() const;
    shipping::PlanRow planRowAt(int row) const;
    void setPlanRowAt(int row, const shipping::PlanRow& r);
    QStringList rowValues(int row) const;
    bool rowDiffers(int row) const;
    void markRow(int row);
    QList<int> changedPlanRows() const;
    SaveResult pageSave();
    void pageSaved();

    shipping::ErpPlanShape m_shape;
    QStringList m_columns;
    QList<shipping::ErpPlanRow> m_read;    // the day's rows as the ERP holds them (after the last read or save)
    QList<shipping::ErpPlanRow> m_pending; // the rows read by the last fetch, shown next
    QStringList m_missing;                 // plan numbers the last save found no row for
    bool m_settleAsStored = false;         // the next state taken is the ERP's: unwritten rows at their read values
    QcGrid* m_dayList = nullptr;           // the form's own record list: one row, the day shown (IN_CD)
};

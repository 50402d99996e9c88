#pragma once

#include <functional>

#include "framework/records/RecordForm.h"
#include "shipping/dayplan/core/DayPlanDay.h"
#include "shipping/dayplan/core/DayPlanMerge.h"

#include <QList>
#include <QStringList>

class DateCalendar;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QcGrid;

// The QC day plan of deliveries ("레미콘출하예정표"): for one date, the deliveries the laboratory plans and the mix it
// gives each. The open record is the day, declared as a record layout (shipping::dayPlanLayout): the header a_gr and
// the plan grid b_gr, a grid of rows the base reads, marks row by row, saves (the header with the rows changed since
// they were read) and deletes (the ticked rows), so the base alone decides whether the day holds unsaved edits and asks
// about them once (another day in the calendar, another tab, closing). The form keeps what the plan's rows work out
// (designs, mixes, standards), the imports, the paste of another day and the print.
// The same class serves QCC_0001_01/02/03; its "영업출하예정표" opens the source plan's own editor.
class TFQCC_0001_03 : public RecordForm
{
    Q_OBJECT
public:
    explicit TFQCC_0001_03(QWidget* parent = nullptr);
    ~TFQCC_0001_03() override;

    QcGrid* a_gr = nullptr; // the day: ORD_DT, the author, the reference design number, REMARK
    // The plan rows b_gr, the calendar PCalendar1 and the tool row's Btn_Add (예정자료추가), Btn_Save, Btn_Delete,
    // Btn_Print1 (출력), Btn_cfg, SpeedButton1 (예정가져오기) and Btn_Close are the base's members of those names.
    QPushButton* SpeedButton3 = nullptr; // 출하량가져오기
    QPushButton* SpeedButton2 = nullptr; // 영업출하예정표
    QPushButton* SpeedButton6 = nullptr; // 설계번호일괄복사
    QLineEdit* SerkeCodeNoEdit = nullptr;
    QComboBox* SerkeCodeNoCombo = nullptr;
    QCheckBox* All_Chk = nullptr;
    QLabel* Lbl_ChulhaDataType = nullptr;
    QMenu* DayMenu = nullptr;
    QAction* DayCopy = nullptr;
    QAction* DayPast = nullptr;
    QMenu* PlanMenu = nullptr;
    QAction* N1 = nullptr; // 일괄복사

    QString orderDay() const;
    shipping::DayPlanSite site() const;
    void DayPlan_Load(const QString& day);
    // Shows another day: its date in the header, its month's marks, its rows.
    void loadDay(const QString& day);
    void DayPlan_MarkMonth(const QString& month);
    void DayPlan_ApplyColumnOption();

    void addClick();
    void saveClick();
    void deleteClick();
    void Btn_cfgClick();
    void All_ChkClick();
    void b_grEllipsClick(int col, int row);
    void b_grCheckBoxClick(int col, int row);
    void SpeedButton6Click();
    // 예정가져오기 (Plan) and 출하량가져오기 (Shipped): the day's deliveries from the shipping source merged into the
    // grid.
    void importDay(shipping::DayPlanImportMode mode);
    // The workbook a site adapter reads: the file dialog with its default extension ("*.XLS"); empty when cancelled.
    // Tests replace it.
    static std::function<QString(QWidget* parent, const QString& defaultExtension)> OpenDialog1;
    void SpeedButton2Click();
    void DayCopyClick();
    void DayPastClick();
    void N1Click();
    // The plan's print (출력), and its print fill: the template filled from the plan grid, its columns as the grid
    // shows them.
    void printPlan();
    void printFill(Report& report);

protected:
    void formSetup() override;
    void formActivated() override;
    void commitEdits() override;
    void recordShow(const qcdb::RowSet& record) override;
    qcdb::RowSet recordFetch(const QString& day) override;
    recordStamp::Stored recordStored(const QString& day);
    bool recordCanSave() override;

private:
    void wirePlanKeys();
    void markPlanDays();
    QString cell(const QString& column, int row) const;
    void readSiteValues();
    // The ticked rows deleted (a failure said once); false when it failed.
    bool deleteTicked();
    void focusPlanCell(const QString& column, int row);

    QString m_referenceNo;       // the reference design number
    QcGrid* m_dayList = nullptr; // the form's own record list: one row, the day shown (IN_CD)
};

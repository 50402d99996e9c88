#pragma once

#include "framework/TFmProgram.h"

#include <QDate>
#include <functional>
#include <memory>

class DateCalendar;
class QLabel;
class QPushButton;
class QTimer;
class QcGrid;
class Report;
class ReportDataSet;
namespace shipping {
class DispatchSource;
struct DispatchColumn;
struct DispatchRows;
} // namespace shipping

// The day's dispatch status ("배차현황"): the planned deliveries with planned, shipped and remaining quantities, the
// trucks of the selected plan, every load of the day (all batching plants or one) and the day's totals per plant. It
// only reads; while the day shown is today it reloads itself every minute. The two program forms below differ only in
// where they read: the ERP database or the shipping program's year file.
class DispatchStatusForm : public TFmProgram
{
    Q_OBJECT
public:
    explicit DispatchStatusForm(QWidget* parent = nullptr);
    ~DispatchStatusForm() override;

    // Today's date, read by the minute's reload; tests set it.
    static std::function<QDate()> Today;
    // The report preview and the CSV file chooser; tests replace them.
    static std::function<void(Report&, QWidget*)> ShowPreview;
    std::function<QString()> SaveDialog1;

    QcGrid* in_t_gr = nullptr;
    QcGrid* Yejung_gr = nullptr;
    QcGrid* Car_gr = nullptr;
    QcGrid* BeachaView_gr = nullptr;
    QLabel* Edt_YeJungRyang = nullptr;
    QLabel* Edt_ChulHaRyang = nullptr;
    QLabel* Edt_JanRyang = nullptr;
    QLabel* Lbl_AChulHa = nullptr;
    QLabel* Lbl_BChulHa = nullptr;
    QLabel* Lbl_CChulHa = nullptr;
    DateCalendar* PCalendar1 = nullptr;
    QTimer* Timer = nullptr;
    QPushButton* Btn_Print1 = nullptr;    // "출력"
    QPushButton* SpeedButton13 = nullptr; // "엑셀저장"
    QPushButton* Btn_Close = nullptr;     // "닫기"
    std::unique_ptr<Report> frxReport1;
    std::shared_ptr<ReportDataSet> frxUserDataSet1;

    void Status_Refresh();
    void Plan_Load();
    void Car_Load(int row);
    void Dispatch_Load();
    void Totals_Load();
    void Calendar_MarkPlanDays(const QString& month);
    void TimerTimer();
    void Btn_Print1Click();
    void SpeedButton13Click();
    void PCalendar1DaySelect(const QDate& day);

    // The template of the print.
    static QString templateFile() { return QStringLiteral("레미콘배차현황.fr3"); }

protected:
    void firstShown() override;
    // The database the form reads (the ERP, or the shipping program's year file); throws qcdb::DbError without one.
    virtual qcdb::QcDatabase& database() = 0;
    // The source of the lists, made for each refresh (the ERP form may have reconnected in between).
    virtual std::unique_ptr<shipping::DispatchSource> openSource() = 0;
    // Before the lists are read: the ERP form selects its alias. Nothing by default.
    virtual void selectDatabase() {}
    // Before a month's plan days are marked: the year file form switches to that year; false skips the marks.
    virtual bool selectYear(const QString& month)
    {
        Q_UNUSED(month);
        return true;
    }
    // The ERP form saves the load list as CSV; the year file form has no such button.
    virtual bool offersCsv() const { return true; }

protected:
    QString condition(const QString& name) const;

private:
    void FormShow();
    void ConditionGrid_Setup();
    void layOutList(QcGrid* grid, const QList<shipping::DispatchColumn>& columns);
    void fillList(QcGrid* grid, const shipping::DispatchRows& rows, bool keepRow);
    void in_t_grEllipsClick(int col, int row);
    void in_t_grComboChange(int col, int row, const QString& text);
    shipping::DispatchSource& source();

    std::unique_ptr<shipping::DispatchSource> m_source;
};

// The dispatch status of the ERP database (program id "QCC_0001_03_ERP_BEACHALIST").
class TFQCC_0001_03_ERP_BEACHALIST : public DispatchStatusForm
{
    Q_OBJECT
public:
    using DispatchStatusForm::DispatchStatusForm;

protected:
    qcdb::QcDatabase& database() override;
    std::unique_ptr<shipping::DispatchSource> openSource() override;
    void selectDatabase() override;

private:
    int m_siteColumn = -1; // the ERP has a site table: 1, none: 0, not asked yet: -1
};

// The dispatch status of the shipping program's year file (program id "QCC_0001_03_ZEMO_BEACHALIST").
class TFQCC_0001_03_ZEMO_BEACHALIST : public DispatchStatusForm
{
    Q_OBJECT
public:
    using DispatchStatusForm::DispatchStatusForm;

protected:
    qcdb::QcDatabase& database() override;
    std::unique_ptr<shipping::DispatchSource> openSource() override;
    bool selectYear(const QString& month) override;
    bool offersCsv() const override { return false; }
};

#pragma once

#include "framework/TFmProgram.h"

#include <functional>
#include <memory>

class DateCalendar;
class QLabel;
class QPushButton;
class QcGrid;
class Report;
class ReportDataSet;

// The register of field-mix reports issued to customers' sites: a period of shipping dates and optionally one
// customer are searched; the printed reports are listed with their field-mix records and specified mixes, and the
// list is printed as the dispatch register. It reads only: the list is a search's result, not a record's rows.
class TFQCC_0011_01 : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFQCC_0011_01(QWidget* parent = nullptr);
    ~TFQCC_0011_01() override;

    // The report preview; tests replace it.
    static std::function<void(Report&, QWidget*)> ShowPreview;

    QPushButton* Btn_Add = nullptr;     // "검색"
    QPushButton* Btn_Print1 = nullptr;  // "출력"
    QPushButton* Btn_Delete2 = nullptr; // "삭제"
    QPushButton* Btn_Close = nullptr;   // "닫기"
    QPushButton* Serch_Btn2 = nullptr;  // "New검색", never shown
    QLabel* Label1 = nullptr;           // "BP판넬연동:"
    QLabel* Label2 = nullptr;
    QcGrid* a_gr = nullptr;
    QcGrid* b_gr = nullptr;
    DateCalendar* PCalendar1 = nullptr;
    std::unique_ptr<Report> frxReport1;
    std::shared_ptr<ReportDataSet> frxUserDataSet1;

    void Btn_AddClick();
    void Serch_Btn2Click();
    void Btn_Print1Click();
    void Btn_Delete2Click();
    void Btn_CloseClick();
    void SearchHeader_Init();
    void RegisterList_Init();
    void IssueDays_Mark(const QString& month);

    // The template of the register.
    static QString templateFile() { return QStringLiteral("레미콘현장배합발송대장.fr3"); }

protected:
    void firstShown() override;
    // Nothing is pending: closing only ends the cell editing.
    bool closeQuery() override;

private:
    void FormShow();
    void a_grEllipsClick(int col, int row);
    void lookupCustomer();
    QString header(const QString& name);
};

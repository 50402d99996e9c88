#pragma once

#include "framework/TFmProgram.h"

#include <memory>

class DateCalendar;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;
class QcGrid;
class Report;
namespace erpgrid {
class ErpGrid;
class ErpRows;
} // namespace erpgrid

// The ERP material stock ledger of a period: per material the stock on the day before the period, receipts, issues
// (also per product kind made from mixes), adjustments and the stock at its end, computed from the ERP's rows by
// stockLedger (plant/core) and shown in the ERP database grid with its field settings. The search conditions are the
// condition grid SC_GR; saved conditions are read from the INI named after the caption.
class TFMM0_0075_01 : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFMM0_0075_01(QWidget* parent = nullptr);
    ~TFMM0_0075_01() override;

    QWidget* Shader1 = nullptr;
    QToolButton* Btn_Save = nullptr;   // "검색"
    QToolButton* Btn_Print1 = nullptr; // "출력"
    QToolButton* Btn_Close = nullptr;  // "닫기"
    QcGrid* SC_GR = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* Shape1 = nullptr;
    erpgrid::ErpGrid* DBGrid1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* N1 = nullptr; // "항목선택"
    DateCalendar* PCalendar1 = nullptr;
    std::unique_ptr<erpgrid::ErpRows> Query2;
    // The print (tests read its pages).
    std::unique_ptr<Report> frxReport1;

    bool combinedStock() const { return m_combined; }
    void Ledger_Search();
    void Btn_Print1Click();
    void SC_GREllipsClick(int col, int row);
    void SearchSettings_Load();

protected:
    void firstShown() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void layoutConditions();
    QString condition(const QString& item, const QString& column) const;
    int col(const QString& name) const;
    int rowOf(const QString& item) const;
    QString settingsKey() const;

    bool m_combined = false;
};

#pragma once

#include "framework/TFmProgram.h"

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QcGrid;
class Report;
class ReportDataSet;

// The daily test overview of the product-inspection form: every inspected lot of the form's shipping date and kind in
// one read-only grid, printed as a list, with a jump back to the lot in the form. It reads its owner's context; the
// caller gives it the shipping date and the kind.
class TFQCD_0001_01_LIST : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFQCD_0001_01_LIST(QWidget* parent = nullptr);
    ~TFQCD_0001_01_LIST() override;

    // The report preview; tests replace it.
    static std::function<void(Report&, QWidget*)> ShowPreview;

    QString OrdDt;                         // the form's header ORD_DT
    QLabel* Kind_Gubun_Label = nullptr;    // the owner's kind, hidden
    QPushButton* Btn_OuntPrint1 = nullptr; // "출력"
    QPushButton* Move_Btn = nullptr;       // "해당자료로 이동"
    QPushButton* SpeedButton7 = nullptr;   // "닫기"
    QcGrid* in_List_gr = nullptr;
    std::unique_ptr<Report> frxReport1;
    std::shared_ptr<ReportDataSet> frxUserDataSet1;

    void FormShow();
    void Btn_OuntPrint1Click();
    void Move_BtnClick();
    void SpeedButton7Click();

    // The grids of the owner the jump selects in: the shipment list and the lot grid, by their component names.
    static QString shipmentGridName() { return QStringLiteral("in_b_gr"); }
    static QString lotGridName() { return QStringLiteral("in_a_gr"); }

protected:
    void firstShown() override;
};

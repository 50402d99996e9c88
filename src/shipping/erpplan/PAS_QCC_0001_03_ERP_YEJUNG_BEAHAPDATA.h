#pragma once

#include "framework/TFmProgram.h"
#include "shipping/core/MixSlots.h"

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
namespace erpgrid {
class ErpGrid;
class ErpRows;
} // namespace erpgrid

// The planned mix table ("예정배합표"): the day's planned deliveries of the ERP's shipment plan, each beside the
// specified mix per cubic metre the ERP's register holds for its design number and design code. It only reads: the mix
// values are placed into the shown rows and live until the next reload. The slot list is the form's own, built from
// the bill of materials whenever the form is shown or its tab becomes current. "배합보고서발송현황" lists the mix
// reports sent in the last 365 days for the selected delivery.
class TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA(QWidget* parent = nullptr);
    ~TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA() override;

    QDateEdit* DTP_ChulHaDate = nullptr;
    QComboBox* SortCbo = nullptr;
    QLabel* CodeKijunLabel = nullptr;
    QPushButton* Btn_OrdLoad = nullptr;  // 배합보고서발송현황
    QPushButton* SpeedButton1 = nullptr; // 닫기
    QAction* N1 = nullptr;               // 항목선택 (F3)
    erpgrid::ErpRows* Query_Master = nullptr;
    erpgrid::ErpGrid* DBGrid1 = nullptr;

    // The product class of the rows ("3", set when the form is shown).
    QString productClass() const { return m_productClass; }
    const shipping::MixSlotList& slotList() const { return m_slots; }

    void Query_MasterActive();
    void Btn_OrdLoadClick();
    void N1Click();
    void MyFormCurrenDataLoad() override;

protected:
    void firstShown() override;
    bool closeQuery() override;

private:
    qcdb::QcDatabase& erp();
    void slotListLoad();

    QString m_productClass;
    shipping::MixSlotList m_slots;
};

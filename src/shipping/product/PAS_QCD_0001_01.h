#pragma once

#include "framework/records/RecordForm.h"
#include "shipping/product/PAS_QCD_0001_01_NPASS.h"
#include "shipping/product/PAS_QCD_0001_01_ORD_POP.h"
#include "shipping/product/core/ProductCheckRecords.h"
#include "shipping/product/core/ProductDaySession.h"
#include "shipping/product/core/ProductJudgement.h"
#include "shipping/product/core/ProductLotCopy.h"
#include "shipping/productoptions/core/ProductOptionSets.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class DateCalendar;
class QCheckBox;
class QLabel;
class Report;
class QMenu;
class QAction;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QcGrid;
class QcGridModel;

// Product inspection of delivered concrete for one shipping date. One class for four program ids; the menu's id
// decides the KIND: QCD_0001_01 "제품내부", QCD_0003_01 "제품외부", QCE_0001_01 "확인내부", QCE_0003_01 "확인외부".
// Internal kinds enter readings and strengths and save unsaved edits without asking when the day is left; external
// kinds list the deliveries certificates are issued for, with lots read only.
//
// The open record is the day, kept by a ProductDaySession over the grids' models: the shipment grid in_b_gr shows its
// deliveries, the lot grid in_a_gr the lots of the selected delivery and the strength grids the sheet of the selected
// lot. The base compares the day's four save documents (every row) with those taken when the day was read or saved,
// and the save sends the deliveries and lots that differ from what was read. The form asks, tells and opens dialogs.
class TFQCD_0001_01 : public RecordForm
{
    Q_OBJECT
public:
    explicit TFQCD_0001_01(QWidget* parent = nullptr);
    ~TFQCD_0001_01() override;

    // The day's header in_t_gr (ORD_DT, OPTION_NO, OPTION_IN_CD, PRN_DT) and its calendar PCalendar1 are the base's
    // members of those names, as are the tool rows' Btn_Print1, Btn_Delete, Btn_Save, SpeedButton1 (특기사항입력),
    // Btn_Close and Btn_Add (자료추가).
    QcGrid* in_b_gr = nullptr;     // the deliveries
    QcGrid* in_a_gr = nullptr;     // the lots of the selected delivery
    QcGrid* in_a_del_gr = nullptr; // deleted stored lots, until the next save
    QList<QcGrid*> kangdoGrids;    // in tab order: 28, 7, 14, 91, 3, 00
    QTabBar* Kangdo_AdvTabSet = nullptr;
    QStackedWidget* Kangdo_AdvPageControl = nullptr;
    QLabel* Kangdo_nCount_Lbl = nullptr;
    // Internal tool bar.
    QWidget* in_Shader = nullptr;
    QPushButton* Btn_Chamgo = nullptr;
    QPushButton* Btn_OrdLoad = nullptr;
    QPushButton* NpassButton = nullptr;
    // External tool bar.
    QWidget* Out_Shader = nullptr;
    QPushButton* Btn_Remarksp = nullptr;
    QPushButton* Btn_Chamgo2 = nullptr;
    QPushButton* Btn_Save2 = nullptr;
    QPushButton* Btn_OuntPrint1 = nullptr;
    QPushButton* Btn_OuntPrint2 = nullptr;
    QPushButton* Btn_OuntPrint3 = nullptr;
    QPushButton* Btn_Delete2 = nullptr;
    QPushButton* Btn_Close2 = nullptr;
    // Lots.
    QPushButton* Lot_Add_Btn = nullptr;
    QPushButton* Lot_Delete_Btn = nullptr;
    QPushButton* IMAGEPATH_Btn = nullptr;
    QPushButton* DayList_Btn = nullptr;
    QAction* BinPrint = nullptr; // "빈양식" (F5)

    QString kind() const { return m_kind; }
    bool isInternal() const;
    QString orderDay() const;
    // The day as the form holds it (the grids collected).
    const shipping::ProductDay& day();
    const shipping::ProductOptionSet& optionSet() const;
    const shipping::InspectionRules& rules() const;
    int selectedDelivery() const;

    void loadDay(const QString& day);
    void Data_Search(int row);
    void Option_Load(const QString& code);
    void deleteClick();
    void Btn_OrdLoadClick();
    void QC_BTNClick();
    void addClick();
    void Lot_Add_BtnClick();
    void Lot_Delete_BtnClick();
    void NpassButtonClick();
    // The plan-number picker of a delivery added by hand (external kinds).
    void in_b_grEllipsClick(int col, int row);
    void Kangdo_AdvTabSetChange(int tab);

    // --- Certificates, remarks, lot photos and the day's overview ---
    QCheckBox* Prn_Chk = nullptr; // "전체선택" / "전체취소" above the shipment list
    void Btn_OuntPrint1Click();   // external certificate (blank forms while BinPrint is ticked)
    void Btn_OuntPrint2Click();   // external certificate 2
    void Btn_OuntPrint3Click();   // intermediate-inspection certificate
    void printBlankForms();
    void Prn_ChkClick();
    void in_b_grCheckBoxClick(int col, int row, bool checked);
    void Btn_RemarkspClick();
    void IMAGEPATH_BtnClick();
    void DayList_BtnClick();
    // The output report of the last certificate print.
    Report& certificateReport();

protected:
    void formSetup() override;
    void commitEdits() override;
    // A tool's work on the day as shown: the edits in progress taken and the grids read into the day first, a database
    // error shown once.
    void withDayTaken(const std::function<void()>& work);
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    qcdb::RowSet recordFetch(const QString& day) override;
    void recordCollect();
    QStringList recordState(int page) const override;

private:
    void buildGrids();
    void deliveryChanged(int newRow);
    void fieldEdited(QcGrid* grid, const QString& field, int row);
    // True when the selected delivery has its plan number; else says `missing`.
    bool withDelivery(const QString& missing);

    QString m_kind;
    std::unique_ptr<shipping::ProductDaySession> m_s; // the day, its selection and what a save writes
    QcGrid* m_dayList = nullptr;

    // ---- entry aids and lot copies -------------------------------------------------------------------------------
public:
    DateCalendar* PCalendar2 = nullptr; // dispatch dates (PRN_DT of the header and of the shipment rows)
    QMenu* Lot_PopupMenu = nullptr;     // lot grid, internal kinds
    QAction* Lot_Copy_menuItem = nullptr;
    QAction* Lot_Past_menuItem = nullptr;
    QMenu* Gure_PopupMenu = nullptr; // shipment grid, external kinds
    QAction* Gure_Copy_MenuItem = nullptr;
    QAction* Gure_Past_MenuItem = nullptr;
    QAction* N1 = nullptr; // "빈양식" (F5) of the shipment list: the blank certificates
    // The source the copy commands keep: one for the session, so that an external form takes the lots of a delivery
    // copied in the internal form.
    static shipping::ProductCopySource& keptCopySource();
    void Lot_Copy_menuItemClick();
    void Lot_Past_menuItemClick();
    void Lot_PasteData(const shipping::ProductCopySource& source);
    void Gure_Copy_MenuItemClick();
    void Gure_Past_MenuItemClick();
    // Staff lookups of the lot grid (MER_NM, CHECKER_NM) and the truck lookup of the strength grids (CAR_NM).
    void in_a_grEllipsClick(QcGrid* grid, int col, int row);
    // What the lot grid shows for a pasted lot's OLD_LOT_IN_CD: the source's date, plan number and lot.
    QString lotSourceText(const QString& lotCode) const;

private:
    void editSetup();     // from the constructor
    void editKindSetup(); // from formSetup, once the kind is known
    // A paste's outcome told; a paste done is saved at once.
    void pasteDone(std::optional<shipping::PasteOutcome> outcome);

    // --- Certificates, remarks, lot photos ---
    void setUpPrinting();
    // Unsaved edits are saved first; a failed save asks "다시 저장하시겠습니까?". False when the user stops.
    bool saveBeforePrint();
    void certificatePrint(int format);
    void photoNameStored(int lot, const QString& name);
    std::shared_ptr<Report> m_certReport; // shared: its deleter is made where Report is complete
};

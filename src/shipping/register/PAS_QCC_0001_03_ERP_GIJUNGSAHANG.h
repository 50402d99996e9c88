#pragma once

#include "framework/records/RecordForm.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;
namespace erpgrid {
class ErpGrid;
class ErpRows;
} // namespace erpgrid

// The ERP's specified items of ready-mixed concrete ("지정사항등록") for the department and site of the run: the grid
// of items whose values are typed, and three items chosen in option groups. The open "record" is the register of
// product class "3": opening creates or brings it up to date (written at once), then its four queries hold the edits
// until the save writes them in one transaction. Rows are never added or deleted here.
class TFQCC_0001_03_ERP_GIJUNGSAHANG : public RecordForm
{
    Q_OBJECT
public:
    explicit TFQCC_0001_03_ERP_GIJUNGSAHANG(QWidget* parent = nullptr);
    ~TFQCC_0001_03_ERP_GIJUNGSAHANG() override;

    erpgrid::ErpGrid* DBGrid_GijungSaHang = nullptr;
    erpgrid::ErpRows* Query_GijungSaHang = nullptr;  // the items of the grid
    erpgrid::ErpRows* Query_GijungSaHang2 = nullptr; // 슬럼프표시
    erpgrid::ErpRows* Query_GijungSaHang3 = nullptr; // 설계코드설정
    erpgrid::ErpRows* Query_GijungSaHang4 = nullptr; // 고형분율표시
    QGroupBox* SlumpDanyeeCheck = nullptr;
    QGroupBox* SerkeCodeCheck = nullptr;
    QGroupBox* GohyungbunPyosiCheck = nullptr;
    // The tool row's 저장 and 닫기 are the base's Btn_Save and SpeedButton1.

    // The product class the form edits: "3" / "레미콘".
    QString productClass() const { return m_productCode; }
    QString productClassName() const { return m_productName; }

    // The choice an option group shows (-1 when none).
    int optionIndex(QGroupBox* group) const;
    // Chooses as a click does: the value goes into the group's row at once.
    void chooseOption(QGroupBox* group, int choice);
    void saveClick();

protected:
    void formSetup() override;
    void commitEdits() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    qcdb::RowSet recordFetch(const QString& code) override;
    QStringList recordState(int page) const override;

private:
    qcdb::QcDatabase& erp();
    QList<erpgrid::ErpRows*> queries() const;
    QGroupBox* optionGroup(int i) const;
    void showOptions();
    void DBGrid_GijungSaHangKeyPress(QChar& key);
    SaveResult pageSave();
    void pageSaved();

    QString m_productCode;
    QString m_productName;
    QList<QButtonGroup*> m_choices; // per option group, in the order of shipping::itemOptions()
    QcGrid* m_list = nullptr;       // the form's own record list: one row, the product class (IN_CD)
};

#pragma once

#include "framework/records/RecordForm.h"
#include "shipping/register/core/RegisterMaster.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
namespace erpgrid {
class ErpFieldEdit;
class ErpGrid;
class ErpRows;
} // namespace erpgrid

// The ERP register of specified mixes ("시방배합표등록"): the design numbers of product kind 3 ("레미콘") of the form's
// site, edited in the header edits below the design-number edit and listed read-only in the grid. The open "record" is
// the register of the form's site; its one page is the list of header rows, whose unwritten rows (changed, new,
// deleted) the base counts as unsaved edits. A save writes them with the register's own statements in one
// transaction of the ERP; a row is found by the key it was read with, so a renamed design number is not written. The
// buttons open the detail editor, the blend-material ranges, the copy dialog and the QC transfer of the design number.
class TFSP0_0015_01 : public RecordForm
{
    Q_OBJECT
public:
    explicit TFSP0_0015_01(QWidget* parent = nullptr);
    ~TFSP0_0015_01() override;

    QLineEdit* Edit1 = nullptr; // product kind name (hidden)
    QLineEdit* Edit2 = nullptr; // product kind code (hidden)
    QLineEdit* Start_Edit = nullptr;
    erpgrid::ErpFieldEdit* DBEdit1 = nullptr;  // 설계방법 ("배합W/C구분")
    erpgrid::ErpFieldEdit* DBEdit2 = nullptr;  // 설계자코드
    erpgrid::ErpFieldEdit* DBEdit7 = nullptr;  // 설계자성명
    erpgrid::ErpFieldEdit* DBEdit3 = nullptr;  // 설계일자
    erpgrid::ErpFieldEdit* DBEdit4 = nullptr;  // 사용유무
    erpgrid::ErpFieldEdit* End_Edit = nullptr; // 비고
    QLabel* Label1 = nullptr;                  // 사용유무
    QLabel* Label7 = nullptr;                  // 배합W/C구분
    QLabel* QCNEWSNO = nullptr;
    QLabel* Emergency_StatusBar = nullptr;
    QPushButton* BitBtn2 = nullptr;  // 시방배합표
    QPushButton* BitBtn8 = nullptr;  // 혼화재료등록
    QPushButton* Btn_Copy = nullptr; // 시방배합표복사
    QPushButton* BitBtn1 = nullptr;  // 혼화재료복사
    // 신규등록, 저장, 삭제 and 돌아가기 are the base's Btn_Add, Btn_Save, Btn_Delete and Btn_Close.
    QPushButton* Emergency_Send_Btn = nullptr; // 응급용전송
    QPushButton* BitBtn9 = nullptr;            // 신품질 (hidden)
    QAction* N1 = nullptr;                     // 항목선택 (F3)
    erpgrid::ErpRows* QSIBANDBAE = nullptr;
    erpgrid::ErpGrid* DBGrid1 = nullptr;

    // Whether the ERP's 시방배합표 has 사용유무.
    bool hasInUse() const { return m_inUse; }
    shipping::RegisterScope scope() const;

    void Master_Load();
    // The save question: 0 nothing pending, 6 saved, 7 discarded, 2 cancelled (or the save failed).
    int Master_SaveChanges();
    void Start_EditEnter();
    void addClick();
    void BitBtn9Click();
    void BitBtn2Click();
    void BitBtn8Click();
    void Btn_CopyClick(int mode);
    void saveClick();
    void deleteClick();
    void N1Click();

protected:
    void formSetup() override;
    void commitEdits() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    qcdb::RowSet recordFetch(const QString& code) override;
    QStringList recordState(int page) const override;
    bool closeQuery() override;

private:
    qcdb::QcDatabase& erp();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusNext(QWidget* from, bool space);
    void headerKeyPress(QWidget* edit, QChar& key);
    // Posts the row being edited or inserted; a new row takes its design number from Start_Edit and is dropped when
    // that is blank. False when the new row was dropped.
    bool postRow();
    void positionOn(const QString& designNo);
    void showCurrentNumber();
    void applyFieldSettings(bool save);
    bool needsNumber();
    SaveResult pageSave();
    void pageSaved();

    QcGrid* m_registerList = nullptr; // the form's own record list: one row, the register of the form's site
    QList<QWidget*> m_tabOrder;
    bool m_inUse = true;
    QByteArray m_deleteSeen; // another user's change of the header this user chose to delete over
};

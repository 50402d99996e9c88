#pragma once

#include "framework/records/RecordForm.h"
#include "shipping/register/core/BlendRanges.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace erpgrid {
class ErpGrid;
class ErpRows;
} // namespace erpgrid

// The blend-material ranges of one design number ("혼화재료등록"), a modal dialog of the register: the ranges typed in
// the grid (codes padded to four digits), written by "저장" in one transaction after a check of every range's start
// code, then sent to the emergency copy; and the site's rule "적용기준", written when the dialog closes. The open
// "record" is the design number; the base asks the one question before closing.
class TKJ_HONJEARYO : public RecordForm
{
    Q_OBJECT
public:
    TKJ_HONJEARYO(QWidget* parent, const shipping::RangeOwner& owner, const QString& productKindName);
    ~TKJ_HONJEARYO() override;

    QLineEdit* Edit1 = nullptr;          // product kind name
    QLineEdit* Edit2 = nullptr;          // product kind code
    QLineEdit* Start_Edit = nullptr;     // design number
    QLineEdit* DBEdit1 = nullptr;        // 설계구분
    QLineEdit* DBEdit2 = nullptr;        // 담당자코드
    QLineEdit* DBEdit3 = nullptr;        // 성명
    QLineEdit* DBEdit4 = nullptr;        // 설계일자
    QLineEdit* DBEdit7 = nullptr;        // 설계방법
    QLabel* SubSite_cd_Lbl = nullptr;    // site code
    QComboBox* HonKijunCombo = nullptr;  // 적용기준
    QPushButton* BitBtn4 = nullptr;      // 저장
    QPushButton* BitBtn5 = nullptr;      // 단위삭제
    QPushButton* BitBtn_Close = nullptr; // 돌아가기
    QLabel* Emergency_StatusBar = nullptr;
    QAction* Print_Item_menu = nullptr; // 항목선택 (F3)
    erpgrid::ErpRows* QSIBANDBAE_DETAIL = nullptr;
    erpgrid::ErpGrid* DBGrid1 = nullptr;

    // Whether ranges or the rule were written while the dialog was open.
    bool wroteRows() const { return m_wrote; }

    void BitBtn4Click();
    void BitBtn5Click();
    void reject() override;

protected:
    void formSetup() override;
    void commitEdits() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    qcdb::RowSet recordFetch(const QString& code) override;
    QStringList recordState(int page) const override;
    bool recordCanSave() override;
    bool closeQuery() override;

private:
    qcdb::QcDatabase& erp();
    QString fieldKey() const;
    void DBGrid1KeyPress(QChar& key);
    void padCode(int row, int field);
    void newRange(int row);
    SaveResult pageSave();
    void pageSaved();
    void emergencyCopy();

    shipping::RangeOwner m_owner;
    QcGrid* m_list = nullptr; // the form's own record list: one row, the design number (IN_CD)
    bool m_fromButton = false;
    bool m_closeAsked = false;
    bool m_wrote = false;
    QStringList m_repeated; // ranges the last save skipped, named
};

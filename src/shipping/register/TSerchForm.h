#pragma once

#include "framework/TFmProgram.h"
#include "shipping/register/core/ProductSearch.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;

namespace erpgrid {
class ErpGrid;
class ErpRows;
} // namespace erpgrid

// The product search of the detail editor: the products of the caption's kind that are in use, marked with Space (or
// all at once) and handed to the editor's rows with their design codes by "제품코드전송". The list lives in the
// dialog's own rows; the editor's rows stay unsaved until the editor's "저장".
class TSerchForm : public TFmProgram
{
    Q_OBJECT
public:
    // erp: the editor's ERP connection; detail: the editor's rows the products are appended to; scope and designNo:
    // the editor's register and design number. The opener sets the caption (kind name + " 제품코드 등록하기") before
    // the dialog is shown.
    TSerchForm(QWidget* parent, qcdb::QcDatabase& erp, erpgrid::ErpRows* detail, const shipping::RegisterScope& scope,
               const QString& designNo);

    QWidget* Panel1;
    QLabel* ORDER_LBL; // the order in force, hidden
    QRadioButton* Jepum_cd_Radio;
    QRadioButton* Gyuk_Radio;
    QCheckBox* CheckBox1;
    QLineEdit* Edit1;
    QPushButton* Button2; // 검색
    QPushButton* Button1; // 전체선택, hidden once shown
    QFrame* GreenFrame;
    erpgrid::ErpGrid* DBGrid1;
    erpgrid::ErpRows* Table1;
    QPushButton* BitBtn1; // 제품코드전송
    QPushButton* BitBtn2; // 돌아가기
    QMenu* PopupMenu1;
    QAction* N1;          // 항목선택 (F3)
    QAction* OrderByCode; // 제품코드정렬, hidden
    QAction* OrderBySize; // 규격명정렬, hidden

    void FormShow();
    void Serch_Load();
    void Jepum_cd_RadioClick(QRadioButton* clicked);
    void Button2Click();
    void DBGrid1KeyPress(QChar& key);
    void CheckBox1Click();
    void BitBtn1Click();
    void N1Click();
    // How many rows "제품코드전송" appended.
    int appended() const { return m_appended; }

protected:
    void firstShown() override;
    void done(int result) override;

private:
    shipping::ProductSearchOrder order() const;
    void storeSettings();
    void applySettings();
    qcdb::QcDatabase& m_erp;
    erpgrid::ErpRows* m_detail;
    shipping::RegisterScope m_scope;
    QString m_designNo;
    int m_appended = 0;
};

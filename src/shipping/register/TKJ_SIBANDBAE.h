#pragma once

#include "framework/TFmProgram.h"
#include "shipping/erpgrid/core/ErpGridColumns.h"
#include "shipping/register/core/DetailRegister.h"

#include <QPoint>
#include <QRect>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QListWidget;

namespace erpgrid {
class ErpGrid;
class ErpRows;
} // namespace erpgrid

// The detail editor of one design number of the ERP register: its products with design codes, W/C, S/a, the
// quantities of the material slots in use at the form's site, air content and notes. Edits collect in the rows until
// "저장"; every save is followed by the emergency copy of the design number.
class TKJ_SIBANDBAE : public TFmProgram
{
    Q_OBJECT
public:
    explicit TKJ_SIBANDBAE(QWidget* parent = nullptr);

    // Set by the opener before the form is shown.
    QString Edt_JeaPumG_nm = QStringLiteral("레미콘");
    QString Edt_JeaPumG_CD = QStringLiteral("3");
    QString Edt_SubSite_cd;
    QLineEdit* Start_Edit;
    QLabel* Label7;
    QLineEdit* DBEdit1;
    QLineEdit* DBEdit2;
    QLineEdit* DBEdit7;
    QLineEdit* DBEdit3;
    QLineEdit* DBEdit4;
    QRadioButton* Jepum_cd_Radio;
    QRadioButton* Serke_cd_Radio;
    QRadioButton* Gyuk_Radio;
    erpgrid::ErpGrid* DBGrid1;
    erpgrid::ErpRows* QSIBANDBAE_DETAIL;
    QPushButton* BitBtn7;
    QPushButton* Btn_SerkeCd;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* BitBtn6;
    QPushButton* BitBtn2; // 출력: hidden, never shown
    QLabel* Emergency_StatusBar;
    // The grid's pop-up menu: "항목선택" (F3) and the three hidden order items that mirror the radio buttons; the
    // ticked order item decides the order of the rows.
    QAction* Print_Item_menu;
    QAction* Jepum_cd_Menu; // 제품코드정렬
    QAction* Serke_cd_Menu; // 설계코드정렬
    QAction* Gyuk_Menu;     // 규격명정렬

    void Detail_Open();
    // "저장": the question, the check of repeated pairs, the write, the reopen and the emergency copy. True when the
    // rows were written.
    bool BitBtn4Click();
    // "단위삭제": with two or more rows selected in the grid every selected row goes, and the row after the last of
    // them becomes current; else the current row. The deletions wait for "저장" with the other edits.
    void BitBtn5Click();
    void Btn_SerkeCdClick();
    void Jepum_cd_RadioClick();
    void Print_Item_menuClick();
    void BitBtn2Click();
    bool wrote() const { return m_wrote; }

protected:
    void firstShown() override;
    bool closeQuery() override;

private:
    shipping::DetailDesign design() const;
    shipping::DetailOrder order() const;
    void tickOrder(shipping::DetailOrder o);
    QString settingsKey() const;
    void setupColumns();
    bool saveRows(); // the check, the write, the messages; false when nothing was written
    // A save another user's change of its rows stopped: the one question asked and its answer followed. False when
    // the save went on.
    bool stoppedByAnother(const shipping::DetailSaveOutcome& out);
    void emergencyCopy();
    qcdb::QcDatabase& erp();
    QList<erpgrid::ErpColumn> m_columns;
    bool m_wrote = false;
    QByteArray m_seen; // another user's changes this user chose to write over
};

// "설계코드수정": the new design code of one product; the list shows the rows of the product that carry the code
// before the change.
class TKJ_SIBANDBAE_CODE_Edit : public TFmProgram
{
    Q_OBJECT
public:
    explicit TKJ_SIBANDBAE_CODE_Edit(QWidget* parent = nullptr);
    QLineEdit* S_CODE;
    QLabel* JeaPum_cd_Lbl;
    QLabel* JeaPum_Nm_Lbl;
    QListWidget* ListBox1;
    QPushButton* OkBtn;
    // The design codes of the product's rows (Table1 filtered by the product).
    QStringList productCodes;
    // Where the dialog opens: at the screen's left edge and the grid's top, moved up so that its bottom stays 50
    // pixels above the screen's bottom.
    static QPoint placeAt(int gridTop, int dialogHeight, const QRect& screen);

protected:
    void firstShown() override;
};

#pragma once

#include "framework/TFmProgram.h"
#include "master/core/RegisterStamps.h"

#include <functional>

class QcGrid;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QToolButton;
namespace qcdb {
class QcDatabase;
}

// "거래처.납품처등록": the customers of the department and site and the delivery sites of each; every change is written
// at once through the dialogs.
class TFB_QMCUST : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFB_QMCUST(QWidget* parent = nullptr);

    QTabWidget* AdvPageControl1 = nullptr;
    QComboBox* Cbo_CustKind = nullptr;
    QLineEdit* Edt_Cust = nullptr;
    QComboBox* Cbo_CustKind2 = nullptr;
    QLineEdit* Edt_Cust2 = nullptr;
    QcGrid* a_gr = nullptr;
    QcGrid* b_gr = nullptr;
    QcGrid* lst_gr = nullptr;
    QToolButton* Btn_Add = nullptr;
    QToolButton* Btn_Edit = nullptr;
    QToolButton* Btn_Delete = nullptr;
    QToolButton* Btn_Serch = nullptr;
    QToolButton* Btn_Add_Nap = nullptr;
    QToolButton* Btn_Edit_Nap = nullptr;
    QToolButton* Btn_Delete_Nap = nullptr;
    QToolButton* Btn_Serch2 = nullptr;

    void MyFormCurrenDataLoad() override;
    bool MyFormCanClose() override { return true; }

    void FormShow();
    void Btn_SerchClick();
    void Btn_AddClick();
    void Btn_EditClick();
    void Btn_DeleteClick();
    void Btn_Add_NapClick();
    void Btn_Edit_NapClick();
    void Btn_Delete_NapClick();
    void Btn_Serch2Click();
    void a_grSelectCell(int row);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void sizeSites();
    int targetRow(QcGrid* grid, const QString& codeColumn);
    void dropRow(QcGrid* grid, int row);
    bool m_shown = false;
    int m_custRow = -1;
    // What each listed customer and delivery site held when its list was read: an edit or delete of a row another
    // user changed since stops with the one question.
    RegisterStamps m_custStamps{QStringLiteral("QM_CUST"), QStringLiteral("CUST_CD")};
    RegisterStamps m_fildStamps{QStringLiteral("QM_CUST_FILD"), QStringLiteral("FILD_CD")};
    // The list row of a code after the list was read again (the current row when none holds it).
    static int rowOfCode(QcGrid* grid, const QString& codeColumn, const QString& code);
};

#pragma once

#include "framework/TFmProgram.h"

class QAction;
class QLineEdit;
class QToolButton;
class QcGrid;

// The material list of the material-usage inspection: name, kind and weighing tolerance of every material the
// inspection offers, one list for the whole database. Opened modally from the inspection's "재료설정"; its save checks
// every row and then replaces the list in one transaction (plant/usage/core/UsageRecords).
class TFQCC_0023_01_OPTION : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFQCC_0023_01_OPTION(QWidget* parent = nullptr);

    QWidget* Shader1 = nullptr;
    QToolButton* Btn_Add = nullptr;
    QToolButton* Btn_Delete = nullptr;
    QToolButton* Btn_Save = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QWidget* Panel1 = nullptr;
    QcGrid* c_gr = nullptr;
    QWidget* Panel2 = nullptr; // the tolerance editor
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QAction* N1 = nullptr; // "삽입"
    QAction* N2 = nullptr; // "아래로이동"
    QAction* N3 = nullptr; // "위로이동"

    void c_gr_Load();
    void Btn_AddClick();
    void N1Click();
    void moveRow(int by); // N2Click (+1), N3Click (−1)
    void Btn_DeleteClick();
    void Btn_SaveClick();

protected:
    void firstShown() override;

private:
    void C_gr_Init_Title();
    int col(const QString& name) const;
    int lastRow() const;
};

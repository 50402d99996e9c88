#pragma once

#include "framework/TFmProgram.h"

class QPushButton;
class QRadioButton;

// "등록방법": how a new design number of the register is created, by hand or from the QC specified-mix designs. The
// register form reads the choice.
class TKJ_SIBANGBEAHAPADD : public TFmProgram
{
    Q_OBJECT
public:
    explicit TKJ_SIBANGBEAHAPADD(QWidget* parent = nullptr);

    QRadioButton* RadioButton1 = nullptr; // "배합표 수동등록"
    QRadioButton* RadioButton3 = nullptr; // "배합표 자동등록(품질관리 시방배합표)"
    QRadioButton* RadioButton2 = nullptr; // "배합표 자동등록(구품질관리)", never shown
    QPushButton* BitBtn1 = nullptr;       // "OK"
};

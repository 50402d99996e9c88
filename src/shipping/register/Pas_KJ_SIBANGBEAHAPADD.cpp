/*
 * Shows a small modal choice of registration method, with the QC transfer preselected; it keeps no
 * result of its own, so the caller reads the radio buttons after the dialog is accepted.
 */
#include "shipping/register/Pas_KJ_SIBANGBEAHAPADD.h"

#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TKJ_SIBANGBEAHAPADD::TKJ_SIBANGBEAHAPADD(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(QStringLiteral("TKJ_SIBANGBEAHAPADD"));
    setWindowTitle(QStringLiteral("등록방법"));
    auto* layout = new QVBoxLayout(this);
    RadioButton1 = new QRadioButton(QStringLiteral("배합표 수동등록"));
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton3 = new QRadioButton(QStringLiteral("배합표 자동등록(품질관리 시방배합표)"));
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton2 = new QRadioButton(QStringLiteral("배합표 자동등록(구품질관리)"));
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // Hidden, so the user cannot tick it; register_ChooseAddMethod would answer None for it.
    RadioButton2->setVisible(false);
    RadioButton3->setChecked(true);
    BitBtn1 = new QPushButton(QStringLiteral("OK"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton3, RadioButton2, BitBtn1})
        layout->addWidget(w);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // OK accepts; when the dialog ends otherwise, the caller ignores the ticked button.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

/*
 * Builds a dialog with a grid that fills the space above a bottom panel holding hidden labels and
 * two buttons. The labels serve as named storage: setInputs() writes them and they can be read
 * back by pointer or object name. The buttons just accept or reject the dialog, and the grid is
 * left empty here.
 */
#include "framework/PickerDialog.h"

#include "widgets/QcGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PickerDialog::PickerDialog(QWidget* parent) : QDialog(parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    e_gr = new QcGrid(QStringLiteral("e_gr"), this);
    root->addWidget(e_gr, 1);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* bar = new QHBoxLayout(panel);
    // Creates one input label, hands it back through the pointer reference and keeps it hidden, so
    // it carries its text without taking room beside the buttons.
    auto label = [&](QLabel*& l, const char* name) {
        l = new QLabel(panel);
        l->setObjectName(QString::fromLatin1(name));
        l->hide();
        bar->addWidget(l);
    };
    label(BUMUNCODE, "BUMUNCODE");
    label(SUBSITE_CD, "SUBSITE_CD");
    label(Wdate, "Wdate");
    label(Wtime, "Wtime");
    label(BP, "BP");
    bar->addStretch(1);
    Btn_Ok = new QPushButton(QStringLiteral("확인"), panel);
    Btn_Ok->setObjectName(QStringLiteral("Btn_Ok"));
    Btn_Ok->setDefault(true);
    Btn_Cancel = new QPushButton(QStringLiteral("취소"), panel);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    bar->addWidget(Btn_Ok);
    bar->addWidget(Btn_Cancel);
    root->addWidget(panel);
    connect(Btn_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PickerDialog::setInputs(const QString& buMunCode, const QString& subsiteCd, const QString& date,
                             const QString& time, const QString& bpDiv)
{
    BUMUNCODE->setText(buMunCode);
    SUBSITE_CD->setText(subsiteCd);
    Wdate->setText(date);
    Wtime->setText(time);
    BP->setText(bpDiv);
}

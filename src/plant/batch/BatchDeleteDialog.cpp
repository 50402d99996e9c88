/*
 * Builds the dialog that asks for the first and last day of a deletion. It deletes nothing and
 * reads no data: the caller sets both dates beforehand, runs it, and reads them back once it was
 * accepted.
 */
#include "plant/batch/BatchDeleteDialog.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFQCC_0017_01_DEL::TFQCC_0017_01_DEL(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(QStringLiteral("TFQCC_0017_01_DEL"));
    setWindowTitle(QStringLiteral("재료량삭제"));
    auto* root = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("기간"), this));
    // Builds both date fields alike and adds each to the row at the moment of the call, so the "~"
    // label must be added between the two calls.
    auto date = [this, row](const QString& name) {
        auto* d = new QDateEdit(this);
        d->setObjectName(name);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
        d->setToolTip(QStringLiteral("출하예정일"));
        row->addWidget(d);
        return d;
    };
    DTP_ChulHaDate1 = date(QStringLiteral("DTP_ChulHaDate1"));
    row->addWidget(new QLabel(QStringLiteral("~"), this));
    DTP_ChulHaDate2 = date(QStringLiteral("DTP_ChulHaDate2"));
    root->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OkButton = new QPushButton(QStringLiteral("재료량삭제"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    // Enter therefore confirms the deletion.
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("취소"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    root->addLayout(buttons);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

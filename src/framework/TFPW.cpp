/*
 * Builds a password dialog and decides, at each change of the typed text, whether OK can be
 * pressed. Hint has to be set before the user types, because only the text-change handler looks at
 * it; afterwards the caller can read the entry from Password.
 */
#include "framework/TFPW.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFPW::TFPW(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FPW"));
    setWindowTitle(QStringLiteral("암호입력"));
    auto* label = new QLabel(QStringLiteral("암호를 입력하세요"), this);
    Password = new QLineEdit(this);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setEchoMode(QLineEdit::Password);
    Password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // '*'
    OKBtn = new QPushButton(QStringLiteral("확인"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    // textChanged does not fire for the initial empty field, so OK stays disabled until the first
    // edit, with or without a Hint.
    OKBtn->setEnabled(false);
    CancelBtn = new QPushButton(QStringLiteral("취소"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(Password);
    layout->addLayout(buttons);

    connect(Password, &QLineEdit::textChanged, this, &TFPW::PasswordChange);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TFPW::PasswordChange()
{
    // Both sides are upper-cased: with Hint "abc", typing "aB" leaves OK disabled and "aBC"
    // enables it.
    if (Hint.isEmpty())
        OKBtn->setEnabled(true);
    else
        OKBtn->setEnabled(Password->text().toUpper() == Hint.toUpper());
}

#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The password prompt. With an expected text in Hint the dialog accepts only that text (letter case ignored);
// with an empty Hint the caller compares the typed text itself after the dialog has closed.
class TFPW : public QDialog
{
    Q_OBJECT
public:
    explicit TFPW(QWidget* parent = nullptr);

    QString Hint;
    QLineEdit* Password = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    void PasswordChange();
};

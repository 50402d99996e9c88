#pragma once

#include "report/core/Report.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QSpinBox;
class QcGrid;
class TFB_PRINT_OUT;

// The print settings of this computer ("인쇄설정"): printer, top and left margins and paper, kept in PR.INI, with
// trial prints of a fixed template. Every way of closing stores the values shown.
class TFB_PRINT : public QDialog
{
    Q_OBJECT
public:
    explicit TFB_PRINT(QWidget* parent = nullptr);

    QcGrid* b_gr = nullptr;
    QPushButton* SpeedButton1 = nullptr; // 인쇄
    QPushButton* SpeedButton2 = nullptr; // 미리보기
    QPushButton* SpeedButton3 = nullptr; // 빈양식
    QPushButton* SpeedButton5 = nullptr; // 외부
    QSpinBox* SpinTop = nullptr;         // editor of 여백(위)
    QSpinBox* SpinLeft = nullptr;        // editor of 여백(좌)
    Report frxReport1;

    // PR.INI; that of the INI folder unless a caller (a test) names another.
    QString iniFileName() const;
    void setIniFileName(const QString& fileName) { m_iniFile = fileName; }

    void PrintIniLoad();
    // Writes what the grid shows; why it could not, empty when it did.
    QString PrintIniSave();
    void FormShow();
    void SpeedButton2Click(); // 미리보기
    void SpeedButton3Click(); // 빈양식
    void SpeedButton5Click(); // 외부

    void done(int result) override;

    // How the external-report dialog is shown; tests replace the modal showing.
    static void setDialogRunner(std::function<int(TFB_PRINT_OUT&)> runner);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Loads the trial template, hides the named objects, applies the print settings and previews.
    void trialPrint(const QStringList& hide, TFB_PRINT_OUT* external);
    // Saves before a trial print; a failure is said and the trial is not printed.
    bool savedForTrial();

    QString m_iniFile;
    bool m_closing = false;
};

// Lets the layout editor's "여백설정" open this dialog (start-up calls it once).
void registerPrintSettingsDialog();

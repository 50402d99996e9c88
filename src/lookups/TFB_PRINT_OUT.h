#pragma once

#include "framework/TFmProgram.h"
#include "lookups/core/PrintLayouts.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportMemo;

// The external-report options ("외부성적서"): send date, output mode, recipient and confirmer of a report that leaves
// the plant, remembered per computer in "외부출력.INI". The printing form creates it, sets Tag (0 normal, 1 the
// confirmer setting), shows it modally and, on "출력", has it fill the report's texts with SetSusinPrint while the
// closed dialog still lives; then it frees it.
class TFB_PRINT_OUT : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFB_PRINT_OUT(QWidget* parent = nullptr);
    ~TFB_PRINT_OUT() override;

    int Tag = 0;

    QLabel* PrnDtLabel = nullptr;
    QDateEdit* DateTimePicker1 = nullptr;
    QLabel* PrnTypeLabel = nullptr;
    QComboBox* PrnTypeCombo = nullptr;
    QLabel* SusinLabel = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* HerLabel = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // The INI file; "외부출력.INI" of the INI folder unless a caller (a test) names another.
    QString iniFileName() const;
    void setIniFileName(const QString& fileName) { m_iniFile = fileName; }

    void FormShow();
    void IniLoad();
    // Writes the options; why it could not, empty when it did.
    QString IniSave();
    void PrnTypeComboChange();
    // Makes each given object visible and writes its text; an object passed as nullptr is skipped.
    void SetSusinPrint(ReportMemo* susin, ReportMemo* bday, ReportMemo* her);
    // The options as the dialog holds them now.
    ExternalPrintOptions options() const;

    // Any close ("출력", "취소", the close box) stores the values; a store that fails keeps the dialog open.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_iniFile;
    bool m_saved = false;
};

// The open external-report dialog of the print in progress (set while one exists).
extern TFB_PRINT_OUT* FB_PRINT_OUT;

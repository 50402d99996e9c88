#pragma once

#include "fieldmix/options/core/ProcessOptionLayout.h"
#include "framework/records/RecordForm.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The dialog that asks the number of a new process-option set.
class TFADD_QCC_0007 : public QDialog
{
    Q_OBJECT
public:
    explicit TFADD_QCC_0007(QWidget* parent = nullptr);
    QLineEdit* Edit1 = nullptr;
};

// The process-option sets of a department, site and product: the list on the record-form base's slide-out panel,
// one set in the header, condition, rounding, material and summation grids and the special remarks, with the
// picture of the chosen grading formula below.
class TFQCC_0007_01 : public RecordForm
{
    Q_OBJECT
public:
    explicit TFQCC_0007_01(QWidget* parent = nullptr);

    QcGrid* a_gr = nullptr;
    QcGrid* d_gr = nullptr;
    QcGrid* e_gr = nullptr;
    QcGrid* f_gr = nullptr;
    QcGrid* g_gr = nullptr;
    QcGrid* I_GR = nullptr;
    QPlainTextEdit* SP_MEMO_Memo = nullptr;
    QPushButton* BitBtn1 = nullptr; // "계량오차자동등록"
    QLabel* Image1 = nullptr;       // the grading-formula picture
    QTabWidget* AdvPageControl1 = nullptr;
    QTabWidget* AdvPageControl2 = nullptr;
    QTabWidget* AdvPageControl3 = nullptr;

    // Writes the standard weighing tolerances into row "오차" of every material.
    void BitBtn1Click();
    // Redraws the formula picture for a grading-correction name.
    void Formula_Draw(const QString& bj1);
    // The name the picture shows now.
    QString formulaShown() const { return m_formula; }
    bool hasWaterRoundings() const { return m_waterRoundings; }

protected:
    void formSetup() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    void commitEdits() override;
    QString recordValue(const QString& field) const override;
    void setRecordValue(const QString& field, const QString& value) override;
    bool recordCanSave() override;
    bool recordInsert(const QString& previousCode, QString* code);
    QList<QPair<QString, QString>> newRecordFields();
    void newRecordShown() override;
    void editEnable(bool on) override;
    QStringList pastedFields() const override { return {}; }
    void reportFill(Report& report) override;

private:
    // An option that designs already use is not deleted (after saying so).
    bool optionDeletable(const QString& code);
    void layOutHeader();
    void layOutMaterials(QcGrid* grid, const QStringList& slotCodes, bool dilutionRow);
    void layOutList();
    void conditionChosen(int col, int row);
    void lookupManager();
    void lookupDesign();
    void refreshListUseMarks();

    QString m_formula;
    QString m_newNumber;
    bool m_waterRoundings = true;
};

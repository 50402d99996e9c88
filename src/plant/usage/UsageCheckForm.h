#pragma once

#include "framework/records/RecordForm.h"
#include "lookups/ExternalReportOptions.h"

class QAction;
class QPlainTextEdit;
class QTabWidget;

// The material-usage inspection: per material of a period the received ⓐ, used ⓑ and stock ⓒ quantities typed by
// the staff, the difference and the weighing error judged against the material's tolerance widened by one point
// (usage::Usage_Recalc), and the record's verdict. The record is the header a_gr and the material rows c_gr; the
// base of record forms lists, asks, saves and prints it, the material rows as the part of their rows family (read,
// saved with the header, ticked rows deleted); what the rows show and compute is this form's.
class TFQCC_0023_01 : public RecordForm
{
    Q_OBJECT
public:
    explicit TFQCC_0023_01(QWidget* parent = nullptr);
    ~TFQCC_0023_01() override;

    QcGrid* a_gr = nullptr;
    QTabWidget* AdvPageControl3 = nullptr;
    QWidget* AdvTabSheet2 = nullptr;     // "검사내용"
    QWidget* AdvTabSheet1 = nullptr;     // "특기사항"
    QWidget* Panel4 = nullptr;           // the two hint lines
    QWidget* Panel5 = nullptr;           // the row buttons
    QToolButton* SpeedButton2 = nullptr; // "추가"
    QToolButton* SpeedButton4 = nullptr; // "삭제"
    QcGrid* c_gr = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QAction* N1 = nullptr; // "삽입"

    // Recomputes every row and the record's verdict.
    void Usage_Recalc();
    void SpeedButton2Click(); // append a row
    void N1Click();           // insert a row at the current one
    void SpeedButton4Click(); // delete the ticked rows

protected:
    void formSetup() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    void recordCalc() override;
    void commitEdits() override;
    void newRecordShown() override;
    void settingsClick();
    void reportPrepare(Report& report) override;
    void reportFill(Report& report) override;

private:
    void buildUi();
    void layoutRows();
    // The record's rows as read (the base reads them): each material with the list's kind and tolerance.
    void showRows(const qcdb::RowSet& stored);
    int addRow(int at);
    QString named(const QString& name) const;
    void setNamed(const QString& name, const QString& text);
    int col(const QString& name) const;
    void fillReport(Report& report, bool blank);

    int m_quiet = 0;
    ExternalReportOptions m_external{this};
};

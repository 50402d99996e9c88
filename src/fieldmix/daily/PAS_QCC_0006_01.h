#pragma once

#include "fieldmix/engine/core/FieldMixInput.h"
#include "fieldmix/options/core/ProcessOptionSets.h"
#include "framework/records/RecordForm.h"
#include "lookups/core/GradingMoisturePick.h"

#include <QPoint>

class FieldMixDayPage;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The daily field-mix design. Its internal page keeps the field-mix records of a plant on the record-form base: the
// header a_gr, the grading and moisture of the aggregates e_gr, the process-option set (i_gr shown; f_gr, g_gr and
// h_gr hold it), the mixes c_gr with their field mix computed by the engine, and the special remarks. Its external
// page keeps the reports issued on the open record's shipping day.
class TFQCC_0006_01 : public RecordForm
{
    Q_OBJECT
public:
    explicit TFQCC_0006_01(QWidget* parent = nullptr);
    ~TFQCC_0006_01() override;

    QTabWidget* AdvPageControl3 = nullptr; // the two pages
    QWidget* AdvTabSheet3 = nullptr;       // "현장배합설계내부"
    QWidget* AdvTabSheet1 = nullptr;       // "현장배합설계외부"
    QTabWidget* AdvPageControl1 = nullptr; // mixes, remarks, option contents
    QcGrid* a_gr = nullptr;
    QcGrid* e_gr = nullptr;
    QcGrid* c_gr = nullptr;
    QcGrid* i_gr = nullptr;
    QcGrid* f_gr = nullptr;
    QcGrid* g_gr = nullptr;
    QcGrid* h_gr = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "추가"
    QPushButton* BitBtn2 = nullptr; // "삭제"
    QWidget* Panel8 = nullptr;      // the time editor of INSPT_TIME
    QLineEdit* MaskEdit1 = nullptr;
    QToolButton* SpeedButton2 = nullptr; // "..." the picker
    QTreeWidget* TV1 = nullptr;          // fine aggregates
    QTreeWidget* TV2 = nullptr;          // coarse aggregates
    QAction* n1 = nullptr;               // "현장배합테스트"
    QToolButton* SpeedButton6 = nullptr; // "출하예정표가져오기"
    FieldMixDayPage* dayPage = nullptr;  // the external page's reports of the open record's day

    // The field mix of one mix row of a grid (c_gr, or the new record's detail grid with prefix "CB2_"). Mode
    // "시방배합" reads the specified mix of the design again. False when a cell holds text that is no number (the
    // cell has been named).
    bool Mix_Calc(QcGridModel& grid, const QString& mode, int row, const QString& prefix, const QString& serkeCd,
                  const QString& serkeNo);
    // Every mix row of c_gr.
    void Mix_CalcAll(const QString& mode);
    // Loads the process-option set into the option grids and shapes e_gr and a_gr by it.
    void LoadOptionSet(const QString& optionCd);
    // "추가", "삭제" of the mix grid.
    void AddMix();
    void BitBtn2Click();
    // "출하예정표가져오기": every design of the day's chosen deliveries (the record's inspection date) becomes a mix of
    // the record, found again by design number and code, and is computed from its specified mix.
    void SpeedButton6Click();
    void QC_ERP2Click();
    // Grading and moisture of the batch plant at the header's date and time: silently (Enter in the time box), or
    // through the picker ("...").
    void MaskEdit1Enter();
    void SpeedButton2Click();
    void Grading_Apply(const GradingMoisturePick& pick);
    // The pickers of a mix row: design number, design code (filtered by the row's design number).
    void c_grEllipsClick(int col, int row);
    // The lookups of the header: "관리자", "B/P구분", "공정관리옵션NO".
    void a_grEllipsClick(int col, int row);
    // A material chosen from TV1 or TV2 for the current row of e_gr.
    void materialChosen(QTreeWidget* tree, QTreeWidgetItem* node);
    void n1Click();
    // The blank worksheet, on the internal page only.
    void printBlankForms();
    // What the external page takes of the open record when it is entered.
    struct DayRecord;
    void enterDayPage();
    bool MyFormCanClose() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    QStringList savedGridNames() const override;
    void formSetup() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    void recordCalc() override;
    void commitEdits() override;
    void recordCollect();
    QString recordValue(const QString& field) const override;
    void setRecordValue(const QString& field, const QString& value) override;
    bool recordCanSave() override;
    bool recordInsert(const QString& previousCode, QString* code);
    void editEnable(bool on) override;
    QStringList pastedFields() const override { return {}; }
    qcdb::RowSet recordFetch(const QString& inCd) override;
    // The record and its mixes, as its save and delete write them.
    recordStamp::Stored recordStored(const QString& inCd);
    void reportPrepare(Report& report) override;
    void settingsClick();
    void newRecordShown() override;
    bool closeQuery() override;

private:
    void layOutHeader();
    void layOutGrading();
    void layOutMixes();
    void layOutOptions();
    void layOutList();
    void layOutTrees();
    GridLayout headerCells();
    GridLayout gradingRows();
    GridLayout mixRows();
    // The mixes read, each in its row from row 2 (its field mix and specified mix as stored).
    void showMixes(const qcdb::RowSet& rows);
    void wireHeader();
    void wireGrading();
    void wireMixes();
    void clearMixes();
    // The grading and moisture of the record, each aggregate in its row (the own-row part of e_gr).
    void gradingFromRecord(const qcdb::RowSet& rs);
    bool gradingLocked(const QcGridModel& e, int col, int row) const;
    FieldMixInput mixInput(const QcGridModel& grid, int row) const;
    bool numericCellOk(QcGrid* grid, int col, int row, const QString& value);
    // The message for the first field quantity below zero, naming its mix and column; empty when there is none.
    QString negativeQuantity() const;
    QString itemRule(const QString& cfgCd, const QString& itemCd);
    QString bj1() const;
    bool pageChanging(int index);
    // The external page's unsaved reports: asked about, saved or discarded; false when the user stays.
    bool settleDayPage(bool discardOnNo);

    ProcessOptionSet m_options;
    FieldMixSiteOptions m_site;
    FieldMixItemRule m_rules;
    bool m_calcBad = false; // a calculation of this run named a cell already
};

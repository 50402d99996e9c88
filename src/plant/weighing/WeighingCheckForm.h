#pragma once

#include "framework/records/FamilyRecordForm.h"
#include "lookups/ExternalReportOptions.h"
#include "plant/weighing/core/WeighingCheckDef.h"
#include "plant/weighing/core/WeighingFieldMix.h"
#include "plant/weighing/core/WeighingReport.h"

#include <QPoint>
#include <QString>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// A weighing inspection: one lot of the batching plant (header a_gr) with its weighed batches (d_gr). For the
// current weighing the aggregate grid e_gr and the analysis grid c_gr show its aggregates, specified mix, field mix,
// weighed masses, errors and verdicts; every calculation is a core routine over the grids' cells as value objects
// (plant/core/Weighing*), the form only moves cells. The record is saved by the record-form base: the header and the
// rows (each led by its ORDNO) in one update.
class WeighingInspectionForm : public FamilyRecordForm
{
    Q_OBJECT
public:
    WeighingInspectionForm(const WeighingInspectionDef& def, QWidget* parent = nullptr);
    ~WeighingInspectionForm() override;

    const WeighingInspectionDef& def() const { return m_def; }

    // Components (object names as declared; a_gr and Memo1 the template's).
    QWidget* Panel4 = nullptr;           // the row buttons beside d_gr
    QToolButton* SpeedButton3 = nullptr; // "추가"
    QToolButton* SpeedButton2 = nullptr; // "삭제"
    QcGrid* d_gr = nullptr;
    QcGrid* e_gr = nullptr;
    QTabWidget* AdvPageControl3 = nullptr;
    QWidget* AdvTabSheet2 = nullptr; // "재료계량자료분석"
    QWidget* AdvTabSheet1 = nullptr; // "특기사항"
    QWidget* AdvTabSheet3 = nullptr; // the option holders, never shown
    QcGrid* c_gr = nullptr;
    QcGrid* f_gr = nullptr;
    QcGrid* g_gr = nullptr;
    QcGrid* h_gr = nullptr;
    QTreeWidget* TV1 = nullptr; // fine aggregates
    QTreeWidget* TV2 = nullptr; // coarse aggregates
    QWidget* Panel8 = nullptr;  // the time editor of d_gr
    QLineEdit* MaskEdit1 = nullptr;
    QToolButton* SpeedButton4 = nullptr; // "..." fetch

    // The current weighing row (1-based; 0 when none).
    int currentWeighing() const;
    // The process-option set of the open record and what it sets up.
    const weighing::WeighingSetup& setup() const { return m_setup; }

    // Operations.
    void LoadProcessOption(const QString& optionCd);
    void ShowUsedSlotColumns();
    // Fill the aggregate grid, then analyse (below).
    void recomputeRow(int row);
    // Fill the analysis grid, field mix, judgement.
    void analyseRow(int row);
    void fieldMixRow(int row);
    void judgeRow(int row);

    // Handlers.
    void SpeedButton3Click(); // add a weighing
    void SpeedButton2Click(); // delete the ticked weighings
    void SpeedButton4Click(); // fetch grading and moisture with a picker dialog
    void timeReturn();        // Return in the time editor: the automatic fetch
    void timeKey(int key);    // the time editor's keys (arrows, Space, Return)
    void TVDblClick(QTreeWidget* tree, QTreeWidgetItem* node);

protected:
    // The options of an external print being built.
    const ExternalReportOptions& externalOptions() const { return m_external; }
    void familySetup() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    void recordCalc() override;
    void commitEdits() override;
    void editEnable(bool on) override;
    void settingsClick();
    // Prints ("내부", "외부", "일괄내부", "빈양식") through the base: the weighing-check report run.
    QString reportFile() const override;
    void reportPrepare(Report& report) override;
    void reportFill(Report& report) override;

private:
    plant::WeighingReportLayout printLayout() const;
    void buildUi();
    void wire();
    void loadTrees();
    void openTree(int row);
    QString rowCell(const QString& column, int row) const;
    // A cell that holds no number stopped a calculation: said once, naming it.
    void badNumber(const QString& field, const QString& text);
    // The specified mix of a design read into the row (the lookups' and the typed code's one read).
    void loadDesign(int row, const QString& serkeNo, const QString& serkeCd);
    void optionChosen(const QHash<QString, QString>& chosen);
    void aggregateCommitted(int col, int row);
    void aggregateLeft(int col, int row);
    void analysisCommitted(int col, int row);
    void aggregateReturn();
    void fetch(bool dialog);
    void focusDesignNumber();
    // The batch time's mask: with seconds when the member's option says "초".
    QString timeMask() const;

    const WeighingInspectionDef& m_def;
    // The external print's job: the recipient's options asked over the form.
    ExternalReportOptions m_external{this};
    weighing::WeighingSetup m_setup;
    int m_shownWeighing = 0; // the weighing e_gr and c_gr show
    QPoint m_aggregateCell{-1, -1};
    int m_quiet = 0;
};

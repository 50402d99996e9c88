#pragma once

#include "acceptance/core/AcceptanceRecord.h"
#include "framework/RecordForm.h"
#include "framework/core/RecordFormDef.h"
#include "lookups/ExternalReportOptions.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

class QPlainTextEdit;
class TFB_POP;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
struct AcceptanceDef;

// The acceptance-inspection template on the record-form base: the header grid of the delivered lot, the sieve
// analysis with its grading curve (tab "입도시험"), the quality items judged from the test records (tab
// "재료시험결과"), the remarks, the material tree, the single report and the combined certificate. A member is an
// AcceptanceDef: names, tables, templates and sections are data, and the two members share every routine.
//
// A record lives in three tables (header, sieve rows, item rows): the form answers the base's hooks for the state
// compared to tell unsaved edits (the three save documents), the save (the three documents in one update), the insert
// (with the member's carry-over) and the paste (sieve masses only).
class AcceptanceForm : public RecordForm
{
    Q_OBJECT
public:
    explicit AcceptanceForm(const AcceptanceDef& def, QWidget* parent = nullptr);
    ~AcceptanceForm() override;

    const AcceptanceDef& def() const { return m_def; }

    // Components (object names as declared).
    QcGrid* a_gr = nullptr;
    QTabWidget* AdvPageControl3 = nullptr;
    QWidget* AdvTabSheet1 = nullptr; // "입도시험"
    QWidget* AdvTabSheet2 = nullptr; // "재료시험결과"
    QWidget* AdvTabSheet3 = nullptr; // "특기사항"
    QcGrid* c_gr = nullptr;
    QcGrid* d_gr = nullptr;
    QcGrid* f_gr = nullptr; // the certificate's work grid, never shown
    QToolButton* FetchButton = nullptr; // "시험자료가져오기": SpeedButton7 (fine) / SpeedButton2 (coarse)
    QToolButton* Btn_Total_Print1 = nullptr;
    QToolButton* Btn_Total_Print2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QTreeWidget* TV1 = nullptr;

    // Handlers.
    void Btn_cfgClick();
    void FetchClick(); // SpeedButton7Click / SpeedButton2Click
    void Btn_Total_Print1Click(QObject* sender);
    void Btn_Total_Print2Click();
    void a_grEllipsClick(int col, int row);
    // A leaf of the material tree chosen (double click or Enter).
    void TV1Choose(QTreeWidgetItem* item);

    // The routines of the form.
    void Options_Apply(const QString& mode);
    void GradingCurve_Show();
    // The curve as the sieve tab shows it (null when the grid has no sieves).
    const QImage& curveImage() const { return m_curve; }

protected:
    QStringList savedGridNames() const override;
    void formSetup() override;
    void formActivated() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    void recordCalc() override;
    void commitEdits() override;
    void recordCollect() override;
    QList<QPair<QString, QString>> newRecordFields() override;
    QString recordValue(const QString& field) const override;
    void setRecordValue(const QString& field, const QString& value) override;
    bool recordCanSave() override;
    void editEnable(bool on) override;
    QStringList pastedFields() const override { return {}; }
    void newRecordShown() override;
    QStringList recordState(int page) const override;
    SaveResult recordWrite() override;
    bool recordInsert(const QString& previousCode, QString* code) override;
    bool recordPaste(const QString& sourceCode, const qcdb::RowSet& source) override;
    QString copySourceText(const QString& sourceCode) override;
    bool isReadingCell(const QcGridModel& grid, int col, int row) const override;
    QString reportFile() const override;
    void reportPrepare(Report& report) override;
    void reportFill(Report& report) override;
    bool externalPrintAccept() override;
    void externalRecipient(Report& report) override;
    void externalPrintDone() override;
    void settingsClick() override { Btn_cfgClick(); }
    void SpeedButton1Click() override;

    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void buildUi();
    // The cement members: their layout, item-grid hooks, item load (keeping typed entries when asked), row
    // recomputation (a stop message is shown) and the rules run when a header value is committed.
    void wireCementItems();
    void cementLoadItems(bool keepTyped);
    qcdb::RowSet cementItemRows(const QString& code, const QString& itemCd);
    void cementCalc(int row);
    void cementHeaderCommitted(int col, int row);
    void wireHeader();
    void wireSieves();
    void wireItems();
    void loadTree();
    void treeShow();
    void makerLookup();
    void inspectorLookup();
    // The lookup list of a header cell below it, positioned on the code (always when told, else when the cell shows
    // "name/code") or filtered by the typed text; the list when the user chose a row, else nullptr.
    std::unique_ptr<TFB_POP> lookup(const QString& cellName, bool locate, const QString& locateColumn,
                                    const QString& code, const QString& searchColumn);
    void focusHeader(const QString& cellName);
    // The header cell of a table field (the members name some cells otherwise).
    QString cell(const QString& field) const;
    QString named(const QString& field) const;
    AcceptanceKey acceptanceKey() const;
    QString decimalsOption();
    // The item grid and sieve grid rebuilt for the header's record and material, then calculated.
    void reloadGrids();
    void judgeItems(int row);
    // After the header's Enter on the jump cell: into the sieve or item grid, by the tab shown.
    void jumpFromHeader();

    const AcceptanceDef& m_def;
    QImage m_curve;
    ExternalReportOptions m_external;
    bool m_jumpArmed = false;
};

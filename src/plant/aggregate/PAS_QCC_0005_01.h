#pragma once

#include "framework/records/PrintJob.h"
#include "framework/records/RecordForm.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include "framework/records/FieldBehaviour.h"

class ExternalReportOptions;
struct ProcessOptionSet;
class QComboBox;
struct AggregatePrintGrids;
namespace aggregatePrint {
struct AggregateTestPrint;
}
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The process-control aggregate test of a production lot: per aggregate symbol the material tested, its sieve
// analysis with the 5-mm values, fineness modulus and grading curve, and up to four surface-moisture tests of two
// measurements each with the value set on the batching plant.
//
// The aggregate grid d_gr holds everything an aggregate row stores in hidden cells (CH<code>, CHYN<code>, PAN,
// <n>_M1 …); the sieve grid c_gr and the surface-water grid e_New_gr show the current row and write their edits back
// at once, so the save reads d_gr alone. A record is the header, its aggregate rows and their sieve and test rows,
// saved as one update document.
class TFQCC_0005_01 : public RecordForm
{
    Q_OBJECT
public:
    explicit TFQCC_0005_01(QWidget* parent = nullptr);
    ~TFQCC_0005_01() override;

    // Components (object names as declared).
    QcGrid* a_gr = nullptr;
    QcGrid* d_gr = nullptr;
    QToolButton* SpeedButton2 = nullptr; // "추가"
    QToolButton* SpeedButton3 = nullptr; // "삭제"
    QTabWidget* AdvPageControl1 = nullptr;
    QWidget* AdvTabSheet1 = nullptr; // "입도관리"
    QWidget* AdvTabSheet2 = nullptr; // "표면수관리"
    QWidget* AdvTabSheet3 = nullptr; // "특기사항"
    QWidget* AdvTabSheet4 = nullptr; // "특기사항(낱장인쇄용)"
    QcGrid* c_gr = nullptr;
    QcGrid* h_gr = nullptr;
    QcGrid* e_New_gr = nullptr;
    QcGrid* sieve_st_gr = nullptr; // the site's sieve list, for the prints
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* SHEET_MEMO = nullptr;
    QPushButton* Button2 = nullptr; // "낱장특기사항전체삭제"
    QComboBox* ComboBox1 = nullptr; // "성적서선택"
    QTreeWidget* TV1 = nullptr;     // fine aggregates
    QTreeWidget* TV2 = nullptr;     // coarse aggregates

    // Operations.
    // Shows aggregate row r in the sieve and surface-water grids and recomputes them.
    void Agg_Refresh(int row);
    void Curve_Refresh();
    // The ticked rows deleted at once, compared first with what was read of the lot as its save is (another user's
    // change of any part of the lot stops it with the one question); status "성공" or "에러".
    void Agg_DeleteChecked(QString& status);
    void Grids_Enable(bool on);

    // Handlers.
    void SpeedButton2Click();
    void SpeedButton3Click();
    void Btn_cfgClick();
    void Button2Click();
    void h_grRadioClick(int col, int row, int index);
    void TreeChoose(QTreeWidget* tree, QTreeWidgetItem* item);

    // Prints (internal, external, blank, batch): the print grids recomputed from the record before every print.
    void Print_FillGrids();
    const AggregatePrintGrids& printGrids() const { return *m_print; }

    // The grading curve of the current row as the sieve grid shows it.
    const QImage& curveImage() const { return m_curve; }
    // The site's sieve codes in list order (the hidden CH<code> columns).
    const QStringList& sieveCodes() const { return m_sieveCodes; }

protected:
    void formSetup() override;
    void formActivated() override { loadTrees(); }
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    void commitEdits() override;
    void recordCollect();
    void editEnable(bool on) override { Grids_Enable(on); }
    void newRecordShown() override;
    bool recordInsert(const QString& previousCode, QString* code);
    bool recordCanSave() override { return printsEveryReading(); }
    // Prints: the first template by the kind of report chosen, the blank form's pages,
    // the filled pages and the external lines of every page (the external print's job).
    QString reportFile() const override;
    void reportPrepare(Report& report) override;
    void reportFill(Report& report) override;

private:
    // The external print: its options, and the recipient lines on every page.
    class ExternalJob : public PrintJob
    {
    public:
        explicit ExternalJob(TFQCC_0005_01& form) : f(form) {}
        bool start(const QList<int>& listRows) override;
        void fill(Report& report) override;
        void done() override;

    private:
        TFQCC_0005_01& f;
    };
    void buildUi();
    void loadTrees();
    QString method(const QString& symbol) const;
    QString optionOf(const QString& cfgCd, const QString& itemCd) const;
    ProcessOptionSet optionSet() const;
    void markRow(int row);
    int currentAggRow() const;
    QString cellOf(int row, const QString& column) const;
    QString symbolAt(int row) const; // the aggregate symbol of a row (none for no row)
    void setCellOf(int row, const QString& column, const QString& text);
    void sieveCalc(int row, bool all);
    void waterCalc(int row);
    // What the grids' fields set off.
    LookupAnswer materialLookup(const LookupRequest& request);
    void symbolChosen(int col, int row);
    void rowEntered(int col, int row);
    void massTyped(int col, int row);
    void waterTyped(const QString& field, int col, int row);
    void sheetMemoChanged();

    QString printKind() const;
    bool printsEveryReading();
    aggregatePrint::AggregateTestPrint printRecord() const;
    void sayMissing(const QStringList& templates);

    std::unique_ptr<AggregatePrintGrids> m_print;
    std::unique_ptr<ExternalReportOptions> m_external;
    std::unique_ptr<ExternalJob> m_externalJob;
    QImage m_curve;
    QStringList m_sieveCodes;
    int m_shownRow = -1;
    bool m_refreshing = false;
};

#pragma once

#include "framework/records/RecordForm.h"
#include "lookups/ExternalReportOptions.h"
#include "plant/aggregate/core/CombinedGradingPrint.h"

#include <QPicture>
#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The combined grading of up to four aggregates: per aggregate its sieve analysis, the blend ratios read off the
// decision diagram, the final ratios the user types, the combined grading and fineness modulus of both ratio sets
// and their curves against the grading band.
//
// A record is its header (a_gr, with the names, remarks and final ratios copied in before a save) and its sieve rows
// (the masses of the four aggregates per sieve, kept in the hidden columns SIEVE_AMT1 … SIEVE_AMT4 of c_gr). Every
// computed value is worked out again when a record is opened, so the save sends only what was typed or pulled.
class TFQCC_0016_01 : public RecordForm
{
    Q_OBJECT
public:
    explicit TFQCC_0016_01(QWidget* parent = nullptr);
    ~TFQCC_0016_01() override;

    // Components (object names as declared).
    QTabWidget* AdvPageControl3 = nullptr;
    QWidget* AdvTabSheet2 = nullptr; // "입도관리"
    QWidget* AdvTabSheet4 = nullptr; // "합성입도보정 및 결정"
    QcGrid* a_gr = nullptr;
    QcGrid* d_gr = nullptr;
    QTabWidget* AdvPageControl2 = nullptr;
    QWidget* AdvTabSheet10 = nullptr; // "입도시험"
    QWidget* AdvTabSheet11 = nullptr; // "특기사항"
    QcGrid* c_gr = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QTreeWidget* TV1 = nullptr;
    QcGrid* Sub_a_gr = nullptr;
    QcGrid* Sub_d_gr = nullptr;
    QTabWidget* AdvPageControl1 = nullptr;
    QWidget* AdvTabSheet5 = nullptr;  // "합성비율결정도"
    QWidget* AdvTabSheet8 = nullptr;  // "합성입도곡선(계산된배합비)"
    QWidget* AdvTabSheet9 = nullptr;  // "합성입도곡선(최종보정배합비)"
    QWidget* AdvTabSheet15 = nullptr; // "혼합입도"
    QLabel* Image1 = nullptr;         // decision diagram
    QLabel* Image3 = nullptr;         // curve of the calculated ratios
    QLabel* Image5 = nullptr;         // curve of the final ratios
    QcGrid* h_gr = nullptr;
    QToolButton* Batch_Print1 = nullptr; // "일괄내부": the one-sheet report
    QToolButton* Batch_Print2 = nullptr; // "일괄외부"
    QToolButton* SpeedButton2 = nullptr; // "공정입도불러오기"
    // Print grids, filled anew by every print.
    QcGridModel* IPDO_GR = nullptr;
    QcGridModel* pr1_gr = nullptr;
    QcGridModel* PR2_GR = nullptr;
    QcGridModel* PR3_GR = nullptr;
    QcGridModel* PR4_GR = nullptr;

    // The aggregate whose masses the sieve grid shows (1 … 4).
    int currentAggregate() const { return m_current; }
    void setCurrentAggregate(int k);

    // Work.
    void Sieve_Load(const QString& inCd, const QString& itemCd);
    void Recompute();
    void Grids_Enable(bool on);
    // The calculation steps on the form's grids.
    void Sieve_Calc(int first, int last, int current);
    void RatioChart_Draw();
    void Blend_Calc();
    void BlendCurve_Draw(int set);

    // Handlers.
    void TV1DblClick(QTreeWidgetItem* item);
    void Sub_d_grCellChanged(int col, int row);
    void AdvPageControl3Change();
    void SpeedButton2Click();
    void Batch_Print1Click(QObject* sender);
    void Batch_Print2Click();

    const QPicture& ratioChart() const { return m_ratioChart; }
    const QPicture& curve(int set) const { return set == 1 ? m_curve1 : m_curve2; }

protected:
    void formSetup() override;
    void formActivated() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    void recordCalc() override;
    void commitEdits() override;
    void recordCollect();
    void editEnable(bool on) override { Grids_Enable(on); }
    void newRecordShown() override;
    bool recordCanSave() override { return finalRatiosAddUp(); }
    void settingsClick();
    // Prints: the internal report, the charts, the mixed grading and the one-sheet report.
    QString reportFile() const override;
    void reportPrepare(Report& report) override;
    void reportFill(Report& report) override;

private:
    using PrintKind = combinedPrint::Kind;
    PrintKind printKind() const;
    combinedPrint::CombinedGradingPrint printRecord() const;

    static RecordFormDef& formDef();
    void buildUi();
    void loadTree();
    void captionsShow();
    bool finalRatiosAddUp();
    QString named(const QString& name) const;
    void setNamed(const QString& name, const QString& text);
    QString sieveCell(const QString& column, int row) const;
    int pctDigits(QString* pattern) const;

    QString massFormat() const;

    QPicture m_ratioChart;
    QPicture m_curve1;
    QPicture m_curve2;
    int m_current = 1;
    bool m_oneSheet = false;
    ExternalReportOptions m_external{this};
};

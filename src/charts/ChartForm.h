#pragma once

#include "charts/core/ChartDrawing.h"
#include "charts/core/ChartGrids.h"
#include "framework/TFmProgram.h"
#include "framework/core/CalendarMarks.h"

#include <functional>
#include <memory>

class DateCalendar;
class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QcGrid;
class QcGridModel;
class Report;

// What tells one chart form from another, besides its load and prints: names, captions, its grids and which of
// the prints it offers.
struct ChartFormDef
{
    QString objectName; // "FQCD_0006_01"
    QString caption;    // "제품품질분석"
    charts::ChartGridsDef grids;
    QString conditionTab = QStringLiteral("검색 조건 설정");
    QString dataTab = QStringLiteral("분석자료");
    QString remarksNote = QStringLiteral("* 3줄까지만 출력가능");
    bool histogramPrints = false; // "히스토그램" and "공정능력지수"
};

// The chart forms: a period, conditions, the subgroup list the engine charts, the remarks, and the prints. The base
// owns the grids laid out from the form's declaration, their editors, colours and keys, the calendar of the period
// cells, the engine run ("재계산", after a load, after "자료삭제") and the page loop of the control-chart print. A
// form gives its declaration, the engine's settings, its load and its prints. The listed values are what was
// measured: no cell of the list can be typed into.
class ChartForm : public TFmProgram
{
    Q_OBJECT
public:
    ChartForm(ChartFormDef def, QWidget* parent = nullptr);
    ~ChartForm() override;

    // Components (object names as the forms declare them).
    QcGrid* in_t_gr = nullptr;
    QcGrid* in_a_gr = nullptr;
    QcGrid* in_b_gr = nullptr;
    QcGrid* Histo_gr = nullptr;       // hidden frequency table (forms with a histogram)
    QPlainTextEdit* CpMemo = nullptr; // hidden Cp explanation
    QPlainTextEdit* Remark_Sp_Memo = nullptr;
    DateCalendar* PCalendar1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;  // "자료불러오기"
    QToolButton* SpeedButton38 = nullptr; // "재계산"
    QToolButton* SpeedButton3 = nullptr;  // "관리도"
    QToolButton* SpeedButton4 = nullptr;  // "히스토그램"
    QToolButton* SpeedButton5 = nullptr;  // "공정능력지수"
    QToolButton* SpeedButton42 = nullptr; // "출력"
    QToolButton* SpeedButton24 = nullptr; // "닫기"
    QPushButton* BitBtn1 = nullptr;       // "자료삭제"
    QMenu* PopupMenu1 = nullptr;
    QAction* BinPrint = nullptr; // "빈양식" (F5)

    // Where a print goes once it is built (tests replace it to look at the report).
    static std::function<void(Report&, QWidget*)> ShowPreview;

    const ChartFormDef& def() const { return m_def; }
    QcGridModel& t() const;
    QcGridModel& a() const;
    QcGridModel& b() const;
    QcGridModel* histo() const;

    // Handlers of the tool bar.
    void SpeedButton2Click();  // commit edits, Data_Load, Kwanrido_Kesan
    void SpeedButton38Click(); // commit edits, Kwanrido_Kesan
    void BitBtn1Click();       // remove the current row, Kwanrido_Kesan
    void SpeedButton3Click()
    {
        runPrint([this] { printChart(); });
    }
    void SpeedButton4Click()
    {
        runPrint([this] { printHistogram(); });
    }
    void SpeedButton5Click()
    {
        runPrint([this] { printCapability(); });
    }
    void SpeedButton42Click()
    {
        runPrint([this] { printList(); });
    }
    void BinPrintClick()
    {
        runPrint([this] { printBlank(); });
    }

    // The engine run over the grids; its message, when it stopped, is shown once. The last run's result stays for
    // the prints (the histogram reads its classes).
    void Kwanrido_Kesan();
    const charts::ChartResult& lastRun() const { return m_last; }
    void ReadOnly_Apply();

    // One page of the template per 40 subgroups, each with its header (fill), labels and the X and R charts, all
    // appended into output. False when a chart's limit stopped it (the pages built so far stay in output).
    bool Kwanrido_Print(Report& output, const QString& templateFile, const QString& title,
                        const std::function<void(Report&, int page)>& fill, const charts::GraphSettings& graph = {});
    // A text object of a report filled by name; a template without it is named once (" 항목이 리포트에 없습니다.").
    void Report_Find(Report& report, const QString& name, const QString& text);
    // The labels of the chart kind (X_Label, R_Label, X_Graph_Label, R_Graph_Label) into a report.
    void chartLabels(Report& report, bool graphLabels);

protected:
    void firstShown() override;
    // The form's parts.
    virtual charts::ChartSettings settings() = 0;
    // The engine over what the grids hold; a form whose chart adds rules of its own around the engine answers here.
    virtual charts::ChartResult engineRun(const charts::ChartInput& input);
    // Fills the list; false when it refused (its message shown), so that no run follows.
    virtual bool Data_Load() = 0;
    virtual CalendarMarkSource markSource() = 0;
    // A button of a named cell other than the period's dates (a lookup, a tree).
    virtual void cellButton(const QString& name, int col, int row) {}
    // A choice was written into a named cell of the condition grid (the base has re-applied the read-only rule).
    virtual void conditionChosen(const QString& name) {}
    // Any accepted edit in the condition grid.
    virtual void conditionEdited() {}
    virtual void printChart() {}
    virtual void printList() {}
    virtual void printBlank() {}
    virtual void printHistogram() {}
    virtual void printCapability() {}
    // After the layouts of the first show.
    virtual void shownFirst() {}

    void commitEdits();
    void showPreview(Report& report);

private:
    // A print under the form's error display; a missing object is named once per print.
    void runPrint(const std::function<void()>& print);
    void buildUi();
    void wireGrid(QcGrid* grid, bool period);

    ChartFormDef m_def;
    charts::ChartResult m_last;
    QStringList m_missing; // objects already named as missing in this print
};

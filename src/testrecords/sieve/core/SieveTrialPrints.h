#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QcGridModel;
class Report;

// The prints of the repeated sieve analysis: the test report ("레미콘골재다회입도시험.fr3"), filled page by page from
// the staging of every trial, and the graph report ("레미콘골재다회입도그래프.fr3") with the averaged grading and its
// curve. Both are filled through the tagged-memo service; the forms load, preview and finish them.

inline const QString kTrialsTestReport = QStringLiteral("레미콘골재다회입도시험.fr3");
inline const QString kTrialsGraphReport = QStringLiteral("레미콘골재다회입도그래프.fr3");
inline const QString kTrialsPrintLayout = QStringLiteral("레미콘골재입도시험다회");

// A staging table addressed by column and row caption (IPDO_GR of one page, pr4_gr of the graph report).
struct TrialPrintTable
{
    QStringList columns;
    QStringList rows;
    QList<QStringList> cells; // [row][column]

    TrialPrintTable() = default;
    TrialPrintTable(const QStringList& columns, const QStringList& rows);
    int col(const QString& name) const; // -1 when absent (names compared without case)
    int row(const QString& name) const;
    QString text(const QString& column, const QString& row) const;
    void set(const QString& column, const QString& row, const QString& text); // nothing when absent
    void clear();
};

// Trials that take part in the test report: those whose percentages passing (통과율n회) sum to something over the
// sieve rows.
QList<int> TrialsPrint_TakingPart(const QcGridModel& c_gr, int trialCount);

// pr1_gr: two taking-part trials side by side per block of rows (one row per c_gr row below the header); the m-th
// taking-part trial is numbered m + "회", so empty trials leave no gap.
void TrialsPrint_Stage(const QcGridModel& c_gr, int trialCount, QcGridModel& pr1_gr);

// IPDO_GR of every page of the test report: columns 구분, 체크기, 번호1, 남은량1, 남은량누계1, 남은율1, 통과율1, 번호2,
// 남은량2, 남은량누계2, 남은율2, 통과율2; rows NO11 … NO113, NO21 … NO213, NO31 … NO313. Trials two per block,
// three blocks per page; the averages ("평균") on side 2 of the third block of the last page. Sieve names are written
// on every block. Six or more taking-part trials give two pages. A position that a block cannot hold is left out and
// named in problems.
QList<TrialPrintTable> TrialsPrint_Pages(const QcGridModel& c_gr, int trialCount, QStringList* problems = nullptr);

// pr4_gr: columns "1회" … "13회" (one per sieve above the pan, in grid order), rows 체크기, 남은율, 통과율, 조립률;
// the averages of every sieve and the averaged modulus in column "1회" of row 조립률.
TrialPrintTable TrialsPrint_GraphTable(const QcGridModel& c_gr);

// What the fills read besides the grids.
struct TrialsPrintInput
{
    QcGridModel* a_gr = nullptr; // the header grid, read by its tags
    const QcGridModel* c_gr = nullptr;
    int trialCount = 5;
    QString remarks;       // special remarks (SP_MEMO when not blank)
    QString decisionLabel; // the label left of DECISION: "입고일자" relabels PLBL_REMARK
    QString copySource;    // the paste's source as printed (COPY_SOURCE), empty when none
    bool blank = false;    // the blank form: labels only, no cell filled
};

// The labels ITEMG_LBL, ITEM_LBL and PLBL_REMARK on every page (a ":" of the template kept).
void TrialsReport_Labels(Report& report, const QString& decisionLabel);

// Fills a loaded test report: labels; unless blank, a copy of page 1 ("Page2…") when two pages are needed, the
// tagged memos of each page from the header (A_GR) and that page's IPDO_GR, SP_MEMO (and Page2SP_MEMO), the copy
// source. Returns the number of pages filled (1 or 2).
int TrialsReport_Fill(Report& report, const TrialsPrintInput& in, QStringList* problems = nullptr);

// Fills a loaded graph report: labels; unless blank, the tagged memos from A_GR and pr4_gr, the curve of the
// averages into Picture1 (a vector drawing), SP_MEMO and the copy source. The blank form fills the labels only.
void TrialsGraph_Fill(Report& report, const TrialsPrintInput& in);

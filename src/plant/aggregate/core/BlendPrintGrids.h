#pragma once

#include <QList>
#include <QString>
#include <functional>

class QcGridModel;

// The hidden grids the combined-grading prints read through their tagged memos, and the pure steps of those prints.

// pr1_gr, two aggregates with data per block (columns 골재1, 체크기, 남은량1, 남은량누계1, 남은율1, 통과율1, 골재2,
// 남은량2, 남은량누계2, 남은율2, 통과율2, 최대, 최소); one block of c_gr rows 2 .. last per pair.
void PrintGrid_FillInternal(const QcGridModel& c_gr, QcGridModel& a_gr, QcGridModel& pr1_gr);
// pr1_gr, up to three aggregates side by side (골재n, 남은량n, 통과량n, 남은율n, 통과율n), and PR2_GR (구분, 골재,
// 합성배합비, 통과율1..14; rows 체크기, NO1..NO4, 합성입도, 시방입도).
void PrintGrid_FillBatch(const QcGridModel& c_gr, QcGridModel& a_gr, const QcGridModel& Sub_d_gr, QcGridModel& pr1_gr,
                         QcGridModel& PR2_GR);
// PR2_GR (구분, 골재, 통과율1..13; rows 체크기, NO1..NO4) and PR3_GR (체크기, 골재1..4, 합성입도, 입도기준; rows
// 골재구분, 기본배합비, 보정배합비, 보정1NO1..13, 보정2NO1..13).
void PrintGrid_FillMixed(const QcGridModel& c_gr, QcGridModel& a_gr, const QcGridModel& Sub_d_gr, QcGridModel& PR2_GR,
                         QcGridModel& PR3_GR);

// A sieve name as the prints show it: the "체크기" text cut before its first "(".
QString SieveName_Cut(const QString& name);
// A sieve name with its unit for the prints' sieve captions: "mm" appended unless the name carries it already
// ("5" -> "5mm", "10mm" stays).
QString SieveName_WithUnit(const QString& name);

// IPDO_GR of the internal report (구분, 체크기, then 골재k, 남은량k, 남은량누계k, 남은율k, 통과율k for k = 1, 2;
// rows NO11..NO115, NO21..NO215) or of the one-sheet report (k = 1..3 with 통과량k instead of 남은량누계k; rows of
// three blocks).
void IpdoGrid_Layout(QcGridModel& IPDO_GR, bool oneSheet);

// PR4_GR of the chart prints: columns 통과율1..13, rows 체크기, 입도기준, 합성입도; one column per sieve with a
// standard; 합성입도 from 조립률1 (set 1), 조립률2 (set 2) or nothing (set 0).
void Pr4Grid_Fill(const QcGridModel& c_gr, QcGridModel& PR4_GR, int set);

// The value rule for masses: a value that reads 0 or exactly 100 keeps its text; any other is formatted with the
// material's mass pattern.
QString MassValue_Text(const QString& text, const QString& pattern);

// Aggregates counted by the internal report: USE_ITEM_NMk filled and 통과율k회 not adding up to 0.
int InternalReport_AggregateCount(QcGridModel& a_gr, const QcGridModel& c_gr);

// Pages of the internal report (pages = ceil(InternalReport_AggregateCount / 4)): IPDO_GR (laid out for the internal
// report) is filled from pr1_gr block by block; at the end of each page flushPage(page) is called with the page
// number (0-based), then IPDO_GR is emptied for the next page. A new aggregate pair begins where pr1_gr's sieve name
// equals c_gr's first sieve name, both cut before "(".
void InternalReport_Fill(const QcGridModel& pr1_gr, const QcGridModel& c_gr, const QString& massPattern, int pages,
                         QcGridModel& IPDO_GR, const std::function<void(int)>& flushPage);

// The one-sheet report's sieve table: block 1 of IPDO_GR (laid out for the one-sheet report) from pr1_gr.
void SheetReport_Fill(const QcGridModel& pr1_gr, const QString& massPattern, QcGridModel& IPDO_GR);

// Left and width of a memo in centimetres.
struct MemoBox
{
    double left = 0;
    double width = 0;
};
// The column geometry of the one-sheet report's combined-grading table. chea and btchea hold the memos 1..13 at
// index 1..13 (index 0 unused). A column n (2..12) whose PR2_GR 시방입도 cell is blank shrinks to 1 cm and the later
// columns close up; column 13 follows column 12 and ends at 17.7 cm, never wider than column 12; btchea copies chea.
void SheetColumns_Fit(const QcGridModel& PR2_GR, QList<MemoBox>& chea, QList<MemoBox>& btchea);

// Where a PR2_GR memo of the one-sheet report goes: column n (NumericPart of its column name) takes the left of
// btchea n; in row 시방입도 also its width, in the other rows the width 0.9 cm for column 13 (else unchanged). False
// (memo unchanged) for the row 체크기, a column without a number or one beyond btchea.
bool SheetMemo_Place(const QString& row, const QString& column, const QList<MemoBox>& btchea, MemoBox& memo);

// Which print reads a tagged memo's value (the rules of the A_GR JORIP column differ).
enum class BlendPrint { Internal, Chart, Mixed, OneSheet };
// The value of an A_GR memo column: JORIP per print ("JORIP(LA_RE_JORIP)", JORIP or LA_RE_JORIP), ITEM_NM "잔골재"
// when 품명 is "잔골재", any other column the named cell.
QString BlendMemo_HeaderValue(QcGridModel& a_gr, const QString& column, BlendPrint print);
// A PR3_GR value decorated by its row name (보정배합비 and 보정2 rows in brackets, 보정1 rows with a trailing blank).
QString BlendMemo_MixedValue(const QString& row, const QString& value);

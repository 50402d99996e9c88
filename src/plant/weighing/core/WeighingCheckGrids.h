#pragma once

#include "fieldmix/engine/core/FieldMixInput.h"
#include "plant/weighing/core/WeighingFetch.h"
#include "plant/weighing/core/WeighingSlots.h"

#include <QList>
#include <QString>
#include <QStringList>

class QcGridModel;

// The grids of a weighing inspection as its form lays them out: the weighing rows d_gr, the analysis c_gr, the
// aggregate grid e_gr (the shared grading grid, shaped for a weighing) and the three holders of the process-option
// set (f_gr, g_gr, h_gr), with what the option set changes in them. No widget here: the form and the tests lay out
// the same models.
namespace weighingGrids {

// A column of the weighing grid: its name (the stored column it holds, or a form column such as 삭제 and 배합비),
// caption and width (0: hidden), and whether the save sends it (its caption cell carries the save mark).
struct WeighingColumn
{
    QString name;
    QString caption;
    int width = 0;
    bool saved = true;
};
// The columns after the fixed one, in order.
const QList<WeighingColumn>& weighingColumns();

// d_gr with one empty row (an unticked 삭제 box).
void WeighingGrid_Layout(QcGridModel& d);
// The same with a member's own shown columns (삭제 first) in their order, captions and widths; the family's other
// columns follow hidden. An empty list lays out the family's columns.
void WeighingGrid_Layout(QcGridModel& d, const QList<WeighingColumn>& shown);
// Every row emptied and the grid cut to one data row (its 삭제 box stays).
void WeighingGrid_Clear(QcGridModel& d);
// The captions of the recovered-water columns by the option set's DWBJ_YN, and the density and fineness columns
// shown (90) only for BJ1 "입도보정6" exactly.
void WeighingGrid_ApplyOptions(QcGridModel& d, const QString& bj1, const QString& dwbjYn);
// A weighing row appended and made current: the header's option number and design number, the set's symbols
// (slot order, as row 기호 of h_gr holds them). The new row.
int WeighingGrid_AddRow(QcGridModel& d, const QString& optionCd, const QString& serkeNo, const QStringList& symbols);
// Whether a row holds anything typed or stored (a row code or any cell right of 삭제).
bool WeighingRow_HasData(const QcGridModel& d, int row);

// A row of c_gr: its name (an analysis row name), caption and height (-1: the grid's own, 0: hidden).
struct AnalysisRowLayout
{
    QString name;
    QString caption;
    int height = -1;
};
// The family's rows 출력기호 … 판정 (판정 of height 0).
const QList<AnalysisRowLayout>& analysisRows();
// c_gr: 구분 and one column per slot (50), BW1–BW3 hidden; the rows given (a member may add 측정치M3).
void AnalysisGrid_Layout(QcGridModel& c, const QList<AnalysisRowLayout>& rows = analysisRows(), int captionWidth = 120);
// The block of slot columns and analysis rows emptied.
void AnalysisGrid_Clear(QcGridModel& c);
// The first slot column shown (C1 … AD10 order); -1 when none.
int AnalysisGrid_FirstShownSlot(const QcGridModel& c);

// e_gr: the shared grading grid shaped as this inspection shows it (captions "5mm체 통과율" …, 기호 70 and 규격명
// 150, the water ratios W1, W2, W3(회수수) in rows S1–S3 only, the hidden print-label columns).
void AggregateGrid_Layout(QcGridModel& e);
// The option set's columns: cross contents instead of a and b under "입도보정7", aggregate ratios under "입도보정4",
// water ratios when WGRATE_YN holds "W사용비율", with the "사용비율(%)" caption over the ratios shown.
void AggregateGrid_ApplyOptions(QcGridModel& e, const QString& bj1, const QString& wgrateYn);
// Where Return goes from a cell of e_gr (its edit completed): the next input cell down the column, else the top input
// cell of the next shown column up to W_BI. {-1, -1} when the walk leaves for the measured masses of c_gr.
struct AggregateStep
{
    int col = -1;
    int row = -1;
};
AggregateStep AggregateGrid_ReturnStep(const QcGridModel& e, int col, int row);

// The holders: f_gr and g_gr by their tags, h_gr with a column per slot and rows 기호, 관리오차, 희석비.
void OptionHolders_Layout(QcGridModel& f, QcGridModel& g, QcGridModel& h);
// The holders show a process-option set (every cell emptied first; an empty set leaves them empty).
void OptionHolders_Show(QcGridModel& f, QcGridModel& g, QcGridModel& h, const weighing::WeighingOptions& options);
// Row 기호 of h_gr: the set's symbols in slot order.
QStringList OptionHolders_Symbols(const QcGridModel& h);

// The grids' cells as the calculations take them, and back. A weighing row by column name; the aggregate rows
// S1-G4; the analysis rows 출력기호 … 판정 over the slot columns and BW1-BW3.
weighing::WeighingRow WeighingRow_Of(const QcGridModel& d, int row);
// Writes the columns the weighing holds that differ from the grid's text (so that nothing unchanged is heard).
void WeighingRow_Write(QcGridModel& d, int row, const weighing::WeighingRow& weighing);
weighing::AggregateRows AggregateRows_Of(const QcGridModel& e);
void AggregateRows_Write(QcGridModel& e, const weighing::AggregateRows& rows);
weighing::WeighingAnalysis Analysis_Of(const QcGridModel& c);
void Analysis_Write(QcGridModel& c, const weighing::WeighingAnalysis& analysis);
// The slot columns shown: the used ones 50 wide, the others hidden.
void Analysis_ShowSlots(QcGridModel& c, const std::array<bool, weighing::kSlotCount>& used);

// The specified mix of a design into a weighing: 배합비 and CB1_<slot> (empty when the design was not found).
void WeighingRow_SetDesign(weighing::WeighingRow& weighing, const FieldMixDesignMix& mix);
// A value cell of e_gr as it is left: A, B, C and SG1–SG4 written by the row's digit rule when not blank; any
// other text as it is.
QString AggregateCell_LeaveText(const QString& column, const QString& text, const QString& rule);

} // namespace weighingGrids

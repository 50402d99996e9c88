#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct GridLayout;
struct RecordLayout;

// Where the process-option set form shows each column of a set, as data: the header columns, the named cells of the
// condition, rounding and summation grids with their labels and choices, and the material columns.

struct OptionHeaderColumn
{
    QString name;
    QString caption;
    int width = 0; // 0: hidden
};
// a_gr's columns in order; every data cell but "관리자" is saved under its column name.
const QList<OptionHeaderColumn>& ProcessOption_HeaderColumns();

// The grids of named cells in label/value pairs, as header fields (framework/records/core/RecordLayout.h): each value
// saved under its name, chosen from its items (a Choice) or typed, drawn pale yellow where its colour is the lookups'
// one. d_gr: the calculation conditions.
const GridLayout& ProcessOption_ConditionGrid();
// e_gr: the rounding rules, with or without the optional rounding columns of the corrected waters.
const GridLayout& ProcessOption_RoundingGrid(bool withWaterRoundings);
// I_GR: the summation flags (column 2, rows 1-6) below their caption row, the kinds as labels.
const GridLayout& ProcessOption_SummationGrid();

// The material columns of f_gr and g_gr.
const QStringList& ProcessOption_FineGridSlots();   // C1-C3, B1-B3, W1-W3, S1-S4
const QStringList& ProcessOption_CoarseGridSlots(); // G1-G4, AD1-AD10

// The set as the form's record, read by QM_QCC_0007_LST01_SP and saved as one row of QM_QCC_0007 from the marked cells
// of all six grids: the header row a_gr is the set's own row (the form lays out its captions and marks; shown with the
// manager as "name/code"), the conditions d_gr, roundings e_gr and summation flags I_GR are header grids, and the
// material grids f_gr and g_gr are sheets of the set's columns (each slot's print symbol in row 출력기호, its ERROR_ in
// row 오차, an admixture's DIL_ in row AD희석비; the form lays them out). Enter goes on from the last input of one grid
// to the first of the next.
RecordLayout ProcessOption_FormLayout(bool withWaterRoundings);

// The standard weighing tolerance of a slot: "-1 , +2" for cements, "2" for binders, "-2 , +1" for waters, "3" for
// aggregates and admixtures.
QString ProcessOption_StandardTolerance(const QString& slot);

// The choices of DWBJ_YN and what picking one does to the other conditions.
struct DwbjCoupling
{
    QString wgrateYn; // the value WGRATE_YN takes; empty: unchanged
    bool emptyWSum = false;
    bool lockWSum = false; // W_SUM stays read-only while DWBJ_YN holds the value
};
DwbjCoupling ProcessOption_DwbjCoupling(const QString& dwbjYn);

// The note shown when BJ1 is set to one of the older general formulas; empty for the others.
QString ProcessOption_Bj1Note(const QString& bj1);

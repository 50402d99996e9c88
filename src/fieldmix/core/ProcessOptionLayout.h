#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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

// A named cell of a grid laid out in label/value pairs: the value at (col, row), its label one column to the left.
struct OptionNamedCell
{
    QString name;
    int col = 0;
    int row = 0;
    QString label;
    QStringList choices;      // the drop-down list in order; empty: typed text
    bool highlighted = false; // drawn pale yellow
};
// d_gr: the calculation conditions.
const QList<OptionNamedCell>& ProcessOption_ConditionCells();
// e_gr: the rounding rules, with or without the optional rounding columns of the corrected waters.
QList<OptionNamedCell> ProcessOption_RoundingCells(bool withWaterRoundings);
// I_GR: the summation flags (column 2, rows 1-6).
const QList<OptionNamedCell>& ProcessOption_SummationCells();

// The material columns of f_gr and g_gr.
const QStringList& ProcessOption_FineGridSlots();   // C1-C3, B1-B3, W1-W3, S1-S4
const QStringList& ProcessOption_CoarseGridSlots(); // G1-G4, AD1-AD10

// The standard weighing tolerance of a slot: "-1 , +2" for cements, "2" for binders, "-2 , +1" for waters, "3" for
// aggregates and admixtures.
QString ProcessOption_StandardTolerance(const QString& slot);

// The header tag text of a named cell: "[col,row]=NAME".
QString ProcessOption_Tag(const OptionNamedCell& cell);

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

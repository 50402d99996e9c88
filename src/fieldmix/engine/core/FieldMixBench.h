#pragma once

#include "fieldmix/engine/core/FieldMixSheet.h"

#include <QList>
#include <QString>

class QcGridModel;
struct GridLayout;

// The engine's test bench, without its window: the grids of the bench in, the field mix of every specified row and
// its three worksheets out. Grids are addressed by header and row-header names as the bench lays them out.
struct FieldMixBenchGrids
{
    QcGridModel* a_gr = nullptr; // mixes: "구분", C1 … AD10; rows 시방1, 현장1, … 현장4
    QcGridModel* h_gr = nullptr; // label/value pairs of densities and fineness moduli
    QcGridModel* f_GR = nullptr; // a, b, c, d per aggregate row, water ratios in row 사용수비율
    QcGridModel* g_gr = nullptr; // cross contents SG1 … SG4
    QcGridModel* C_GR = nullptr; // options, named cells
    QcGridModel* D_GR = nullptr; // rounding rules, named cells
    QcGridModel* e_gr = nullptr; // print symbols, row 1
};

struct FieldMixBenchSheets
{
    int row = 0; // the specified row of a_gr
    FieldMixSheet grading, surface, water;
};

// Runs the engine once per specified row (every row whose "구분" does not name a field row) and writes its field mix
// into the row below. A number cell that is empty or "-" is 0; another text that is no number stops the run at that
// row with a message in *error (rows done before keep their results). Returns the worksheets of the rows run.
QList<FieldMixBenchSheets> FieldMixBench_Calc(const FieldMixBenchGrids& g, QString* error);

// Saves a whole grid (sizes, column widths, every cell text) as a text file, and loads it back. False and a message
// naming the file in *error when it cannot be written or read.
bool GridFile_Save(const QcGridModel& grid, const QString& fileName, QString* error);
bool GridFile_Load(QcGridModel& grid, const QString& fileName, QString* error);

// Lays the seven grids out as the bench shows them, with its test values.
void FieldMixBench_Layout(const FieldMixBenchGrids& g);
// The named cells of C_GR (the options) and D_GR (the roundings): labels, choices and test values.
const GridLayout& FieldMixBench_OptionGrid();
const GridLayout& FieldMixBench_RoundingGrid();

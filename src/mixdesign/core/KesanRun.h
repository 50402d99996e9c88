#pragma once

#include "mixdesign/core/KesanSteps.h"

#include <functional>

class QcGridModel;

namespace mixdesign {

// How much worksheet a run writes: every row's (for printing each one), or only that of the row the memo shows
// at the end (the last row the run worked on).
enum class RunSheets { All, LastOnly };

struct KesanRunResult
{
    int count = 0;    // rows calculated
    QList<int> rows;  // their grid rows, in order
    QStringList memo; // the worksheet the memo shows afterwards
    QList<StepMessage> messages;
    bool stopped = false;     // a step (1) to (6) failed and ended the run
    bool memoTouched = false; // the memo was emptied at least once
};

// The specified-mix run over the calculation table (sb_kesan_tbl_gr): mode "자동계산" every row of the form's
// mode with a mix code, "자동출력" only those ticked in "출력". Results are written into the rows; onRow is called
// for each calculated row with its context (the report fill of "자동출력").
KesanRunResult SB_AutoKesan(QcGridModel& table, const MixSnapshot& snap, const KesanSettings& set, const QString& mode,
                            RunSheets sheets = RunSheets::LastOnly,
                            const std::function<void(int row, const RowContext& ctx)>& onRow = {});

// Runs the steps of one row on a prepared context; false when one of steps (1) to (6) failed.
bool Kesan_RunSteps(RowContext& ctx);

// The total of a row's amounts; chemical admixtures count only with "AD포함함".
double Kesan_Total(const RowContext& ctx);

// One material column of the printed row: its table column name, caption and text.
struct ReportColumn
{
    QString name;
    QString caption;
    QString value;
    bool inUse = false; // the slot has a material
};
// The material columns a printed mix shows, from the 27 slot columns in table order: those in use with a non-zero
// value, filled up to 13 with the fixed set W1, W2, C1, C2, B1, B2, S1, S2, G1, G2, G3, AD1, AD2 (the prints of mixes
// share it).
QList<ReportColumn> ReportColumns_Fill13(const QList<ReportColumn>& slotColumns);
// The columns the flags pick, after SlotColumns_FillTo13 added empty ones to them.
QList<ReportColumn> ReportColumns_FillTo13(const QList<ReportColumn>& slotColumns, const QList<bool>& shown);
// The same for a row of a calculation or mix table (in use: the save mark on the caption).
QList<ReportColumn> Kesan_ReportColumns(const QcGridModel& table, int row);

} // namespace mixdesign

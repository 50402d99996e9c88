#pragma once

#include <QString>
#include <QStringList>

class QcGridModel;
class Report;

// The prints of the combined grading on their templates: the internal report, the ratio diagram and the curves before
// and after correction, the mixed grading and the one-sheet report. The form hands over the record's grids and the
// print grids it keeps; these routines stage the print grids and write the template's memos and charts.

namespace combinedPrint {

enum class Kind { Internal, Diagram, Curve1, Curve2, CurveNone, Mixed, OneSheet };

// A record as the prints read it: its grids as the form holds them (the print grids read the header's named cells
// and lay out its sieve rows), the mass pattern of its material and its remark.
struct CombinedGradingPrint
{
    Kind kind = Kind::Internal;
    QcGridModel& header; // a_gr
    QcGridModel& sieves; // c_gr
    QcGridModel& blend;  // Sub_d_gr: the aggregates and their ratios
    QString massFormat;  // the digit rule of the material's masses
    QString remarks;     // printed in "SP_MEMO" unless blank
};

// The grids a print is staged in (never shown).
struct PrintGrids
{
    QcGridModel& ipdo;
    QcGridModel& pr1;
    QcGridModel& pr2;
    QcGridModel& pr3;
    QcGridModel& pr4;
};

QString reportFile(Kind kind);
// The print layout name the kind's settings are kept under.
QString printLayout(Kind kind);

// The blank form of a chart print: the chart's frame in "Picture1".
void blankFill(Report& report, const CombinedGradingPrint& record);
// The record's report of its kind. Returns the names the print grids lack (each told to the user, its memo keeping
// the template's text), in the order met.
QStringList recordFill(Report& report, const CombinedGradingPrint& record, const PrintGrids& grids);

} // namespace combinedPrint

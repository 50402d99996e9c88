#pragma once

#include <QString>
#include <QStringList>

class QcGridModel;
class Report;

// The two prints of the daily process-control log: the log itself ("레미콘공정관리일지_동화중2011.fr3") and the
// intermediate-inspection report ("레미콘중간검사중간검사성적서.fr3"). What they show is worked out here from the
// form's grids; the form loads the template, asks the questions and previews.
namespace processLog {

inline const QString kLogTemplate = QStringLiteral("레미콘공정관리일지_동화중2011.fr3");
inline const QString kLogPrintName = QStringLiteral("레미콘공정관리일지");
inline const QString kMidTemplate = QStringLiteral("레미콘중간검사중간검사성적서.fr3");
inline const QString kMidPrintName = QStringLiteral("레미콘중간검사중간검사성적서");

// A memo line's height in the grading summary and the mixing rows.
constexpr double kLineCm = 0.35;

// The grading summary of the log: one line per aggregate pair that has a test time in either half day; each value
// the morning one, with the afternoon one in brackets when there is one.
struct GradingSummary
{
    QStringList coarseLabels, fineLabels;                                  // Glabel, Slabel
    QStringList fineRetained, fineMoisture, coarsePassing, coarseMoisture; // SA, SC, GB, GD
    QString cycle;                                                         // IPDOCYCLE
    QString solidsCycle, solidsAm, solidsPm;
    int lines = 2; // at least two; a longer cycle (up to four lines) with two pairs
    double heightCm() const { return lines * kLineCm; }
};
GradingSummary gradingSummary(const QcGridModel& J_GR);

// The mixing rows whose standard (MIXn_ST) is filled, one line each.
struct MixingLines
{
    QStringList st, time, sd, m3, mixTime, dec;
};
MixingLines mixingLines(QcGridModel& c_gr);

// Lines of a text as the memo editors write them (\r\n, \r or \n).
int lineCount(const QString& text);

// The template of a batch print is read once: each log's report starts from a copy of its definition (pages, script,
// printer), which a fill then changes as a freshly loaded one.
void copyTemplate(const Report& from, Report& to);

// The transport band the option shows: carry_band2 (measured values) for exactly "측정값입력", else carry_band1.
void applyCarryBands(Report& report, const QString& measureOption);

// What a log print fills from the record on screen. e_gr may be null (nothing bound to it is filled).
struct LogGrids
{
    QcGridModel* a_gr = nullptr;
    QcGridModel* k_gr = nullptr;
    QcGridModel* e_gr = nullptr;
    QcGridModel* c_gr = nullptr;
    QcGridModel* J_GR = nullptr;
};
// The log's tagged memos, grading summary, solids, mixing lines and remarks (an object the template lacks is passed
// over).
void fillLogReport(Report& report, const LogGrids& grids, const QString& remarks);
// The intermediate-inspection report: its memos bound to the header and the log items, and the remarks.
void fillMidReport(Report& report, const LogGrids& grids, const QString& remarks);

} // namespace processLog

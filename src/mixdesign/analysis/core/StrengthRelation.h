#pragma once

// The strength relation of a relation record (form TFQCG_0004_01): the digit settings of its design, the fit of the
// three W/C stages with the optimum W/C, and the average of a stage's specimens. Values in, values out: the form
// writes the texts into its grids, labels and report.

#include "mixdesign/trial/core/KwankeSikGraph.h"
#include "mixdesign/trial/core/TrialKesan.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace qcdb {
class QcDatabase;
}

namespace mixdesign {

// The formats of the design's digit settings (QM_QCG_0001_CFG_KIJUN). A format is "%<w>.<d>f"; an empty one (a
// setting never read) rounds to whole numbers and formats to an empty text.
struct RelationDigits
{
    QString wc;     // "W/C" "%4.df": the optimum W/C
    QString kangdo; // "배합강도" "%5.df": the specimen strengths in the report
    QString cwA;    // "C/W A값" "%4.df"
    QString cwB;    // "C/W B값" "%4.df"
    QString wcA;    // "W/C A값" "%4.df"
    QString wcB;    // "W/C B값" "%4.df"
    QString sd;     // "표준편차" "%6.df"
    QString avg;    // "평균값" "%6.df"
    QString xy;     // "관계식XI,YI소수점" "%5.df": the least-squares terms and the report's term columns
    // The raw rules of "표준편차" and "평균값" as the design holds them ("1자리" ..), empty without a row: the form
    // writes them into in_a_gr PCHA_SOSU, and AVG_SOSU only when that cell is empty (f_AVG then follows the cell).
    QString sdRule;
    QString avgRule;
    int specimens = 9; // "강도시료수": the specimens printed per stage; 0 (or no row) counts as 9
};

// The digit settings of the design record designInCd of the department, site and product. A setting without a row
// keeps the format of `previous`.
RelationDigits Digits_Load(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                           const QString& designInCd, const RelationDigits& previous);

// What one calculation reads: the stage grid Wc_Danke_KangdoData_Gr rows 1..3 (stages "-5", "S", "+5"), the
// design grid (WC_GB, KKANGDO, WBWC표시, UNIT), the mix code and the required strength CHOIJUK_BKANGDO.
struct RelationInput
{
    std::array<double, 3> wc{};        // WC: stage W/C in %
    std::array<double, 3> kangdoAvg{}; // KANGDO_AVG: stage average strength
    std::array<double, 3> kangdobi{};  // KANGDOBI: average / K
    QString wcGb;                      // WC_GB: the relation's kind (Relation_Kind)
    double K = 0;                      // KKANGDO
    double fcr = 0;                    // CHOIJUK_BKANGDO
    QString beahapbi;                  // the mix code (in_a_gr BEAHAPBI)
    QString wbwc;                      // WBWC표시: "W/B" relabels W/C as W/B in every caption
    QString unit;                      // the design's strength unit
    RelationDigits digits;
};

struct RelationResult
{
    RelationKind kind = RelationKind::CW;
    bool fitted = false;   // the fit ran: sums, A, B and the term lines hold the new fit
    bool finished = false; // every step ran: the result cells, captions, formula lines and graph are valid
    QString message;       // flashed on the form (title "관계식계산"); empty when there is nothing to say

    // The stage points' x: the stage C/W, 100 / W/C to two decimals (C/W relation) or four (W/C relation), 0 for a
    // stage W/C of 0. Set whatever the outcome.
    std::array<double, 3> x{};

    double A = 0, B = 0;
    double wcOpt = 0; // the optimum W/C (%)
    double cwOpt = 0; // C/W relation: 100 / wcOpt to three decimals

    // ChoiJuk_Wc_Gr cells (finished only): A, B and the optimum W/C in their formats.
    QString cellA, cellB, cellWc;

    // The least-squares terms of the fit (X, Y, X2, XY with their sums in place 3; s[0..5] = P1 P2 P3 Q1 Q2 Q3,
    // t[0..5] = R1 R2 R3 Q1 Q2 Q3).
    KwankeSikSums sums;

    // Captions KwanKesikGraph_GraphLabel1..5 (index 0..4), relabelled for W/B, and the page titles.
    std::array<QString, 5> labels;
    QString dataTitle;  // KwanKesikData_ReportTitle
    QString graphTitle; // KwanKesikGraph_ReportTitle
    QString unitLabel;  // KwanKesikGraph_KKangdoDanyeeLabel

    // Report texts by object name: the term lines (KwanKesikData_Kwan_3_Xi, _Yi, _Xi2, _XiYi, set once fitted) and
    // the formula lines (finished only), one entry per line.
    QMap<QString, QStringList> lines;

    // The graph (finished only).
    std::optional<KwankeSikGraphInput> graph;
};

// Steps 1-7 of the relation: the fit, A and B, the optimum W/C, the captions, the report's term and formula lines and
// the graph's input. A stage W/C of 0, Fcr at or below A, Fcr / K + B at or below 0 and a zero optimum end with a
// message; nothing is ever infinite or not a number.
RelationResult Kwan_Kesan(const RelationInput& in);

// The average of a stage after an edit (Wc_Danke_KangdoData_GrCellValidate): over the filled specimens above 0.
struct StageAverage
{
    double average = 0;
    double ratio = 0;    // average / K to the X/Y decimals; 0 when K is 0
    QString averageText; // KANGDO_AVG in f_AVG (a 0 is written too)
    QString ratioText;   // KANGDOBI in f_XY
};
// specimens[0..] are the texts of KANGDO1..; n is the specimen count (0 counts as 9, at most 9).
StageAverage stageAverage(const QStringList& specimens, int n, double K, const QString& avgFormat,
                          const QString& xyFormat);

} // namespace mixdesign

#pragma once

// The arithmetic of the strength relation of the three W/C stages (KwankeSik_Regress in TrialKesan.h): which stage
// values enter it, the least-squares fit, A and B, and the W/C that gives the required strength.

#include "mixdesign/trial/core/KwankeSikGraph.h"
#include "mixdesign/trial/core/TrialKesan.h"

#include <QList>
#include <array>

namespace mixdesign {

// The relation a WC_GB text names. A text without "C/W" (an empty one included) is the W/C relation, the reading
// of the initial and final W/C too, so that one record never mixes the two.
RelationKind Relation_Kind(const QString& wcGb);

// The number of specimens per stage (option "강도시료수"): 9 when empty, 0 or not a number; at most 9.
int Kangdo_SampleCount(const MixSnapshot& snap);

// One stage as the relation reads it.
struct KwankeSikStage
{
    double wc = 0;
    double strength = 0; // the average of its typed specimens, or its expected strength when none is typed
    double ratio = 0;    // strength / K (W/C relation)
    bool typed = false;  // at least one specimen holds a strength
};
// Row r (1..3) of Chamgo_Danke_gr. A stage whose specimen cells are all empty enters with its REMARK (the strength
// the relation of the design expects there), never through its average or ratio cells; its ratio is then REMARK / K
// to the X/Y digits, as the back-calculation writes it.
KwankeSikStage KwankeSik_Stage(const QcGridModel& danke, int row, int samples, double K, int xyDigits);

// A stage's x in the least squares: its C/W, 100 / W/C to four decimals (W/C relation) or two (C/W relation); 0 for a
// W/C of 0.
double KwankeSik_StageX(RelationKind kind, double wc);

// The formats the relation rounds and prints with.
struct KwankeSikFormats
{
    QString xy = QStringLiteral("%6.3f");
    QString wc = QStringLiteral("%4.1f");
    QString cwA = QStringLiteral("%4.2f"), cwB = QStringLiteral("%4.2f");
    QString wcA = QStringLiteral("%4.4f"), wcB = QStringLiteral("%4.4f");
};

// The fit and the decided W/C, over the stages that hold a strength (two at least). `message` is empty when everything
// was formed; otherwise it is the text of the check that stopped the relation (title "관계식계산") and `fitted` tells
// whether A and B were formed before it. `notice` names a stage left out for want of a strength. The W/C for fcr is
// rounded to wcDigits decimals: each caller says how its W/C is decided (the trial to its W/C setting, the relation
// record to one decimal).
struct KwankeSikFit
{
    RelationKind kind = RelationKind::CW;
    bool fitted = false;
    QString message;
    QString notice;
    QList<int> stages; // the stages fitted (0..2), in order; the sums hold their values in this order
    KwankeSikSums sums;
    double A = 0, B = 0;
    double wc = 0;    // W/C (%) for fcr
    double cwOpt = 0; // C/W relation: 100 / W/C to three decimals
    // The fitted line of the graph: from (xa, ya) to (xb, yb) in the graph's axes.
    double xa = 0, ya = 0, xb = 0, yb = 0;
};
KwankeSikFit KwankeSik_Fit(RelationKind kind, const std::array<KwankeSikStage, 3>& stages, double fcr, double K,
                           const KwankeSikFormats& f, int wcDigits);

// The relation's worked formulas as both reports print them (the trial's section 9.3, the relation record's section
// 3), three lines each unless one text: A and B from the least-squares terms, and the relation with the decided W/C.
struct KwankeSikFormula
{
    // The terms of the stages in f.xy, one line per stage; a stage left out keeps its line empty, so that the table
    // stays in step with the stages.
    QStringList xi, yi, xi2, xiyi;                // fitted
    QStringList aKesan, aKesan2, bKesan, bKesan2; // fitted
    QString aValue, bValue;                       // fitted
    QStringList wcKesan, wcKesan2;                // decided
    QString wcValue;                              // decided
    QString wcKesanEng;                           // the trial's English caption of the relation
};
KwankeSikFormula KwankeSik_Formula(const KwankeSikFit& fit, const KwankeSikFormats& f);

} // namespace mixdesign

#pragma once

#include <QString>
#include <array>

class QPicture;

namespace mixdesign {

// The relation a trial's three W/C stages are fitted by: W/C = A / (Fcr / K + B) × 100, or Fcr = A + B × C/W.
enum class RelationKind { WC, CW };

// How the strength axis is scaled.
//  - Rounded (the trial's): from the first stage's strength + 1 down to the last one's − 1, both cut to whole numbers,
//    half that range per step, one step beyond each end.
//  - Stages (the relation record's): the step is half the distance of the first and the last stage's strengths, one
//    step beyond each; equal strengths there leave nothing to scale and nothing is drawn, without a message.
enum class KwankeSikScale { Rounded, Stages };

// What the relation graph shows. The caller has fitted the line and found the optimum; the graph only draws.
struct KwankeSikGraphInput
{
    RelationKind kind = RelationKind::CW;
    // Stage values, stage 1 (lowest W/C) first: X is the stage W/C in % (kind WC) or the stage C/W (kind CW),
    // Y the stage's average strength.
    std::array<double, 3> x{};
    std::array<double, 3> y{};
    int points = 3; // the stages drawn (a stage without a strength is left out of the relation): 2 or 3
    // The fitted line, from (lineX1, lineY1) to (lineX2, lineY2), in the axes' values.
    double lineX1 = 0, lineY1 = 0, lineX2 = 0, lineY2 = 0;
    double optimum = 0;                          // the W/C (%) (kind WC) or the C/W (kind CW) that gives fcr
    double fcr = 0;                              // the required strength
    QString fcrFormat = QStringLiteral("%5.1f"); // printf format of the fcr label
    KwankeSikScale scale = KwankeSikScale::Rounded;
};

struct KwankeSikGraphResult
{
    bool drawn = false;
    // Why nothing was drawn (the range of the strengths or the step of the X values is 0, or a value is not a
    // number); the caller flashes it with the title "관계식계산".
    QString message;
};

// Draws the graph on a white width × height area into the picture (a vector drawing: pixels of the tab's image,
// or report units of the report's picture). When the graph cannot be scaled the picture is left empty and the
// result says why.
KwankeSikGraphResult KwankeSik_Graph(const KwankeSikGraphInput& in, int width, int height, QPicture& picture);

} // namespace mixdesign

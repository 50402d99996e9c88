#pragma once

#include <QString>

class QPainter;
class QRect;
class QImage;

// The specific-surface formula of the Blaine test, drawn as a fraction: Ss·√T / √Ts for portland cement, the general
// formula Ss·ρs·(b−εs)·√ε³·√T / (ρ·(b−ε)·√εs³·√Ts) otherwise. One routine serves the test grid's cell (mode "화면",
// bold) and the report's picture (any other mode). The painter's font family is kept; sizes follow the formula.
void DrawBlaineFormula(QPainter& canvas, const QRect& rect, const QString& mode, const QString& material);

// The formula for the report: drawn in print mode on a transparent canvas of 160 x 160 units with the font 굴림체 and
// pen width 1, cut to the drawn part.
QImage BlaineFormula_Picture(const QString& material);

#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The calculations of the fresh-concrete tests of a lot: chloride content, volume and yield, bleeding and wash-out
// analysis. Each takes what the record's grids hold as texts (a value object, no grid) and returns the texts of the
// computed cells. Numbers are read from texts; an empty text or a lone "-" reads 0. A text that is neither stops the
// calculation before anything is computed or judged: the result names that cell, so the form can say which one.
namespace freshConcrete {

// A cell of the record's grids: the grid ("a_gr" for a header cell, whose name is the row), the row and the column
// names as the grids name them.
struct CellRef
{
    QString grid;
    QString row;
    QString col;
    bool operator==(const CellRef& o) const = default;
};

struct CellText
{
    CellRef at;
    QString text;
};

// What a calculation reads: cells by grid, row and column. Header cells are stored with the grid "a_gr", the cell's
// name as the row and an empty column.
class Sheet
{
public:
    QString text(const QString& grid, const QString& row, const QString& col = QString()) const;
    void set(const QString& grid, const QString& row, const QString& col, const QString& text);
    void setHeader(const QString& name, const QString& text) { set(QStringLiteral("a_gr"), name, QString(), text); }
    QString header(const QString& name) const { return text(QStringLiteral("a_gr"), name); }

private:
    QHash<QString, QString> m_cells;
};

// A calculation's answer: the computed cells to write (all others it owns stay empty), or the first cell read that
// holds no number, in which case nothing is computed.
struct Outcome
{
    bool stopped = false;
    CellRef badCell;
    QString badText;
    QList<CellText> cells;
    // A value a result needs that no one gave (the unit water of a mix without a design): the result is left out.
    QString missing;
    QString value(const QString& grid, const QString& row, const QString& col = QString()) const;
    bool has(const QString& grid, const QString& row, const QString& col = QString()) const;
};

// Reads a number from a cell text: empty and "-" give 0; *ok false for any other text that is not a number.
double cellNumber(const QString& text, bool* ok);

// --- chloride content ---------------------------------------------------------------------------------------------

// The silver-nitrate solutions: their stored text, the factor of the concentration formula and the texts of rows A, B
// and C of the titration grid.
struct SilverSolution
{
    int index = 0; // radio index
    QString text;
    double factor = 0;
    QString labelA;
    QString labelB;
    QString formula;
};
const QList<SilverSolution>& silverSolutions();
// The solution a stored text shows (the first whose text it contains; index 0 for any other text).
const SilverSolution& solutionShown(const QString& stored);
// The factor of the formula: only the exact (trimmed) text of a solution has one; any other text 0.
double solutionFactor(const QString& stored);
// The titration rows' texts before any record is shown.
SilverSolution blankSolution();

// Header: INSPT_ST (limit, kg/m3), CHION_W_DIV (solution). e_gr: rows N1 of 1회..4회. c_gr: rows V, A, B, F, W of 1회
// and 2회. Writes e_gr 판정 of each reading, c_gr C, C2 and M of each trial that gives a result, M 평균 and M 비고,
// and CHION_W_DIV "0.1N질산은용액" when it was empty. Only trials with a sample volume give a result and count in the
// average; with an empty limit nothing is judged.
Outcome chlorideCalc(const Sheet& in);
// The unit water of a design's specified mix (W1 + W2 + W3) as row W shows it ("#0").
QString unitWaterText(double w1, double w2, double w3);

// --- volume and yield ---------------------------------------------------------------------------------------------

// c_gr rows L, BF1, BM1 (B/P), A, B, D, BF2 (container), H, I, BF3, NK (truck), columns 1회 and 2회. Writes M, ERROR1,
// C, F, ERROR2, J, K, ERROR3 of each counted trial and the averages of M, BM1, ERROR1, F, BF2, ERROR2, K, NK, ERROR3.
Outcome volumeCalc(const Sheet& in);
// The computed rows of the volume grid (emptied before each calculation) and the rows with an average.
QStringList volumeComputedRows();

// --- bleeding -----------------------------------------------------------------------------------------------------

// c_gr rows V, A (ratio test), S, B, C, W (rate test), columns 시험 and 기준. Writes BQ of each column with data,
// BQB 평균 (always), WS and BR of each counted column and BR 평균. Br is in percent: B / Ws x 100.
Outcome bleedingCalc(const Sheet& in);

// --- wash-out analysis --------------------------------------------------------------------------------------------

// The two site options of the wash-out test read by name.
struct WashOutOptions
{
    bool admixtureInUnitMass = false; // "혼화제포함"
    bool binderInCement = false;      // "시멘트에합산함"
};
inline const QString kAdmixtureOptionName = QStringLiteral("콘크리트씻기분석단위용적질량혼화제포함");
inline const QString kBinderOptionName = QStringLiteral("콘크리트씻기분석시멘트혼합재포함표시여부");
WashOutOptions washOutOptions(const QString& admixtureValue, const QString& binderValue);

// A specified mix per cubic metre (kg) as the mix table holds it.
struct DesignQuantities
{
    double C[3] = {}, B[3] = {}, W[3] = {}, S[4] = {}, G[4] = {}, AD[10] = {};
    double WC = 0;
    double cement() const { return C[0] + C[1] + C[2]; }
    double binder() const { return B[0] + B[1] + B[2]; }
    double water() const { return W[0] + W[1] + W[2]; }
    double fine() const { return S[0] + S[1] + S[2] + S[3]; }
    double coarse() const { return G[0] + G[1] + G[2] + G[3]; }
    double admixture() const;
    // C1..C3 + B1..B3 + W1..W3 + S1..S4 + G1..G4, plus AD1..AD10 when asked.
    double total(bool withAdmixture) const;
};
// The reference unit mass of the volume test ("#0.##"); empty when the mix sums to 0 (the cells keep their values).
QString referenceUnitMassText(const DesignQuantities& q, bool withAdmixture);

// The row 시방배합 of the comparison grid d_gr, by column: 시멘트, 혼합재 (left out when the binders go into the
// cement), 잔골재, 굵은골재, 물, 혼화제, 단위용적질량, WC, 공기량 ("4.5"), numbers "#0.###". Empty when the mix sums to
// 0.
QList<QPair<QString, QString>> specifiedMixRow(const DesignQuantities& q, const WashOutOptions& options);
// The columns of row 시방배합 that a mix summing to 0 empties (공기량 keeps its text).
QStringList specifiedMixColumns();

// Header GC, GS; c_gr rows V, MB, MG, MO, MA, MM, MS of column 시험값; d_gr row 시방배합 (the material columns and
// 단위용적질량). Writes the twelve computed rows of c_gr and rows 씻기분석값 and 오차 of d_gr.
Outcome washOutCalc(const Sheet& in, const WashOutOptions& options);
QStringList washOutComputedRows();
// The W/C or W/B texts (site option "0000000246"): d_gr caption, row WC's symbol and item.
struct RatioLabels
{
    QString caption;
    QString symbol;
    QString item;
};
RatioLabels ratioLabels(const QString& option0246);
// Row WC's formula text.
QString ratioFormula(const WashOutOptions& options);

} // namespace freshConcrete

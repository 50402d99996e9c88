#pragma once

#include "fieldmix/engine/core/FieldMixInput.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the internal field-mix worksheet prints of a record, worked out from the record's cells without a report:
// the print columns (at most 18 materials, the recovered-water result SSP last while there is room), their widths,
// the per-mix print rows, the grading texts of the aggregate pairs, the usage-ratio, dilution and recovered-water
// range texts. The report fills its views from these.

// One mix row of the record.
struct FieldMixPrintMix
{
    QString SERKE_CD, BEAHAPBI;
    QString specified[27]; // engine order: the designed waters S_W1 … S_W3, CB1_ + code for every other slot
    QString field[27];     // the result columns
    QString SSP;
};

struct FieldMixPrintSource
{
    QString title[27]; // row 0 of the mix grid, engine order: the code, "25G" … "13G" over G1 … G4
    QString label[27]; // row 1: the record's material labels
    QList<FieldMixPrintMix> mixes;
};

inline constexpr int kFieldMixPrintColumns = 18;
inline constexpr double kFieldMixPrintWidthCm = 15.842;

struct FieldMixPrintLayout
{
    int count = 0;                           // print columns in use, 0 … 18
    QString material[kFieldMixPrintColumns]; // "C1" … "AD10" or "SSP" of column n-1; empty beyond count
    QString title[kFieldMixPrintColumns];    // the column's title (row 0 of 시방n): the label when it has one
    double widthCm = 0;                      // 15.842 / count; 0 when no column is used
    // Width of print column n (1 … 18) for TLn, SLn and RLn: widthCm, the last one 0.2 cm less, unused ones 0.
    double columnWidthCm(int n) const;

    struct Row
    {
        QString SERKE_CD, BEAHAPBI;
        QString specified[kFieldMixPrintColumns]; // 시방n
        QString field[kFieldMixPrintColumns];     // 현장n
    };
    QList<Row> rows; // one per mix, in order
};
// Materials in the mix grid's column order (C, B, W, S, G, AD), each one in use when its specified or its result
// column sums to other than 0 over the mixes; SSP after them when there is room and its sum is not 0.
FieldMixPrintLayout FieldMixPrint_Layout(const FieldMixPrintSource& src);

// The dilution text of the ten admixtures' ratios ("(1:1.5)" when all given ratios are alike, "(1:1.5,2)" when
// not, empty when none is given).
QString FieldMixPrint_DilutionText(const QStringList& ratios);

// The range of the recovered-water values over the mixes: GAUGE_BJ4_VALUE under "비율농도" without "G",
// GAUGE_SOLID_VALUE under "측정농도"; 0 and 0 otherwise.
struct FieldMixPrintRange
{
    double min = 0, max = 0;
    QString text() const; // "2.1", or "2.1 - 3.4" when they differ
};
FieldMixPrintRange FieldMixPrint_Range(const QString& dwbjYn, const QStringList& gaugeBj4,
                                       const QStringList& gaugeSolid);

// The grading texts of the four aggregate pairs n (fine Sn with coarse Gn), named after their report views.
struct FieldMixPrintGrading
{
    QString 잔골재기호[4], 굵은골재기호[4], 남은율[4], 통과율[4], 잔골재표면수[4], 굵은골재표면수[4];
};
FieldMixPrintGrading FieldMixPrint_Grading(const FieldMixPrintSource& src, const FieldMixAggregate fine[4],
                                           const FieldMixAggregate coarse[4], const QString& bj1);

// The usage-ratio text: the aggregates' ratios under "입도보정4", the waters' under "W사용비율" (without any water
// ratio the whole text is empty).
QString FieldMixPrint_RatioText(const FieldMixPrintSource& src, const FieldMixAggregate fine[4],
                                const FieldMixAggregate coarse[4], const QString& bj1, const QString& wgrateYn);

#pragma once

#include "mixdesign/core/MixSnapshot.h"

#include <QString>
#include <QVector>
#include <array>

namespace mixdesign {

// One material slot of a mix (a symbol of the material standards bound to a column of the mix table).
struct MixSlot
{
    QString symbol;  // KIHO; empty = slot not used
    QString column;  // mix-table column (coarse aggregate: G1..G4)
    QString display; // printed symbol (coarse aggregate: may become the code's size, as 19G)
    QString format;  // printf format of the amount
    double usage = 0;
    double density = 1;
    double fm = 0;       // fine aggregate: fineness modulus
    double dilution = 0; // chemical admixture
    QString itemgNm;     // chemical admixture: item group name
    double amount = 0;   // kg per m3
    double batch = 0;    // per trial batch
};

enum class Cat { Cement, Binder, Fine, Coarse, Admix, Water };
constexpr int kCatCount = 6;

// A category of slots. entries[0] is the category entry: its format is slot 1's, its fm the combined fineness
// modulus (fine aggregate); total and usage are the entry values the steps set.
struct MixCategory
{
    QVector<MixSlot> entries; // index 0 = category entry, 1..n = slots
    double total = 0;
    double usage = 0;
    bool anySymbol = false; // water: any water slot had a symbol

    int size() const { return int(entries.size()) - 1; }
    MixSlot& operator[](int i) { return entries[i]; }
    const MixSlot& operator[](int i) const { return entries[i]; }
};

using MixMaterials = std::array<MixCategory, kCatCount>;

// The category word of the material standards ("시멘트", "혼화재료", ...).
QString Cat_Word(Cat c);

// The option sets of a design that the calculation steps read: the base data and the reference data.
inline const QString kKibon = QStringLiteral("기본자료옵션설정");
inline const QString kChamgo = QStringLiteral("참고자료설정기준");

// The calculation settings of a design (rebuilt by Kesan_Prepare).
struct KesanSettings
{
    QString unit;
    QString kFormat = QStringLiteral("%5.0f");
    QString fcrFormat, vFormat, alphaFormat, sigmaFormat, volFormat, wcFormat, saFormat;
    QString cwAFormat, cwBFormat, wcAFormat, wcBFormat, avgFormat, xyFormat;
    MixMaterials mats;

    MixCategory& cat(Cat c) { return mats[size_t(c)]; }
    const MixCategory& cat(Cat c) const { return mats[size_t(c)]; }
};

// Mode empty: formats and material slots; "옵션": formats only; any other text: material slots only. The unit and
// K format are set in every mode.
void Kesan_Prepare(const MixSnapshot& snap, KesanSettings& set, const QString& mode = QString());
KesanSettings Kesan_Prepare(const MixSnapshot& snap);

// The display format of a mix-table column.
QString TableCol_Format(const KesanSettings& set, const QString& name);

// The margin of the method without a standard deviation on record.
double Pcha_Moreum_Value(double fc);

// A mix code checked against the base data.
struct BeahapbiCheck
{
    int size = 0;
    double fc = 0;
    double slump = 0;
    int sizeRow = 0;
    int strengthRow = 0;
    int slumpRow = 0;
    bool ok = false;
    QString message; // the warning text when a row is missing
};
BeahapbiCheck Beahapbi_Check(const MixSnapshot& snap, const QString& code);

// Printed numbers of the worksheets: fmt(format, x) printf-style, text(x) the shortest general decimal text,
// round(format, x) RoundDigits to the format's decimals.
QString fmt(const QString& format, double x);
QString fmt(const QString& format, double x, double y);
QString numText(double x);
double roundFmt(const QString& format, double x);

} // namespace mixdesign

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}
class TFieldCOMBIN;

// Process-option sets (table QM_QCC_0007): the conditions under which a plant turns a specified mix into a field
// mix. The five procedures keep them:
//   QM_QCC_0007_LST01_SG_SP  BuMunCode, SUBSITE_CD, PRODUCT_CD, INSPT_DT, IN_CD, AS_WORK ("=NEXT", "NEXT", "PRE")
//   QM_QCC_0007_LST01_SP     IN_CD: one set, every column, the special remarks also as SPMEMO
//   QM_QCC_0007_INS_SP       a new set with its number; it takes the conditions, rounding rules, materials and flags
//                            of the set whose IN_CD the document names, and becomes the set in use
//   QM_QCC_0007_UDT01_SP     the document's values; a set saved in use ("Y") takes the mark from the others
//   QM_QCC_0007_DEL_SP       refused while a field mix, weighing inspection or dynamic-load test names its number
void registerProcessOptionProcedures();

// The tables whose records name a set by OPTION_CD. A table this database does not have yet counts 0.
extern const QStringList kProcessOptionUsers;
// Records of every department and site that name the number.
int ProcessOption_UseCount(qcdb::QcDatabase& db, const QString& optionCd);
// True when the department, site and product already have a set with this number.
bool ProcessOption_NumberTaken(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                               const QString& productCd, const QString& optionCd);
// True when the table carries the optional rounding columns of the corrected waters (BJ3_DECIMAL1_W1W2W3 and
// SEND_M3_DECIMAL_W1W2W3), by the column catalogue.
bool ProcessOption_HasWaterRoundings(qcdb::QcDatabase& db);

// --- the field-mix callers' side ---------------------------------------------------------------------------

// One set as its columns' texts, keyed by the declared column name in upper case. Empty when no set was found.
struct ProcessOptionSet
{
    QHash<QString, QString> values;
    bool isEmpty() const { return values.isEmpty(); }
    QString value(const QString& column) const { return values.value(column.toUpper()); }
};

// The set of the department and site with that number (OPTION_CD); an empty set when there is none, so that every
// option reads empty and the engine takes each step's fallback.
ProcessOptionSet ProcessOption_Read(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                    const QString& optionCd);

// Plant rules that a site switches on in its options (never guessed from the site's name).
struct FieldMixSiteOptions
{
    bool unroundedWaterShares = false;
    bool oneDecimalWaterShares = false;
    bool waterResultLast = false;
    QString sspDecimal = QStringLiteral("1");
};
// The site option codes: three switches ("Y" on, anything else off) and the rounding of the sludge solids.
inline const QString kCfgUnroundedWaterShares = QStringLiteral("0000026001");
inline const QString kCfgOneDecimalWaterShares = QStringLiteral("0000026002");
inline const QString kCfgWaterResultLast = QStringLiteral("0000026003");
inline const QString kCfgSspDecimal = QStringLiteral("0000026004");
FieldMixSiteOptions FieldMix_SiteOptions(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);

// Which columns give the unit-water rounding: the set's own (BJ3_DECIMAL1, M3_DECIMAL1), or SEND_M3_DECIMAL for
// both, as forms that print external reports do.
enum class UnitWaterRounding { Own, External };

// Writes what the set holds into the engine, before the caller's own inputs and Calc: the print symbols of the 27
// slots, the rounding modes of the usage ratios, the options, the dilution of each admixture through SetAdDilution,
// the quantity (1 when 0) and the site's rules. Mixes, grading data and usage ratios stay the caller's.
void ProcessOption_Apply(const ProcessOptionSet& set, TFieldCOMBIN& engine, const FieldMixSiteOptions& site,
                         double m3Qty, UnitWaterRounding rounding = UnitWaterRounding::Own);

namespace fieldmix {

// The in-use mark (AYN) of a process-option set as the table holds it; empty when the set is gone.
QString processOptionInUse(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                           const QString& productCd, const QString& inCd);

} // namespace fieldmix

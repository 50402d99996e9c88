#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
}

// The material slots of the ERP's specified-mix register: the register keeps a mix's quantities in the anonymous
// columns 배합1..배합20, and BOM_INF (or, where it has no row, a default list per product kind) says which material
// each column holds and in which order the mix grids show them.
namespace shipping {

// Slot i (0-based, 20 of them) shows the material symbols[i] (empty: no material) from register column
// 배합<columns[i]>; count is the number of slots in use (20, 18, 17 or 0).
struct MixSlotList
{
    int count = 0;
    QStringList symbols; // 20
    QList<int> columns;  // 20
};

// Plant rules of the default lists that a site switches on in its options; the site's short name is still what
// decides at the site that has the option on.
struct MixSlotOptions
{
    bool paronAd6 = false;       // "레미콘": AD6 in slot 20 (배합18) where the short name contains "파론"
    bool asphaltBuranList = false; // "아스콘": the first list where the short name holds 부, 란, 아, 스 and 콘
    QString siteShortName;
};

// The site option codes of the two rules ("Y" on, anything else off).
inline const QString kCfgMixSlotParonAd6 = QStringLiteral("0000028401");
inline const QString kCfgMixSlotAsphaltBuran = QStringLiteral("0000028402");
// The two rules as the site's options in the QC database (the option's default where the site has no row of its
// own), with the short name of the run's site.
MixSlotOptions mixSlotOptions(qcdb::QcDatabase& qc, const QString& buMunCode, const QString& subsiteCd,
                              const QString& siteShortName);

// The two routines' differences, as data.
enum class MixSlotVariant
{
    Register, // Bom_SymbolList: the site as given; counts and default lists of every kind
    Transfer  // Bom_SymbolList2: an empty site reads site "00001"; only "레미콘" counts and has a default list
};

// The slot list of a product kind ("레미콘", "아스콘", "흄관", "벽돌", "2차제품") at a site of the ERP: the BOM_INF row
// of the kind's code (looked up by name in 제품구분등록 when kindCode is empty) and the site when the ERP has the table
// and the row, else the kind's default list. A kind name the ERP does not know has no code and so no BOM_INF row.
MixSlotList mixSlotList(qcdb::QcDatabase& erp, MixSlotVariant variant, const QString& kindName,
                        const QString& kindCode, const QString& site, const MixSlotOptions& options);

// The register's form: the planned mix table's list.
MixSlotList Bom_SymbolList(qcdb::QcDatabase& erp, const QString& kindName, const QString& kindCode,
                           const QString& site, const MixSlotOptions& options);
// The transfer form: the daily mix data's and the QC-to-ERP transfer's list.
MixSlotList Bom_SymbolList2(qcdb::QcDatabase& erp, const QString& kindName, const QString& kindCode,
                            const QString& site, const MixSlotOptions& options);

// The column of a per-load mix table that a slot's symbol fills: the coarse aggregates by either name (57G/25mm → G1,
// 40G/40mm → G2, 67G/20mm → G3, 78G/15mm → G4; the mm names only with millimetreNames), any other symbol the column
// of its own name.
QString mixSymbolColumn(const QString& symbol, bool millimetreNames);

} // namespace shipping

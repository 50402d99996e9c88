/*
 * Works out which material each of the 20 slots of a mix stands for and which register column it
 * reads. mixSlotList starts from blank slots in plain column order, takes the BOM_INF row of the
 * product kind and site, and falls back to the built-in lists when the table, the kind's code or
 * the row is missing. Two of those lists depend on site options, which mixSlotOptions reads from
 * the QC database, while the slots come from the ERP database.
 */
#include "shipping/core/MixSlots.h"

#include "framework/core/SiteConfig.h"
#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/QcDatabase.h"

namespace shipping {

namespace {

constexpr int kSlots = 20;

struct DefaultList
{
    const char* kind;
    int count;
    QStringList symbols;
    QList<int> columns; // empty: register column n = slot n
};

// The ready-mixed concrete list of the register's form; slot 20 is AD6 only at a site of that rule.
const QList<int> kConcreteColumns{1, 2, 3, 19, 20, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
// Read together with the column list above, index by index: the fourth symbol, B1, comes from
// 배합19, and the last slot from 배합18. Moving an entry in one list means moving it in the other.
const QStringList kConcreteSymbols{"C1",  "C2",  "C3",  "B1",  "B2",  "W1",  "W2",  "S1",  "S2",  "S3",
                                   "78G", "67G", "57G", "40G", "AD1", "AD2", "AD3", "AD4", "AD5", ""};
// The transfer form's: the coarse aggregates by their size names, AD6 everywhere.
const QList<int> kTransferColumns{1, 2, 3, 19, 20, 4, 5, 6, 7, 8, 11, 12, 10, 9, 13, 14, 15, 16, 17, 18};
// The coarse aggregates keep their register columns and only change places: 25mm reads 배합11 as 57G
// does in the other list, and 15mm reads 배합9 as 78G does.
const QStringList kTransferSymbols{"C1",   "C2",   "C3",   "B1",   "B2",  "W1",  "W2",  "S1",  "S2",  "S3",
                                   "25mm", "40mm", "20mm", "15mm", "AD1", "AD2", "AD3", "AD4", "AD5", "AD6"};

// This list and those below go without a column list, so their slot n reads 배합n and their order
// here is the register's own.
const QStringList kAsphaltBuran{"AP3",    "AP5",     "S1",      "S2",   "석분", "40mm", "25mm",
                                "20mm",   "13mm",    "재생G1",  "재생G2", "채움재1", "채움재2", "DUST",
                                "VIA",    "안료1",   "안료2",   "안료3", "안료4", "안료5"};
const QStringList kAsphalt{"AP3",   "AP5",   "APS",    "S1",     "S2",      "석분",    "40mm",
                           "25mm",  "20mm",  "13mm",   "SMA20",  "SMA13",   "SMA10",   "재생G1",
                           "재생G2", "채움재1", "채움재2", "DUST",   "VIA",     "안료"};
const QStringList kHumePipe{"C1",  "C2",  "C3",  "W",   "W2",  "S1",   "S2",   "S3",   "78G",
                            "67G", "57G", "40G", "AD1", "AD2", "철선1", "철선2", "철선3", "기타1"};
const QStringList kBrick{"C1",  "C2",  "C3",  "W",   "W2",  "S1",   "S2",   "S3",  "78G",
                         "67G", "57G", "40G", "AD1", "AD2", "안료1", "안료2", "기타1", "기타2"};
const QStringList kPrecast{"C1",  "C2",  "C3",  "W",   "W2",  "S1",  "S2",  "S3", "78G",
                           "67G", "57G", "40G", "AD1", "AD2", "AD3", "AD4", "AD5"};

// The parts may stand anywhere in the text and in any order.
bool holdsAll(const QString& text, const QStringList& parts)
{
    for (const QString& p : parts)
        if (!text.contains(p))
            return false;
    return true;
}

// The count a kind has by its name alone (what a BOM_INF row keeps).
int kindCount(MixSlotVariant variant, const QString& kind)
{
    if (kind == QStringLiteral("레미콘"))
        return 20;
    if (variant == MixSlotVariant::Transfer)
        return 0;
    if (kind == QStringLiteral("아스콘"))
        return 20;
    // A BOM_INF row of "2차제품" counts 18 slots, one more than that kind's default list.
    if (kind == QStringLiteral("흄관") || kind == QStringLiteral("2차제품"))
        return 18;
    return 0;
}

void applyDefaults(MixSlotList& out, MixSlotVariant variant, const QString& kind, const MixSlotOptions& options)
{
    // Shorter lists leave the remaining symbols blank, and an empty column list leaves the plain
    // order set up by mixSlotList.
    auto fill = [&out](int count, const QStringList& symbols, const QList<int>& columns) {
        out.count = count;
        for (int i = 0; i < symbols.size() && i < kSlots; ++i)
            out.symbols[i] = symbols[i];
        if (!columns.isEmpty())
            out.columns = columns;
    };
    if (variant == MixSlotVariant::Transfer) {
        if (kind == QStringLiteral("레미콘"))
            fill(20, kTransferSymbols, kTransferColumns);
        else
            out.count = 0;
        return;
    }
    if (kind == QStringLiteral("레미콘")) {
        fill(20, kConcreteSymbols, kConcreteColumns);
        // The option alone is not enough: the short name must hold the word too, otherwise slot 20
        // stays blank.
        if (options.paronAd6 && options.siteShortName.contains(QStringLiteral("파론")))
            out.symbols[19] = QStringLiteral("AD6");
    } else if (kind == QStringLiteral("아스콘")) {
        const bool buran = options.asphaltBuranList &&
                           holdsAll(options.siteShortName, {"부", "란", "아", "스", "콘"});
        fill(20, buran ? kAsphaltBuran : kAsphalt, {});
    } else if (kind == QStringLiteral("흄관")) {
        fill(18, kHumePipe, {});
    } else if (kind == QStringLiteral("벽돌")) {
        fill(18, kBrick, {});
    } else if (kind == QStringLiteral("2차제품")) {
        fill(17, kPrecast, {});
    } else {
        out.count = 0;
    }
}

// A code that reads as an integer is bound as a number, so "05" is compared as 5; any other is
// bound as trimmed text.
QVariant kindCodeValue(const QString& code)
{
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant(code.trimmed());
}

} // namespace

MixSlotOptions mixSlotOptions(qcdb::QcDatabase& qc, const QString& buMunCode, const QString& subsiteCd,
                              const QString& siteShortName)
{
    auto on = [&](const QString& code) {
        QString v = SiteConfig_GetOn(qc, buMunCode, subsiteCd, code, QString(), QString()).trimmed();
        // A blank site value falls back to the option's row in BSCONFIG; no row there means off.
        if (v.isEmpty()) {
            const qcdb::RowSet d = qc.select("SELECT CFG_VAL FROM BSCONFIG WHERE CFG_CD = ?", {code});
            v = d.isEmpty() ? QString() : d.text(0, "CFG_VAL").trimmed();
        }
        return v.toUpper() == QStringLiteral("Y");
    };
    MixSlotOptions o;
    o.paronAd6 = on(kCfgMixSlotParonAd6);
    o.asphaltBuranList = on(kCfgMixSlotAsphaltBuran);
    o.siteShortName = siteShortName;
    return o;
}

MixSlotList mixSlotList(qcdb::QcDatabase& erp, MixSlotVariant variant, const QString& kindName,
                        const QString& kindCode, const QString& site, const MixSlotOptions& options)
{
    MixSlotList out;
    // Both lists need all 20 entries now, because the code below assigns symbols by index.
    for (int i = 0; i < kSlots; ++i) {
        out.symbols << QString();
        out.columns << i + 1;
    }
    // This count holds only for a BOM_INF row; applyDefaults sets its own.
    out.count = kindCount(variant, kindName);

    // Asked first, since a select on a table the ERP lacks would fail.
    const qcdb::BoundSql exists = qcdb::ErpDialect::of(erp).tableExists(QStringLiteral("BOM_INF"));
    const bool bomTable = erp.scalar(exists.sql, exists.binds).toInt() > 0;

    QString code = kindCode.trimmed();
    if (code.isEmpty()) {
        // When several codes share the name, the one that sorts first is taken.
        const qcdb::RowSet rs = erp.select("SELECT 제품구분코드 FROM 제품구분등록 WHERE 제품구분명 = ? "
                                           "ORDER BY 제품구분코드",
                                           {kindName});
        if (!rs.isEmpty())
            code = rs.text(0, "제품구분코드").trimmed();
    }
    QString siteCode = site.trimmed();
    if (variant == MixSlotVariant::Transfer && siteCode.isEmpty())
        siteCode = QStringLiteral("00001");

    // A kind without a code has no BOM_INF row (the statement would otherwise compare with nothing).
    if (bomTable && !code.isEmpty()) {
        QStringList fields;
        for (int i = 1; i <= kSlots; ++i)
            fields << QStringLiteral("기호%1").arg(i);
        const qcdb::RowSet rs = erp.select("SELECT " + fields.join(", ") +
                                               " FROM BOM_INF WHERE 제품구분 = ? AND SUBSITE_CD = ?",
                                           {kindCodeValue(code), siteCode});
        if (!rs.isEmpty()) {
            // The row's symbols are taken whole, so its blank slots stay blank and are not filled
            // from a default list. The columns keep the plain order, 기호n belonging to 배합n.
            for (int i = 0; i < kSlots; ++i)
                out.symbols[i] = rs.text(0, fields[i]).trimmed();
            return out;
        }
    }
    applyDefaults(out, variant, kindName, options);
    return out;
}

MixSlotList Bom_SymbolList(qcdb::QcDatabase& erp, const QString& kindName, const QString& kindCode,
                           const QString& site, const MixSlotOptions& options)
{
    return mixSlotList(erp, MixSlotVariant::Register, kindName, kindCode, site, options);
}

MixSlotList Bom_SymbolList2(qcdb::QcDatabase& erp, const QString& kindName, const QString& kindCode,
                            const QString& site, const MixSlotOptions& options)
{
    return mixSlotList(erp, MixSlotVariant::Transfer, kindName, kindCode, site, options);
}

QString mixSymbolColumn(const QString& symbol, bool millimetreNames)
{
    static const struct
    {
        const char* g;
        const char* mm;
        const char* column;
    } kCoarse[] = {{"57G", "25mm", "G1"}, {"40G", "40mm", "G2"}, {"67G", "20mm", "G3"}, {"78G", "15mm", "G4"}};
    const QString s = symbol.trimmed();
    // With millimetreNames off, "25mm" matches nothing here and comes back as "25mm", while "57G"
    // gives "G1" either way.
    for (const auto& c : kCoarse) {
        if (s == QLatin1String(c.g) || (millimetreNames && s == QString::fromUtf8(c.mm)))
            return QString::fromUtf8(c.column);
    }
    return s;
}

} // namespace shipping

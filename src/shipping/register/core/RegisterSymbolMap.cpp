/*
 * Translates between the symbols typed in a transfer map and the QC slots, checks and sums map
 * entries, and keeps maps as rows of QC데이타설정. The two checks and symbolMapAmount all go through
 * symbolMapParts and transferSlotOfSymbol, so a symbol that passes the checks resolves to the same
 * slot when amounts are summed. The table holds two uses side by side: a design number's own map
 * and the department's default. openSymbolMap copies the default to a design number before a
 * transfer, and saveSymbolMapUsed writes the used map back to both afterwards.
 */
#include "shipping/register/core/RegisterSymbolMap.h"

#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"

namespace shipping {

namespace {

// These are stored values of 용도 that separate the two uses in one table, so changing either text
// would cut off the rows already saved. The default row carries kUseDefault in 설계번호 as well.
const QString kUseDesign = QStringLiteral("시험실배합NEW");
const QString kUseDefault = QStringLiteral("시험실초기설정");

struct CoarseName
{
    const char* symbol;
    const char* slot;
};
constexpr CoarseName kCoarse[] = {{"25G", "G1"}, {"40G", "G2"}, {"20G", "G3"}, {"13G", "G4"}};

QString amountColumns()
{
    QStringList cols;
    for (int n = 1; n <= kRegisterAmounts; ++n)
        cols << QStringLiteral("배합%1").arg(n);
    return cols.join(QStringLiteral(", "));
}

// Reads row 0 only, so a caller has to rule out an empty set first, as openSymbolMap does.
QStringList mapOf(const qcdb::RowSet& rows)
{
    QStringList entries;
    for (int n = 1; n <= kRegisterAmounts; ++n)
        entries << rows.text(0, QStringLiteral("배합%1").arg(n)).trimmed();
    return entries;
}

// Gives exactly kRegisterAmounts values: a short list is filled up with empty strings and a longer
// one is cut. The count has to match the placeholders built from the same constant.
QVariantList entryBinds(const QStringList& entries)
{
    QVariantList binds;
    for (int n = 0; n < kRegisterAmounts; ++n)
        binds << (n < entries.size() ? entries[n] : QString());
    return binds;
}

// Inserts a map row: key holds 부문코드, SUBSITE_CD, 제품구분코드, 용도 and 설계번호 (a null value leaves the column
// empty).
void insertMap(qcdb::QcDatabase& erp, const QVariantList& key, const QStringList& entries)
{
    // Five key marks plus twenty repeated ones make 25 placeholders, in the order of key followed
    // by entryBinds.
    erp.exec(QStringLiteral("INSERT INTO QC데이타설정 (부문코드, SUBSITE_CD, 제품구분코드, 용도, 설계번호, %1) "
                            "VALUES (?, ?, ?, ?, ?%2)")
                 .arg(amountColumns(), QStringLiteral(", ?").repeated(kRegisterAmounts)),
             key + entryBinds(entries));
}

} // namespace

const QStringList& transferSymbols()
{
    static const QStringList list{"",    "C1",  "C2",  "C3",  "B1",  "B2",  "B3",  "W1",  "W2",  "W3",
                                  "S1",  "S2",  "S3",  "S4",  "25G", "40G", "20G", "13G", "AD1", "AD2",
                                  "AD3", "AD4", "AD5", "AD6", "AD7", "AD8", "AD9", "AD10"};
    return list;
}

const QStringList& transferSlots()
{
    static const QStringList list{"C1",  "C2",  "C3",  "B1",  "B2",  "B3",  "W1",  "W2",  "W3",
                                  "S1",  "S2",  "S3",  "S4",  "G1",  "G2",  "G3",  "G4",  "AD1",
                                  "AD2", "AD3", "AD4", "AD5", "AD6", "AD7", "AD8", "AD9", "AD10"};
    return list;
}

// Coarse sizes are tried first, so "25g" becomes 25G and then G1. The slot name G1 itself gives an
// empty result when typed as a symbol.
QString transferSlotOfSymbol(const QString& symbol)
{
    const QString upper = symbol.trimmed().toUpper();
    if (upper.isEmpty())
        return {};
    for (const CoarseName& c : kCoarse)
        if (upper == QLatin1String(c.symbol))
            return QString::fromLatin1(c.slot);
    if (upper.startsWith(QLatin1Char('G')))
        return {}; // the coarse slots go by their size names only
    return transferSymbols().contains(upper) ? upper : QString();
}

QString transferSymbolOfSlot(const QString& slot)
{
    for (const CoarseName& c : kCoarse)
        if (slot == QLatin1String(c.slot))
            return QString::fromLatin1(c.symbol);
    return slot;
}

QStringList symbolMapParts(const QString& entry)
{
    QStringList parts;
    for (const QString& p : entry.split(QLatin1Char('+')))
        if (!p.trimmed().isEmpty())
            parts << p.trimmed();
    return parts;
}

// Stops at the first entry with unknown symbols and names only those of that entry: "X9+C1+Y9"
// reports "X9,Y9".
QString checkSymbolMap(const QStringList& entries)
{
    bool any = false;
    for (const QString& e : entries)
        any = any || !e.trimmed().isEmpty();
    if (!any)
        return QStringLiteral("자재별 기호설정이 안되었습니다 설정해 주세요!");
    for (const QString& e : entries) {
        QStringList bad;
        for (const QString& p : symbolMapParts(e))
            if (transferSlotOfSymbol(p).isEmpty())
                bad << p;
        if (!bad.isEmpty())
            return bad.join(QLatin1Char(',')) + QLatin1Char('\n') +
                   QStringLiteral("자재별 기호설정이 잘못되었습니다 확인바랍니다!");
    }
    return {};
}

// An unknown symbol puts an empty string into the set, which matches no slot and so covers
// nothing. Missing slots are reported by their symbol: an amount in G1 that no entry names shows
// as 25G.
QString checkSymbolMapCovers(const QStringList& entries, const QHash<QString, double>& slotSums)
{
    QSet<QString> mapped;
    for (const QString& e : entries)
        for (const QString& p : symbolMapParts(e))
            mapped.insert(transferSlotOfSymbol(p));
    QStringList missing;
    for (const QString& slot : transferSlots())
        if (slotSums.value(slot) != 0.0 && !mapped.contains(slot))
            missing << transferSymbolOfSlot(slot);
    if (missing.isEmpty())
        return {};
    return missing.join(QLatin1Char(',')) + QLatin1Char('\n') +
           QStringLiteral("자재별 기호설정이 안되었습니다 설정해 주세요!");
}

// With S1 = 500 and S2 = 300, "S1+S2" gives 800. A symbol written twice counts twice, and one that
// is unknown or has no amount in the row adds 0.
double symbolMapAmount(const QString& entry, const QHash<QString, double>& slotAmounts)
{
    double sum = 0.0;
    for (const QString& p : symbolMapParts(entry))
        sum += slotAmounts.value(transferSlotOfSymbol(p));
    return sum;
}

QStringList defaultSymbolMap()
{
    return {"C1",  "C2",  "C3",  "W1",  "W3",  "S1",  "S2",  "S3", "13G", "20G",
            "25G", "40G", "AD1", "AD2", "AD3", "AD4", "AD5", "",   "B1",  "B2"};
}

QStringList registerDefaultSymbolMap()
{
    QStringList entries = defaultSymbolMap();
    // Index 8 is 배합9, where defaultSymbolMap puts 13G; reordering that list means changing this
    // index too.
    entries[8].clear();
    return entries;
}

bool writeDefaultSymbolMap(qcdb::QcDatabase& erp, const SymbolMapRowKey& key, const QStringList& entries,
                           DefaultMapWrite when)
{
    // The condition and its binds grow together, so each added clause must append its value in the
    // same step. The count, and the delete for Replace, both use this one pair.
    QString where = QStringLiteral("부문코드 = ? AND 제품구분코드 = ? AND 용도 = ?");
    QVariantList binds{key.department, key.productKind, kUseDesign};
    if (key.site) {
        where += QStringLiteral(" AND SUBSITE_CD = ?");
        binds << *key.site;
    }
    if (key.designNo) {
        // The register's empty list keeps its row under "", which some servers read back as NULL.
        where += key.designNo->isEmpty() ? QStringLiteral(" AND COALESCE(설계번호, '') = ?")
                                         : QStringLiteral(" AND 설계번호 = ?");
        binds << *key.designNo;
    }
    const auto exists = [&] {
        return erp.scalar(QStringLiteral("SELECT COUNT(*) FROM QC데이타설정 WHERE ") + where, binds).toInt() > 0;
    };
    // Read first: the register asks at every reload of its list, and only a missing row needs the write.
    if (when == DefaultMapWrite::IfMissing && exists())
        return false;
    // The existence check is repeated inside the transaction because another client may have
    // written the row since the first read. Returning there without a commit loses nothing, as
    // nothing has been written yet.
    qcdb::WriteTransaction tx(erp);
    if (when == DefaultMapWrite::Replace)
        erp.exec(QStringLiteral("DELETE FROM QC데이타설정 WHERE ") + where, binds);
    else if (exists())
        return false;
    insertMap(erp,
              {key.department, key.site ? QVariant(*key.site) : QVariant(), key.productKind, kUseDesign,
               key.designNo ? QVariant(*key.designNo) : QVariant()},
              entries);
    tx.commit();
    return true;
}

QStringList openSymbolMap(qcdb::QcDatabase& erp, const SymbolMapScope& scope, const QString& designNo, bool registered)
{
    const QString select = QStringLiteral("SELECT %1 FROM QC데이타설정 WHERE 부문코드 = ? AND 제품구분코드 = ? "
                                          "AND 용도 = ? AND SUBSITE_CD = ? AND 설계번호 = ?")
                               .arg(amountColumns());
    const QVariantList designKey{scope.department, scope.productKind, kUseDesign, scope.site, designNo};
    const qcdb::RowSet own = erp.select(select, designKey);
    // Both conditions are needed: an unregistered design number has its stored map replaced by the
    // default, and a registered one without a row also falls through to the default.
    if (!own.isEmpty() && registered)
        return mapOf(own);

    qcdb::WriteTransaction tx(erp);
    const qcdb::RowSet def =
        erp.select(select, {scope.department, scope.productKind, kUseDefault, scope.site, kUseDefault});
    const QStringList entries = def.isEmpty() ? defaultSymbolMap() : mapOf(def);
    writeDefaultSymbolMap(erp, {scope.department, scope.site, scope.productKind, designNo}, entries,
                          DefaultMapWrite::Replace);
    tx.commit();
    return entries;
}

void saveSymbolMapUsed(qcdb::QcDatabase& erp, const SymbolMapScope& scope, const QString& designNo,
                       const QStringList& entries)
{
    qcdb::WriteTransaction tx(erp);
    QStringList sets;
    for (int n = 1; n <= kRegisterAmounts; ++n)
        sets << QStringLiteral("배합%1 = ?").arg(n);
    const QString update = QStringLiteral("UPDATE QC데이타설정 SET %1 WHERE 부문코드 = ? AND 제품구분코드 = ? "
                                          "AND 용도 = ? AND SUBSITE_CD = ? AND 설계번호 = ?")
                               .arg(sets.join(QStringLiteral(", ")));
    // The first pass writes the design number's row, the second the department's default row under
    // its fixed number. Updating first and inserting only when no row was hit keeps a repeated
    // save from adding rows.
    for (const auto& [use, number] : {std::pair{kUseDesign, designNo}, std::pair{kUseDefault, kUseDefault}}) {
        QVariantList binds = entryBinds(entries);
        binds << scope.department << scope.productKind << use << scope.site << number;
        if (erp.exec(update, binds) == 0)
            insertMap(erp, {scope.department, scope.site, scope.productKind, use, number}, entries);
    }
    tx.commit();
}

} // namespace shipping

/*
 * Builds the day's planned mix table in memory. PlannedMix_Load reads the plan view, appends the
 * mix columns to each row, groups the rows by design number and has fillFromRegister put in the
 * values of the matching register rows. Beahappyo_Load does that last step alone for rows already
 * loaded. Everything hinges on the column positions in the RowSet, so the column list and the
 * cells added to each row must stay in step.
 */
#include "shipping/erpplan/core/PlannedMix.h"

#include "framework/core/Utilities.h"
#include "qcdb/core/QcDatabase.h"

#include <QHash>
#include <QSet>

namespace shipping {

namespace {

QVariant productClassValue(const PlannedMixContext& ctx)
{
    // The ERP keeps the class as a number; a text bound against it is not compared by every driver.
    bool numeric = false;
    // "3" is bound as the number 3; a class that does not parse as an integer is bound as the text
    // it is.
    const int n = ctx.productClass.toInt(&numeric);
    return numeric ? QVariant(n) : QVariant(ctx.productClass);
}

QString registerKey(const QString& productCode, const QString& designCode)
{
    // The separator keeps the two parts apart, so "AB" with "C" and "A" with "BC" give different
    // keys. Upper case on both sides makes the match ignore case.
    return productCode.toUpper() + QChar(u'\x1f') + designCode.toUpper();
}

bool keepsMixPerLoad(qcdb::QcDatabase& erp)
{
    return ErpTable_ExistsOn(erp, QStringLiteral("dbo.배차관리_일일배합표"));
}

// Declared ahead because both load functions call it before its definition further down.
void fillFromRegister(qcdb::QcDatabase& erp, const PlannedMixContext& ctx, qcdb::RowSet& rows,
                      const QList<int>& indexes, const QString& codeBasis, const MixSlotList& slotList);

} // namespace

const QStringList& plannedMixSortChoices()
{
    static const QStringList choices{QStringLiteral("예정번호"), QStringLiteral("규격명"), QStringLiteral("설계코드")};
    return choices;
}

const QStringList& plannedMixValueColumns()
{
    static const QStringList cols = [] {
        // 제품코드2 has to stay first: PlannedMix_Load fills it by itself and treats the entries after
        // it as mix columns.
        QStringList c{"제품코드2", "WB", "WC", "SA"};
        for (const char* group : {"C3", "W3", "B3", "S4", "G4", "AD10"}) {
            const QString g = QString::fromLatin1(group);
            // Splits a group into letters and count: "C3" gives C1 to C3, and "AD10" gives AD1 to
            // AD10, which is why two digits are cut off for AD.
            const QString letters = g.left(g.size() - (g.startsWith(QStringLiteral("AD")) ? 2 : 1));
            const int n = g.mid(letters.size()).toInt();
            for (int i = 1; i <= n; ++i)
                c << letters + QString::number(i);
        }
        c << QStringList{"슬러지농도", "회수수비율", "고형분율"};
        return c;
    }();
    return cols;
}

QString plannedMixCodeBasis(qcdb::QcDatabase& erp, const PlannedMixContext& ctx)
{
    QString sql = QStringLiteral("SELECT 지정내용 FROM 지정사항 WHERE 부문코드 = ? AND 제품구분코드 = ?");
    // 지정사항 keeps the product class as text.
    QVariantList binds{ctx.buMunCode, ctx.productClass};
    if (!ctx.siteCode.isEmpty()) {
        sql += QStringLiteral(" AND SUBSITE_CD = ?");
        binds << ctx.siteCode;
    }
    sql += QStringLiteral(" AND 지정코드 = '15'");
    // Should several rows match, the first one returned counts.
    const qcdb::RowSet rs = erp.select(sql, binds);
    return rs.isEmpty() ? QString() : rs.text(0, 0);
}

PlannedMixTable PlannedMix_Load(qcdb::QcDatabase& erp, const PlannedMixContext& ctx, const QString& day,
                                const QString& sortChoice, const MixSlotList& slotList)
{
    PlannedMixTable out;
    out.codeBasis = plannedMixCodeBasis(erp, ctx);

    QString sql =
        QStringLiteral("SELECT * FROM 출하예정표뷰 WHERE 부문코드 = ? AND 제품구분코드 = ? AND 출하예정일 = ?");
    QVariantList binds{ctx.buMunCode, productClassValue(ctx), day};
    if (!ctx.siteCode.isEmpty()) {
        sql += QStringLiteral(" AND 예정사업장코드 = ?");
        binds << ctx.siteCode;
    }
    // An unknown choice gives -1, which is raised to 0, the default sort. The column name comes
    // from the fixed list and never from the caller's text, so it can be joined into the SQL; a
    // column to order by cannot be bound as a value.
    const int sort = std::max(0, int(plannedMixSortChoices().indexOf(sortChoice)));
    sql += QStringLiteral(" ORDER BY ") + plannedMixSortChoices().at(sort);
    out.rows = erp.select(sql, binds);

    // The mix columns join the view's in memory, empty until the register fills them.
    qcdb::RowSet& rs = out.rows;
    const int product = rs.indexOf(QStringLiteral("제품코드"));
    rs.columns += plannedMixValueColumns();
    const int added = int(plannedMixValueColumns().size());
    for (QVariantList& row : rs.rows) {
        const QString code = product >= 0 ? row.value(product).toString() : QString();
        // Skips the first two characters: "300123" gives "0123". A code of two characters or fewer
        // gives an empty text.
        row << (code.size() > 2 ? QVariant(code.mid(2, 4)) : QVariant(QString()));
        // Starts at 1 because 제품코드2 was just added; each row then grows by as many cells as there
        // are new columns.
        for (int i = 1; i < added; ++i)
            row << QVariant();
    }

    // Each design number's rows against its own register rows.
    const int designNo = rs.indexOf(QStringLiteral("설계번호"));
    if (designNo < 0)
        return out;
    // Keeps the design numbers in the order they first appear, which the hash alone would not do.
    QStringList numbers;
    QHash<QString, QList<int>> rowsOf;
    for (int i = 0; i < rs.size(); ++i) {
        const QString no = rs.rows[i].value(designNo).toString();
        // Rows without a design number stay in the table with empty mix columns. Trimming is only
        // for this test; the number is grouped as it was read.
        if (no.trimmed().isEmpty())
            continue;
        if (!rowsOf.contains(no))
            numbers << no;
        rowsOf[no] << i;
    }
    // Whether the ERP keeps the mix of each load is asked once for the day, not once per design number.
    if (numbers.isEmpty() || !keepsMixPerLoad(erp))
        return out;
    for (const QString& no : numbers)
        fillFromRegister(erp, ctx, rs, rowsOf.value(no), out.codeBasis, slotList);
    return out;
}

// The empty check comes first because the fill reads the design number from the first index. The
// indexes must be valid rows that share that number.
void Beahappyo_Load(qcdb::QcDatabase& erp, const PlannedMixContext& ctx, qcdb::RowSet& rows, const QList<int>& indexes,
                    const QString& codeBasis, const MixSlotList& slotList)
{
    if (!indexes.isEmpty() && keepsMixPerLoad(erp))
        fillFromRegister(erp, ctx, rows, indexes, codeBasis, slotList);
}

namespace {

void fillFromRegister(qcdb::QcDatabase& erp, const PlannedMixContext& ctx, qcdb::RowSet& rows,
                      const QList<int>& indexes, const QString& codeBasis, const MixSlotList& slotList)
{
    const QString designNo = rows.text(indexes.first(), QStringLiteral("설계번호"));
    QString sql = QStringLiteral("SELECT * FROM 시방배합표디테일 WHERE 부문코드 = ? AND 제품구분 = ?");
    QVariantList binds{ctx.buMunCode, productClassValue(ctx)};
    if (!ctx.siteCode.isEmpty()) {
        sql += QStringLiteral(" AND SUBSITE_CD = ?");
        binds << ctx.siteCode;
    }
    sql += QStringLiteral(" AND 설계번호 = ?");
    binds << designNo;
    const qcdb::RowSet reg = erp.select(sql, binds);
    // With no register rows the planned rows keep whatever their mix columns held.
    if (reg.isEmpty())
        return;

    // The slotList whose column the rows have: the row column and the register column of each.
    struct UsedSlot
    {
        int rowColumn;
        int registerColumn;
    };
    QList<UsedSlot> used;
    // At most the first 20 slots are looked at; a blank symbol, or one whose column the rows lack,
    // is passed over.
    for (int i = 0; i < std::min<qsizetype>(slotList.symbols.size(), 20); ++i) {
        const QString symbol = slotList.symbols[i].trimmed();
        if (symbol.isEmpty())
            continue;
        const int col = rows.indexOf(mixSymbolColumn(symbol, false));
        if (col < 0)
            continue;
        // A slot without an entry in slotList.columns uses its own place, so slot 0 reads 배합1. A
        // register column that is missing is kept as -1 and later reads as 0.
        used.append({col, reg.indexOf(QStringLiteral("배합") + QString::number(slotList.columns.value(i, i + 1)))});
    }

    QHash<QString, int> registerRow; // the first register row of a product code and design code
    const int regProduct = reg.indexOf(QStringLiteral("제품코드"));
    const int regDesign = reg.indexOf(QStringLiteral("설계코드"));
    // Goes backwards because insert replaces an earlier entry: if rows 2 and 5 share a key, row 2
    // is written last and stays.
    for (int r = reg.size() - 1; r >= 0; --r)
        registerRow.insert(registerKey(reg.text(r, regProduct), reg.text(r, regDesign)), r);

    const bool byProduct = codeBasis.contains(QStringLiteral("제품코드"));
    const int product = rows.indexOf(QStringLiteral("제품코드"));
    const int design = rows.indexOf(QStringLiteral("설계코드"));
    const int wc = rows.indexOf(QStringLiteral("WC"));
    const int wb = rows.indexOf(QStringLiteral("WB"));
    const int sa = rows.indexOf(QStringLiteral("SA"));
    if (wc < 0 || wb < 0 || sa < 0)
        return; // not rows of the planned mix table
    const int regWc = reg.indexOf(QStringLiteral("WC"));
    const int regSa = reg.indexOf(QStringLiteral("SA"));
    // A missing column, an empty cell and a text that is no number all count as 0.
    const auto number = [&reg](int r, int col) { return col < 0 ? 0.0 : reg.rows[r].value(col).toDouble(); };
    for (int i : indexes) {
        QVariantList& row = rows.rows[i];
        const QString productCode = product >= 0 ? row.value(product).toString() : QString();
        // With the product basis "300123" is looked up under design code "0123". The row's own
        // design code is used when the basis is another one or the product code is empty.
        QString code = byProduct ? productCode.right(4) : QString();
        if (code.isEmpty() && design >= 0)
            code = row.value(design).toString();
        // The product code is part of the key, so the same design code under another product does
        // not match.
        const auto found = registerRow.constFind(registerKey(productCode, code));
        if (found == registerRow.constEnd())
            continue;
        const int r = *found;
        for (const UsedSlot& s : used)
            row[s.rowColumn] = number(r, s.registerColumn);
        row[wc] = number(r, regWc);
        // WB takes the register's WC value as well; no separate W/B is read.
        row[wb] = number(r, regWc);
        row[sa] = number(r, regSa);
        // The rows must have these three columns too, since the index is used directly;
        // plannedMixValueColumns supplies them together with WC, WB and SA.
        for (const char* solids : {"슬러지농도", "회수수비율", "고형분율"})
            row[rows.indexOf(QString::fromUtf8(solids))] = 0.0;
    }
}

} // namespace

} // namespace shipping

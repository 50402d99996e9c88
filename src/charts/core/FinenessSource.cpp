/*
 * Loads fineness values from one of two database sources and turns them into a control chart. Each
 * source is a constant description of tables, columns, labels and layouts, so loading, calendar
 * marks and SQL share one code path. loadFineness picks the table, runs the query and returns the
 * rows as texts; finenessChart takes such rows and passes them to Kwanrido_Kesan with the fineness
 * settings.
 */
#include "charts/core/FinenessSource.h"

#include "framework/core/DigitRules.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"

namespace charts {

const FinenessSource& processGradingSource()
{
    // Built once on the first call and kept until the program ends, so callers may hold the
    // reference.
    static const FinenessSource s = [] {
        FinenessSource f;
        f.programId = QStringLiteral("QCC_0015_01");
        f.table = QStringLiteral("QM_QCC_0005_SIEVE_WATER");
        f.valueColumn = QStringLiteral("FM");
        f.orderBy = QStringLiteral("INSPT_DT, LOTNO, SUB_IN_CD");
        f.materialLabel = QStringLiteral("자재종류");
        f.sizeLabel = QStringLiteral("규격명");
        f.markTable = QStringLiteral("QM_QCC_0005_FM_DAYS");
        f.chartLayout = QStringLiteral("레미콘조립률관리도공정관리");
        f.dataLayout = QStringLiteral("레미콘조립률관리도공정관리분석자료");
        return f;
    }();
    return s;
}

const FinenessSource& acceptanceSource()
{
    static const FinenessSource s = [] {
        FinenessSource f;
        f.programId = QStringLiteral("QC0_0060_01");
        // byRoot makes finenessTable choose between the two tables below. valueIsText changes the
        // filter and drops the row limit in finenessLoadSql.
        f.byRoot = true;
        f.fineTable = QStringLiteral("QM_QC0_0001");
        f.coarseTable = QStringLiteral("QM_QC0_0014");
        f.valueColumn = QStringLiteral("JORIP_VALUE");
        f.valueIsText = true;
        f.orderBy = QStringLiteral("INSPT_DT, LOTNO");
        f.materialLabel = QStringLiteral("자 재 명");
        f.sizeLabel = QStringLiteral("종    류");
        f.itemgPrintLabel = QStringLiteral(". 자  재  명 :");
        f.itemPrintLabel = QStringLiteral(". 종      류 :");
        f.markTable = QStringLiteral("QM_QC0_AGGREGATE_DAYS");
        f.chartLayout = QStringLiteral("레미콘조립률관리도인수검사");
        f.dataLayout = QStringLiteral("레미콘조립률관리도인수검사분석자료");
        return f;
    }();
    return s;
}

QString finenessTable(const FinenessSource& source, const QString& rootName)
{
    if (!source.byRoot)
        return source.table;
    // Any root other than 잔골재, an empty one included, reads the coarse table.
    return rootName == QStringLiteral("잔골재") ? source.fineTable : source.coarseTable;
}

QString finenessLoadSql(const FinenessSource& source, const QString& table)
{
    // A numeric column is filtered by the database; a text one only for presence, since a text that is no number
    // cannot be compared the same way on every backend: the load reads it as a number and skips what is not above 0.
    const QString v = source.valueColumn;
    const QString present = source.valueIsText ? v + " IS NOT NULL AND " + v + " <> ''" : v + " > 0";
    // Every row of a numeric column is listed, so the rows the chart can take (40 and the one it names) are all it
    // needs; the limit also has PostgreSQL walk the period by its index rather than scan the table.
    const QString limit = source.valueIsText ? QString() : QStringLiteral(" LIMIT %1").arg(kFinenessRowCap + 1);
    // Table, column and order come from the source description and are joined into the text; the
    // user's values are bound. The six placeholders must keep the order of the list in
    // loadFineness, which also reads the three columns by position.
    return "SELECT " + v + ", LOTNO, INSPT_DT FROM " + table +
           " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND INSPT_DT BETWEEN ? AND ? AND ITEM_CD = ? "
           "AND " +
           present + " ORDER BY " + source.orderBy + limit;
}

FinenessLoad loadFineness(qcdb::QcDatabase& db, const FinenessSource& source, const FinenessQuery& q)
{
    FinenessLoad out;
    const QString item = q.itemCd.trimmed();
    // Both checks come before the query, so a missing n or material returns its message without
    // touching the database. n is tested first and its message wins.
    if (q.n <= 0) {
        out.message = QStringLiteral("시료수가 입력되있지 않습니다.");
        return out;
    }
    if (item.isEmpty()) {
        out.message = QStringLiteral("자재종류가 입력되있지 않습니다.");
        return out;
    }
    const QString table = finenessTable(source, q.rootName);
    const qcdb::RowSet rows =
        db.select(finenessLoadSql(source, table), {q.dept, q.site, q.product, q.startDt, q.endDt, item});
    for (int r = 0; r < rows.size(); ++r) {
        const double v = StrToFloatSafe(rows.text(r, 0).trimmed());
        // Written as a negation so that a NaN would be skipped as well as zero and negative
        // values.
        if (!(v > 0))
            continue;
        // Only usable rows count towards the cap. The first usable row beyond it is not listed;
        // its LOTNO goes to remark and the loop ends.
        if (out.rows.size() == kFinenessRowCap) {
            out.remark = rows.text(r, 1);
            break;
        }
        // Date, lot number, value: not the order of the SELECT. The value is stored with two
        // decimals, so the chart later calculates with the rounded figure.
        out.rows.append({rows.text(r, 2), rows.text(r, 1), cellText(QStringLiteral("%6.2f"), v)});
    }
    out.totalCount = QString::number(q.n * static_cast<int>(out.rows.size()));
    return out;
}

// The three key columns narrow the marked days to one department, site and product; material and
// size play no part.
CalendarMarkSource finenessMarkSource(const FinenessSource& source, const QString& dept, const QString& site,
                                      const QString& product)
{
    return {source.markTable,
            QStringLiteral("INSPT_DT"),
            {{QStringLiteral("부문코드"), dept},
             {QStringLiteral("SUBSITE_CD"), site},
             {QStringLiteral("PRODUCT_CD"), product}}};
}

QStringList finenessMarkedDays(qcdb::QcDatabase& db, const FinenessSource& source, const QString& dept,
                               const QString& site, const QString& product, const QString& month)
{
    return calendarMarks::markedDays(db, finenessMarkSource(source, dept, site, product), month);
}

// Each row becomes a subgroup of one value. chartKind and cpSide stay empty because the fineness
// settings take ranges, factors and σ without the kind and write no memo. With fewer than two rows
// the result carries only a message, the count and n.
ChartResult finenessChart(const QVector<FinenessRow>& rows, const QString& purpose, double su, double sl,
                          const std::array<QString, 5>& adoptedLimits)
{
    ChartInput in;
    in.purpose = purpose;
    in.n = 1;
    in.su = su;
    in.sl = sl;
    in.adoptedLimits = adoptedLimits;
    for (const FinenessRow& r : rows)
        in.rows.append(QStringList{r.value});
    return Kwanrido_Kesan(finenessSettings(), in);
}

} // namespace charts

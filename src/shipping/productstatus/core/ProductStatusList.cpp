/*
 * Builds the SQL behind the inspection status lists and the calendar days that hold lots, and
 * gives the grid columns and report template for a menu id. The lot list and the day marks share
 * one FROM and WHERE, so they follow the same rules, while the issue list joins up to two SELECTs.
 * Placeholders are positional: each fragment appends its values to one shared bind list, in the
 * order its question marks appear in the finished text. The rows come back held by column, and the
 * lot list then lays reckoned test dates over its last column.
 */
#include "shipping/productstatus/core/ProductStatusList.h"

#include "qcdb/core/ColumnText.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/product/core/ProductJudgement.h"

using namespace Qt::StringLiterals;

namespace shipping {

namespace {

// The keys of a table aliased A that another aliased B shares.
QString sameKeys(const QString& a, const QString& b)
{
    // For the aliases L and M this gives "L.부문코드 = M.부문코드 AND L.SUBSITE_CD = M.SUBSITE_CD AND
    // L.PRODUCT_CD = M.PRODUCT_CD". The aliases go into the SQL as they stand, so pass fixed ones
    // and keep user text in the binds.
    return a + u".부문코드 = "_s + b + u".부문코드 AND "_s + a + u".SUBSITE_CD = "_s + b + u".SUBSITE_CD AND "_s + a +
           u".PRODUCT_CD = "_s + b + u".PRODUCT_CD"_s;
}

// The customer condition on a table alias, with its value appended to the binds; empty when nothing filters.
QString customerCondition(const QString& alias, const QString& text, QVariantList& binds)
{
    // The value is bound in the same step as its "?" is written, so the caller must add the
    // returned text to the SQL before it binds anything further. customerFilter fills at most one
    // of code and name, so at most one value is added.
    const CustomerFilter f = customerFilter(text);
    if (!f.code.isEmpty()) {
        binds << f.code;
        return u" AND "_s + alias + u".CUST_CD = ?"_s;
    }
    if (!f.name.isEmpty()) {
        binds << f.name;
        return u" AND "_s + alias + u".CUST_NM = ?"_s;
    }
    return QString();
}

// Any other sort text, a blank one included, means the order by date.
bool byCustomer(const StatusListQuery& q)
{
    return q.sortBy.trimmed() == u"거래처명";
}

// FROM and WHERE of the lot list and its calendar marks: the day's option row, its deliveries of the kind and their
// lots with a number.
QString lotsFrom()
{
    // The list starts from the option rows T, so a delivery shows only if T has a row of its date
    // and kind. Lots hang on their delivery by IN_CD.
    return u" FROM QM_QCD_0001_MAIN T"
           u" LEFT JOIN QM_QCD_0001 M ON "_s +
           sameKeys(u"M"_s, u"T"_s) +
           u" AND M.ORD_DT = T.ORD_DT AND M.KIND = T.KIND"
           u" LEFT JOIN QM_QCD_0001_LOT L ON "_s +
           sameKeys(u"L"_s, u"M"_s) + u" AND L.IN_CD = M.IN_CD"_s;
}

// Appends eight values, and must run before customerCondition because its conditions stand first
// in the WHERE.
QString lotsWhere(const StatusListQuery& q, const QString& from, const QString& to, QVariantList& binds)
{
    // The option rows' dates are bounded as well, although the join implies it: PostgreSQL carries no range across a
    // join's equality, and read every option row of the ten years (a full scan) to match the month's deliveries.
    binds << q.dept << q.site << q.product << from << to << q.kind << from << to;
    // The conditions on M and L also drop the empty rows the LEFT JOINs leave: an option row
    // without deliveries, or a delivery without a numbered lot, gives no line.
    QString where = u" WHERE M.부문코드 = ? AND M.SUBSITE_CD = ? AND M.PRODUCT_CD = ? AND M.ORD_DT BETWEEN ? AND ?"
                    u" AND M.KIND = ? AND T.ORD_DT BETWEEN ? AND ? AND COALESCE(L.LOT_NO, '') <> ''"_s;
    // A NULL and an empty send date both count as not sent.
    if (statusKindIsExternal(q.kind))
        where += u" AND COALESCE(M.PRN_DT, '') <> ''"_s;
    return where;
}

} // namespace

QString StatusRows::text(int row, int column) const
{
    // The test for >= 0 keeps a missing column, which indexOf gives as -1, from matching the -1
    // that m_replaced holds while nothing is replaced.
    if (column == m_replaced && column >= 0)
        return row >= 0 && row < m_replacedTexts.size() ? m_replacedTexts.at(row) : QString();
    return qcdb::columnText(m_cells, row, column);
}

QVariant StatusRows::value(int row, int column) const
{
    // Same choice as in text(), but a row outside the replaced texts gives an invalid QVariant
    // instead of an empty text.
    if (column == m_replaced && column >= 0)
        return row >= 0 && row < m_replacedTexts.size() ? QVariant(m_replacedTexts.at(row)) : QVariant();
    return m_cells.value(row, column);
}

StatusRows::operator qcdb::RowSet() const
{
    qcdb::RowSet rs;
    rs.columns = columns();
    rs.rows.reserve(size());
    for (int r = 0; r < size(); ++r) {
        QVariantList row;
        row.reserve(columns().size());
        // Read through value(), so the copy carries the replaced column and not the cells first
        // read.
        for (int c = 0; c < columns().size(); ++c)
            row << value(r, c);
        rs.rows << row;
    }
    return rs;
}

void StatusRows::replaceColumn(int column, QList<QString> texts)
{
    // Only one column can be replaced at a time: a second call for another column brings back the
    // read cells of the first. Rows beyond the end of a shorter list read as empty.
    m_replaced = column;
    m_replacedTexts = std::move(texts);
}

StatusListVariant statusListVariant(const QString& programId)
{
    const QString lots = u"레미콘제품검사현황.fr3"_s;
    // Blanks around the id and its case do not matter: " qcd_0002_01 " opens the same list as
    // "QCD_0002_01".
    const QString id = programId.trimmed().toUpper();
    if (id == u"QCD_0002_01")
        return {u"제품내부"_s, false, lots};
    if (id == u"QCD_0004_01")
        return {u"제품외부"_s, false, lots};
    if (id == u"QCE_0002_01")
        return {u"확인내부"_s, false, lots};
    if (id == u"QCE_0004_01")
        return {u"확인외부"_s, false, lots};
    // Shares its kind with QCD_0004_01, so both read the same records; issueList is what sets them
    // apart.
    if (id == u"QCD_0008_01")
        return {u"제품외부"_s, true, u"레미콘제품검사현황2.fr3"_s};
    return {};
}

bool statusKindIsExternal(const QString& kind)
{
    return kind.contains(u"외부"_s);
}

QList<StatusColumn> statusListColumns(const StatusListVariant& v)
{
    const bool external = statusKindIsExternal(v.kind);
    const bool lots = !v.issueList;
    QList<StatusColumn> c;
    c << StatusColumn{u"삭제"_s, v.issueList ? QString() : u"삭제"_s};
    // The issue columns of an external kind are spread over three places, so the same test comes
    // back before PRN_DT and before SUSIN_NM.
    if (external)
        c << StatusColumn{u"PRN_GB"_s, u" 발행 "_s};
    c << StatusColumn{u"ORD_DT"_s, u" 출하일자 "_s};
    if (external)
        c << StatusColumn{u"PRN_DT"_s, u"  발송일자  "_s} << StatusColumn{u"BALSONG_GB"_s, u"발송방법"_s};
    c << StatusColumn{u"ORD_NO"_s, u"예정No"_s};
    if (v.issueList)
        c << StatusColumn{u"ORDOUT_QT"_s, u"출하량"_s};
    if (external)
        c << StatusColumn{u"SUSIN_NM"_s, u" 수신처명 "_s};
    c << StatusColumn{u"CUST_NM"_s, u" 거래처명 "_s} << StatusColumn{u"FILD_NM"_s, u" 납품처명 "_s}
      << StatusColumn{u"SERKE_NO"_s, u"  설계번호  "_s} << StatusColumn{u"SERKE_CD"_s, u"설계코드"_s}
      << StatusColumn{u"BEAHAPBI"_s, u"   배합비   "_s};
    if (lots) {
        c << StatusColumn{u"LOT_NO"_s, u" 로트번호 "_s} << StatusColumn{u"LOT_SIZE"_s, u"로트크기"_s}
          << StatusColumn{u"SLUMP_AVG"_s, u"슬럼프&플로"_s} << StatusColumn{u"AIR_AVG"_s, u"공기량"_s}
          << StatusColumn{u"YUMHWAMUL_AVG"_s, u"염화물량"_s} << StatusColumn{u"KANGDO28_AVG"_s, u"28일강도"_s}
          << StatusColumn{u"KANGDO00_AVG"_s, u"기타강도"_s} << StatusColumn{u"ONDO"_s, u"온도"_s}
          << StatusColumn{u"CHECK_TIME"_s, u"측정시간"_s} << StatusColumn{u"CAR_NM"_s, u"차량NO"_s}
          << StatusColumn{u"INSPT_DT"_s, u"28일시험일"_s} << StatusColumn{u"DECISION"_s, u" 합부 "_s}
          << StatusColumn{u"LOT_DECISION"_s, u" 로트합부 "_s} << StatusColumn{u"KANGDO_DECISION"_s, u"강도합부"_s}
          << StatusColumn{u"OPTION_NO"_s, u"제품옵션NO"_s} << StatusColumn{u"CD_DIV"_s, u"구 분"_s}
          << StatusColumn{u"IN_CD"_s, QString(), true} << StatusColumn{u"LOT_IN_CD"_s, QString(), true}
          << StatusColumn{u"OPTION_IN_CD"_s, QString(), true};
    } else {
        // DECISION and OPTION_NO are hidden here, although the lot lists show them.
        c << StatusColumn{u"CD_DIV"_s, u"구 분"_s} << StatusColumn{u"IN_CD"_s, QString(), true}
          << StatusColumn{u"OPTION_NO"_s, QString(), true} << StatusColumn{u"DECISION"_s, QString(), true};
    }
    return c;
}

CustomerFilter customerFilter(const QString& text)
{
    // Only the first slash divides: "한성/A01/2" gives the code "A01/2", and "한성/" gives an empty
    // code, which filters nothing.
    const qsizetype slash = text.indexOf(u'/');
    if (slash >= 0)
        return {text.mid(slash + 1).trimmed(), QString()};
    if (text.trimmed().isEmpty())
        return {};
    return {QString(), text};
}

StatusRows productStatusLots(qcdb::QcDatabase& db, const StatusListQuery& q)
{
    QVariantList binds;
    // INSPT_DT is read as a second copy of ORD_DT only to hold a place for the test date. It must
    // stay the last column, because the replacement below goes by position.
    QString sql =
        u"SELECT M.ORD_DT, M.ORD_NO, M.CD_DIV, M.CUST_NM, M.FILD_NM, M.SERKE_NO, M.SERKE_CD, M.BEAHAPBI, M.IN_CD,"
        u" L.LOT_IN_CD, L.LOT_NO, L.LOT_SIZE, L.SLUMP_AVG, L.AIR_AVG, L.YUMHWAMUL_AVG, L.CAR_NM, L.ONDO,"
        u" L.CHECK_TIME, M.DECISION, L.LOT_DECISION, L.KANGDO_DECISION, L.KANGDO28_AVG, L.KANGDO00_AVG,"
        u" T.OPTION_NO, T.OPTION_IN_CD, M.PRN_GB, M.PRN_DT, M.BALSONG_GB, M.SUSIN_NM, M.ORD_DT AS INSPT_DT"_s +
        lotsFrom();
    sql += lotsWhere(q, q.startDt, q.endDt, binds);
    sql += customerCondition(u"M"_s, q.customer, binds);
    sql += byCustomer(q) ? u" ORDER BY M.CUST_NM, M.ORD_DT, L.LOT_NO, M.ORD_NO"_s
                         : u" ORDER BY M.ORD_DT, L.LOT_NO, M.ORD_NO"_s;
    StatusRows rows(qcdb::selectColumns(db, sql, binds));
    // The 28-day test date is the shipping date 28 days on; it is shown, not stored. Its place comes with the rows
    // (the shipping date, replaced here); the rows of one shipping date, mostly next to each other, share one
    // reckoning and one text.
    const int day = rows.indexOf(u"ORD_DT"_s);
    QList<QString> tested;
    tested.reserve(rows.size());
    QString shipped, test;
    for (int r = 0; r < rows.size(); ++r) {
        const QString d = rows.text(r, day);
        // The isNull test is for the first row: a null text equals an empty one, so a first row
        // with an empty date would otherwise skip the reckoning. For a shipping date of 2024-03-04
        // the test falls on 2024-04-01. Sorting by customer only makes the reuse rarer; the dates
        // stay right.
        if (d != shipped || test.isNull()) {
            shipped = d;
            test = testDate(d, 28);
        }
        tested << test;
    }
    rows.replaceColumn(int(rows.columns().size()) - 1, std::move(tested));
    return rows;
}

StatusRows productStatusIssues(qcdb::QcDatabase& db, const StatusListQuery& q)
{
    const QString choice = q.issueChoice.trimmed();
    QVariantList binds;
    QStringList parts;
    // Each half is left out only for the opposite choice, so any other text, a blank one included,
    // reads both and parts is never empty.
    if (choice != u"미발행") {
        binds << q.dept << q.site << q.product;
        QString a = u"SELECT ORD_DT, ORD_NO, CD_DIV, CUST_NM, FILD_NM, SERKE_NO, SERKE_CD, BEAHAPBI, IN_CD, ORDOUT_QT,"
                    u" DECISION, OPTION_NO, OPTION_IN_CD, PRN_GB, PRN_DT, BALSONG_GB, SUSIN_NM FROM QM_QCD_0001"
                    u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ?"_s;
        // The customer value belongs between the product and the dates, which is why the binds of
        // this half are added in two steps.
        a += customerCondition(u"QM_QCD_0001"_s, q.customer, binds);
        a += u" AND COALESCE(PRN_DT, '') <> '' AND ORD_DT BETWEEN ? AND ? AND KIND = ?"_s;
        binds << q.startDt << q.endDt << q.kind;
        parts << a;
    }
    if (choice != u"발행") {
        // A planned delivery counts as recorded when a record of the kind has its date and plan number.
        const QString blank = u"CAST('' AS VARCHAR(20))"_s;
        binds << q.dept << q.site << q.product << q.startDt << q.endDt;
        // UNION ALL pairs columns by position, so both halves must list the same 17 in the same
        // order. The blanks need their names too, since this half stands alone for "미발행". A plan
        // without a mix row in B stays, with a NULL BEAHAPBI.
        QString b = u"SELECT M.ORD_DT, M.ORD_NO, M.CD_DIV, M.CUST_NM, M.FILD_NM, M.SERKE_NO, M.SERKE_CD, B.BEAHAPBI,"
                    u" M.IN_CD, M.ORDOUT_QT, "_s +
                    blank + u" AS DECISION, "_s + blank + u" AS OPTION_NO, "_s + blank + u" AS OPTION_IN_CD, "_s +
                    blank + u" AS PRN_GB, "_s + blank + u" AS PRN_DT, "_s + blank + u" AS BALSONG_GB, "_s + blank +
                    u" AS SUSIN_NM FROM QM_QCC_0001_ITEMS M LEFT JOIN QM_QCG_0001_TABLE B ON B.부문코드 = M.부문코드"
                    u" AND B.SUBSITE_CD = M.SUBSITE_CD AND B.SERKE_NO = M.SERKE_NO AND B.SERKE_CD = M.SERKE_CD"
                    u" WHERE M.부문코드 = ? AND M.SUBSITE_CD = ? AND M.PRODUCT_CD = ? AND M.ORD_DT BETWEEN ? AND ?"_s;
        b += customerCondition(u"M"_s, q.customer, binds);
        // The record need not have been sent, so a planned delivery that is recorded but has no
        // send date appears in neither half.
        b += u" AND NOT EXISTS (SELECT 1 FROM QM_QCD_0001 R WHERE "_s + sameKeys(u"R"_s, u"M"_s) +
             u" AND R.ORD_DT = M.ORD_DT AND R.ORD_NO = M.ORD_NO AND R.KIND = ?)"_s;
        binds << q.kind;
        parts << b;
    }
    // The order stands outside the union, on its alias U, so issued and planned deliveries are
    // sorted together.
    const QString order =
        byCustomer(q) ? u" ORDER BY U.CUST_NM, U.ORD_DT, U.ORD_NO"_s : u" ORDER BY U.ORD_DT, U.ORD_NO"_s;
    return StatusRows(
        qcdb::selectColumns(db, u"SELECT * FROM ("_s + parts.join(u" UNION ALL "_s) + u") U"_s + order, binds));
}

QStringList productStatusDayMarks(qcdb::QcDatabase& db, const StatusListQuery& q, const QString& month)
{
    // A full date serves as well: "2024-05-17" is cut to "2024-05". The query's own period is not
    // used, only the bounds -01 and -31 of this month, whatever its length.
    const QString m = month.left(7);
    QVariantList binds;
    const QString sql = u"SELECT M.ORD_DT"_s + lotsFrom() + lotsWhere(q, m + u"-01"_s, m + u"-31"_s, binds) +
                        u" GROUP BY M.ORD_DT ORDER BY M.ORD_DT"_s;
    const qcdb::RowSet rs = db.select(sql, binds);
    QStringList days;
    for (int i = 0; i < rs.size(); ++i)
        days << rs.text(i, 0);
    return days;
}

} // namespace shipping

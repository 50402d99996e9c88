/*
 * Turns the inspection lots of a period into the subgroup rows of a control chart for one quality
 * item. productItem reads the item's text and gives the stem of its value columns; the query
 * selects columns by that stem and productSubgroups finds them again by the same names, so the two
 * must agree. productChartLoad joins both steps: build the statement, run it, cut the lots into
 * rows up to the cap. Apart from the customer lookup, which is built once and kept, no state is
 * held between calls.
 */
#include "charts/core/ProductChart.h"

#include "framework/core/DigitRules.h"
#include "framework/quality/core/TBeahapbi.h"
#include "framework/records/core/LookupFollowUps.h"
#include "framework/records/core/RecordLayout.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/productoptions/core/ProductOptionSets.h"

#include <algorithm>

namespace charts {

QString productKindOf(const QString& programId)
{
    return programId == QStringLiteral("QCE_0006_01") ? QStringLiteral("확인내부") : QStringLiteral("제품내부");
}

// The tests run in order and the first keyword found wins. The family becomes part of column names
// in the statement text, where it cannot be bound, so it is made of fixed stems and digits instead
// of the item's own text.
ProductItem productItem(const QString& item)
{
    ProductItem p;
    if (item.contains(QStringLiteral("강도"))) {
        QString digits;
        // Gathers the digits from anywhere in the text: "28일강도" gives KANGDO28, and "압축강도", which
        // has none, gives KANGDO00.
        for (QChar ch : item)
            if (ch.isDigit())
                digits += ch;
        p.family = QStringLiteral("KANGDO") + (digits.isEmpty() ? QStringLiteral("00") : digits);
        p.digitRule = QStringLiteral("압축강도");
        p.unit = QStringLiteral("MPa");
        p.strength = true;
    } else if (item.contains(QStringLiteral("슬럼프"))) {
        p.family = QStringLiteral("SLUMP");
        p.digitRule = QStringLiteral("슬럼프");
        p.unit = QStringLiteral("mm");
    } else if (item.contains(QStringLiteral("공기량"))) {
        p.family = QStringLiteral("AIR");
        p.digitRule = QStringLiteral("공기량");
        p.unit = QStringLiteral("%");
    } else if (item.contains(QStringLiteral("염화물량"))) {
        p.family = QStringLiteral("YUMHWAMUL");
        p.digitRule = QStringLiteral("염화물량");
        p.unit = QStringLiteral("Kg/m3");
    } else if (item.contains(QStringLiteral("온도"))) {
        // No digit rule is set for temperature; productChartSettings takes the empty name as the
        // sign not to ask the options.
        p.family = QStringLiteral("ONDO");
        p.unit = QStringLiteral("℃");
        p.temperature = true;
    } else {
        p.family = QStringLiteral("KANGDO00");
        p.digitRule = QStringLiteral("압축강도");
        p.unit = QStringLiteral("MPa");
        p.strength = true;
    }
    return p;
}

QString productUnit(const QString& item, const QString& chartKind)
{
    // The chart kind matters to strengths alone: a slump keeps "mm" whatever the kind says.
    const ProductItem p = productItem(item);
    if (p.strength && chartKind.contains(QStringLiteral("발현율")))
        return QStringLiteral("%");
    return p.unit;
}

ChartSettings productChartSettings(const QString& item, const shipping::ProductOptionSet& options)
{
    const ProductItem p = productItem(item);
    const QString rule =
        p.digitRule.isEmpty() ? QString() : shipping::Option_Get(options, shipping::kOptionDecimals, p.digitRule);
    // The item's own keyword decides the cap and the temperature rule; an unknown item is read as a strength.
    const QString keyword = p.temperature ? QStringLiteral("온도") : item.isEmpty() ? QStringLiteral("강도") : item;
    return productSettings(keyword, rule, shipping::Option_MaxClasses(options));
}

// Builds the statement piece by piece. Placeholders are matched by position, so each condition
// must add its binds in the same step and in the order of its question marks.
qcdb::BoundSql productLotQuery(const ProductQuery& q)
{
    const ProductItem item = productItem(q.item);
    QStringList columns = {QStringLiteral("A.ORD_DT"), QStringLiteral("B.LOT_NO"), QStringLiteral("A.SERKE_CD"),
                           QStringLiteral("A.BEAHAPBI")};
    if (item.temperature) {
        columns << QStringLiteral("B.ONDO");
    } else {
        // Number of value columns selected per family. productSubgroups looks for nine in any case
        // and leaves a cell empty where the column was not selected.
        const int count = item.strength ? 9 : item.family == QStringLiteral("YUMHWAMUL") ? 4 : 3;
        for (int k = 1; k <= count; ++k)
            columns << QStringLiteral("B.%1_%2").arg(item.family).arg(k);
        columns << QStringLiteral("B.%1_CNT").arg(item.family);
    }
    qcdb::BoundSql s;
    // An inspection without a lot comes out of the left join with null B columns; the reading or
    // count condition further down then drops it.
    s.sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
            QStringLiteral(" FROM QM_QCD_0001 A LEFT JOIN QM_QCD_0001_LOT B ON A.부문코드 = B.부문코드 "
                           "AND A.SUBSITE_CD = B.SUBSITE_CD AND A.PRODUCT_CD = B.PRODUCT_CD AND A.IN_CD = B.IN_CD "
                           "WHERE A.부문코드 = ? AND A.SUBSITE_CD = ? AND A.PRODUCT_CD = ? "
                           "AND A.ORD_DT BETWEEN ? AND ? AND A.KIND = ?");
    s.binds = {q.buMunCode, q.subsiteCd, q.productCd, q.start, q.end, q.kind};
    // A name cell holding "/" filters by the code after it (nothing when that is empty); without "/" by the name.
    const auto byParty = [&s](const QString& cell, const char* codeColumn, const char* nameColumn) {
        const int slash = cell.indexOf(QLatin1Char('/'));
        if (slash >= 0) {
            const QString code = cell.mid(slash + 1).trimmed();
            if (!code.isEmpty()) {
                s.sql += QStringLiteral(" AND A.%1 = ?").arg(QString::fromLatin1(codeColumn));
                s.binds << code;
            }
        } else if (!cell.trimmed().isEmpty()) {
            s.sql += QStringLiteral(" AND A.%1 = ?").arg(QString::fromLatin1(nameColumn));
            s.binds << cell;
        }
    };
    byParty(q.customer, "CUST_CD", "CUST_NM");
    byParty(q.deliverySite, "FILD_CD", "FILD_NM");
    // The mix-code parts: the size at the start, the strength from the fourth character, the slump at the end.
    if (const QString ho = q.ho.trimmed(); !ho.isEmpty()) {
        // The hyphen belongs to the comparison: "25" becomes "25-" and is compared with the first
        // three characters. Without it, "2" would also match a code starting with 25.
        const QString p = ho + QLatin1Char('-');
        s.sql += QStringLiteral(" AND SUBSTR(A.BEAHAPBI, 1, ?) = ?");
        s.binds << int(p.size()) << p;
    }
    if (const QString kangdo = q.kangdo.trimmed(); !kangdo.isEmpty()) {
        // Position 4 presumes a two-character size and a hyphen in front: in "25-24-150" the three
        // characters from there are "24-".
        const QString p = kangdo + QLatin1Char('-');
        s.sql += QStringLiteral(" AND SUBSTR(A.BEAHAPBI, 4, ?) = ?");
        s.binds << int(p.size()) << p;
    }
    if (const QString slump = q.slump.trimmed(); !slump.isEmpty()) {
        // The leading hyphen keeps "50" from matching a slump of 150. For "150" the part is
        // "-150", four characters; in the nine characters of "25-24-150" it is read from 9 - 4 + 1
        // = 6.
        const QString p = QLatin1Char('-') + slump;
        s.sql += QStringLiteral(" AND SUBSTR(A.BEAHAPBI, LENGTH(A.BEAHAPBI) - ? + 1) = ?");
        s.binds << int(p.size()) << p;
    }
    if (item.temperature) {
        // Temperature has a single reading and no count column, so a filled reading takes the
        // place of the count test and n is not used.
        s.sql += QStringLiteral(" AND COALESCE(B.LOT_NO, '') <> '' AND COALESCE(B.ONDO, '') <> ''");
    } else {
        // The count is text: compared as the number it holds (an empty count is no count).
        s.sql += QStringLiteral(" AND CAST(NULLIF(TRIM(B.%1_CNT), '') AS INTEGER) >= ?").arg(item.family);
        // A lot with fewer readings than n cannot fill one subgroup and is left out: with n = 3, a
        // count of 2 is dropped.
        s.binds << q.n;
    }
    if (const QString lot = q.startLot.trimmed(); !lot.isEmpty()) {
        // The bound is inclusive, so the lot entered as the start is itself listed.
        s.sql += QStringLiteral(" AND B.LOT_NO >= ?");
        s.binds << lot;
    }
    // Every lot gives at least one row: one record past the cap is all the list can take or name.
    s.sql += QStringLiteral(" ORDER BY A.ORD_DT, B.LOT_NO, B.LOT_IN_CD LIMIT %1").arg(std::max(1, q.rowCap) + 1);
    return s;
}

ProductLoad productSubgroups(const qcdb::RowSet& lots, const QString& itemText, int n, int rowCap,
                             bool developmentRatio, const QString& strengthFormat)
{
    ProductLoad out;
    const ProductItem item = productItem(itemText);
    // The same floor of 1 as in the statement's LIMIT; the two have to change together, or the
    // extra record would no longer be the one after the cap.
    const int cap = std::max(1, rowCap);
    const int strengthDecimals = DigitRuleFromText(strengthFormat);
    const int cOrd = lots.indexOf(QStringLiteral("ORD_DT")), cLot = lots.indexOf(QStringLiteral("LOT_NO"));
    const int cSerke = lots.indexOf(QStringLiteral("SERKE_CD")), cMix = lots.indexOf(QStringLiteral("BEAHAPBI"));
    QList<int> valueCols;
    for (int k = 1; k <= 9; ++k)
        valueCols << lots.indexOf(QStringLiteral("%1_%2").arg(item.family).arg(k));
    const int cCount = lots.indexOf(item.family + QStringLiteral("_CNT"));
    const int cOndo = lots.indexOf(QStringLiteral("ONDO"));

    for (int r = 0; r < lots.size(); ++r) {
        const QString lotNo = lots.text(r, cLot);
        // The list is full, so this record is read just for its lot number, which replaces the
        // remark set when the last row was added.
        if (out.rows.size() >= cap) {
            out.remark = lotNo;
            break;
        }
        ProductRow base{lots.text(r, cOrd), lotNo, lots.text(r, cSerke), lots.text(r, cMix), {}};
        double strength = 0;
        if (developmentRatio) {
            strength = Beahapbi_Parse(base.beahapbi).Strength;
            if (strength == 0) {
                // Rows of earlier lots are thrown away, so a refusal never comes with a partial
                // list. The test also keeps the zero from becoming the divisor in shown.
                out.rows.clear();
                out.remark.clear();
                out.error = QStringLiteral("배합비 %1 에 강도가 없어 발현율을 구할 수 없습니다.").arg(base.beahapbi);
                return out;
            }
        }
        // Converts one reading to its listed text. As a ratio, a reading of 26.4 on a mix strength
        // of 24 gives 26.4 / 24 × 100 = 110. An empty reading is passed on unchanged, so a missing
        // test does not turn into a number.
        const auto shown = [&](const QString& text) {
            if (!developmentRatio || text.trimmed().isEmpty())
                return text;
            return cellText(strengthFormat, RoundDigits(strengthDecimals, StrToFloatSafe(text) / strength * 100));
        };
        if (item.temperature) {
            base.values = {shown(lots.text(r, cOndo))};
            out.rows.append(base);
            if (out.rows.size() == cap)
                out.remark = lotNo;
            continue;
        }
        // Whole-number division: a count of 7 with n = 3 gives 2 subgroups and the seventh reading
        // is not listed. The n > 0 test avoids dividing by zero. Other items give one row whatever
        // their count.
        const int groups = item.strength && n > 0 ? StrToIntSafe(lots.text(r, cCount)) / n : 1;
        for (int g = 0; g < groups; ++g) {
            ProductRow row = base;
            for (int j = 1; j <= n; ++j) {
                // Numbers the readings on through the subgroups: with n = 3 the second one (g = 1)
                // takes readings 4, 5 and 6.
                const int k = j + n * g;
                // The test of k comes first because valueCols has nine entries. A reading without
                // a column still adds an empty text, so a row has n values in any case.
                row.values << (k <= 9 && valueCols[k - 1] >= 0 ? shown(lots.text(r, valueCols[k - 1])) : QString());
            }
            out.rows.append(row);
            // The cap can fall inside a lot, whose remaining subgroups are then not listed. The
            // break leaves only the subgroup loop; the outer loop stops at its own cap test if
            // another record follows.
            if (out.rows.size() == cap) {
                out.remark = lotNo;
                break;
            }
        }
    }
    return out;
}

ProductLoad productChartLoad(qcdb::QcDatabase& db, const ProductQuery& q, bool developmentRatio,
                             const QString& strengthFormat)
{
    const qcdb::BoundSql s = productLotQuery(q);
    // Item and cap come from the same query object as the statement, which keeps the columns and
    // the LIMIT in step with what is read here.
    return productSubgroups(db.select(s.sql, s.binds), q.item, q.n, q.rowCap, developmentRatio, strengthFormat);
}

const FieldLookup& productCustomerLookup()
{
    // The initializer runs once, on the first call, so the follow-up is registered a single time
    // and the returned reference stays valid afterwards.
    static const FieldLookup l = [] {
        const QString picked = QStringLiteral("charts.productCustomerPicked");
        fieldFollowUps::add(picked, [](const FollowUpRequest& r) {
            // Joins name and code with the slash that productLotQuery splits at, so a picked
            // customer is filtered by its code and a typed name by the name.
            return FieldWrites{{QStringLiteral("거래처명"), r.answer.value(QStringLiteral("CUST_NM")) + u'/' +
                                                                r.answer.value(QStringLiteral("CUST_CD"))},
                               {QStringLiteral("FILD_CD"), QString()},
                               {QStringLiteral("FILD_NM"), QString()}};
        });
        FieldLookup c;
        c.kind = QStringLiteral("pop");
        c.source = QStringLiteral("거래처명2(영업)");
        c.find = LookupFind::Prepare;
        c.locate = QStringLiteral("CUST_CD");
        c.nameColumn = QStringLiteral("CUST_NM");
        c.writes = {{QStringLiteral("CUST_CD"), QStringLiteral("CUST_CD")},
                    {QStringLiteral("CUST_NM"), QStringLiteral("CUST_NM")}};
        // Has to be the same key the follow-up was registered under above.
        c.followUp = picked;
        return c;
    }();
    return l;
}

} // namespace charts

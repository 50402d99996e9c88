/*
 * Supplies column captions, rows and totals of a day's dispatches from two kinds of database
 * behind one interface, DispatchSource. ErpSource reads the ERP's tables and ZemoSource reads
 * CHULHACR and BEACAR; a factory function near the end makes each. In both classes a row is a
 * plain list of texts whose positions match the column list of the same class, so a column list
 * and the append that fills it have to change together. Car rows are sorted latest first and then
 * numbered by dispatchCarNumbers. Queries run when a method is called, and no results are kept
 * between calls.
 */
#include "shipping/erpplan/core/DispatchStatus.h"

#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/QcDatabase.h"

#include <QLocale>
#include <cmath>

namespace shipping {

namespace {

// The names and captions are UTF-8 literals, hence fromUtf8. The order of the list is the order in
// which the row methods must append their values.
QList<DispatchColumn> columns(std::initializer_list<std::pair<const char*, const char*>> list)
{
    QList<DispatchColumn> out;
    for (const auto& [name, caption] : list)
        out.append({QString::fromUtf8(name), QString::fromUtf8(caption)});
    return out;
}

// Quantities are shown with two decimals whatever type the source keeps them in, so that every server shows the
// same text.
QString quantity(const QVariant& v)
{
    // Null stays an empty text while zero becomes 0.00, so a missing quantity can be told from
    // none; 12.5 becomes 12.50.
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 2);
}

// The shipping program's quantities, as the remainder of its plan list is shown: at most three decimals, no trailing
// zeros.
QString shortNumber(double v)
{
    // 6.500 is cut to 6.5 and 100.000 to 100: the loop ends once the point is gone, so the zeros
    // of a whole number stay. A tiny negative such as -0.0001 prints as -0.000 and is cut to -0,
    // which the last line turns into 0.
    QString s = QString::number(v, 'f', 3);
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.')))
        s.chop(1);
    return s == QStringLiteral("-0") ? QStringLiteral("0") : s;
}

QString lastFour(const QString& s)
{
    return s.size() > 4 ? s.right(4) : s;
}

// A currency value of the ERP: four decimals.
double currency(const QVariant& v)
{
    // Rounding to four decimals drops the noise of binary fractions: 0.30000000000000004 becomes
    // 0.3.
    return std::round(v.toDouble() * 10000.0) / 10000.0;
}

// The latest departure first; a load without a departure time comes after the timed ones on every server.
QString latestFirst(const QString& departure, const QString& sequence)
{
    // Servers disagree on where nulls sort, so the CASE puts them last explicitly. Loads with the
    // same departure follow by descending sequence.
    return QStringLiteral(" ORDER BY CASE WHEN %1 IS NULL THEN 1 ELSE 0 END, %1 DESC, %2 DESC")
        .arg(departure, sequence);
}

// The quantity of one batching plant; a letter other than A, B or C has no label of its own.
void setPlant(DispatchTotals& t, const QString& plant, double quantity)
{
    // Assigns instead of adding, so it expects one call per plant; the callers get that from GROUP
    // BY.
    if (plant == QStringLiteral("A"))
        t.plantA = quantity;
    else if (plant == QStringLiteral("B"))
        t.plantB = quantity;
    else if (plant == QStringLiteral("C"))
        t.plantC = quantity;
}

// Fills the number column after the query, since the numbers depend on the whole list. Rows must
// already have a place at noColumn, which the callers append as an empty text, and departureColumn
// must be the position of the departure time in those rows.
DispatchRows numbered(DispatchRows rows, int noColumn, int departureColumn)
{
    QStringList departures;
    for (const QStringList& r : rows.rows)
        departures.append(r.value(departureColumn));
    const QList<int> numbers = dispatchCarNumbers(departures);
    for (int i = 0; i < rows.rows.size(); ++i)
        rows.rows[i][noColumn] = QString::number(numbers[i]);
    return rows;
}

// Reads the ERP through its views and tables, with the product class bound as an integer in its
// queries. The database is held by reference, so it has to outlive this object.
class ErpSource : public DispatchSource
{
public:
    ErpSource(qcdb::QcDatabase& db, QString productClass, bool siteColumn, bool asphalt)
        : m_db(db), m_class(std::move(productClass)), m_siteColumn(siteColumn), m_asphalt(asphalt)
    {}

    QList<DispatchColumn> planColumns() const override
    {
        // plans() fills these by position. 설계번호 is left blank there, and 회수 takes its text from
        // the view's 운반회수.
        return columns({{"예정번호", "예정"},
                        {"거래처명", "  거래처명  "},
                        {"납품처명", "  납품처명  "},
                        {"현장명", " 현장명 "},
                        {"설계번호", "설계번호"},
                        {"제품코드", "제품코드"},
                        {"규격명", " 규격명 "},
                        {"예정량", "예정량"},
                        {"출하량", "출하량"},
                        {"잔량", "잔량"},
                        {"회수", "회수"},
                        {"설계코드", "설계코드"},
                        {"첫차시간", "첫차시간"},
                        {"현장전화", " 현장전화 "},
                        {"현장조건", " 현장조건 "},
                        {"배차간격", "배차간격"},
                        {"지시번호", "지시번호"}});
    }
    QList<DispatchColumn> carColumns() const override
    {
        // 출발시 stands at index 3, the departure column cars() passes to numbered().
        return columns({{"NO", "NO"},
                        {"차량코드", "차코"},
                        {"차량번호", "차량번호"},
                        {"출발시", "출발시"},
                        {"출하량", "출하량"},
                        {"BP", "BP"}});
    }
    QList<DispatchColumn> loadColumns() const override
    {
        return columns({{"BP", "BP"},
                        {"차량코드", "차코"},
                        {"예정번호", "예정"},
                        {"거래처명", "  거래처명  "},
                        {"납품처명", "  납품처명  "},
                        {"현장명", " 현장명 "},
                        {"제품코드", "제품코드"},
                        {"설계코드", "설계코드"},
                        {"규격명", " 규격명 "},
                        {"출하량", "출하량"},
                        {"출발시", "출발시"},
                        {"운반구분", "운반구분"},
                        {"출하구분", "출하구분"},
                        {"매입처명", "  매입처명  "}});
    }

    DispatchRows plans(const QString& day, const QString& order) override
    {
        QString sql = QStringLiteral("SELECT * FROM 배차출하현황뷰 WHERE (제품구분코드 = ?) AND (출하일 = ?) "
                                     "AND (변경차액출하 IS NULL)");
        // Another order text adds no ORDER BY, so the rows then come as the server returns them.
        if (order == QStringLiteral("예정번호"))
            sql += QStringLiteral(" ORDER BY 예정번호");
        else if (order == QStringLiteral("거래처명"))
            sql += QStringLiteral(" ORDER BY 거래처명");
        const qcdb::RowSet rs = m_db.select(sql, {m_class.toInt(), day});
        DispatchRows out;
        for (int i = 0; i < rs.size(); ++i) {
            // t takes a column as it is, q as a quantity with two decimals; the append below
            // follows planColumns() position by position.
            auto t = [&](const char* c) { return rs.text(i, QString::fromUtf8(c)); };
            auto q = [&](const char* c) { return quantity(rs.value(i, QString::fromUtf8(c))); };
            out.rows.append({t("예정번호"), t("거래처명"), t("납품처명"), t("현장명"), QString(),
                             lastFour(t("제품코드")), t("규격명"), q("예정량"), q("출하량"), q("잔량"), t("운반회수"),
                             t("설계코드"), t("첫차시간"), t("현장전화"), t("현장조건"), t("배차간격"), t("지시번호")});
        }
        return out;
    }

    DispatchRows cars(const QString& day, const QString& planNo) override
    {
        QString sql = QStringLiteral("SELECT 배차.예정번호, substring(배차.차량코드, 2, 4) AS 차량코드, 차량.차량번호, "
                                     "배차.출발시, 배차.도착시, 배차.출하량, 배차.BP FROM 배차관리 배차 "
                                     "LEFT OUTER JOIN 차량등록 차량 ON 배차.부문코드 = 차량.부문코드 "
                                     "AND 배차.제품구분코드 = 차량.제품구분코드 AND 배차.차량코드 = 차량.차량코드");
        // Has to be added before the WHERE text, since it extends the ON condition of the join.
        // There it only narrows which vehicle matches; a load without one is still listed, with no
        // vehicle number.
        if (m_siteColumn)
            sql += QStringLiteral(" AND 배차.SUBSITE_CD = 차량.SUBSITE_CD");
        // Besides plain shipments this lists a load of another kind when it has both a shipped and
        // a returned quantity.
        sql += QStringLiteral(" WHERE (배차.제품구분코드 = ?) AND (배차.등록일 = ?) AND (배차.예정번호 = ?) "
                              "AND ((배차.회차구분 = '출하') OR (배차.출하량 > 0 AND 배차.반품량 > 0))") +
               latestFirst(QStringLiteral("배차.출발시"), QStringLiteral("배차.순번"));
        const qcdb::RowSet rs = m_db.select(sql, {m_class.toInt(), day, planNo});
        DispatchRows out;
        // The first value is the place for the number that numbered() writes.
        for (int i = 0; i < rs.size(); ++i)
            out.rows.append({QString(), rs.text(i, QStringLiteral("차량코드")), rs.text(i, QStringLiteral("차량번호")),
                             rs.text(i, QStringLiteral("출발시")), quantity(rs.value(i, QStringLiteral("출하량"))),
                             rs.text(i, QStringLiteral("BP"))});
        return numbered(std::move(out), 0, 3);
    }

    DispatchRows loads(const QString& day, const QString& plant) override
    {
        // 거래처등록 is joined twice: as the customer through the order, and as 매입처 through the load's
        // own code. The joins are outer, but the condition on 주문.삭제구분 still drops loads without an
        // order, since null does not equal '정상'.
        QString sql = QStringLiteral(
            "SELECT 배차.예정번호, 거래처.거래처명, 납품처.납품처명, 납품처.현장명, 주문.제품코드, 배차.설계코드, "
            "제품.규격명, "
            "substring(배차.차량코드, 2, 4) AS 차량코드, 배차.출발시, 배차.출하량, 배차.순번, 배차.BP, 배차.운반구분, "
            "배차.출하구분, 매입처.거래처명 AS 매입처명 FROM 배차관리 배차 "
            "LEFT OUTER JOIN 주문서등록 주문 ON 배차.부문코드 = 주문.부문코드 AND 배차.주문번호 = 주문.주문번호 "
            "LEFT OUTER JOIN 거래처등록 거래처 ON 주문.부문코드 = 거래처.부문코드 AND 주문.거래처코드 = "
            "거래처.거래처코드 "
            "LEFT OUTER JOIN 납품처등록 납품처 ON 주문.부문코드 = 납품처.부문코드 AND 주문.거래처코드 = "
            "납품처.거래처코드 "
            "AND 주문.납품처코드 = 납품처.납품처코드 "
            "LEFT OUTER JOIN 제품등록 제품 ON 주문.부문코드 = 제품.부문코드 AND 주문.제품코드 = 제품.제품코드 "
            "LEFT OUTER JOIN 거래처등록 매입처 ON 배차.부문코드 = 매입처.부문코드 AND 배차.매입처코드 = "
            "매입처.거래처코드 "
            "WHERE (배차.제품구분코드 = ?) AND (배차.등록일 = ?) AND (주문.삭제구분 = '정상')");
        QVariantList binds{m_class.toInt(), day};
        // 전체 stands for all plants and adds no condition. Another value is bound third, after
        // class and day, matching the place of its question mark.
        if (plant != QStringLiteral("전체")) {
            sql += QStringLiteral(" AND 배차.BP = ?");
            binds.append(plant);
        }
        sql += latestFirst(QStringLiteral("배차.출발시"), QStringLiteral("배차.순번"));
        const qcdb::RowSet rs = m_db.select(sql, binds);
        DispatchRows out;
        for (int i = 0; i < rs.size(); ++i) {
            auto t = [&](const char* c) { return rs.text(i, QString::fromUtf8(c)); };
            // Follows loadColumns() position by position; the product code is cut to its last four
            // characters, as in plans().
            out.rows.append({t("BP"), t("차량코드"), t("예정번호"), t("거래처명"), t("납품처명"), t("현장명"),
                             lastFour(t("제품코드")), t("설계코드"), t("규격명"),
                             quantity(rs.value(i, QStringLiteral("출하량"))), t("출발시"), t("운반구분"), t("출하구분"),
                             t("매입처명")});
        }
        return out;
    }

    // The planned and shipped totals come from the plan table, the plant quantities from the loads
    // marked '출하', so the plants need not add up to the shipped total.
    DispatchTotals totals(const QString& day) override
    {
        const qcdb::ErpDialect d = qcdb::ErpDialect::of(m_db);
        DispatchTotals out;
        const qcdb::RowSet sums = m_db.select(
            QStringLiteral("SELECT SUM(%1) AS 예정량, SUM(%2) AS 출하량 FROM 출하예정표 예정 LEFT JOIN 주문서등록 주문 "
                           "ON 예정.부문코드 = 주문.부문코드 AND 예정.제품구분코드 = 주문.제품구분코드 "
                           "AND 예정.주문번호 = 주문.주문번호 WHERE (예정.제품구분코드 = ?) AND (예정.출하예정일 = ?) "
                           "AND (예정.변경차액출하 IS NULL) AND (주문.삭제구분 = '정상')")
                .arg(d.ifNull(QStringLiteral("예정.예정량"), QStringLiteral("0.0")),
                     d.ifNull(QStringLiteral("예정.출하량"), QStringLiteral("0.0"))),
            {m_class.toInt(), day});
        // On a day without plans SUM gives null, which currency() turns into 0.
        if (!sums.isEmpty()) {
            out.planned = currency(sums.value(0, QStringLiteral("예정량")));
            out.shipped = currency(sums.value(0, QStringLiteral("출하량")));
        }
        // Goes below zero when more was shipped than planned.
        out.remaining = out.planned - out.shipped;
        const qcdb::RowSet plants = m_db.select(
            QStringLiteral("SELECT BP, SUM(%1) AS 출하량 FROM 배차관리 WHERE (제품구분코드 = ?) AND (등록일 = ?) "
                           "AND (회차구분 = '출하') GROUP BY BP")
                .arg(d.ifNull(QStringLiteral("출하량"), QStringLiteral("0.0"))),
            {m_class.toInt(), day});
        for (int i = 0; i < plants.size(); ++i)
            setPlant(out, plants.text(i, QStringLiteral("BP")), plants.value(i, QStringLiteral("출하량")).toDouble());
        return out;
    }

    CalendarMarkSource planDays() const override
    {
        // The view is paired with one 제품명 value, which the asphalt flag picks.
        return {QStringLiteral("출하예정표뷰"),
                QStringLiteral("출하예정일"),
                {{QStringLiteral("제품명"), m_asphalt ? QStringLiteral("아스콘") : QStringLiteral("레미콘")}}};
    }

private:
    // Held by reference and not owned; the creator of the source keeps the database open.
    qcdb::QcDatabase& m_db;
    QString m_class;
    // Set when the vehicle table is to be matched by SUBSITE_CD as well; used by cars() alone.
    bool m_siteColumn;
    bool m_asphalt;
};

// Same interface over two tables, CHULHACR for plans and BEACAR for loads. There is no product
// class to filter by, quantities are shown without trailing zeros, and the column lists are
// shorter than the ERP's: for example, there is no 현장명.
class ZemoSource : public DispatchSource
{
public:
    explicit ZemoSource(qcdb::QcDatabase& db) : m_db(db) {}

    QList<DispatchColumn> planColumns() const override
    {
        // plans() leaves 설계번호 blank here too, and takes 현장전화 from BIGO and 현장조건 from BIGO2.
        return columns({{"예정번호", "예정"},
                        {"거래처명", "  거래처명  "},
                        {"납품처명", "  납품처명  "},
                        {"설계번호", "설계번호"},
                        {"제품코드", "제품코드"},
                        {"규격명", " 규격명 "},
                        {"예정량", "예정량"},
                        {"출하량", "출하량"},
                        {"잔량", "잔량"},
                        {"설계코드", "설계코드"},
                        {"첫차시간", "첫차시간"},
                        {"현장전화", " 현장전화 "},
                        {"현장조건", " 현장조건 "},
                        {"지시번호", "지시번호"}});
    }
    QList<DispatchColumn> carColumns() const override
    {
        // Without a 차량번호 column 출발시 moves to index 2, which is why cars() passes 2 to numbered()
        // here.
        return columns({{"NO", "NO"}, {"차량코드", "차코"}, {"출발시", "출발시"}, {"출하량", "출하량"}, {"BP", "BP"}});
    }
    QList<DispatchColumn> loadColumns() const override
    {
        return columns({{"BP", "BP"},
                        {"차량코드", "차코"},
                        {"예정번호", "예정"},
                        {"거래처명", "  거래처명  "},
                        {"납품처명", "  납품처명  "},
                        {"제품코드", "제품코드"},
                        {"설계코드", "설계코드"},
                        {"규격명", " 규격명 "},
                        {"출하량", "출하량"},
                        {"출발시", "출발시"},
                        {"출하구분", "출하구분"},
                        {"매입처명", "  매입처명  "}});
    }

    DispatchRows plans(const QString& day, const QString& order) override
    {
        // Used for both the SELECT and the GROUP BY, because the columns beside the SUM have to be
        // grouped. A column added here reaches both places.
        const QString cols =
            QStringLiteral("c.DISPLAYNO, c.PANMEACHER, c.NAPPUMCHER, c.GISINUM, c.MARKNUM, c.MARKNAME, "
                           "c.FUTUREYANG, c.SETMARKNUM, c.FIRSTTIME, c.BIGO, c.BIGO2");
        // The outer join keeps a plan that has no loads yet; its SUM is null and is read below as
        // 0.
        QString sql = QStringLiteral("SELECT %1, SUM(b.CHULHAYANG) AS CHULHAYANG FROM CHULHACR c LEFT JOIN BEACAR b "
                                     "ON c.CREATEDAY = b.CREATEDAY AND c.DISPLAYNO = b.DISPLAYNO "
                                     "WHERE (c.CREATEDAY = ?) GROUP BY %1")
                          .arg(cols);
        if (order == QStringLiteral("예정번호"))
            sql += QStringLiteral(" ORDER BY c.DISPLAYNO");
        else if (order == QStringLiteral("거래처명"))
            sql += QStringLiteral(" ORDER BY c.PANMEACHER");
        const qcdb::RowSet rs = m_db.select(sql, {day});
        DispatchRows out;
        for (int i = 0; i < rs.size(); ++i) {
            auto t = [&](const char* c) { return rs.text(i, QString::fromUtf8(c)); };
            const double planned = rs.value(i, QStringLiteral("FUTUREYANG")).toDouble();
            const double shipped = rs.value(i, QStringLiteral("CHULHAYANG")).toDouble();
            // The remainder is computed here instead of being read: planned 30 and shipped 12.5
            // show 17.5.
            out.rows.append({t("DISPLAYNO"), t("PANMEACHER"), t("NAPPUMCHER"), QString(), t("MARKNUM"), t("MARKNAME"),
                             shortNumber(planned), shortNumber(shipped), shortNumber(planned - shipped),
                             t("SETMARKNUM"), t("FIRSTTIME"), t("BIGO"), t("BIGO2"), t("GISINUM")});
        }
        return out;
    }

    DispatchRows cars(const QString& day, const QString& planNo) override
    {
        // The day and plan number together select the loads; DISPLAYCOUNT breaks ties between
        // equal departures.
        const qcdb::RowSet rs =
            m_db.select(QStringLiteral("SELECT DISPLAYNO, CARNUM, FIRSTTIME, CHULHAYANG, BPGUBUN AS BP FROM BEACAR "
                                       "WHERE (CREATEDAY = ?) AND (DISPLAYNO = ?)") +
                            latestFirst(QStringLiteral("FIRSTTIME"), QStringLiteral("DISPLAYCOUNT")),
                        {day, planNo});
        DispatchRows out;
        for (int i = 0; i < rs.size(); ++i)
            out.rows.append({QString(), rs.text(i, QStringLiteral("CARNUM")), rs.text(i, QStringLiteral("FIRSTTIME")),
                             shortNumber(rs.value(i, QStringLiteral("CHULHAYANG")).toDouble()),
                             rs.text(i, QStringLiteral("BP"))});
        return numbered(std::move(out), 0, 2);
    }

    DispatchRows loads(const QString& day, const QString& plant) override
    {
        // BEACAR carries the customer, site and product texts itself, so no join is needed.
        QString sql = QStringLiteral("SELECT DISPLAYNO, PANMEACHER, NAPPUMCHER, MARKNUM, SETMARKNUM, MARKNAME, CARNUM, "
                                     "FIRSTTIME, CHULHAYANG, BPGUBUN AS BP, CHULHAGUBUN, INPUTCHER FROM BEACAR "
                                     "WHERE (CREATEDAY = ?)");
        QVariantList binds{day};
        // Same rule as in the ERP source: 전체 leaves the plant condition out.
        if (plant != QStringLiteral("전체")) {
            sql += QStringLiteral(" AND BPGUBUN = ?");
            binds.append(plant);
        }
        sql += latestFirst(QStringLiteral("FIRSTTIME"), QStringLiteral("DISPLAYCOUNT"));
        const qcdb::RowSet rs = m_db.select(sql, binds);
        DispatchRows out;
        for (int i = 0; i < rs.size(); ++i) {
            auto t = [&](const char* c) { return rs.text(i, QString::fromUtf8(c)); };
            // Follows loadColumns() of this class by position. Unlike the ERP source, MARKNUM is
            // shown whole.
            out.rows.append({t("BP"), t("CARNUM"), t("DISPLAYNO"), t("PANMEACHER"), t("NAPPUMCHER"), t("MARKNUM"),
                             t("SETMARKNUM"), t("MARKNAME"),
                             shortNumber(rs.value(i, QStringLiteral("CHULHAYANG")).toDouble()), t("FIRSTTIME"),
                             t("CHULHAGUBUN"), t("INPUTCHER")});
        }
        return out;
    }

    DispatchTotals totals(const QString& day) override
    {
        DispatchTotals out;
        out.planned =
            m_db.scalar(QStringLiteral("SELECT SUM(FUTUREYANG) AS FUTUREYANG FROM CHULHACR WHERE (CREATEDAY = ?)"),
                        {day})
                .toDouble();
        // One query serves both the shipped total and the plant labels, so here the total is the
        // sum over the plant groups.
        const qcdb::RowSet plants = m_db.select(QStringLiteral("SELECT BPGUBUN AS BP, SUM(CHULHAYANG) AS CHULHAYANG "
                                                               "FROM BEACAR WHERE (CREATEDAY = ?) GROUP BY BPGUBUN"),
                                                {day});
        for (int i = 0; i < plants.size(); ++i) {
            const double v = plants.value(i, QStringLiteral("CHULHAYANG")).toDouble();
            out.shipped += v; // every plant's loads, whatever its letter
            setPlant(out, plants.text(i, QStringLiteral("BP")), v);
        }
        out.remaining = out.planned - out.shipped;
        return out;
    }

    CalendarMarkSource planDays() const override
    {
        // CHULHACR is used without a product pair, in line with the other queries here.
        return {QStringLiteral("CHULHACR"), QStringLiteral("CREATEDAY"), {}};
    }

private:
    qcdb::QcDatabase& m_db;
};

} // namespace

// The returned source keeps a reference to erp, so the database must stay alive as long as the
// source does.
std::unique_ptr<DispatchSource> erpDispatchSource(qcdb::QcDatabase& erp, const QString& productClass, bool siteColumn,
                                                  bool asphalt)
{
    return std::make_unique<ErpSource>(erp, productClass, siteColumn, asphalt);
}

std::unique_ptr<DispatchSource> zemoDispatchSource(qcdb::QcDatabase& zemo)
{
    return std::make_unique<ZemoSource>(zemo);
}

// Expects the departures latest first. 10:00, 09:00, 08:00 gives 3, 2, 1, so the earliest car is
// number 1 at the bottom of the list.
QList<int> dispatchCarNumbers(const QStringList& departures)
{
    QList<int> numbers;
    // The top-down numbers are the starting point and remain wherever the loop below does not
    // reach.
    for (int i = 0; i < departures.size(); ++i)
        numbers.append(i + 1);
    int next = 1;
    for (int i = int(departures.size()) - 1; i >= 0; --i) {
        // Stops at the first blank departure from the bottom. Since untimed loads sort last, a
        // single one leaves the whole list numbered 1, 2, 3 from the top.
        if (departures[i].trimmed().isEmpty())
            break;
        numbers[i] = next++;
    }
    return numbers;
}

QString dispatchQuantityText(double value)
{
    QLocale c(QLocale::C);
    // The C locale omits the thousands separator by default; resetting the options brings it back,
    // so 1234.5 becomes 1,234.50 whatever the system's language.
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(value, 'f', 2);
}

} // namespace shipping

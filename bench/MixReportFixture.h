#pragma once

// Ten years of mix reports issued by one plant (the benches of the report form, its prints, the option sets and the
// register of issued reports): 50,000 reports by default (QC_BENCH_MIXREPORTS sets another count), about fourteen a
// working day, to several hundred customers and their delivery sites, each with its three material rows (print
// symbols "2", the design's quantities "3", the printed quantities "4"); and 500 material option sets
// (QC_BENCH_OPTIONSETS), about one a week, each with its seventeen material rows. The demo reports and sets give way
// to them. Every report names the option set in use on its issue date and a mix code of the newest specified design
// of MixDesignFixture.h dated on or before it, with the quantities that design gives that code.
//
// Two fixtures, kept like the others under bench-data/ and on the server:
//   mrbench::openMixReports(backend)              the reports and sets over the demo data (the register, the sets);
//   mrbench::openMixReports(backend, WithDesigns) the same over the ten years of mix designs, so that a report's design
//                                                and its mix row can be read (the report form and its print).
// All rows are written in one transaction by prepared statements of many rows each.
//
// What a bench needs to check its work is computed here without the database: reportOf(i) (code, date, customer, site,
// design, mix), reportsBetween(from, to), the customers and sites (customerOf, siteOf) and setOf(j).

#include "MixDesignFixture.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <functional>
#include <vector>

namespace mrbench {

using namespace benchfixture;

enum class Designs { DemoOnly, WithDesigns };

inline int reportCount()
{
    return benchCount("QC_BENCH_MIXREPORTS", 50000);
}

inline int optionSetCount()
{
    return benchCount("QC_BENCH_OPTIONSETS", 500);
}

inline QString fixtureName(Designs designs)
{
    QString name = QStringLiteral("qcbench_mix_reports_%1_%2").arg(reportCount()).arg(optionSetCount());
    if (designs == Designs::WithDesigns)
        name += QStringLiteral("_d%1").arg(mixbench::designCount());
    return name;
}

// The last day of the ten years: "today" of the forms.
inline QDate lastDay()
{
    return kFirstDay.addDays(kDays - 1);
}

// The plant's customers and their delivery sites: 300 customers of one to four sites each (750 sites), codes
// "1001".. and "20001".. .
constexpr int kCustomers = 300;

struct Site
{
    int index = 0;
    int customer = 0;
    QString fildCd, fildNm, address;
};

struct Customer
{
    int index = 0;
    QString custCd, custNm;
    int firstSite = 0, sites = 0;
};

inline int sitesOfCustomer(int c)
{
    return 1 + (c * 7) % 4;
}

inline const std::vector<Customer>& customers()
{
    static const std::vector<Customer> all = [] {
        static const char* stems[] = {"대림", "금강", "세종", "한빛", "서해", "충청", "대한", "미래",
                                      "동방", "새한", "청솔", "한길", "백제", "중부", "신성"};
        static const char* kinds[] = {"건설", "종합건설", "산업개발", "토건", "건설산업"};
        std::vector<Customer> out;
        int site = 0;
        for (int c = 0; c < kCustomers; ++c) {
            Customer cu;
            cu.index = c;
            cu.custCd = QString::number(1001 + c);
            cu.custNm = (c % 3 == 0 ? QStringLiteral("(주)") : QString()) + QString::fromUtf8(stems[c % 15]) +
                        QString::fromUtf8(kinds[(c / 15) % 5]) + (c % 3 == 1 ? QStringLiteral("(주)") : QString()) +
                        (c >= 75 ? QStringLiteral(" %1").arg(c / 75 + 1) : QString());
            cu.firstSite = site;
            cu.sites = sitesOfCustomer(c);
            site += cu.sites;
            out.push_back(cu);
        }
        return out;
    }();
    return all;
}

inline const std::vector<Site>& sites()
{
    static const std::vector<Site> all = [] {
        static const char* places[] = {"세종 6-4생활권 공동주택", "조치원 복합청사",   "대평동 근린상가",
                                       "반곡동 물류센터",         "오송 산업단지",     "청주 테크노폴리스",
                                       "공주 교량 보수",          "대전 유성 오피스텔"};
        static const char* streets[] = {"세종특별자치시 반곡동",  "세종특별자치시 조치원읍",  "세종특별자치시 대평동",
                                        "충청북도 청주시 오송읍", "대전광역시 유성구 봉명동", "충청남도 공주시 신관동"};
        std::vector<Site> out;
        for (const Customer& c : customers())
            for (int k = 0; k < c.sites; ++k) {
                Site s;
                s.index = int(out.size());
                s.customer = c.index;
                s.fildCd = QString::number(20001 + s.index);
                s.fildNm = QString::fromUtf8(places[s.index % 8]) + QStringLiteral(" %1공구 현장").arg(k + 1);
                s.address = QString::fromUtf8(streets[s.index % 6]) + QStringLiteral(" %1").arg(10 + s.index % 290);
                out.push_back(s);
            }
        return out;
    }();
    return all;
}

inline const Customer& customerOf(const Site& s)
{
    return customers()[size_t(s.customer)];
}

inline const Site& siteOf(int index)
{
    return sites()[size_t(index)];
}

// The specified designs of MixDesignFixture.h (every other design) with the number the design fixture gives them
// (month, serial of the month per kind).
struct DesignRef
{
    int k = 0;
    QDate date;
    QString inCd, serkeNo, serkeNo2;
    int mixRows = 0;
};

inline const std::vector<DesignRef>& specifiedDesigns()
{
    static const std::vector<DesignRef> all = [] {
        std::vector<DesignRef> out;
        QHash<QString, int> perMonth;
        for (int k = 0; k < mixbench::designCount(); ++k) {
            const mixbench::Design d = mixbench::designOf(k);
            const QString kind = d.specified ? mixbench::kSpecified : mixbench::kTrial;
            const QString month = d.date.toString(QStringLiteral("yyyy-MM"));
            const int no2 = ++perMonth[kind + month];
            if (!d.specified)
                continue;
            out.push_back({k, d.date, d.inCd, month, QString::number(no2), d.mixRows});
        }
        return out;
    }();
    return all;
}

inline const DesignRef& designAt(const QDate& day)
{
    const std::vector<DesignRef>& all = specifiedDesigns();
    auto it =
        std::upper_bound(all.begin(), all.end(), day, [](const QDate& d, const DesignRef& r) { return d < r.date; });
    return it == all.begin() ? all.front() : *(it - 1);
}

// Option set j: numbered j + 1, in use from its day until the next set's.
struct OptionSetRef
{
    int j = 0;
    QDate date;
    QString inCd, inNm;
};

inline OptionSetRef setOf(int j)
{
    OptionSetRef s;
    s.j = j;
    s.date = kFirstDay.addDays(int(qint64(j) * kDays / optionSetCount()));
    s.inCd = QStringLiteral("QCG9") + s.date.toString(QStringLiteral("yyyyMMdd")) +
             QStringLiteral("%1").arg(j + 1, 9, 10, QChar('0'));
    s.inNm = QString::number(j + 1);
    return s;
}

inline OptionSetRef setAt(const QDate& day)
{
    const int n = optionSetCount();
    int j = int((qint64(kFirstDay.daysTo(day)) * n) / kDays);
    j = std::clamp(j, 0, n - 1);
    while (j + 1 < n && setOf(j + 1).date <= day)
        ++j;
    while (j > 0 && setOf(j).date > day)
        --j;
    return setOf(j);
}

// Report i of the ten years, in issue order.
struct Report
{
    int i = 0;
    QDate date;
    QString inCd, prnDt;
    int site = 0;
    DesignRef design;
    int iNo = 0;
    mixbench::MixRow mix;
    OptionSetRef set;
};

// The same under a name that does not meet the report engine's class Report where both are in sight.
using IssuedReport = Report;

inline QDate reportDay(int i)
{
    return kFirstDay.addDays(int(qint64(i) * kDays / reportCount()));
}

inline Report reportOf(int i)
{
    Report r;
    r.i = i;
    r.date = reportDay(i);
    r.prnDt = r.date.toString(QStringLiteral("yyyy-MM-dd"));
    r.inCd = QStringLiteral("QCG5") + r.date.toString(QStringLiteral("yyyyMMdd")) +
             QStringLiteral("%1").arg(i + 1, 9, 10, QChar('0'));
    r.site = int((qint64(i) * 7919) % qint64(sites().size()));
    r.design = designAt(r.date);
    r.iNo = 1 + (i * 31) % std::min(r.design.mixRows, 160);
    r.mix = mixbench::mixRowOf(r.iNo);
    r.set = setAt(r.date);
    return r;
}

// The number of reports issued from one day to another, both included.
inline int reportsBetween(const QDate& from, const QDate& to)
{
    const int n = reportCount();
    auto firstOnOrAfter = [&](const QDate& day) {
        int lo = 0, hi = n;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (reportDay(mid) < day)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    };
    return std::max(0, firstOnOrAfter(to.addDays(1)) - firstOnOrAfter(from));
}

// Inserts count rows of the columns into the table, many rows to a prepared statement (within both servers' limits
// of bound values); row(i) gives the values of row i in the columns' order.
inline void insertRows(qcdb::QcDatabase& db, const QString& table, const QStringList& columns, int count,
                       const std::function<QVariantList(int)>& row)
{
    const int perStatement = std::max(1, std::min(500, 30000 / int(columns.size())));
    const QString marks = QStringLiteral("(") +
                          QStringList(QList<QString>(columns.size(), QStringLiteral("?"))).join(',') +
                          QStringLiteral(")");
    auto statement = [&](int rows) {
        QStringList all;
        for (int r = 0; r < rows; ++r)
            all << marks;
        return QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(table, columns.join(", "), all.join(", "));
    };
    QSqlQuery full(db.sql());
    full.prepare(statement(perStatement));
    for (int first = 0; first < count; first += perStatement) {
        const int rows = std::min(perStatement, count - first);
        QSqlQuery partial(db.sql());
        QSqlQuery& q = rows == perStatement ? full : partial;
        if (rows != perStatement)
            q.prepare(statement(rows));
        int at = 0;
        for (int r = 0; r < rows; ++r) {
            const QVariantList values = row(first + r);
            Q_ASSERT(values.size() == columns.size());
            for (const QVariant& v : values)
                q.bindValue(at++, v);
        }
        if (!q.exec())
            throw qcdb::DbError(table + ": " + q.lastError().text());
    }
}

inline const QStringList kReportColumns = {
    "부문코드",     "SUBSITE_CD",   "PRODUCT_CD", "IN_CD",      "CUST_CD",     "CUST_NM",     "FILD_CD",
    "FILD_NM",      "SUSIN_CD",     "SUSIN_NM",   "JUSO",       "YEJUNG_TIME", "KIKAN",       "BUYEE",
    "BALSONG_GB",   "PRN_GB",       "PRN_DT",     "ITEMCFG_CD", "ITEMCFG_NM",  "SERKE_IN_CD", "SERKE_NO",
    "SERKE_NO2",    "SERKE_CD",     "BEAHAPBI",   "SERKEJA_CD", "SERKEJA_NM",  "CON_GB",      "CHISU",
    "KANGDO",       "SLUMP",        "WBWC_PYOSI", "TOTAL_GB",   "TOTAL_KJ",    "AIR_KJ",      "KANGDODAY_KJ",
    "B_MAX_MIN_GB", "B_MAX_MIN_KJ", "C_DIS_GB",   "WB",         "WC",          "SA",          "YUMHWAMUL"};

inline QVariantList reportRow(int i)
{
    static const char* parts[] = {"기초 및 지하층 벽체", "슬래브 및 보", "기둥", "옹벽", "교각 기초", "바닥 슬래브"};
    static const char* times[] = {"07:00", "08:00", "09:30", "13:00"};
    const Report r = reportOf(i);
    const Site& s = siteOf(r.site);
    const Customer& c = customerOf(s);
    const QStringList code = r.mix.code.split(u'-');
    const bool withAdmixture = i % 4 != 3;
    const QString total =
        withAdmixture ? QString::number(std::lround(r.mix.total.toDouble() + r.mix.ad.toDouble())) : r.mix.total;
    return {kDept,
            kSite,
            kProduct,
            r.inCd,
            c.custCd,
            c.custNm,
            s.fildCd,
            s.fildNm,
            c.custCd,
            c.custNm,
            s.address,
            QString::fromLatin1(times[i % 4]),
            r.prnDt + QStringLiteral(" ~ ") + r.date.addDays(120).toString(QStringLiteral("yyyy-MM-dd")),
            QString::fromUtf8(parts[i % 6]),
            i % 2 ? QStringLiteral("E-mail") : QStringLiteral("FAX"),
            QStringLiteral("발행"),
            r.prnDt,
            r.set.inCd,
            r.set.inNm,
            r.design.inCd,
            r.design.serkeNo,
            r.design.serkeNo2,
            QString::number(r.iNo),
            r.mix.code,
            QStringLiteral("4"),
            QStringLiteral("최유진"),
            QStringLiteral("보통콘크리트"),
            code.value(0),
            code.value(1),
            code.value(2),
            QStringLiteral("W/C"),
            withAdmixture ? QStringLiteral("혼화제포함함") : QStringLiteral("혼화제포함안함"),
            total,
            QStringLiteral("4.5 ± 1.5"),
            QStringLiteral("28"),
            i % 5 == 0 ? QStringLiteral("하한값") : QString(),
            r.mix.c,
            QStringLiteral("C1"),
            r.mix.wc,
            r.mix.wc,
            r.mix.sa,
            QStringLiteral("0.30")};
}

inline const QStringList kMaterialColumns = {"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "GUBUN_CD", "C1",
                                             "W1",       "S1",         "G1",         "AD1",   "WC",       "SA"};

// Material row m of the fixture: report m / 3, rows "2", "3", "4" in turn.
inline QVariantList materialRow(int m)
{
    const Report r = reportOf(m / 3);
    const int gubun = 2 + m % 3;
    QVariantList v{kDept, kSite, kProduct, r.inCd, QString::number(gubun)};
    if (gubun == 2)
        v << "C1"
          << "W1"
          << "S1" << r.mix.code.section(u'-', 0, 0) + "G"
          << "AD1" << QVariant() << QVariant();
    else
        v << r.mix.c << r.mix.w << r.mix.s << r.mix.g << r.mix.ad << r.mix.wc << r.mix.sa;
    return v;
}

inline const QStringList kSetColumns = {"부문코드", "SUBSITE_CD", "PRODUCT_CD",  "IN_CD",       "IN_NM",
                                        "IN_DT",    "UYN",        "START_DT",    "END_DT",      "SERKE_IN_CD",
                                        "SERKE_NO", "SERKE_NO2",  "KWANRIJA_CD", "KWANRIJA_NM", "REMARK",
                                        "W_GB",     "W_PH",       "W3_UYN",      "W3_YUL"};

inline QVariantList setRow(int j)
{
    const OptionSetRef s = setOf(j);
    const QDate end = j + 1 < optionSetCount() ? setOf(j + 1).date.addDays(-1) : lastDay();
    const DesignRef& d = designAt(s.date);
    return {kDept,
            kSite,
            kProduct,
            s.inCd,
            s.inNm,
            s.date.toString(QStringLiteral("yyyy-MM-dd")),
            j + 1 == optionSetCount() ? QStringLiteral("Y") : QString(),
            s.date.toString(QStringLiteral("yyyy-MM-dd")),
            end.toString(QStringLiteral("yyyy-MM-dd")),
            d.inCd,
            d.serkeNo,
            d.serkeNo2,
            QStringLiteral("4"),
            QStringLiteral("최유진"),
            QString(),
            j % 3 ? QStringLiteral("상수도물") : QStringLiteral("지하수"),
            QStringLiteral("7.2"),
            j % 4 ? QStringLiteral("불사용") : QStringLiteral("사용"),
            j % 4 ? QString() : QStringLiteral("3")};
}

// The demo set's seventeen material rows: the pattern of every set's rows (the demo seed holds them as the import of
// the demo specified design gives them).
inline void fillSetRows(qcdb::QcDatabase& db, const qcdb::RowSet& pattern, const QStringList& columns)
{
    const int rowsPerSet = pattern.size();
    insertRows(db, "QM_QCG_0009_ITEMKIJUN", columns, optionSetCount() * rowsPerSet, [&](int m) {
        const int j = m / rowsPerSet, p = m % rowsPerSet;
        QVariantList v;
        for (int c = 0; c < columns.size(); ++c)
            v << (columns[c] == QLatin1String("IN_CD") ? QVariant(setOf(j).inCd) : pattern.rows[p].value(c));
        return v;
    });
}

inline void fillMixReports(qcdb::QcDatabase& db)
{
    // The demo set's rows, read before the demo reports and sets give way.
    QStringList setRowColumns;
    for (const qcdb::ColumnDef& col : db.columns("QM_QCG_0009_ITEMKIJUN"))
        setRowColumns << col.name;
    const qcdb::RowSet pattern =
        db.select("SELECT " + setRowColumns.join(", ") + " FROM QM_QCG_0009_ITEMKIJUN WHERE IN_CD = ? ORDER BY SUNBUN",
                  {QStringLiteral("QCG920260105000000001")});
    if (pattern.size() != 17)
        throw qcdb::DbError(QStringLiteral("the demo option set holds %1 material rows, not 17").arg(pattern.size()));
    db.beginWrite();
    for (const char* t : {"QM_QCG_0005_JAERYO", "QM_QCG_0005", "QM_QCG_0009_ITEMKIJUN", "QM_QCG_0009"})
        db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    insertRows(db, "QM_QCG_0005", kReportColumns, reportCount(), reportRow);
    insertRows(db, "QM_QCG_0005_JAERYO", kMaterialColumns, reportCount() * 3, materialRow);
    insertRows(db, "QM_QCG_0009", kSetColumns, optionSetCount(), setRow);
    fillSetRows(db, pattern, setRowColumns);
    db.commit();
    qInfo("mix reports: %d reports, %d material rows, %d option sets of 17 rows", reportCount(), reportCount() * 3,
          optionSetCount());
}

// The fixture of one backend ("SQLite", or "PostgreSQL" on the server of QC_TEST_PG), built when missing.
inline std::unique_ptr<qcdb::QcDatabase> openMixReports(const std::string& backend, Designs designs = Designs::DemoOnly)
{
    return benchfixture::openFixture(backend, fixtureName(designs), reportCount(), [designs](qcdb::QcDatabase& db) {
        if (designs == Designs::WithDesigns)
            mixbench::fillDesigns(db);
        fillMixReports(db);
    });
}

} // namespace mrbench

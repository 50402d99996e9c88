#pragma once

// Ten years of mix designs at real scale (bench_mixdesign_scale and the benches of the programs built over the
// designs): 1,000 designs by default (QC_BENCH_DESIGNS sets another count), about two a week, holding about 1,000,000
// rows in the design tables together. Every other design is a specified design (a mix table of 700 to 999 design codes,
// its base data, material standards, options, other-work rows and two trial records kept for reference); the others are
// trial designs (60 to 99 design codes, 16 to 21 trial records, each with its batches, W/C stages and material
// amounts). The demo designs are the pattern: their rows are repeated for every design by INSERT … SELECT on the
// server, with each design's own keys, number and date, and the mix codes from a table of the plant's codes.

#include "RecordFixture.h"
#include "mixdesign/design/core/MixLoaders.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace mixbench {

using namespace benchfixture;

inline const QString kSpecified = QStringLiteral("시방배합");
inline const QString kTrial = QStringLiteral("시험배합");
// The demo designs and the demo trial record the fixture repeats.
inline const QString kDemoSpecified = QStringLiteral("QCG202601050000000001");
inline const QString kDemoTrialDesign = QStringLiteral("QCG202601060000000002");
inline const QString kDemoTrial = QStringLiteral("QCGS20260106000000001");

inline int designCount()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QC_BENCH_DESIGNS", &ok);
    return ok && n > 1 ? n : 1000;
}

inline QString designFixtureName()
{
    return QStringLiteral("qcbench_mix_designs_%1").arg(designCount());
}

// Design k of the ten years: its date, mode and size.
struct Design
{
    int k = 0;
    QDate date;
    bool specified = true;
    int mixRows = 0;
    int trials = 0;
    int kitaRows = 0;
    QString inCd;
};

inline Design designOf(int k)
{
    Design d;
    d.k = k;
    d.date = kFirstDay.addDays(int(qint64(k) * kDays / designCount()));
    d.specified = k % 2 == 0;
    d.mixRows = d.specified ? 700 + (k * 37) % 300 : 60 + (k * 13) % 40;
    d.trials = d.specified ? 2 : 16 + k % 6;
    d.kitaRows = d.specified ? 2 : 0;
    d.inCd = QStringLiteral("QCGB") + d.date.toString(QStringLiteral("yyyyMMdd")) +
             QStringLiteral("%1").arg(k, 9, 10, QChar('0'));
    return d;
}

// The plant's design codes: aggregate size, nominal strength and slump, with quantities per cubic metre that follow
// from them (water from the slump, cement from the W/C, aggregates filling the rest).
struct MixRow
{
    int iNo;
    QString code, wc, sa, w, c, s, g, ad, total, strength;
};

inline MixRow mixRowOf(int iNo)
{
    static const int sizes[] = {25, 20, 40, 13};
    static const int strengths[] = {18, 21, 24, 27, 30, 35, 40, 45};
    static const int slumps[] = {80, 120, 150, 180, 210};
    const int i = (iNo - 1) % 160;
    const int size = sizes[i / 40], strength = strengths[(i / 5) % 8], slump = slumps[i % 5];
    const double wc = 62.0 - 0.65 * (strength - 18);
    const double w = 165 + (slump - 80) * 0.12 + (size == 13 ? 8 : size == 40 ? -6 : 0);
    const double c = w / wc * 100;
    const double sa = 49.0 - 0.1 * (strength - 18) + (slump - 150) * 0.01;
    const double agg = 2300 - w - c;
    const double s = agg * sa / 100, g = agg - s, ad = c * 0.007;
    MixRow r;
    r.iNo = iNo;
    r.code = QStringLiteral("%1-%2-%3").arg(size).arg(strength).arg(slump);
    r.wc = QString::number(wc, 'f', 1);
    r.sa = QString::number(sa, 'f', 1);
    r.w = QString::number(std::lround(w));
    r.c = QString::number(std::lround(c));
    r.s = QString::number(std::lround(s));
    r.g = QString::number(std::lround(g));
    r.ad = QString::number(ad, 'f', 2);
    r.total = QString::number(std::lround(w) + std::lround(c) + std::lround(s) + std::lround(g));
    r.strength = QString::number(strength * 1.2 + 3.5, 'f', 1);
    return r;
}

// Mix rows of the plant's design codes first to last (the codes, serial numbers and mix codes of mixRowOf) added to
// the specified design inCd under its design number, as one multi-row INSERT per chunk of 250 rows, so that half a
// million rows take seconds on either backend.
inline void appendMixRows(qcdb::QcDatabase& db, const QString& product, const QString& inCd, const QString& number,
                          int first, int last)
{
    constexpr int kChunk = 250;
    const QString head =
        QStringLiteral("INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, "
                       "I_NO, SERKE_NO, SERKE_NO2, KIND, SERKE_CD, BEAHAPBI, WC, SA) VALUES ");
    const QString one = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, '1', ?, ?, ?, ?, ?)");
    for (int from = first; from <= last; from += kChunk) {
        const int to = std::min(last, from + kChunk - 1);
        QStringList values;
        QVariantList binds;
        for (int i = from; i <= to; ++i) {
            const MixRow r = mixRowOf(i);
            values << one;
            binds << kDept << kSite << product << inCd
                  << QStringLiteral("QCGT%1%2").arg(inCd.right(12)).arg(i, 5, 10, QChar('0')) << i << number
                  << kSpecified << QString::number(i) << r.code << r.wc << r.sa;
        }
        db.exec(head + values.join(QStringLiteral(", ")), binds);
    }
}

// The rows of the ten-year site mix table the plant screens' fixtures hold beside their own records, for the screens
// that read a design code's mix (QC_BENCH_MIX_ROWS sets another count).
inline int siteMixRows()
{
    return benchCount("QC_BENCH_MIX_ROWS", 450000);
}

// Ten years of a site's mix table and nothing else of the designs, for the screens that look a design code up in it
// (the day plan, the site shipment import): specified designs of 700 to 999 design codes, one every few days over the
// ten years, each under a design number of its own (its date, "yyyyMMdd"), until the table holds rows rows.
inline void fillSiteMixTable(qcdb::QcDatabase& db, int rows, const QString& product)
{
    const int designs = std::max(1, rows / 850);
    db.beginWrite();
    int written = 0;
    for (int k = 0; written < rows; ++k) {
        // The few designs past the estimate still fall on days of their own.
        const QDate date = kFirstDay.addDays(int(qint64(k) * (kDays - 1) / (designs + 20)));
        const QString number = date.toString(QStringLiteral("yyyyMMdd"));
        const QString inCd = QStringLiteral("QCGM") + number + QStringLiteral("%1").arg(k, 9, 10, QChar('0'));
        db.exec(
            "INSERT INTO QM_QCG_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, KIND, SERKE_NO, SERKE_NO2, SERKE_DT) "
            "VALUES (?, ?, ?, ?, ?, ?, '1', ?)",
            {kDept, kSite, product, inCd, kSpecified, number, date.toString(QStringLiteral("yyyy-MM-dd"))});
        const int codes = std::min(700 + (k * 37) % 300, rows - written);
        appendMixRows(db, product, inCd, number, 1, codes);
        written += codes;
    }
    db.commit();
}

inline const QStringList& kFamily = mixdesign::kDesignTables;

// Repeats the pattern rows t of a table (those the condition picks) for every design d (and, with the mix-code table
// m joined, every design code or trial record of it): the columns in own take the expressions given, the others the
// pattern's values.
inline void repeatRows(qcdb::QcDatabase& db, const QString& table, const QString& from, const QString& where,
                       const QVariantList& binds, const QHash<QString, QString>& own, const QString& order)
{
    QStringList names, values;
    for (const qcdb::ColumnDef& col : db.columns(table)) {
        names << col.name;
        values << own.value(col.name, "t." + col.name);
    }
    db.exec("INSERT INTO " + table + " (" + names.join(", ") + ") SELECT " + values.join(", ") + " FROM " + from +
                " WHERE " + where + " ORDER BY " + order,
            binds);
}

// The material amounts of the demo trial record: two rows per batch, stage, decided mix and slump variant. The demo
// seed already holds those of its three batches, its stages and its decided mix, worked out from the record; the
// others (batches 4 and 5, the slump variants) are added here in their places of the numbering.
inline void addPatternAmounts(qcdb::QcDatabase& db)
{
    QSet<QString> held;
    const qcdb::RowSet stored =
        db.select("SELECT DANKE_CD FROM QM_QCG_0001_SIHUM_JAERYO WHERE IN_CD = ? AND S_IN_CD = ?",
                  {kDemoTrialDesign, kDemoTrial});
    for (int i = 0; i < stored.size(); ++i)
        held.insert(stored.text(i, 0));
    QStringList keys;
    for (int b = 1; b <= 5; ++b)
        keys << QStringLiteral("B%1_1").arg(b) << QStringLiteral("B%1_2").arg(b);
    for (int s = 1; s <= 3; ++s)
        keys << QStringLiteral("DANKE_%1%2").arg(s).arg(1) << QStringLiteral("DANKE_%1%2").arg(s).arg(2);
    keys << "SIBANG_1"
         << "SIBANG_2";
    for (int v = 1; v <= 9; ++v)
        keys << QStringLiteral("SLUMP_%1%2").arg(v).arg(1) << QStringLiteral("SLUMP_%1%2").arg(v).arg(2);
    const MixRow r = mixRowOf(2);
    // The demo record's own worked-out amounts give way to the pattern's full set of rows.
    db.exec("DELETE FROM QM_QCG_0001_SIHUM_JAERYO WHERE IN_CD = ? AND S_IN_CD = ?", {kDemoTrialDesign, kDemoTrial});
    int sunbun = 0;
    for (const QString& key : keys) {
        ++sunbun;
        if (held.contains(key))
            continue;
        // The second row of each pair holds the amounts of a 30-litre batch.
        const bool batch = key.endsWith(u'2');
        auto amount = [&](const QString& perCubic) {
            return batch ? QString::number(perCubic.toDouble() * 0.03, 'f', 2) : perCubic;
        };
        db.exec(
            "INSERT INTO QM_QCG_0001_SIHUM_JAERYO (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, S_IN_CD, SUNBUN, DANKE_CD, "
            "WC, SA, BKANGDO, W1, C1, S1, G1, AD1, TOTAL, SERKE_NO, SERKE_NO2) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {kDept, kSite, kProduct, kDemoTrialDesign, kDemoTrial, sunbun, key, r.wc, r.sa, r.strength, amount(r.w),
             amount(r.c), amount(r.s), amount(r.g), amount(r.ad), amount(r.total), "2026-02", "1"});
    }
}

inline void fillDesigns(qcdb::QcDatabase& db)
{
    const int n = designCount();
    db.createTable("CREATE TABLE BENCH_DESIGN (K INTEGER, IN_CD VARCHAR(21), KIND VARCHAR(20), GUBUN VARCHAR(10), "
                   "SERKE_NO VARCHAR(20), SERKE_NO2 VARCHAR(2), SERKE_DT VARCHAR(10), START_DT VARCHAR(10), "
                   "END_DT VARCHAR(10), BEAHAP_GB VARCHAR(20), START_I_NO VARCHAR(10), END_I_NO VARCHAR(10), "
                   "MIXROWS INTEGER, TRIALS INTEGER, KITAROWS INTEGER, TPFX VARCHAR(16), SPFX VARCHAR(16))");
    db.createTable(
        "CREATE TABLE BENCH_MIXROW (I_NO INTEGER, I5 VARCHAR(5), SERKE_CD VARCHAR(20), BEAHAPBI VARCHAR(50), "
        "WC VARCHAR(20), SA VARCHAR(20), W1 VARCHAR(20), C1 VARCHAR(20), S1 VARCHAR(20), G1 VARCHAR(20), "
        "AD1 VARCHAR(20), TOTAL VARCHAR(20), BKANGDO VARCHAR(20))");
    db.beginWrite();
    QHash<QString, int> perMonth;
    int most = 0;
    for (int k = 0; k < n; ++k) {
        const Design d = designOf(k);
        const QString kind = d.specified ? kSpecified : kTrial;
        const QString month = d.date.toString(QStringLiteral("yyyy-MM"));
        const int no2 = ++perMonth[kind + month];
        static const char* seasons[] = {"동절기배합", "동절기배합", "표준배합", "표준배합", "표준배합", "하절기배합",
                                        "하절기배합", "하절기배합", "표준배합", "표준배합", "표준배합", "동절기배합"};
        const QString tail =
            d.date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(k % 10000, 4, 10, QChar('0'));
        db.exec("INSERT INTO BENCH_DESIGN (K, IN_CD, KIND, GUBUN, SERKE_NO, SERKE_NO2, SERKE_DT, START_DT, END_DT, "
                "BEAHAP_GB, START_I_NO, END_I_NO, MIXROWS, TRIALS, KITAROWS, TPFX, SPFX) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {k, d.inCd, kind, kind.left(2), month, QString::number(no2), d.date.toString("yyyy-MM-dd"),
                 d.date.toString("yyyy-MM-dd"), d.date.addDays(kDays / n * 2).toString("yyyy-MM-dd"),
                 QString::fromUtf8(seasons[d.date.month() - 1]), "1", QString::number(d.mixRows), d.mixRows, d.trials,
                 d.kitaRows, "QCGT" + tail, "QCGS" + tail});
        most = std::max({most, d.mixRows, d.trials});
    }
    for (int i = 1; i <= most; ++i) {
        const MixRow r = mixRowOf(i);
        db.exec("INSERT INTO BENCH_MIXROW (I_NO, I5, SERKE_CD, BEAHAPBI, WC, SA, W1, C1, S1, G1, AD1, TOTAL, BKANGDO) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {i, QStringLiteral("%1").arg(i, 5, 10, QChar('0')), QString::number(i), r.code, r.wc, r.sa, r.w, r.c,
                 r.s, r.g, r.ad, r.total, r.strength});
    }
    addPatternAmounts(db);
    db.commit();

    const QHash<QString, QString> designCols = {
        {"IN_CD", "d.IN_CD"}, {"SERKE_NO", "d.SERKE_NO"}, {"SERKE_NO2", "d.SERKE_NO2"}};
    auto with = [&](QHash<QString, QString> extra) {
        for (auto it = designCols.begin(); it != designCols.end(); ++it)
            if (!extra.contains(it.key()))
                extra.insert(it.key(), it.value());
        return extra;
    };
    db.beginWrite();
    // Headers, with the pattern's concrete kind, strength method and relation.
    repeatRows(db, "QM_QCG_0001", "QM_QCG_0001 t CROSS JOIN BENCH_DESIGN d", "t.IN_CD = ?", {kDemoSpecified},
               with({{"KIND", "d.KIND"},
                     {"SERKE_DT", "d.SERKE_DT"},
                     {"START_DT", "d.START_DT"},
                     {"END_DT", "d.END_DT"},
                     {"BEAHAP_GB", "d.BEAHAP_GB"},
                     {"START_I_NO", "d.START_I_NO"},
                     {"END_I_NO", "d.END_I_NO"}}),
               "d.K");
    // Base data, material standards and options: every design has the pattern's; other work the specified ones.
    for (const char* table : {"QM_QCG_0001_ST_KIJUN", "QM_QCG_0001_SA_W_KIJUN", "QM_QCG_0001_SLUMP_KIJUN",
                              "QM_QCG_0001_CHISU_KIJUN", "QM_QCG_0001_KEJUR_KIJUN", "QM_QCG_0001_KANGDO_KIJUN",
                              "QM_QCG_0001_ITEM_KIJUN", "QM_QCG_0001_CFG_KIJUN", "QM_QCG_0001_KITA"}) {
        const QString t = QString::fromLatin1(table);
        const QString where = t.endsWith("_KITA") ? "t.IN_CD = ? AND t.SUNBUN <= d.KITAROWS" : "t.IN_CD = ?";
        repeatRows(db, t, t + " t CROSS JOIN BENCH_DESIGN d", where, {kDemoSpecified}, with({}), "d.K, t.SUNBUN");
    }
    // The mix table: the design codes 1 to the design's count, each row keyed by the design's prefix and its number.
    {
        QStringList names, values;
        const QHash<QString, QString> own = with({{"T_IN_CD", "d.TPFX || m.I5"},
                                                  {"I_NO", "m.I_NO"},
                                                  {"KIND", "d.KIND"},
                                                  {"GUBUN", "d.GUBUN"},
                                                  {"부문코드", "h.부문코드"},
                                                  {"SUBSITE_CD", "h.SUBSITE_CD"},
                                                  {"PRODUCT_CD", "h.PRODUCT_CD"}});
        const QStringList fromMix = {"SERKE_CD", "BEAHAPBI", "WC",  "SA",    "W1",     "C1",
                                     "S1",       "G1",       "AD1", "TOTAL", "BKANGDO"};
        for (const qcdb::ColumnDef& col : db.columns("QM_QCG_0001_TABLE")) {
            if (own.contains(col.name)) {
                names << col.name;
                values << own.value(col.name);
            } else if (fromMix.contains(col.name)) {
                names << col.name;
                values << "m." + col.name;
            }
        }
        db.exec("INSERT INTO QM_QCG_0001_TABLE (" + names.join(", ") + ") SELECT " + values.join(", ") +
                    " FROM QM_QCG_0001 h CROSS JOIN BENCH_DESIGN d CROSS JOIN BENCH_MIXROW m "
                    "WHERE h.IN_CD = ? AND m.I_NO <= d.MIXROWS ORDER BY d.K, m.I_NO",
                {kDemoSpecified});
    }
    // Trial records: one per design code 1 to the design's count, with the pattern record's values and its batches,
    // stages and material amounts.
    const QString trialKey = QStringLiteral("d.SPFX || m.I5");
    repeatRows(db, "QM_QCG_0001_SIHUM", "QM_QCG_0001_SIHUM t CROSS JOIN BENCH_DESIGN d CROSS JOIN BENCH_MIXROW m",
               "t.S_IN_CD = ? AND m.I_NO <= d.TRIALS", {kDemoTrial},
               with({{"S_IN_CD", trialKey},
                     {"KIND", "d.KIND"},
                     {"BEAHAPBI", "m.BEAHAPBI"},
                     {"SERKE_CD", "m.SERKE_CD"},
                     {"SIHUM_DT", "d.SERKE_DT"}}),
               "d.K, m.I_NO");
    for (const char* table : {"QM_QCG_0001_SIHUM_BEACHI", "QM_QCG_0001_SIHUM_DANKE", "QM_QCG_0001_SIHUM_JAERYO"}) {
        const QString t = QString::fromLatin1(table);
        repeatRows(db, t, t + " t CROSS JOIN BENCH_DESIGN d CROSS JOIN BENCH_MIXROW m",
                   "t.S_IN_CD = ? AND m.I_NO <= d.TRIALS", {kDemoTrial}, with({{"S_IN_CD", trialKey}}),
                   "d.K, m.I_NO, t.SUNBUN");
    }
    // The demo designs are no designs of the ten years.
    for (const QString& t : kFamily)
        db.exec("DELETE FROM " + t + " WHERE IN_CD IN (?, ?)", {kDemoSpecified, kDemoTrialDesign});
    db.commit();
    for (const char* t : {"BENCH_DESIGN", "BENCH_MIXROW"})
        db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    qint64 rows = 0;
    for (const QString& t : kFamily)
        rows += db.scalar("SELECT COUNT(*) FROM " + t).toLongLong();
    qInfo("%s: %lld rows in the design tables", qPrintable(designFixtureName()), rows);
}

} // namespace mixbench

#include "fieldmix/daily/core/GradingMoisturePick.h"

#include <QHash>

#include "framework/core/DigitRules.h"
#include "framework/core/SiteConfig.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"

namespace {

// The plant condition on a column: its code, or no plant at all (never mixed with other plants' tests).
QString plantCondition(const QString& column, const QString& bpDiv, QVariantList& binds)
{
    if (bpDiv.isEmpty())
        return QStringLiteral(" AND %1 IS NULL").arg(column);
    binds << bpDiv;
    return QStringLiteral(" AND %1 = ?").arg(column);
}

QString digitOption(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& cfgCd,
                    const QString& itemCd)
{
    return DigitOptionRule(SiteConfig_GetOn(db, buMunCode, subsiteCd, cfgCd, QString(), itemCd));
}

} // namespace

QString GradingMoisture_Mark(int i)
{
    static const char* const marks[] = {"S1", "S2", "S3", "S4", "25G", "40G", "20G", "13G"};
    return (i >= 0 && i < 8) ? QString::fromLatin1(marks[i]) : QString();
}

GradingMoisturePick GradingMoisture_Load(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                         const QString& bpDiv, const QString& time, const QString& date)
{
    GradingMoisturePick pick;
    for (int i = 0; i < 8; ++i)
        pick.lines[i].mark = GradingMoisture_Mark(i);

    // The date of the latest test at or before the date and time: the requested date when it has an aggregate
    // row up to the time, else the latest earlier date of a test that has aggregate rows. The earlier date is
    // found on the headers first (one index step) and stepped back past headers that hold no rows yet, so the
    // search never joins ten years of rows.
    auto hasRows = [&](const QString& day, bool upToTime) {
        QVariantList b{buMunCode, subsiteCd};
        QString q = "SELECT 1 FROM QM_QCC_0005_SIEVE_WATER WHERE 부문코드 = ? AND SUBSITE_CD = ?" +
                    plantCondition("BP_DIV", bpDiv, b) + " AND INSPT_DT = ?";
        b << day;
        if (upToTime) {
            q += " AND INSPT_TIME <= ?";
            b << time;
        }
        return !db.select(q + " LIMIT 1", b).isEmpty();
    };
    QString found;
    if (hasRows(date, true)) {
        found = date;
    } else {
        for (QString before = date;;) {
            QVariantList b{buMunCode, subsiteCd};
            const QString q = "SELECT MAX(INSPT_DT) FROM QM_QCC_0005 WHERE 부문코드 = ? AND SUBSITE_CD = ?" +
                              plantCondition("BP_DIV", bpDiv, b) + " AND INSPT_DT < ?";
            b << before;
            before = db.scalar(q, b).toString();
            if (before.isEmpty() || hasRows(before, false)) {
                found = before;
                break;
            }
        }
    }
    if (found.isEmpty())
        return pick;
    pick.date = found;
    const bool sameDay = found == date;
    QHash<QString, QString> rules;

    // The rows of the found date are read for all symbols at once (a sieve read and one moisture read per kind), then
    // each symbol takes its first row in the order below.
    // The sieve row: latest time of the found date (up to the time on the requested date itself); equal times go to
    // the later test, then the later aggregate row.
    QVariantList sb{buMunCode, subsiteCd};
    QString ss = "SELECT AGG_MARK, IN_CD, SUB_IN_CD, ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, INSPT_TIME, SIEVE_RM, "
                 "SIEVE_PA FROM QM_QCC_0005_SIEVE_WATER WHERE 부문코드 = ? AND SUBSITE_CD = ?" +
                 plantCondition("BP_DIV", bpDiv, sb) + " AND INSPT_DT = ?";
    sb << found;
    if (sameDay) {
        ss += " AND INSPT_TIME <= ?";
        sb << time;
    }
    ss += " ORDER BY AGG_MARK, COALESCE(INSPT_TIME, '') DESC, IN_CD DESC, SUB_IN_CD DESC";
    const qcdb::RowSet sieves = db.select(ss, sb);

    // The moisture measurement: on the found date, on the requested date only those up to the time. Equal times go
    // to the later test, aggregate row and measurement, so both databases choose the same one.
    auto moistureRows = [&](bool fine) {
        QVariantList mb{buMunCode, subsiteCd, found};
        QString ms = QStringLiteral("SELECT w.AGG_MARK, w.IN_CD, w.SUB_IN_CD, w.INSPT_TIME, w.BP_H FROM %1 w "
                                    "LEFT OUTER JOIN QM_QCC_0005 h ON h.부문코드 = w.부문코드 "
                                    "AND h.SUBSITE_CD = w.SUBSITE_CD AND h.IN_CD = w.IN_CD "
                                    "WHERE w.부문코드 = ? AND w.SUBSITE_CD = ? AND w.INSPT_DT = ? "
                                    "AND w.AGG_MARK IN (?, ?, ?, ?) AND h.IN_CD IS NOT NULL")
                         .arg(fine ? "QM_QCC_0005_S_WATER" : "QM_QCC_0005_B_WATER");
        for (int i = fine ? 0 : 4; i < (fine ? 4 : 8); ++i)
            mb << GradingMoisture_Mark(i);
        if (sameDay) {
            ms += " AND w.INSPT_TIME <= ?";
            mb << time;
        }
        ms += plantCondition("h.BP_DIV", bpDiv, mb) +
              " ORDER BY w.AGG_MARK, COALESCE(w.INSPT_TIME, '') DESC, w.IN_CD DESC, w.SUB_IN_CD DESC, w.SUB_NO DESC";
        return db.select(ms, mb);
    };
    const qcdb::RowSet fineMoisture = moistureRows(true);
    const qcdb::RowSet coarseMoisture = moistureRows(false);
    // The first row of a symbol, as a set of one row (empty when the symbol has none).
    auto firstOf = [](const qcdb::RowSet& rs, const QString& mark) {
        qcdb::RowSet one;
        one.columns = rs.columns;
        for (int r = 0; r < rs.size(); ++r) {
            if (rs.text(r, "AGG_MARK") == mark) {
                one.rows << rs.rows.at(r);
                break;
            }
        }
        return one;
    };

    for (int i = 0; i < 8; ++i) {
        GradingMoistureLine& line = pick.lines[i];
        const bool fine = GradingMoisture_IsFine(i);
        const qcdb::RowSet sieve = firstOf(sieves, line.mark);
        const qcdb::RowSet moisture = firstOf(fine ? fineMoisture : coarseMoisture, line.mark);

        // The item: the sieve row's, else that of the aggregate row the measurement belongs to.
        qcdb::RowSet item = sieve;
        if (item.isEmpty() && !moisture.isEmpty()) {
            QVariantList ib{buMunCode, subsiteCd};
            QString is = "SELECT ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM FROM QM_QCC_0005_SIEVE_WATER "
                         "WHERE 부문코드 = ? AND SUBSITE_CD = ?" +
                         plantCondition("BP_DIV", bpDiv, ib) + " AND IN_CD = ? AND SUB_IN_CD = ? AND AGG_MARK = ?";
            ib << moisture.text(0, "IN_CD") << moisture.text(0, "SUB_IN_CD") << line.mark;
            item = db.select(is + " LIMIT 1", ib);
        }
        if (!item.isEmpty()) {
            line.itemCd = item.text(0, "ITEM_CD");
            line.itemNm = item.text(0, "ITEM_NM");
            line.itemgCd = item.text(0, "ITEMG_CD");
            line.itemgNm = item.text(0, "ITEMG_NM");
            line.specName = line.itemNm == line.itemgNm ? line.itemNm : line.itemNm + "/" + line.itemgNm;
        }
        // The symbols share a few materials: each material's rules are read once per pick.
        auto rule = [&](const QString& cfgCd) {
            const QString key = cfgCd + u'\n' + line.itemCd;
            auto it = rules.constFind(key);
            if (it == rules.constEnd())
                it = rules.insert(key, digitOption(db, buMunCode, subsiteCd, cfgCd, line.itemCd));
            return *it;
        };
        const QString fiveMmRule = rule(kCfgFiveMmDigits);
        const QString moistureRule = rule(kCfgMoistureDigits);

        line.workDate = found;
        line.sieveTime = sieve.text(0, "INSPT_TIME");
        line.moistureTime = moisture.text(0, "INSPT_TIME");

        // A missing record reads as 0; a 0 is shown only when the sieve row names its item.
        const bool named = !sieve.text(0, "ITEM_NM").trimmed().isEmpty();
        auto shown = [&](const QString& rule, double value) {
            return (!named && value == 0) ? QString() : FormatByDigitRule(rule, value);
        };
        const double fiveMm = sieve.isEmpty() ? 0 : sieve.value(0, fine ? "SIEVE_RM" : "SIEVE_PA").toDouble();
        const double bpH = moisture.isEmpty() ? 0 : moisture.value(0, "BP_H").toDouble();
        line.fiveMm = shown(fiveMmRule, fiveMm);
        line.moisture = shown(moistureRule, bpH);
    }
    return pick;
}

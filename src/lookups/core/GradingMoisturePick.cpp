#include "lookups/core/GradingMoisturePick.h"

#include <QHash>

#include "framework/core/DigitRules.h"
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

// The digit rules of the pick's items under the two options, read at once: an option kept per material gives the
// item's own value (none where the item has no row of it), any other the site's value or else the option's default.
// Keyed by option code and item code.
QHash<QString, QString> digitRules(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                   const QStringList& items)
{
    const QStringList options{kCfgFiveMmDigits, kCfgMoistureDigits};
    QVariantList binds;
    for (const QString& item : items)
        binds << item;
    binds << buMunCode << subsiteCd;
    for (const QString& option : options)
        binds << option;
    const qcdb::RowSet rs =
        db.select("SELECT A.CFG_CD, B.CFG_KIND, COALESCE(A.CFG_VAL, B.CFG_VAL) AS CFG_VAL, I.ITEM_CD, "
                  "I.CFG_VAL AS ITEM_VAL FROM BSCONFIG_SITE A LEFT OUTER JOIN BSCONFIG B ON A.CFG_CD = B.CFG_CD "
                  "LEFT OUTER JOIN BSCONFIG_ITEMG_SITE I ON I.부문코드 = A.부문코드 AND I.SUBSITE_CD = A.SUBSITE_CD "
                  "AND I.CFG_CD = A.CFG_CD AND I.ITEM_CD IN (" +
                      QStringList(items.size(), QStringLiteral("?")).join(", ") +
                      ") WHERE A.부문코드 = ? AND A.SUBSITE_CD = ? AND A.CFG_CD IN (?, ?)",
                  binds);
    QHash<QString, QString> byKey;
    for (const QString& option : options) {
        bool kept = false, perItem = false;
        QString siteValue;
        QHash<QString, QString> itemValues;
        for (int r = 0; r < rs.size(); ++r) {
            if (rs.text(r, "CFG_CD") != option)
                continue;
            kept = true;
            perItem = rs.text(r, "CFG_KIND") == QStringLiteral("자재그룹");
            siteValue = rs.text(r, "CFG_VAL");
            if (!rs.value(r, "ITEM_CD").isNull())
                itemValues.insert(rs.text(r, "ITEM_CD"), rs.text(r, "ITEM_VAL"));
        }
        for (const QString& item : items)
            byKey.insert(option + u'\n' + item, DigitOptionRule(!kept     ? QString()
                                                                : perItem ? itemValues.value(item)
                                                                          : siteValue));
    }
    return byKey;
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

    // The sieve rows of a day for all symbols at once, on the requested date only those up to the time. Each symbol
    // takes its first row in this order: the latest time; equal times go to the later test, then the later aggregate
    // row.
    auto sieveRows = [&](const QString& day, bool upToTime) {
        QVariantList b{buMunCode, subsiteCd};
        QString q = "SELECT AGG_MARK, IN_CD, SUB_IN_CD, ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, INSPT_TIME, SIEVE_RM, "
                    "SIEVE_PA FROM QM_QCC_0005_SIEVE_WATER WHERE 부문코드 = ? AND SUBSITE_CD = ?" +
                    plantCondition("BP_DIV", bpDiv, b) + " AND INSPT_DT = ?";
        b << day;
        if (upToTime) {
            q += " AND INSPT_TIME <= ?";
            b << time;
        }
        q += " ORDER BY AGG_MARK, COALESCE(INSPT_TIME, '') DESC, IN_CD DESC, SUB_IN_CD DESC";
        return db.select(q, b);
    };

    // The date of the latest test at or before the date and time: the requested date when it has an aggregate
    // row up to the time, else the latest earlier date of a test that has aggregate rows. The earlier date is
    // found on the headers first (one index step) and stepped back past headers that hold no rows yet, so the
    // search never joins ten years of rows. The rows that decide the date are the ones shown.
    QString found;
    qcdb::RowSet sieves = sieveRows(date, true);
    if (!sieves.isEmpty()) {
        found = date;
    } else {
        for (QString before = date;;) {
            QVariantList b{buMunCode, subsiteCd};
            const QString q = "SELECT MAX(INSPT_DT) FROM QM_QCC_0005 WHERE 부문코드 = ? AND SUBSITE_CD = ?" +
                              plantCondition("BP_DIV", bpDiv, b) + " AND INSPT_DT < ?";
            b << before;
            before = db.scalar(q, b).toString();
            if (before.isEmpty())
                break;
            sieves = sieveRows(before, false);
            if (!sieves.isEmpty()) {
                found = before;
                break;
            }
        }
    }
    if (found.isEmpty())
        return pick;
    pick.date = found;
    const bool sameDay = found == date;

    // The moisture measurements of the fine and the coarse symbols in one read: on the found date, on the requested
    // date only those up to the time. Equal times go to the later test, aggregate row and measurement, so both
    // databases choose the same one.
    QVariantList mb;
    auto moistureRows = [&](bool fine) {
        QString ms = QStringLiteral("SELECT w.AGG_MARK AS AGG_MARK, w.IN_CD AS IN_CD, w.SUB_IN_CD AS SUB_IN_CD, "
                                    "w.INSPT_TIME AS INSPT_TIME, w.BP_H AS BP_H, COALESCE(w.INSPT_TIME, '') AS "
                                    "TIME_ORDER, w.SUB_NO AS SUB_NO FROM %1 w "
                                    "LEFT OUTER JOIN QM_QCC_0005 h ON h.부문코드 = w.부문코드 "
                                    "AND h.SUBSITE_CD = w.SUBSITE_CD AND h.IN_CD = w.IN_CD "
                                    "WHERE w.부문코드 = ? AND w.SUBSITE_CD = ? AND w.INSPT_DT = ? "
                                    "AND w.AGG_MARK IN (?, ?, ?, ?) AND h.IN_CD IS NOT NULL")
                         .arg(fine ? "QM_QCC_0005_S_WATER" : "QM_QCC_0005_B_WATER");
        mb << buMunCode << subsiteCd << found;
        for (int i = fine ? 0 : 4; i < (fine ? 4 : 8); ++i)
            mb << GradingMoisture_Mark(i);
        if (sameDay) {
            ms += " AND w.INSPT_TIME <= ?";
            mb << time;
        }
        return ms + plantCondition("h.BP_DIV", bpDiv, mb);
    };
    const QString fineSql = moistureRows(true);
    const qcdb::RowSet moistures =
        db.select(fineSql + " UNION ALL " + moistureRows(false) +
                      " ORDER BY AGG_MARK, TIME_ORDER DESC, IN_CD DESC, SUB_IN_CD DESC, SUB_NO DESC",
                  mb);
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

    std::array<qcdb::RowSet, 8> sieve, moisture;
    QStringList items;
    for (int i = 0; i < 8; ++i) {
        GradingMoistureLine& line = pick.lines[i];
        sieve[i] = firstOf(sieves, line.mark);
        moisture[i] = firstOf(moistures, line.mark);

        // The item: the sieve row's, else that of the aggregate row the measurement belongs to.
        qcdb::RowSet item = sieve[i];
        if (item.isEmpty() && !moisture[i].isEmpty()) {
            QVariantList ib{buMunCode, subsiteCd};
            QString is = "SELECT ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM FROM QM_QCC_0005_SIEVE_WATER "
                         "WHERE 부문코드 = ? AND SUBSITE_CD = ?" +
                         plantCondition("BP_DIV", bpDiv, ib) + " AND IN_CD = ? AND SUB_IN_CD = ? AND AGG_MARK = ?";
            ib << moisture[i].text(0, "IN_CD") << moisture[i].text(0, "SUB_IN_CD") << line.mark;
            item = db.select(is + " LIMIT 1", ib);
        }
        if (!item.isEmpty()) {
            line.itemCd = item.text(0, "ITEM_CD");
            line.itemNm = item.text(0, "ITEM_NM");
            line.itemgCd = item.text(0, "ITEMG_CD");
            line.itemgNm = item.text(0, "ITEMG_NM");
            line.specName = line.itemNm == line.itemgNm ? line.itemNm : line.itemNm + "/" + line.itemgNm;
        }
        if (!items.contains(line.itemCd))
            items << line.itemCd;
    }

    // The symbols share a few materials: the rules of every item are read in one statement.
    const QHash<QString, QString> rules = digitRules(db, buMunCode, subsiteCd, items);
    for (int i = 0; i < 8; ++i) {
        GradingMoistureLine& line = pick.lines[i];
        const bool fine = GradingMoisture_IsFine(i);
        const QString fiveMmRule = rules.value(kCfgFiveMmDigits + u'\n' + line.itemCd);
        const QString moistureRule = rules.value(kCfgMoistureDigits + u'\n' + line.itemCd);

        line.workDate = found;
        line.sieveTime = sieve[i].text(0, "INSPT_TIME");
        line.moistureTime = moisture[i].text(0, "INSPT_TIME");

        // A missing record reads as 0; a 0 is shown only when the sieve row names its item.
        const bool named = !sieve[i].text(0, "ITEM_NM").trimmed().isEmpty();
        auto shown = [&](const QString& rule, double value) {
            return (!named && value == 0) ? QString() : FormatByDigitRule(rule, value);
        };
        const double fiveMm = sieve[i].isEmpty() ? 0 : sieve[i].value(0, fine ? "SIEVE_RM" : "SIEVE_PA").toDouble();
        const double bpH = moisture[i].isEmpty() ? 0 : moisture[i].value(0, "BP_H").toDouble();
        line.fiveMm = shown(fiveMmRule, fiveMm);
        line.moisture = shown(moistureRule, bpH);
    }
    return pick;
}

#include "plant/weighing/core/WeighingPickers.h"

#include "framework/core/DigitOptionCodes.h"
#include "framework/core/DigitRules.h"
#include "framework/core/SiteConfig.h"
#include "plant/weighing/core/WeighingFetch.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace plant {

namespace {

// The columns read, in the order the field-mix table is searched by: the materials (item codes, item-group codes,
// item names, item-group names, each S1-S4 then BG1-BG4), a, b, c, d, the cross contents of the fine aggregates, then
// those of the coarse ones.
QStringList readColumns()
{
    QStringList out;
    for (const char* suffix : {"_ITEM_CD", "_ITEMG_CD", "_ITEM_NM", "_ITEMG_NM"})
        for (const char* p : {"S1", "S2", "S3", "S4", "BG1", "BG2", "BG3", "BG4"})
            out << QString::fromLatin1(p) + QString::fromLatin1(suffix);
    for (const char* letter : {"A", "B", "C", "D"})
        for (int k = 0; k < 4; ++k)
            out << QString::fromLatin1(letter) + QString::number(k);
    for (int n = 1; n <= 4; ++n)
        for (int m = 1; m <= 4; ++m)
            out << u"G%1_IN_S%2"_s.arg(m).arg(n);
    for (int n = 1; n <= 4; ++n)
        for (int m = 1; m <= 4; ++m)
            out << u"S%1_IN_G%2"_s.arg(m).arg(n);
    return out;
}

// A value as read, rewritten by the digit rule when it is a number; a text that is no number is shown as read.
QString formatted(const QString& text, const QString& rule)
{
    if (text.trimmed().isEmpty())
        return text;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? FormatByDigitRule(rule, v) : text;
}

} // namespace

QString fieldMixPickMark(int i)
{
    static const char* const marks[] = {"S1", "S2", "S3", "S4", "25G", "40G", "20G", "13G"};
    return (i >= 0 && i < 8) ? QString::fromLatin1(marks[i]) : QString();
}

QString FieldMixPickLine::cell(const QString& column) const
{
    if (column == u"기호")
        return mark;
    if (column == u"규격명")
        return sizeName;
    if (column == u"A")
        return a;
    if (column == u"B")
        return b;
    if (column == u"C")
        return c;
    if (column == u"ITEM_CD")
        return itemCd;
    if (column == u"ITEM_NM")
        return itemNm;
    if (column == u"ITEMG_CD")
        return itemgCd;
    if (column == u"ITEMG_NM")
        return itemgNm;
    for (int m = 0; m < 4; ++m)
        if (column == u"SG"_s + QString::number(m + 1))
            return sg[m];
    return QString();
}

FieldMixPick fieldMixPickLoad(qcdb::QcDatabase& db, FieldMixPickLayout layout, const QString& dept, const QString& site,
                              const QString& date, const QString& time, const QString& bpDiv)
{
    FieldMixPick pick;
    for (int i = 0; i < 8; ++i)
        pick.lines[i].mark = fieldMixPickMark(i);

    // Dates and times compare as texts. A field mix without a time ranks below any time of its day, as the servers
    // the records come from sort it. A plant of blanks is a plant; only an empty text means "none given".
    QVariantList binds{dept, site, date, date, time};
    QString sql = "SELECT INSPT_DT, IN_CD, INSPT_TIME, " + readColumns().join(", ") +
                  " FROM QM_QCC_0006 WHERE 부문코드 = ? AND SUBSITE_CD = ?"
                  " AND (INSPT_DT < ? OR (INSPT_DT = ? AND INSPT_TIME <= ?))";
    if (!bpDiv.isEmpty()) {
        sql += " AND BP_DIV = ?";
        binds << bpDiv;
    } else if (layout == FieldMixPickLayout::FiveMm) {
        sql += " AND BP_DIV IS NULL";
    }
    sql += " ORDER BY INSPT_DT DESC, INSPT_TIME DESC NULLS LAST, IN_CD DESC LIMIT 1";
    const qcdb::RowSet rs = db.select(sql, binds);
    if (rs.isEmpty())
        return pick;
    pick.found = true;
    pick.insptDt = rs.text(0, "INSPT_DT");
    pick.insptTime = rs.text(0, "INSPT_TIME");
    pick.inCd = rs.text(0, "IN_CD");

    // The aggregates share a few materials: each material's rules are read once.
    QHash<QString, QString> rules;
    auto rule = [&](const QString& cfgCd, const QString& itemCd) {
        if (itemCd.trimmed().isEmpty())
            return QString();
        const QString key = cfgCd + u'\n' + itemCd;
        auto it = rules.constFind(key);
        if (it == rules.constEnd())
            it = rules.insert(key, DigitOptionRule(SiteConfig_GetOn(db, dept, site, cfgCd, QString(), itemCd)));
        return *it;
    };
    for (int i = 0; i < 8; ++i) {
        FieldMixPickLine& line = pick.lines[i];
        const bool fine = i < 4;
        const int n = i % 4 + 1;
        const int k = n - 1;
        const QString p = fine ? u"S%1"_s.arg(n) : u"BG%1"_s.arg(n);
        line.itemNm = rs.text(0, p + "_ITEM_NM");
        line.itemgNm = rs.text(0, p + "_ITEMG_NM");
        line.itemCd = rs.text(0, p + "_ITEM_CD");
        line.itemgCd = rs.text(0, p + "_ITEMG_CD");
        line.sizeName = line.itemNm == line.itemgNm ? line.itemNm : line.itemNm + u'/' + line.itemgNm;
        const QString gradingRule = rule(kCfgFiveMmDigits, line.itemCd);
        const QString moistureRule = rule(kCfgMoistureDigits, line.itemCd);
        if (layout == FieldMixPickLayout::FiveMm) {
            (fine ? line.a : line.b) =
                formatted(rs.text(0, (fine ? u"A"_s : u"B"_s) + QString::number(k)), gradingRule);
        } else {
            for (int m = 1; m <= 4; ++m) {
                const QString column = fine ? u"G%1_IN_S%2"_s.arg(m).arg(n) : u"S%1_IN_G%2"_s.arg(m).arg(n);
                line.sg[m - 1] = formatted(rs.text(0, column), gradingRule);
            }
        }
        line.c = formatted(rs.text(0, (fine ? u"C"_s : u"D"_s) + QString::number(k)), moistureRule);
    }
    return pick;
}

weighing::PickedAggregates pickedFromFieldMix(const FieldMixPick& pick)
{
    weighing::PickedAggregates out;
    out.found = pick.found;
    for (int i = 0; i < 8; ++i) {
        const FieldMixPickLine& line = pick.lines[i];
        weighing::PickedAggregate& row = out.rows[i];
        row.sizeName = line.sizeName;
        row.A = line.a;
        row.B = line.b;
        row.C = line.c;
        row.SG = line.sg;
        row.ITEM_CD = line.itemCd;
        row.ITEMG_CD = line.itemgCd;
        row.ITEM_NM = line.itemNm;
        row.ITEMG_NM = line.itemgNm;
    }
    return out;
}

} // namespace plant

/*
 * Applies small rules to day plan values: filling blank standard cells from a parsed mix code,
 * replacing one digit of a four-place code, and turning an option text into columns with widths.
 * The three functions share no state and do not call each other.
 */
#include "shipping/core/DayPlanRules.h"

#include "framework/core/GridAccess.h"
#include "framework/core/TBeahapbi.h"
#include "widgets/core/QcGridModel.h"

namespace shipping {

void PlanRow_FillStandards(const QString& mixCode, QcGridModel& plan, int row)
{
    const TBeahapbi b = Beahapbi_Parse(mixCode);
    QString air = b.AirStd;
    air.remove('%');
    const QList<QPair<QString, QString>> cells{{"CON_GB", b.ConcreteKind},
                                               {"AIR_GM", air},
                                               {"SLUMP_ST", b.SlumpStd},
                                               {"YUMHWAMUL_ST", b.ChlorideStd}};
    for (const auto& [column, text] : cells)
        if (Grid_GetCellByCol(plan, column, row).trimmed().isEmpty())
            Grid_SetCellByCol(plan, column, row, text);
}

// Code "138", place 2 and digit "5" give "0138", then "0158", and so "158". Longer codes keep only
// their last four characters. A place outside 1 to 4 or a blank digit returns the code unchanged,
// and a result that is no integer gives "0".
QString dayPlanBulkDigit(const QString& code, int place, const QString& digit)
{
    if (place < 1 || place > 4 || digit.trimmed().isEmpty())
        return code;
    QString c = code.trimmed().right(4).rightJustified(4, '0');
    c[4 - place] = digit.trimmed().at(0);
    c.remove(',').remove('.');
    bool ok = false;
    const int n = c.toInt(&ok);
    return ok ? QString::number(n) : QStringLiteral("0");
}

QList<QPair<QString, int>> dayPlanColumnOption(const QString& cfgVal)
{
    static const QList<QPair<QString, QPair<QString, int>>> items{
        {"결합재1", {"B1", 160}},       {"결합재2", {"B2", 160}},       {"결합재3", {"B3", 160}},
        {"혼화제1", {"AD1", 160}},      {"혼화제2", {"AD2", 160}},      {"혼화제3", {"AD3", 160}},
        {"콘크리트구분", {"CON_GB", 90}}, {"현장명", {"INFILD_NM", 180}}, {"거래처코드", {"CUST_CD", 60}},
        {"납품처코드", {"FILD_CD", 60}},  {"제품코드", {"JAEPUM_CD", 60}}};
    QList<QPair<QString, int>> out;
    QString value = cfgVal;
    value.replace(',', ' ');
    // Commas and blanks both separate, quotes are dropped and unknown words are skipped. The
    // result follows the order of the option, so "현장명,결합재1" gives INFILD_NM, then B1.
    for (QString item : value.split(' ', Qt::SkipEmptyParts)) {
        item.remove('"');
        for (const auto& [word, column] : items)
            if (item == word)
                out << column;
    }
    return out;
}

} // namespace shipping

/*
 * Turns mix codes, source texts and option values into the texts and columns the plan grid holds.
 * A mix code's air standard passes through dayPlanAirText and so loses its "%", the form
 * dayPlanAirStandard also gives the source's text before comparing. Apart from
 * PlanRow_FillStandards, which writes into the grid it is given, the functions return their result
 * and change nothing; only constant column tables outlive a call.
 */
#include "shipping/dayplan/core/DayPlanRules.h"

#include "framework/core/GridAccess.h"
#include "framework/quality/core/TBeahapbi.h"
#include "shipping/erpplan/core/PlanCellRules.h"
#include "widgets/core/QcGridModel.h"

#include <QLocale>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace shipping {

namespace {

// The places of the bulk copy's digit rule: the characters of a design code, 1 단단위 to 4 천단위.
constexpr int kBulkDigitPlaces = 4;

// The option's items: split at commas and blanks, blanks around an item dropped, a double-quoted item kept whole
// with its blanks ("" inside quotes is one quote).
QStringList optionItems(const QString& value)
{
    QStringList items;
    int i = 0;
    const int n = int(value.size());
    // Any character up to the blank counts as a blank, so tabs and line ends separate items too.
    auto separator = [](QChar c) { return c == u',' || c <= u' '; };
    while (i < n) {
        while (i < n && value[i] <= u' ')
            ++i;
        if (i >= n)
            break;
        QString item;
        if (value[i] == u'"') {
            ++i;
            while (i < n) {
                if (value[i] == u'"') {
                    if (i + 1 < n && value[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += value[i++];
            }
            // Text right after the closing quote joins the item: "A B"C gives A BC. A quote that
            // is never closed runs to the end of the value.
            while (i < n && !separator(value[i]))
                item += value[i++];
        } else {
            while (i < n && !separator(value[i]))
                item += value[i++];
        }
        items << item;
        // A comma and the blanks around it are one separation, so "a , b" gives two items; "a,,b"
        // has an empty item between them, which matches no column.
        while (i < n && value[i] <= u' ')
            ++i;
        if (i < n && value[i] == u',')
            ++i;
    }
    return items;
}

} // namespace

QList<QPair<QString, QString>> dayPlanStandards(const QString& mixCode)
{
    const TBeahapbi rec = Beahapbi_Parse(mixCode);
    return {{u"CON_GB"_s, rec.ConcreteKind},
            {u"AIR_GM"_s, dayPlanAirText(rec.AirStd)},
            {u"SLUMP_ST"_s, rec.SlumpStd},
            {u"YUMHWAMUL_ST"_s, rec.ChlorideStd}};
}

void PlanRow_FillStandards(const QString& mixCode, QcGridModel& plan, int row)
{
    for (const auto& [column, text] : dayPlanStandards(mixCode))
        if (Grid_GetCellByCol(plan, column, row).trimmed().isEmpty())
            Grid_SetCellByCol(plan, column, row, text);
}

QString dayPlanQuantityText(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? QLocale(QLocale::English).toString(v, 'f', 2) : text;
}

QString dayPlanAirText(const QString& text)
{
    QString t = text;
    return t.remove(u'%');
}

bool dayPlanAirJudgeable(const QString& text)
{
    return text.contains(u"±"_s) || text.contains(u"이하"_s) || text.contains(u"이상"_s);
}

QString dayPlanAirStandard(const QString& source, const QString& kept, const QString& mixCode)
{
    const QString text = dayPlanAirText(source).trimmed();
    if (dayPlanAirJudgeable(text))
        return text;
    const QString fromMix = mixCode.trimmed().isEmpty() ? QString() : dayPlanAirText(Beahapbi_Parse(mixCode).AirStd);
    // The kept standard stands first, so it wins over the mix code's when both would fit.
    const QStringList known = {kept.trimmed(), fromMix.trimmed()};
    if (text.isEmpty()) {
        for (const QString& k : known)
            if (dayPlanAirJudgeable(k))
                return k;
        return text;
    }
    bool number = false;
    const double centre = text.toDouble(&number);
    if (!number)
        return text;
    for (const QString& k : known) {
        if (!dayPlanAirJudgeable(k))
            continue;
        // The centre is the number before the sign or the word, as the product inspection reads it.
        const qsizetype at = k.indexOf(QRegularExpression(u"±|이하|이상"_s));
        // The position is never -1 here, since a judgeable text holds one of the three marks. A
        // text that begins with its mark has nothing before it, fails as a number and is passed
        // over.
        bool ok = false;
        const double c = k.left(at).trimmed().toDouble(&ok);
        if (ok && qAbs(c - centre) < 1e-9)
            return k;
    }
    // No known standard has this centre: a source of "5" beside a kept "4.5 ± 1.5" stays "5".
    // Centres are compared as numbers, so "4.50" would have matched.
    return text;
}

QString dayPlanBulkDigit(const QString& code, int place, const QString& digit)
{
    const QString d = digit.trimmed();
    if (place <= 0 || place > kBulkDigitPlaces || d.isEmpty())
        return code;
    // An empty code is a code of four zeros here: the digit alone makes it.
    QString text = normaliseDesignCode(code);
    if (text.isEmpty())
        text = QString(kBulkDigitPlaces, u'0');
    // Place 1 is index 3 and place 4 is index 0. For code "12", place 3 and digit "5", "0012"
    // becomes "0512" and then 512.
    text[kBulkDigitPlaces - place] = d[0];
    // Marks are dropped only after the digit is set; dropped earlier, they would shift the places.
    text.remove(u',').remove(u'.');
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok ? QString::number(n) : u"0"_s;
}

const QStringList& dayPlanOptionalColumns()
{
    static const QStringList columns{u"CUST_CD"_s, u"FILD_CD"_s, u"JAEPUM_CD"_s, u"CON_GB"_s, u"B1"_s,       u"B2"_s,
                                     u"B3"_s,      u"AD1"_s,     u"AD2"_s,       u"AD3"_s,    u"INFILD_NM"_s};
    return columns;
}

QList<DayPlanColumnWidth> dayPlanColumnOption(const QString& cfgVal)
{
    struct Choice
    {
        const char16_t* item;
        const char16_t* column;
        int width;
    };
    static const Choice choices[] = {
        {u"결합재1", u"B1", 160},         {u"결합재2", u"B2", 160},        {u"결합재3", u"B3", 160},
        {u"혼화제1", u"AD1", 160},        {u"혼화제2", u"AD2", 160},       {u"혼화제3", u"AD3", 160},
        {u"콘크리트구분", u"CON_GB", 90}, {u"현장명", u"INFILD_NM", 180},  {u"거래처코드", u"CUST_CD", 60},
        {u"납품처코드", u"FILD_CD", 60},  {u"제품코드", u"JAEPUM_CD", 60},
    };
    QList<DayPlanColumnWidth> shown;
    // The outer loop runs over the option's items, so their order decides; an item named twice is
    // shown once.
    for (const QString& item : optionItems(cfgVal))
        for (const Choice& c : choices)
            if (item == QStringView(c.item)) {
                const DayPlanColumnWidth w{QString::fromUtf16(c.column), c.width};
                if (!shown.contains(w))
                    shown << w;
            }
    return shown;
}

} // namespace shipping

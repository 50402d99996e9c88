#include "framework/quality/core/Judgement.h"

#include "framework/core/DigitRules.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/QcDatabase.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

const QString kPass = QStringLiteral("합격");
const QString kFail = QStringLiteral("불합격");

QString verdict(bool pass)
{
    return pass ? kPass : kFail;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A plain number: leading blanks, sign, digits, point, exponent, and nothing after it (not even a blank).
std::optional<double> plainNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    int digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == u'.')
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            ++digits;
    if (digits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
            ++i;
        int expDigits = 0;
        for (; i < text.size() && isDigit(text[i]); ++i)
            ++expDigits;
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    return StrToFloatSafe(text.mid(start));
}

// A reading that is not there: nothing, or the lab's "-" for "not measured".
bool isMissingReading(QStringView value)
{
    const QStringView t = value.trimmed();
    return t.isEmpty() || t == u"-";
}

// Decimals written in a number text (digits after the point).
int decimalsOf(QStringView text)
{
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return 0;
    int n = 0;
    for (qsizetype i = point + 1; i < text.size() && isDigit(text[i]); ++i)
        ++n;
    return n;
}

// A limit read with its sign: "-1 " gives -1 (the digits and points alone would drop the sign).
double signedLimit(QStringView text)
{
    QVarLengthArray<char16_t, 32> kept;
    for (QChar c : text)
        if (isDigit(c) || c == u'.' || c == u'-')
            kept.append(c.unicode());
    // As SignedNumericPart gives it: behind a leading "-" the text stays as it is (and is read up to a second "-");
    // without one, every "-" goes ("2024-01-05" reads as 20240105).
    if (kept.isEmpty() || kept[0] != u'-') {
        qsizetype out = 0;
        for (qsizetype i = 0; i < kept.size(); ++i)
            if (kept[i] != u'-')
                kept[out++] = kept[i];
        kept.resize(out);
    }
    return StrToFloatSafe(QStringView(kept.constData(), kept.size()));
}

// Minutes and seconds since midnight of a time of day "h:mm" or "h:mm:ss" (blanks around the parts ignored).
std::optional<int> timeOfDaySeconds(const QString& text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    int values[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString p = parts[i].trimmed();
        if (p.isEmpty() || p.size() > 2 || !std::all_of(p.begin(), p.end(), isDigit))
            return std::nullopt;
        values[i] = p.toInt();
    }
    if (values[0] > 23 || values[1] > 59 || values[2] > 59)
        return std::nullopt;
    return values[0] * 3600 + values[1] * 60 + values[2];
}

// A text before and after the first occurrence of a word (the whole text before a word it does not hold).
QStringView before(QStringView text, QStringView word)
{
    const qsizetype at = text.indexOf(word);
    return at < 0 ? text : text.left(at);
}

QStringView after(QStringView text, QStringView word)
{
    return text.mid(text.indexOf(word) + word.size());
}

// The two deviations of an allowance value "a , b" (as the mean-error method writes it: a blank beside the comma,
// a plain number on each side), each without its sign; nullopt for any other value. "1,500" stays one number.
std::optional<std::pair<QString, QString>> twoDeviationSizes(const QString& value)
{
    const qsizetype comma = value.indexOf(u',');
    if (comma < 0 || value.indexOf(u',', comma + 1) >= 0)
        return std::nullopt;
    const bool blankBeside =
        (comma > 0 && value[comma - 1].isSpace()) || (comma + 1 < value.size() && value[comma + 1].isSpace());
    if (!blankBeside)
        return std::nullopt;
    QString a = value.left(comma).trimmed();
    QString b = value.mid(comma + 1).trimmed();
    if (!plainNumber(a) || !plainNumber(b))
        return std::nullopt;
    for (QString* t : {&a, &b})
        if (t->startsWith(u'-') || t->startsWith(u'+'))
            t->remove(0, 1);
    return std::pair{a, b};
}

// Whether a value text begins with a number (after blanks, an optional sign, then a digit or a point and a digit), as
// a measured value, a time of day ("1:30") or two readings ("1.2,1.6") do.
bool beginsWithNumber(QStringView value)
{
    const QStringView t = value.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    if (i < t.size() && t[i] == u'.')
        ++i;
    return i < t.size() && t[i] >= u'0' && t[i] <= u'9';
}

// The verdict of a value against a standard; nullopt for no verdict.
std::optional<QString> judge(const QString& standardText, const QString& value)
{
    // Standards are typed by hand; a stray blank in front must not change which form applies.
    const QString standard = standardText.trimmed();
    if (standard == u"-")
        return QString();
    // A value not measured ("-") or a word ("불량", "x") is no reading: read as 0 it would pass every "… 이하"
    // standard.
    if (isMissingReading(value) || !beginsWithNumber(value))
        return QString();
    // An allowance between two trials is met when both deviations are small enough, whichever trial is larger:
    // judging "-0.10 , 0.10" by its first signed number would pass any gap where trial 1 is the larger.
    if (const auto sizes = twoDeviationSizes(value)) {
        const auto first = judge(standard, sizes->first);
        const auto second = judge(standard, sizes->second);
        if (!first || !second)
            return std::nullopt;
        return *first + *second;
    }
    const double v = StrToFloatSafe(value);
    const QString atLeast = QStringLiteral("이상");
    const QString atMost = QStringLiteral("이하");
    const QString over = QStringLiteral("초과");
    const QString plusMinus = QStringLiteral("±");

    if (standard.contains(atLeast) && !standard.contains(atMost)) // a 이상
        return verdict(v >= StrToFloatSafe(before(standard, atLeast)));

    if (standard.contains(atLeast) && standard.contains(atMost)) { // a 이상 b 이하
        const double a = signedLimit(before(standard, atLeast));
        const double b = signedLimit(after(standard, atLeast));
        return verdict(a <= v && v <= b);
    }

    if (standard.contains(atMost) && standard.contains(over)) { // a 초과 b 이하
        const double a = signedLimit(before(standard, over));
        const double b = signedLimit(after(standard, over));
        return verdict(a < v && v <= b);
    }

    if (standard.startsWith(plusMinus) && standard.contains(atMost)) { // ±x 이하
        const auto x = plainNumber(NumericPart(after(standard, plusMinus).toString()));
        const auto pv = plainNumber(value);
        if (!x || !pv)
            return QString();
        return verdict(-*x <= *pv && *pv <= *x);
    }

    if (standard.contains(atMost)) { // x 이하, also for times of day
        const QStringView limitText = before(standard, atMost).trimmed();
        if (value.contains(u':')) {
            const auto limit = timeOfDaySeconds(
                limitText.contains(u':') ? limitText.toString() : limitText.toString() + QStringLiteral(":00"));
            const auto time = timeOfDaySeconds(value);
            if (!limit || !time)
                return QString(); // not a time of day: no verdict rather than a failure of the whole form
            return verdict(*time <= *limit);
        }
        return verdict(v <= StrToFloatSafe(limitText));
    }

    if (standard.contains(plusMinus)) { // ±t and c ± t
        const QStringView tText = after(standard, plusMinus).trimmed();
        const double t = StrToFloatSafe(tText);
        const qsizetype comma = value.indexOf(u',');
        if (comma >= 0) {
            QString both;
            for (const QStringView reading : {QStringView(value).left(comma), QStringView(value).mid(comma + 1)}) {
                if (isMissingReading(reading) || !beginsWithNumber(reading))
                    continue; // a missing reading has no verdict
                const double r = StrToFloatSafe(reading);
                both += verdict(-t <= r && r <= t);
            }
            return both;
        }
        if (standard.startsWith(plusMinus))
            return verdict(-t <= v && v <= t);
        const QStringView cText = before(standard, plusMinus).trimmed();
        const auto c = plainNumber(cText);
        const auto tol = plainNumber(tText);
        if (!c || !tol)
            return QString();
        // The limits as written: 0.3 ± 0.1 reaches down to 0.2 exactly, not to 0.19999999999999998.
        const int decimals = std::min(9, std::max(decimalsOf(cText), decimalsOf(tText)));
        const double lo = RoundDigits(decimals, *c - *tol);
        const double hi = RoundDigits(decimals, *c + *tol);
        return verdict(lo <= v && v <= hi);
    }

    if (standard.contains(u'~')) { // a ~ b
        const double a = StrToFloatSafe(before(standard, QStringLiteral("~")));
        const double b = StrToFloatSafe(after(standard, QStringLiteral("~")));
        return verdict(a <= v && v <= b);
    }

    if (standard.contains(QStringLiteral(" - "))) { // a - b
        const double a = StrToFloatSafe(before(standard, QStringLiteral(" - ")));
        const double b = StrToFloatSafe(after(standard, QStringLiteral(" - ")));
        return verdict(a <= v && v <= b);
    }

    const QString within = QStringLiteral("이내");
    if (standard.contains(within)) // x 이내
        return verdict(v <= StrToFloatSafe(before(standard, within)));

    return QString();
}

// Whether a standard text has one of the forms judge() reads, with plain numbers where it reads numbers.
bool readableStandard(const QString& text)
{
    const QString standard = text.trimmed();
    if (standard.isEmpty() || standard == u"-")
        return true;
    auto number = [](QStringView t) { return plainNumber(t.trimmed()).has_value(); };
    const QString atLeast = QStringLiteral("이상");
    const QString atMost = QStringLiteral("이하");
    const QString over = QStringLiteral("초과");
    const QString below = QStringLiteral("미만");
    const QString plusMinus = QStringLiteral("±");
    auto endsWithWord = [&](const QString& word) { return standard.endsWith(word); };

    if (standard.contains(atLeast) && !standard.contains(atMost)) { // a 이상, optionally "b 미만" after it
        const QStringView rest = after(standard, atLeast).trimmed();
        if (!number(before(standard, atLeast)))
            return false;
        return rest.isEmpty() || (rest.endsWith(below) && number(before(rest, below)));
    }
    if (standard.contains(atLeast) && standard.contains(atMost)) // a 이상 b 이하
        return endsWithWord(atMost) && standard.indexOf(atLeast) < standard.indexOf(atMost) &&
               number(before(standard, atLeast)) && number(before(after(standard, atLeast), atMost));
    if (standard.contains(atMost) && standard.contains(over)) // a 초과 b 이하
        return endsWithWord(atMost) && standard.indexOf(over) < standard.indexOf(atMost) &&
               number(before(standard, over)) && number(before(after(standard, over), atMost));
    if (standard.startsWith(plusMinus) && standard.contains(atMost)) // ±x 이하
        return endsWithWord(atMost) && number(before(after(standard, plusMinus), atMost));
    if (standard.contains(atMost)) { // x 이하, a number or a time of day
        const QStringView limit = before(standard, atMost).trimmed();
        return endsWithWord(atMost) && (number(limit) || (limit.contains(u':') && timeOfDaySeconds(limit.toString())));
    }
    if (standard.contains(plusMinus)) { // ±t, c ± t
        const QStringView c = before(standard, plusMinus).trimmed();
        return number(after(standard, plusMinus)) && (c.isEmpty() || number(c));
    }
    if (standard.contains(u'~'))
        return number(before(standard, QStringLiteral("~"))) && number(after(standard, QStringLiteral("~")));
    if (standard.contains(QStringLiteral(" - ")))
        return number(before(standard, QStringLiteral(" - "))) && number(after(standard, QStringLiteral(" - ")));
    const QString within = QStringLiteral("이내");
    if (standard.contains(within))
        return endsWithWord(within) && number(before(standard, within));
    // A standard in words without a number ("표준색보다 연할 것") belongs to an item judged by eye; it is no typo.
    return std::none_of(standard.begin(), standard.end(), isDigit);
}

QString formatWithDecimals(int decimals, double x)
{
    switch (decimals) {
    case 0:
        return FormatNumber(QStringLiteral("#0"), x);
    case 1:
        return FormatNumber(QStringLiteral("#0.0"), x);
    case 2:
        return FormatNumber(QStringLiteral("#0.00"), x);
    case 3:
        return FormatNumber(QStringLiteral("#0.000"), x);
    case 4:
        return FormatNumber(QStringLiteral("#0.0000"), x);
    default:
        return QString::number(x, 'g', 15);
    }
}

} // namespace

void Judge_PassFail(const QString& standard, const QString& value, const QString& mode, QString& result)
{
    if (mode == u"수동")
        return;
    if (const auto v = judge(standard, value))
        result = *v;
}

QString Judge_PassFail(const QString& standard, const QString& value, const QString& mode)
{
    QString result;
    Judge_PassFail(standard, value, mode, result);
    return result;
}

QString standardTextProblem(const QString& text)
{
    if (readableStandard(text))
        return QString();
    return QStringLiteral("판정할 수 없는 기준입니다: %1\n"
                          "예) 2.5 이상, 0.5 이하, ± 1.5, 4.5 ± 1.5, 2.50 이상 2.70 이하, 150 ~ 200, 5 이내")
        .arg(text.trimmed());
}

std::optional<double> PlainNumber(const QString& text)
{
    return plainNumber(text);
}

QString FormatMeanError(const QString& method, int decimals, double r1, double r2)
{
    if (method == u"평균오차") {
        const double m = RoundDigits(decimals >= 0 && decimals <= 9 ? decimals : -1, (r1 + r2) / 2);
        return formatWithDecimals(decimals, m - r1) + QStringLiteral(" , ") + formatWithDecimals(decimals, m - r2);
    }
    return formatWithDecimals(decimals, std::abs(r1 - r2));
}

QString InsptItem_DecimalRule(const QString& buMunCode, const QString& subsiteCd, const QString& itemCd,
                              const QString& itemName)
{
    return InsptItem_DecimalRuleOn(TERPSetData::qc(), buMunCode, subsiteCd, itemCd, itemName);
}

QString InsptItem_DecimalRuleOn(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                const QString& itemCd, const QString& itemName)
{
    static const char16_t* const densityItems[] = {
        u"절대건조밀도(잔골재)",   u"표건상태밀도(잔골재)",   u"진밀도(잔골재)",         u"흡수율(잔골재)",
        u"절대건조밀도(굵은골재)", u"표건상태밀도(굵은골재)", u"진밀도(굵은골재)",       u"흡수율(굵은골재)",
        u"굵은골재의밀도절건AP",   u"굵은골재의밀도표건AP",   u"굵은골재의밀도겉보기AP", u"굵은골재의흡수율AP",
        u"잔골재의밀도절건AP",     u"잔골재의밀도표건AP",     u"잔골재의밀도겉보기AP",   u"잔골재의흡수율AP",
    };
    for (const char16_t* name : densityItems) {
        if (itemName == QStringView(name)) {
            const QString rule =
                SiteConfig_GetOn(db, buMunCode, subsiteCd, QString(), QStringLiteral("밀도및흡수율소수점처리"), itemCd);
            return rule.isEmpty() ? QStringLiteral("2") : rule;
        }
    }
    const qcdb::RowSet rs = db.select(
        QStringLiteral("SELECT COALESCE(DECIMALSIZE, '') AS DECIMALSIZE FROM QMS_INSPTITEM WHERE USER_CD = ?"),
        {itemName});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("DECIMALSIZE"));
}

QString InsptItem_Std(const QString& itemName)
{
    return InsptItem_StdOn(TERPSetData::qc(), itemName);
}

QString InsptItem_StdOn(qcdb::QcDatabase& db, const QString& itemName)
{
    const qcdb::RowSet rs = db.select(QStringLiteral("SELECT STD FROM QMS_INSPTITEM WHERE USER_CD = ?"), {itemName});
    QString std = rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("STD"));
    const qsizetype of = std.indexOf(u'의');
    if (of >= 0)
        std.truncate(of);
    const qsizetype annex = std.indexOf(QStringLiteral("부속서"));
    if (annex >= 0)
        std.truncate(annex);
    return std;
}

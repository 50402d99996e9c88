/*
 * Computes the error in percent of a displayed weight against its test load and formats it as
 * text, with blank checks first, then parsing, then the division.
 */
#include "plant/checks/core/StaticLoad.h"

#include "framework/core/DigitRules.h"

namespace staticLoad {

namespace {

bool readNumber(const QString& text, double* value)
{
    const QString t = QString(text).remove(QLatin1Char(',')).trimmed();
    // Thousands commas are already gone here, so "1,000" parses as 1000.
    if (t.isEmpty() || t == QLatin1String("-")) {
        *value = 0;
        return true;
    }
    bool ok = false;
    *value = t.toDouble(&ok);
    return ok;
}

} // namespace

QString errorText(const QString& displayed, const QString& load, bool bothRequired)
{
    const bool dBlank = displayed.trimmed().isEmpty(), lBlank = load.trimmed().isEmpty();
    if (dBlank && lBlank)
        return QString();
    if (bothRequired && (dBlank || lBlank))
        return QString();
    double d = 0, l = 0;
    if (!readNumber(displayed, &d) || !readNumber(load, &l))
        return QString();
    const double error = d == 0 ? 0.0 : RoundDigits(1, (d - l) / d * 100.0);
    // Replaces a rounded minus zero, which would print as "-0.0"; 1000 against 998 gives "0.2".
    return QString::number(error == 0 ? 0.0 : error, 'f', 1);
}

} // namespace staticLoad
